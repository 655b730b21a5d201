// The 3rd-party control manager: the table of a project's 3rd-party control names, its renames
// and deletions, and the workbook it exports.
#include "model/support/XTablesFixture.h"

#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerDialog.h"
#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerScreen.h"
#include "foundation/export/XMSExcel3rdPartyDocWriter.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/table/XButtonTableComponent.h"
#include "model/dsp/thirdparty/XDSP3rdPartyConfigData.h"
#include "model/project/XProjectCompileTestSupport.h"
#include "support/TestEnvironment.h"
#include "support/XScriptedFileChooser.h"

#include <map>
#include <sys/stat.h>

using namespace HVTest;

namespace
{
    class ThirdPartyControlManager : public XTablesFixture
    {
    protected:
        void SetUp() override
        {
            XTablesFixture::SetUp();
            screen = std::make_unique<XZuvovaz3rdPartyControlManagerScreen>();
            screen->XsetupScreen (project.get());
        }

        void TearDown() override
        {
            screen.reset();
            XTablesFixture::TearDown();
        }

        /** The cells of a row joined by "|" (columns 1 to 7). */
        juce::String xrow (int row) const
        {
            juce::StringArray cells;

            for (int column = 1; column <= 7; ++column)
                cells.add (screen->XgetCellText (row, column));

            return cells.joinIntoString ("|");
        }

        static std::map<juce::String, std::string> xunpack (const juce::File& workbook)
        {
            std::map<juce::String, std::string> parts;
            juce::ZipFile zip (workbook);

            for (int i = 0; i < zip.getNumEntries(); ++i)
            {
                std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
                juce::MemoryBlock block;

                if (in != nullptr)
                {
                    in->readIntoMemoryBlock (block);
                    parts[zip.getEntry (i)->filename] = std::string ((const char*) block.getData(), block.getSize());
                }
            }

            return parts;
        }

        /** The shared-string texts of a written workbook, in index order. */
        static juce::StringArray xsharedStrings (const std::string& part)
        {
            juce::StringArray texts;
            auto xml = juce::parseXML (juce::String::fromUTF8 (part.data(), (int) part.size()));

            if (xml != nullptr)
                for (auto* item : xml->getChildIterator())
                    if (auto* t = item->getChildByName ("t"))
                        texts.add (t->getAllSubText());

            return texts;
        }

        std::unique_ptr<XZuvovaz3rdPartyControlManagerScreen> screen;
        XScriptedMessageBox boxes;
    };
}

