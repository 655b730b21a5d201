// The drawing export: the drawing list, the widgets, JPEG and DXF files and their failures.
#include "XExportProjectFixture.h"
#include "app/dialogs/project/XZuvovazProjectPrintDialog.h"
#include "app/dialogs/project/XZuvovazProjectPrintScreen.h"
#include "foundation/export/XDxfDocWriter.h"
#include "HVBinaryData.h"
#include "editors/document/XDocumentEditor.h"
#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XObjectDefinition.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/TestEnvironment.h"
#include "support/XLanguageScope.h"
#include "support/XScriptedFileChooser.h"

using namespace HVTest;

namespace
{
    class DrawingExport : public XProjectCompileFixture
    {
    protected:
        void SetUp() override
        {
            XProjectCompileFixture::SetUp();
            XExportProjectFixture::XbuildExportProject (*project);
            screen.XsetupScreen (project.get());
            folder = XmakeScratchFolder ("drawing-export");
        }

        void TearDown() override
        {
            screen.XdeActivateScreen();
            XProjectCompileFixture::TearDown();
        }

        void xchoose (int format, int saveMode = XZuvovazProjectPrintScreen::C_saveSeparateFiles)
        {
            screen.saveModeList.setSelectedId (saveMode, juce::sendNotificationSync);
            screen.formatList.setSelectedId (format, juce::sendNotificationSync);
        }

        XZuvovazProjectPrintScreen screen;
        juce::File folder;
        XScriptedFileChooser chooser;
        XScriptedMessageBox boxes;
    };
}

TEST_F (DrawingExport, TheProjectComesFirstThenEachSchematicInDeviceOrder)
{
    ASSERT_EQ (screen.drawingToggles.size(), 3);
    EXPECT_EQ (screen.drawings[0], project.get());
    EXPECT_EQ (screen.drawingToggles[0]->getButtonText(), "Export Hall - Project Overview");
    EXPECT_EQ (screen.drawingToggles[1]->getButtonText(), "Main DSP - Schematic Design");
    EXPECT_EQ (screen.drawingToggles[2]->getButtonText(), "Zone/B - Schematic Design");
    EXPECT_EQ (screen.drawingNames, juce::StringArray ({ "Export Hall", "Main DSP", "Zone/B" }));
    EXPECT_EQ (screen.getHeight(), 150 + 45 + 80 + 50);

    // A project without processors offers itself only.
    auto plain = XnewProject();
    plain->XsetName ("Plain");
    screen.XsetupScreen (plain.get());
    ASSERT_EQ (screen.drawingToggles.size(), 1);
    EXPECT_EQ (screen.drawingToggles[0]->getButtonText(), "Plain - Project Overview");
}

TEST_F (DrawingExport, TheExportNeedsOneDrawingAndTheFormatPicksTheRows)
{
    EXPECT_TRUE (screen.exportButton.isEnabled());

    for (auto* toggle : screen.drawingToggles)
        toggle->setToggleState (false, juce::sendNotificationSync);

    EXPECT_FALSE (screen.exportButton.isEnabled());
    screen.drawingToggles[2]->setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (screen.exportButton.isEnabled());

    xchoose (XZuvovazProjectPrintScreen::C_formatDXF, XZuvovazProjectPrintScreen::C_saveSingleFile);
    EXPECT_TRUE (screen.saveModeList.isVisible());
    EXPECT_EQ (screen.exportButton.getButtonText(), "Export to AutoCAD dxf File");
    EXPECT_EQ (screen.description.getText(), "Selected drawings will be saved to a single .dxf file.");

    xchoose (XZuvovazProjectPrintScreen::C_formatJPEG, XZuvovazProjectPrintScreen::C_saveSingleFile);
    EXPECT_FALSE (screen.saveModeList.isVisible());
    EXPECT_EQ (screen.exportButton.getButtonText(), "Export to JPEG files");
    EXPECT_EQ (screen.description.getText(), "Selected drawings will be saved as separated files inside the selected directory.");

    // JPEG always asks for a folder, whatever save mode the hidden list shows.
    screen.XexportDrawings();
    ASSERT_EQ (chooser.asked.size(), 1);
    EXPECT_EQ (chooser.asked[0], "Choose a directory to save files ...|folder");
    EXPECT_TRUE (boxes.notices.empty()) << "a cancelled chooser ends the export quietly";
}

