// The bill of material: the table built from a project, and the workbook written from it.
#include "XExportProjectFixture.h"
#include "app/dialogs/project/XZuvovazBOMDialog.h"
#include "app/dialogs/project/XZuvovazBOMScreen.h"
#include "foundation/export/XMSExcelBOMDocWriter.h"
#include "model/support/XScopedTimeZone.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"
#include "support/XScriptedFileChooser.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace HVTest;

namespace
{
    class BillOfMaterial : public XProjectCompileFixture
    {
    protected:
        void SetUp() override
        {
            XProjectCompileFixture::SetUp();
            XExportProjectFixture::XbuildExportProject (*project);
            screen.XsetupScreen (project.get());
        }

        void TearDown() override
        {
            screen.XsetupScreen (nullptr);
            XProjectCompileFixture::TearDown();
        }

        /** The eleven cells of a table row joined by "|". */
        juce::String xrow (int row) const
        {
            juce::StringArray cells;

            for (int column = 1; column <= 11; ++column)
                cells.add (screen.XgetCellText (row, column));

            return cells.joinIntoString ("|");
        }

        /** The parts of the written workbook, by path. */
        static std::map<juce::String, std::string> xunpack (const juce::File& workbook)
        {
            std::map<juce::String, std::string> parts;
            juce::ZipFile zip (workbook);

            for (int i = 0; i < zip.getNumEntries(); ++i)
            {
                std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));

                if (in != nullptr)
                {
                    juce::MemoryBlock block;
                    in->readIntoMemoryBlock (block);
                    parts[zip.getEntry (i)->filename] = std::string ((const char*) block.getData(), block.getSize());
                }
            }

            return parts;
        }

        XZuvovazBOMScreen screen;
    };

    int xcount (const std::string& text, const std::string& part)
    {
        int count = 0;

        for (auto at = text.find (part); at != std::string::npos; at = text.find (part, at + 1))
            ++count;

        return count;
    }
}

//==============================================================================
TEST_F (BillOfMaterial, TheFixtureIsWhatTheBuilderMakes)
{
    XScopedTimeZone zone ("UTC0");
    const auto folder = XmakeScratchFolder ("export-fixture");
    const auto built = folder.getChildFile ("Built.pjxml");
    ASSERT_TRUE (project->XsaveProjectXML (built)) << log->XgetText();
    XexpectProjectFixture (built, XExportProjectFixture::XfixtureFile());
}

TEST_F (BillOfMaterial, EachComponentShowsOnceWithOneRowPerConnectionAndCablesNumberedAcrossTheList)
{
    // Columns: item, name, maker, model, options, input, cable #, type, cable ID, length, description.
    // Cards are listed by order code, else by description; the logic input and output boards
    // share one order code and so make one line item.
    auto cells = [] (std::initializer_list<const char*> texts) { return juce::StringArray (texts).joinIntoString ("|"); };
    const juce::String dsp = "Devozi DSP Processor 1U";
    const juce::StringArray expected
    {
        cells ({ "1", "Main DSP", "Quelta", dsp.toRawUTF8(),
                 "2 x (Analog Input Card, 2 Channels), 1 x (Analog Output Card, 2 Channels), 2 x (QX-GPIO4), 1 x ()",
                 "None", "", "", "", "", "" }),
        cells ({ "2", "Zone/B", "Quelta", dsp.toRawUTF8(), "1 x ()", "None", "", "", "", "", "" }),
        cells ({ "3", "Stage Box", "", "", "", "None", "", "", "", "", "" }),
        cells ({ "4", "Mixer", "", "", "", "Input 1(Audio)", "1", "XLR", "M1", "", "" }),
        cells ({ "", "", "", "", "", "Input 2(Audio)", "2", "XLR", "M2", "", "" }),
        cells ({ "", "", "", "", "", "Input 3(Audio)", "3", "XLR", "M3", "", "" }),
        cells ({ "5", "Amplifier", "", "", "", "None", "", "", "", "", "" }),
        cells ({ "6", "Speaker", "", "", "", "Input 1(Audio)", "4", "2x2.5", "SP1 & SP2", "12 m", "Stage left <main>" }),
        cells ({ "7", "Spare Speaker", "", "", "", "None", "", "", "", "", "" }),
    };

    ASSERT_EQ (screen.getNumRows(), expected.size());

    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ (xrow (row), expected[row]) << "row " << row;

    EXPECT_TRUE (screen.exportButton.isEnabled());
}