TEST_F (ThirdPartyControlManager, AProjectWithoutNamesShowsTheHintAndCannotExport)
{
    std::unique_ptr<XProjectContainer> empty (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    screen->XsetupScreen (empty.get());

    EXPECT_EQ (screen->getNumRows(), 0);
    EXPECT_EQ (screen->XgetHintText(), XLiteral::XgetText (184));
    EXPECT_FALSE (screen->exportButton.isEnabled());

    screen->XsetupScreen (project.get());
    EXPECT_EQ (screen->XgetHintText(), XLiteral::XgetText (183));
    EXPECT_TRUE (screen->exportButton.isEnabled());
    screen->XsetupScreen (nullptr);
}

TEST_F (ThirdPartyControlManager, DeviceAndModuleStandOnTheirFirstRowOnly)
{
    ASSERT_EQ (screen->getNumRows(), 4);
    const auto moduleA = dspA->XgetDSPModuleName (gainA->componentID);
    const auto moduleB = dspB->XgetDSPModuleName (gainB->componentID);
    ASSERT_TRUE (moduleA.isNotEmpty());

    EXPECT_EQ (screen->XgetCellText (0, 1), "DSP A");
    EXPECT_EQ (screen->XgetCellText (0, 3), moduleA);
    EXPECT_EQ (screen->XgetCellText (0, 7), "Main_Gain");

    for (int row : { 1, 2 })
    {
        EXPECT_EQ (screen->XgetCellText (row, 1), "") << row;
        EXPECT_EQ (screen->XgetCellText (row, 3), "") << row;
    }

    EXPECT_EQ (screen->XgetCellText (3, 1), "DSP B");
    EXPECT_EQ (screen->XgetCellText (3, 3), moduleB);
    EXPECT_EQ (screen->XgetCellText (2, 4), "2") << "input channel + 1";
    EXPECT_EQ (screen->XgetCellText (99, 1), "");

    // Columns 10 to 16 start hidden; the others show.
    auto& header = screen->table.getHeader();
    for (int column = 1; column <= 16; ++column)
        EXPECT_EQ (header.isColumnVisible (column), column <= 9) << column;
}

TEST_F (ThirdPartyControlManager, AChannelOf255OrMoreAndANegativeBandReadNA)
{
    auto rows = screen->XgetRows();
    ASSERT_FALSE (rows.isEmpty());
    const auto na = XLabelText::XgetText (551);

    // Empty expected texts stand for "N/A".
    const struct { int channel, aux; const char* inCh; const char* band; } cases[] =
        { { 255, -1, "", "" }, { 300, 0, "", "1" }, { 0, 7, "1", "8" }, { 254, 254, "255", "255" } };

    for (auto& c : cases)
    {
        rows[0]->channel = c.channel;
        rows[0]->aux = c.aux;
        EXPECT_EQ (screen->XgetCellText (0, 4), *c.inCh == 0 ? na : juce::String (c.inCh)) << c.channel;
        EXPECT_EQ (screen->XgetCellText (0, 5), *c.band == 0 ? na : juce::String (c.band)) << c.aux;
        EXPECT_EQ (screen->XgetWorkbookRow (0)[3], screen->XgetCellText (0, 4));
        EXPECT_EQ (screen->XgetWorkbookRow (0)[4], screen->XgetCellText (0, 5));
    }
}

TEST_F (ThirdPartyControlManager, RenamesFollowTheNameRules)
{
    const struct { const char* text; bool accepted; int message; } cases[] =
    {
        { "", false, 90 },
        { "Main_Gain", true, 0 },                        // its own name: nothing to do
        { "a=b c", false, 154 },
        { "abcdefghijabcdefghijabcdefghijabc", false, 280 },   // 33 characters
        { "Main_Mute", false, 155 },                     // used in the same device
        { "main_level", false, 155 },                    // in other letter case too
        { "Zone_Gain", true, 0 },                        // used only in the other device
    };

    for (auto& c : cases)
    {
        boxes.shown.clear();
        juce::String text (c.text);
        const auto before = screen->XgetRows()[0]->name;
        EXPECT_EQ (screen->XupdateStringValue (0, 7, text), c.accepted) << c.text;

        if (c.message == 0)
        {
            EXPECT_TRUE (boxes.shown.empty()) << c.text;
        }
        else
        {
            ASSERT_EQ (boxes.shown.size(), 1u) << c.text;
            EXPECT_TRUE (boxes.shown[0].message.startsWith (XLiteral::XgetText (c.message))) << c.text;
            EXPECT_EQ (screen->XgetRows()[0]->name, before) << c.text;
        }
    }

    EXPECT_EQ (screen->XgetRows()[0]->name, "Zone_Gain");
    EXPECT_EQ (boxes.shown.size(), 0u);
    juce::String invalid ("x\"y=z");
    EXPECT_FALSE (screen->XupdateStringValue (0, 7, invalid));
    EXPECT_EQ (boxes.shown.back().message, XLiteral::XgetText (154) + "=\"");

    juce::String exactly32 ("abcdefghijabcdefghijabcdefghijab");
    EXPECT_TRUE (screen->XupdateStringValue (1, 7, exactly32));
}

TEST_F (ThirdPartyControlManager, AfterScrollingEachDeleteButtonRemovesItsOwnRow)
{
    // Many rows in a short table: scrolling hands the cells of rows that left the view to the
    // rows that come in.
    for (int n = 0; n < 40; ++n)
        xname (*dspB, 0x00000100 + n, *gainB, "Extra_" + juce::String (n));

    screen->XsetupScreen (project.get());
    ASSERT_EQ (screen->getNumRows(), 44);
    screen->setSize (920, 300);
    screen->table.updateContent();
    screen->table.getViewport()->setViewPosition (0, 30 * screen->table.getRowHeight());
    screen->table.updateContent();

    const int shown = 32;
    auto* cell = dynamic_cast<XButtonTableComponent*> (screen->table.getCellComponent (8, shown));
    ASSERT_NE (cell, nullptr) << "row " << shown << " is on screen";
    EXPECT_EQ (cell->row, shown);

    // A reused cell speaks for its new row.
    auto* reused = screen->refreshComponentForCell (5, 8, false, new XButtonTableComponent (40, 8, screen.get(), "Delete", QueltaTableActionDeleteRow));
    ASSERT_NE (dynamic_cast<XButtonTableComponent*> (reused), nullptr);
    EXPECT_EQ (static_cast<XButtonTableComponent*> (reused)->row, 5);
    delete reused;

    const auto doomed = screen->XgetRows()[shown]->name;
    const auto neighbour = screen->XgetRows()[shown + 1]->name;
    boxes.XqueueAnswer (true);
    cell->button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    ASSERT_EQ (screen->getNumRows(), 43);
    for (int i = 0; i < screen->getNumRows(); ++i)
        EXPECT_NE (screen->XgetRows()[i]->name, doomed);
    EXPECT_EQ (screen->XgetRows()[shown]->name, neighbour) << "the other rows keep their order";
    ASSERT_FALSE (boxes.shown.empty());
    EXPECT_EQ (boxes.shown.back().message, XLiteral::XgetText (185) + "\"" + doomed + "\".\n\n" + XLiteral::XgetText (36));
}

TEST_F (ThirdPartyControlManager, DeletingWithNoChangesNothing)
{
    boxes.XqueueAnswer (false);
    EXPECT_FALSE (screen->XperformAction (0, 8, QueltaTableActionDeleteRow));
    EXPECT_EQ (screen->getNumRows(), 4);
    EXPECT_EQ (dspA->Xget3rdPartyControlConfigCount(), 3);
}

//==============================================================================
// Workbook

TEST_F (ThirdPartyControlManager, OneEntryGivesRowEightAndTheHeadingTextsStandInForEmptyOnes)
{
    for (auto key : { C_keyA2, C_keyA3 })
        ASSERT_TRUE (dspA->Xremove3rdPartyControlConfig (key, gainA->componentID));
    ASSERT_TRUE (dspB->Xremove3rdPartyControlConfig (C_keyB1, gainB->componentID));

    xname (*dspA, C_keyA1, *gainA, "Bass&Treble");
    project->companyName = {};
    project->author = {};
    screen->XsetupScreen (project.get());
    ASSERT_EQ (screen->getNumRows(), 1);

    const auto target = XmakeScratchFolder ("thirdparty-one").getChildFile ("One.xlsx");
    ASSERT_TRUE (screen->XwriteWorkbook (target));

    auto parts = xunpack (target);
    const auto& sheet = parts["xl/worksheets/sheet1.xml"];
    EXPECT_NE (sheet.find ("<dimension ref=\"A1:O8\"/>"), std::string::npos);
    EXPECT_NE (sheet.find ("<row r=\"8\" spans=\"1:15\" x14ac:dyDescent=\"0.45\"><c r=\"A8\" t=\"s\">"), std::string::npos);
    EXPECT_EQ (sheet.find ("<row r=\"9\""), std::string::npos);

    const auto strings = xsharedStrings (parts["xl/sharedStrings.xml"]);
    EXPECT_EQ (strings[3], XLabelText::XgetText (551)) << "no company";
    EXPECT_EQ (strings[5], "Unknown") << "no author";
    EXPECT_TRUE (strings.contains ("Bass&Treble")) << "read back as the ampersand";
    EXPECT_NE (parts["xl/sharedStrings.xml"].find ("<t>Bass&amp;Treble</t>"), std::string::npos);
}

TEST_F (ThirdPartyControlManager, OneNameInTwoDevicesSharesOneIndexAndHeadingsKeepTheirPlaces)
{
    // A project named like a heading: the headings stay at their indexes all the same.
    project->name = "Items";
    project->companyName = "Halls & Co";
    project->author = "Ann";
    ASSERT_TRUE (dspB->Xremove3rdPartyControlConfig (C_keyB1, gainB->componentID));
    xname (*dspB, C_keyB1, *gainB, "Main_Gain");
    screen->XsetupScreen (project.get());

    const auto target = XmakeScratchFolder ("thirdparty-shared").getChildFile ("Shared.xlsx");
    ASSERT_TRUE (screen->XwriteWorkbook (target));
    auto parts = xunpack (target);
    const auto strings = xsharedStrings (parts["xl/sharedStrings.xml"]);

    EXPECT_EQ (strings[2], "Items");
    EXPECT_EQ (strings[3], "Halls & Co");
    const int headings[] = { 131, 506, 547, 548, 549, 550, 493, 494, 159, 474, 475, 495, 496, 497, 498 };
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ (strings[7 + i], XLabelText::XgetText (headings[i])) << 7 + i;

    int entries = 0;
    for (auto& text : strings)
        entries += text == "Main_Gain" ? 1 : 0;
    EXPECT_EQ (entries, 1) << "one entry for both devices";
    const auto& sheet = parts["xl/worksheets/sheet1.xml"];
    const auto index = juce::String (strings.indexOf ("Main_Gain"));
    EXPECT_NE (sheet.find (("<c r=\"G8\" t=\"s\"><v>" + index + "</v></c>").toStdString()), std::string::npos);
    EXPECT_NE (sheet.find (("<c r=\"G11\" t=\"s\"><v>" + index + "</v></c>").toStdString()), std::string::npos);
    EXPECT_GT (XMSExcelDocWriter::XgetStringUseCount(), strings.size());
}

TEST_F (ThirdPartyControlManager, TheWorkbookMatchesItsGoldens)
{
    project->companyName = "Halvern Site Works";
    project->author = "Test Author";
    const auto target = XmakeScratchFolder ("thirdparty-golden").getChildFile ("Golden.xlsx");
    ASSERT_TRUE (screen->XwriteWorkbook (target));
    auto parts = xunpack (target);
    EXPECT_EQ (parts.begin()->first, "[Content_Types].xml");

    for (const char* path : { "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml" })
    {
        const auto golden = XgetTestDataFile ("app/data/thirdparty/" + juce::File::createFileWithoutCheckingPath (path).getFileName());

        if (std::getenv ("HV_REGENERATE_GOLDEN") != nullptr)
        {
            golden.getParentDirectory().createDirectory();
            golden.replaceWithData (parts[path].data(), parts[path].size());
        }

        EXPECT_EQ (parts[path], XreadBytes (golden)) << path;
        EXPECT_NE (juce::parseXML (juce::String::fromUTF8 (parts[path].data(), (int) parts[path].size())), nullptr) << path;
    }
}

TEST_F (ThirdPartyControlManager, AFailedExportTellsTheUserAndKeepsTheOldFile)
{
    const auto folder = XmakeScratchFolder ("thirdparty-readonly");
    const auto target = folder.getChildFile ("Locked.xlsx");
    ASSERT_TRUE (target.replaceWithText ("old"));
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0444), 0);

    XScriptedFileChooser chooser;
    chooser.answer = target;
    boxes.XqueueAnswer (true);          // replace the file that is there
    screen->XexportToExcel();
    ::chmod (target.getFullPathName().toRawUTF8(), 0644);

    EXPECT_EQ (target.loadFileAsString(), "old");
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].message, XLiteral::XgetText (191));
    EXPECT_EQ (chooser.asked[0], XLiteral::XgetText (189) + "|*.xlsx|save");

    // A template that cannot be used is a failure the user hears of too.
    const auto workFolder = XMSExcelDocWriter::XgetWorkFolder (XZuvovaz3rdPartyControlManagerScreen::C_excelTempDirectoryName);
    boxes.notices.clear();
    chooser.answer = folder.getChildFile ("Fresh.xlsx");
    XMSExcel3rdPartyDocWriter::Heading heading;
    EXPECT_FALSE (XMSExcel3rdPartyDocWriter::Xprepare3rdPartyTempDocument ("No_Such_xlsx", "ThirdParty_Excel_temp", heading));
    EXPECT_TRUE (workFolder.isDirectory());

    // A good export afterwards says where it went.
    screen->XexportToExcel();
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].message, XLiteral::XgetText (190) + chooser.answer.getFullPathName());
    EXPECT_TRUE (chooser.answer.existsAsFile());
}