TEST_F (DrawingExport, FileNamesTurnSlashesIntoColonsAndStayInTheFolder)
{
    const auto selection = screen.XgetSelection (".jpg");
    ASSERT_EQ (selection.size(), 3);
    EXPECT_EQ (selection[2].fileName, "Zone:B.jpg");
    EXPECT_EQ (XZuvovazProjectPrintScreen::XgetFileName ("a/b/c", ".dxf"), "a:b:c.dxf");

    for (const char* name : { "..", "~", "~root", "." })
        EXPECT_EQ (XZuvovazProjectPrintScreen::XgetFileInFolder (folder, XZuvovazProjectPrintScreen::XgetFileName (name, "")).getParentDirectory(),
                   folder) << name;
}

TEST_F (DrawingExport, JPEGFilesHaveTheDrawingsSizeAndNoToTheReplaceQuestionWritesNothing)
{
    project->XsetContainerSize (1600, 1200);
    chooser.folderAnswer = folder;
    screen.XexportDrawings();

    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].message, "Successfully saved JPEG files to Directory:\n\n" + folder.getFullPathName());

    for (auto& item : screen.XgetSelection (".jpg"))
    {
        const auto image = juce::ImageFileFormat::loadFrom (folder.getChildFile (item.fileName));
        ASSERT_TRUE (image.isValid()) << item.fileName;
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (item.drawing->containerWidth, item.drawing->containerHeight))
            << item.fileName;
    }

    const auto overview = juce::ImageFileFormat::loadFrom (folder.getChildFile ("Export Hall.jpg"));
    EXPECT_EQ (overview.getBounds(), juce::Rectangle<int> (1600, 1200));
    EXPECT_GT (overview.getPixelAt (1590, 10).getBrightness(), 0.9f) << "a white page";

    // Asked again, and declined: every file keeps its bytes.
    ASSERT_TRUE (folder.getChildFile ("Main DSP.jpg").replaceWithText ("old"));
    screen.XexportDrawings();
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "The following files already exists in the directory\n\n\"Export Hall.jpg\"\n"
                                       "\"Main DSP.jpg\"\n\"Zone:B.jpg\"\n\n\nDo you want to replace it?");
    EXPECT_EQ (XreadBytes (folder.getChildFile ("Main DSP.jpg")), "old");
    EXPECT_EQ (boxes.notices.size(), 1u);
}

TEST_F (DrawingExport, ADrawingTooLargeOrAFileThatCannotBeWrittenIsListedInTheClosingBox)
{
    project->XsetContainerSize (100000, 100000);
    screen.drawingToggles[1]->setToggleState (false, juce::sendNotificationSync);

    // The third drawing's file cannot be made: a folder of that name is in the way.
    ASSERT_TRUE (folder.getChildFile ("Zone:B.jpg").createDirectory());
    boxes.XqueueAnswer (true);
    chooser.folderAnswer = folder;
    screen.XexportDrawings();

    ASSERT_EQ (boxes.notices.size(), 1u);
    const auto text = boxes.notices[0].message;
    EXPECT_TRUE (text.startsWith ("These drawings were not saved:")) << text;
    EXPECT_TRUE (text.contains ("\"Export Hall.jpg\": the drawing is 100000 x 100000 pixels")) << text;
    EXPECT_TRUE (text.contains ("\"Zone:B.jpg\": a folder of that name is in the way")) << text;
    EXPECT_FALSE (folder.getChildFile ("Export Hall.jpg").exists());
    EXPECT_EQ (project->containerWidth, 100000) << "the project is unchanged";

    // The heading and the reasons are rows of the message table: German reads German.
    const XLanguageScope german (XLanguageScope::german);
    boxes.XqueueAnswer (true);
    screen.XexportDrawings();
    ASSERT_EQ (boxes.notices.size(), 2u);
    const auto germanText = boxes.notices[1].message;
    EXPECT_TRUE (germanText.startsWith ("Diese Zeichnungen wurden nicht gespeichert:\n\n")) << germanText;
    EXPECT_TRUE (germanText.contains ("\"Export Hall.jpg\": die Zeichnung ist 100000 x 100000 Pixel "
                                      + juce::String (juce::CharPointer_UTF8 ("gro\xc3\x9f")) + "; Bilder werden bis zu 8192 Pixel je Seite erstellt"))
        << germanText;
    EXPECT_TRUE (germanText.contains ("\"Zone:B.jpg\": ein Ordner mit diesem Namen ist im Weg")) << germanText;
}