TEST_F (BillOfMaterial, TheDeviceOptionsColumnFitsItsCardsAndACutCellShowsItsWholeText)
{
    screen.setSize (880, 530);
    screen.XsetupScreen (project.get());
    auto& header = screen.table.getHeader();
    const auto options = screen.XgetCellText (0, 5);
    ASSERT_TRUE (options.startsWith ("2 x (Analog Input Card, 2 Channels)"));

    // The options of the first device are drawn whole.
    EXPECT_GE ((float) header.getColumnWidth (5) - 4, XZuvovazBOMScreen::XgetCellFont().getStringWidthFloat (options));
    EXPECT_EQ (screen.getCellTooltip (0, 5), juce::String()) << "nothing cut, no tooltip";

    // Narrowed by the user: the cut cell offers its text; a blank or short cell offers none.
    header.setColumnWidth (5, 100);
    EXPECT_EQ (screen.getCellTooltip (0, 5), options);
    EXPECT_EQ (screen.getCellTooltip (2, 5), juce::String());
    EXPECT_EQ (screen.getCellTooltip (0, 1), juce::String());

    // A project without options leaves the column at its starting width.
    auto empty = XnewProject();
    header.setColumnWidth (5, 150);
    screen.XsetupScreen (empty.get());
    EXPECT_EQ (header.getColumnWidth (5), 150);
}

TEST_F (BillOfMaterial, AProjectWithoutDevicesGivesAnEmptyTableAndNoExport)
{
    auto empty = XnewProject();
    screen.XsetupScreen (empty.get());
    EXPECT_EQ (screen.getNumRows(), 0);
    EXPECT_FALSE (screen.exportButton.isEnabled());

    // No project: the rows of the last list go too.
    screen.XsetupScreen (project.get());
    EXPECT_GT (screen.getNumRows(), 0);
    screen.XsetupScreen (nullptr);
    EXPECT_EQ (screen.getNumRows(), 0);
    EXPECT_EQ (screen.XgetCellText (0, 1), "");
}

TEST_F (BillOfMaterial, TheDialogIsBuiltOnceAndLaidOutAsItsScreen)
{
    auto* dialog = XZuvovazBOMDialog::XgetInstance();
    ASSERT_EQ (dialog, XZuvovazBOMDialog::XgetInstance());
    ASSERT_NE (XZuvovazBOMDialog::C_BOMScreen, nullptr);
    XZuvovazBOMDialog::XsetupDialog (project.get());
    EXPECT_EQ (XZuvovazBOMDialog::C_BOMScreen->getNumRows(), 9);

    dialog->setSize (1000, 600);
    EXPECT_EQ (XZuvovazBOMDialog::C_BOMScreen->getWidth(), 976);
    EXPECT_EQ (dialog->okButton.getBounds(), juce::Rectangle<int> (463, 561, 70, 30));
    dialog->setSize (800, 600);
    EXPECT_EQ (XZuvovazBOMDialog::C_BOMScreen->getWidth(), 880);

    auto& header = XZuvovazBOMDialog::C_BOMScreen->table.getHeader();
    ASSERT_EQ (header.getNumColumns (true), 11);
    EXPECT_EQ (header.getColumnName (6), "Input Connections");
    EXPECT_EQ (header.getColumnWidth (2), 180);

    XZuvovazBOMDialog::XdeleteInstance();
    EXPECT_EQ (XZuvovazBOMDialog::C_Singleton, nullptr);
    EXPECT_EQ (XZuvovazBOMDialog::C_BOMScreen, nullptr);
}