TEST_F (ThirdPartyControlManager, TheWorkFolderBelongsToThisProcessAndNeedsADataFolder)
{
    // Test processes run side by side: a working folder they shared would let one process pack
    // the template another had just unpacked.
    const auto ownFolder = XmakeScratchFolder ("thirdparty-own").getParentDirectory();
    const auto workFolder = XMSExcelDocWriter::XgetWorkFolder (XZuvovaz3rdPartyControlManagerScreen::C_excelTempDirectoryName);
    EXPECT_TRUE (workFolder.isAChildOf (ownFolder)) << workFolder.getFullPathName();

    // Before a data folder is set there is no working folder, and no workbook.
    const auto target = XmakeScratchFolder ("thirdparty-nofolder").getChildFile ("None.xlsx");
    const auto dataFolder = XSystemSetting::C_Singleton.applicationDataFolder;
    XLogCapture log ("thirdparty-nofolder-log");
    XLogger::Xlog (XLogLevelInfo, "the log file opens in the capture's folder");
    XSystemSetting::C_Singleton.applicationDataFolder = {};
    EXPECT_EQ (XMSExcelDocWriter::XgetWorkFolder ("ThirdParty_Excel_temp"), juce::File());
    const auto written = screen->XwriteWorkbook (target);
    XSystemSetting::C_Singleton.applicationDataFolder = dataFolder;

    EXPECT_FALSE (written);
    EXPECT_FALSE (target.exists());
    EXPECT_TRUE (log.XcontainsLine ("no application data folder for ThirdParty_Excel_temp")) << log.XgetText();
}

TEST_F (ThirdPartyControlManager, TheDialogKeepsItsSizeRulesAndEndsWithOk)
{
    auto* dialog = XZuvovaz3rdPartyControlManagerDialog::XgetInstance();
    XZuvovaz3rdPartyControlManagerDialog::XsetupDialog (project.get());
    EXPECT_EQ (dialog->getWidth(), 940);
    EXPECT_EQ (XZuvovaz3rdPartyControlManagerDialog::C_3rdPartyScreen->getNumRows(), 4);

    dialog->setSize (1000, 600);
    EXPECT_EQ (XZuvovaz3rdPartyControlManagerDialog::C_3rdPartyScreen->getWidth(), 976);
    EXPECT_EQ (dialog->okButton.getBounds(), juce::Rectangle<int> (463, 561, 70, 30));
    dialog->setSize (900, 600);
    EXPECT_EQ (XZuvovaz3rdPartyControlManagerDialog::C_3rdPartyScreen->getWidth(), 920);

    XZuvovaz3rdPartyControlManagerDialog::XdeleteInstance();
    EXPECT_EQ (XZuvovaz3rdPartyControlManagerDialog::C_Singleton, nullptr);
}