TEST_F (DrawingExport, DXFGoesIntoOneFileOrOneFilePerDrawing)
{
    // One file: every selected drawing, as one document.
    xchoose (XZuvovazProjectPrintScreen::C_formatDXF, XZuvovazProjectPrintScreen::C_saveSingleFile);
    chooser.answer = folder.getChildFile ("All.dxf");
    screen.XexportDrawings();
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].message, "Successfully saved DXF to file:\n\n" + chooser.answer.getFullPathName());
    EXPECT_EQ (chooser.asked.joinIntoString (";"), "Please select the DXF file to save to.|*.dxf|save");
    EXPECT_TRUE (chooser.answer.existsAsFile());

    // One file per drawing.
    xchoose (XZuvovazProjectPrintScreen::C_formatDXF, XZuvovazProjectPrintScreen::C_saveSeparateFiles);
    chooser.folderAnswer = folder;
    screen.XexportDrawings();
    ASSERT_EQ (boxes.notices.size(), 2u);
    EXPECT_EQ (boxes.notices[1].message, "Successfully saved DXF files to Directory:\n\n" + folder.getFullPathName());

    for (const char* name : { "Export Hall.dxf", "Main DSP.dxf", "Zone:B.dxf" })
        EXPECT_TRUE (folder.getChildFile (name).existsAsFile()) << name;

    // A DXF that cannot be written is listed, not reported as saved.
    const auto blocker = folder.getChildFile ("NotAFolder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    xchoose (XZuvovazProjectPrintScreen::C_formatDXF, XZuvovazProjectPrintScreen::C_saveSingleFile);
    chooser.answer = blocker.getChildFile ("All.dxf");
    screen.XexportDrawings();
    ASSERT_EQ (boxes.notices.size(), 3u);
    EXPECT_TRUE (boxes.notices[2].message.startsWith ("These drawings were not saved:\n\n\"All.dxf\"")) << boxes.notices[2].message;
}

TEST_F (DrawingExport, ALongNameIsListedAsNotSavedAndTheOthersAreWritten)
{
    auto* main = dynamic_cast<XNamedComponent*> (project->XgetChildren()[0]);
    ASSERT_NE (main, nullptr);
    main->name = juce::String::repeatedString ("L", 10000) + "\x01\x1b";
    screen.XsetupScreen (project.get());
    chooser.folderAnswer = folder;
    screen.XexportDrawings();

    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_TRUE (boxes.notices[0].message.contains ("the file could not be written")) << boxes.notices[0].message.substring (0, 300);
    EXPECT_LT (boxes.notices[0].message.length(), 1000) << "the box shows the start of a long name only";
    EXPECT_TRUE (folder.getChildFile ("Export Hall.jpg").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("Zone:B.jpg").existsAsFile());
}