//==============================================================================
TEST_F (BillOfMaterial, TheWorkbookMatchesItsGoldensAndOpensAsTwoSheets)
{
    const auto folder = XmakeScratchFolder ("bom-workbook");
    const auto target = folder.getChildFile ("Hall.xlsx");
    ASSERT_TRUE (screen.XwriteWorkbook (target)) << log->XgetText();

    auto parts = xunpack (target);
    ASSERT_EQ (parts.size(), 10u);
    EXPECT_EQ (parts.begin()->first, "[Content_Types].xml") << "the content types lead the package";

    for (const char* path : { "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml" })
    {
        const auto golden = XgetTestDataFile ("app/data/bom/" + juce::File::createFileWithoutCheckingPath (path).getFileName());

        if (std::getenv ("HV_REGENERATE_GOLDEN") != nullptr)
            golden.replaceWithData (parts[path].data(), parts[path].size());

        EXPECT_EQ (parts[path], XreadBytes (golden)) << path;

        auto xml = juce::parseXML (juce::String::fromUTF8 (parts[path].data(), (int) parts[path].size()));
        EXPECT_NE (xml, nullptr) << path << " is well-formed";
    }

    // The heading strings sit at their indexes; the project's texts are escaped.
    const auto& strings = parts["xl/sharedStrings.xml"];
    EXPECT_NE (strings.find ("<si><t>Equipment List</t></si><si><t>Items</t></si>"), std::string::npos);
    EXPECT_NE (strings.find ("<si><t>Export Hall</t></si><si><t>Halvern &amp; Sons</t></si><si><t>Author :</t></si>"
                             "<si><t>Ann &lt;AV&gt;</t></si><si><t>Device Options</t></si>"), std::string::npos);
    EXPECT_NE (strings.find ("<si><t>Stage left &lt;main&gt;</t></si>"), std::string::npos);

    // Equipment rows 8 to 16, cable rows 8 to 11; rows 12 and 13 belong to item 4.
    const auto& equipment = parts["xl/worksheets/sheet1.xml"];
    const auto& cables = parts["xl/worksheets/sheet2.xml"];
    EXPECT_NE (equipment.find ("<dimension ref=\"A1:G16\"/>"), std::string::npos);
    EXPECT_NE (cables.find ("<dimension ref=\"A1:E11\"/>"), std::string::npos);
    EXPECT_EQ (xcount (equipment, "<row r=\""), 5 + 9);
    EXPECT_EQ (xcount (cables, "<row r=\""), 5 + 4);
    EXPECT_NE (cables.find ("<row r=\"10\" spans=\"1:5\" x14ac:dyDescent=\"0.45\"><c r=\"A10\"><v>3</v></c>"), std::string::npos);
}

TEST_F (BillOfMaterial, HeadingIndexesHoldWhateverTheProjectTextsAre)
{
    // A project named like a heading, empty company and author: the twenty headings keep their
    // places and the three project texts stay apart.
    project->XsetName ("Cable List");
    project->companyName = "";
    project->author = "";
    const auto target = XmakeScratchFolder ("bom-headings").getChildFile ("Headings.xlsx");
    ASSERT_TRUE (screen.XwriteWorkbook (target));

    const auto& strings = XMSExcelDocWriter::XgetSharedStrings();
    ASSERT_GE (strings.size(), 20);
    const juce::StringArray headings { "Equipment List", "Items", "Device Name", "Manufacturer", "Model/Part",
                                       "Input Connections", "Related Cable Item", "Cable List", "Cable #", "Wire Type",
                                       "Cable ID", "Cable Length", "Description", "Project: ", "Company :", "Cable List",
                                       "  ", "Author :", "   ", "Device Options" };

    for (int i = 0; i < headings.size(); ++i)
        EXPECT_EQ (strings[i], headings[i]) << i;
}

TEST_F (BillOfMaterial, AListWithoutCablesGivesOnlyTheCableHeading)
{
    auto plain = XnewProject();
    ASSERT_NE (XExportProjectFixture::xaddDevice (*plain, 70001, "Lonely", 10, 10), nullptr);
    screen.XsetupScreen (plain.get());
    ASSERT_EQ (screen.getNumRows(), 1);

    const auto target = XmakeScratchFolder ("bom-no-cable").getChildFile ("NoCable.xlsx");
    ASSERT_TRUE (screen.XwriteWorkbook (target));
    auto parts = xunpack (target);
    EXPECT_NE (parts["xl/worksheets/sheet2.xml"].find ("<dimension ref=\"A1:E7\"/>"), std::string::npos);
    EXPECT_EQ (xcount (parts["xl/worksheets/sheet2.xml"], "<row r=\""), 5);
    EXPECT_NE (parts["xl/worksheets/sheet1.xml"].find ("<dimension ref=\"A1:G8\"/>"), std::string::npos);
    screen.XsetupScreen (nullptr);
}