TEST_F (DrawingExport, TheDialogDropsItsDrawingsOnOk)
{
    auto* dialog = XZuvovazProjectPrintDialog::XgetInstance();
    XZuvovazProjectPrintDialog::XsetupDialog (project.get());
    ASSERT_EQ (XZuvovazProjectPrintDialog::C_PrintScreen->drawingToggles.size(), 3);
    dialog->setSize (700, 580);
    EXPECT_EQ (XZuvovazProjectPrintDialog::C_PrintScreen->getWidth(), 676);

    dialog->okButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (XZuvovazProjectPrintDialog::C_PrintScreen->drawingToggles.isEmpty());
    EXPECT_TRUE (XZuvovazProjectPrintDialog::C_PrintScreen->drawings.isEmpty());
    XZuvovazProjectPrintDialog::XdeleteInstance();
    EXPECT_EQ (XZuvovazProjectPrintDialog::C_PrintScreen, nullptr);
}

// Every picture the device catalogue names is shipped: the drawing exports write the device
// blocks' pictures, and a block whose picture was missing was written bare with a warning.
TEST_F (DrawingExport, EveryDevicePictureTheCatalogueNamesIsShippedAndTheExportFindsThemAll)
{
    juce::StringArray missing, named;

    for (auto id : XDefinitionLibraryManager::XgetDefinitionIDList (QueltaDefintionLibraryTypeDevoziDevice))
    {
        auto* definition = dynamic_cast<XDragableDefinition*> (XDefinitionLibraryManager::XgetDefinition (id));

        if (definition == nullptr || definition->image.isEmpty() || named.contains (definition->image))
            continue;

        named.add (definition->image);
        int size = 0;
        const auto* data = HVBinaryData::getNamedResource (definition->image.toRawUTF8(), size);

        if (data == nullptr || ! juce::ImageFileFormat::loadFrom (data, (size_t) size).isValid())
            missing.add (definition->image);
    }

    EXPECT_GE (named.size(), 10);
    EXPECT_TRUE (missing.isEmpty()) << missing.joinIntoString (", ");

    XLogCapture log { "drawing-pictures", XLogLevelWarning };
    folder = XmakeScratchFolder ("drawing-pictures-export");
    xchoose (XZuvovazProjectPrintScreen::C_formatDXF, XZuvovazProjectPrintScreen::C_saveSeparateFiles);
    chooser.folderAnswer = folder;
    screen.XexportDrawings();
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_FALSE (log.XcontainsLine ("Picture not found")) << log.XgetText();
}

// The pictures are made by editors of their own, one per drawing. They leave the palette and the
// grid to the editor on screen: before, the last drawing's editor (a schematic) left its palette
// tree and an empty grid, which held the picture editor after it was gone.
TEST_F (DrawingExport, MakingThePicturesLeavesThePaletteAndTheGridToTheEditorOnScreen)
{
    XObjectPropertyDisplay grid;
    XComponentSelectionDisplay palette;
    XBaseEditor::XinstallSidePanelDisplays (&grid, &palette);

    project->XsetContainerSize (1600, 1200);

    {
        XDocumentEditor front (project.get());
        front.XinstantiateContainerGUIComponent();
        const auto tree = palette.XgetSelectionTree();
        ASSERT_EQ ((int) tree, (int) project->containerKind);
        ASSERT_EQ (grid.XgetSourceOwner(), &front);
        const auto rows = grid.XgetNumRows();

        chooser.folderAnswer = folder;
        screen.XexportDrawings();
        ASSERT_EQ (boxes.notices.size(), 1u);
        ASSERT_TRUE (folder.getChildFile ("Zone:B.jpg").existsAsFile());

        EXPECT_EQ (palette.XgetSelectionTree(), tree);
        EXPECT_EQ (grid.XgetSourceOwner(), &front);
        ASSERT_EQ (grid.XgetNumSelectedObjects(), 1);
        EXPECT_EQ (grid.XgetSelectedObject (0), &front);
        EXPECT_EQ (grid.XgetNumRows(), rows);
    }

    XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
}