//==============================================================================
TEST_F (BillOfMaterial, TheExportAsksForTheFileAndReportsTheOutcome)
{
    XScriptedFileChooser chooser;
    XScriptedMessageBox boxes;
    const auto folder = XmakeScratchFolder ("bom-export");

    // Cancelled: nothing is written, nothing is said.
    screen.XexportToExcel();
    ASSERT_EQ (chooser.asked.size(), 1);
    EXPECT_EQ (chooser.asked[0], "Please select the file to save the BOM|*.xlsx|save");
    EXPECT_TRUE (boxes.notices.empty());

    chooser.answer = folder.getChildFile ("Chosen.xlsx");
    screen.XexportToExcel();
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].message, "Successfully saved BOM to file:\n\n" + chooser.answer.getFullPathName());
    EXPECT_TRUE (chooser.answer.existsAsFile());

    // The template unpacked for the workbook leaves nothing in the data folder.
    const auto workFolder = XMSExcelDocWriter::XgetWorkFolder (XZuvovazBOMScreen::C_excelTempDirectoryName);
    ASSERT_NE (workFolder, juce::File());
    EXPECT_FALSE (workFolder.exists()) << workFolder.getFullPathName() << " is left after the export";
}

TEST_F (BillOfMaterial, HostileNamesAndAReadOnlyFolderGiveAMessageAndKeepTheTarget)
{
    // A name of 10,000 characters with control characters: the workbook is well-formed XML.
    auto* main = dynamic_cast<XNamedComponent*> (project->XgetChildren()[0]);
    ASSERT_NE (main, nullptr);
    main->name = juce::String::repeatedString ("N", 10000) + juce::String::charToString (1) + "\x1b[31m" + "\x07";
    const auto folder = XmakeScratchFolder ("bom-hostile");
    const auto target = folder.getChildFile ("Hostile.xlsx");
    ASSERT_TRUE (screen.XwriteWorkbook (target));
    auto parts = xunpack (target);
    auto xml = juce::parseXML (juce::String::fromUTF8 (parts["xl/sharedStrings.xml"].data(), (int) parts["xl/sharedStrings.xml"].size()));
    ASSERT_NE (xml, nullptr);
    EXPECT_NE (parts["xl/sharedStrings.xml"].find (std::string (10000, 'N') + "[31m</t>"), std::string::npos);
    const auto before = XreadBytes (target);

    XScriptedFileChooser chooser;
    XScriptedMessageBox boxes;

    // A place nothing can be written to (a "folder" that is a file): the message says so.
    const auto blocker = folder.getChildFile ("NotAFolder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    chooser.answer = blocker.getChildFile ("Hostile.xlsx");
    screen.XexportToExcel();
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].message, "Error saving BOM to excel file. Please retry.");
    EXPECT_TRUE (log->XcontainsLine ("XMSExcelDocWriter::XgenerateExcelFile: cannot write")) << log->XgetText();
    EXPECT_EQ (main->name.length(), 10000 + 1 + 5 + 1) << "the project is unchanged";
    EXPECT_FALSE (XMSExcelDocWriter::XgetWorkFolder (XZuvovazBOMScreen::C_excelTempDirectoryName).exists())
        << "a failed export leaves its working folder";

    // A read-only folder: the old workbook stays as it was (root ignores the folder's mode).
    if (::geteuid() == 0)
        return;

    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0555), 0);
    chooser.answer = target;
    screen.XexportToExcel();
    ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
    ASSERT_EQ (boxes.notices.size(), 2u);
    EXPECT_EQ (boxes.notices[1].message, "Error saving BOM to excel file. Please retry.");
    EXPECT_EQ (XreadBytes (target), before);
}
