#include "editors/support/XEditorTestSupport.h"

#include "editors/palette/XComponentSelectionDisplay.h"
#include "editors/property/XObjectPropertyDisplay.h"
#include "editors/schematic/XControlSchematicEditor.h"
#include "editors/schematic/XSchematicEditor.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/widgets/property/XBaseActionButton.h"
#include "gui/dialogs/XZuvovazDocumentDataDialog.h"
#include "model/dsp/schematic/XSchematicContainer.h"

// The document data dialog of the drawing editors: which dialog opens, with which project and
// document, from the "Document Details" row and from the title block, and what happens to an
// open dialog when its editor goes.

using namespace HVTest;

namespace
{
    struct XShownDialog
    {
        juce::Component* content = nullptr;
        juce::String title;
        bool resizable = false, escapeCloses = true;
        int type = 0;
    };

    class DocumentEditor : public XEditorFixture
    {
    protected:
        void SetUp() override
        {
            XEditorFixture::SetUp();
            XModalDialog::XsetPresenter ([this] (juce::Component* content, const juce::String& title, bool resizable, bool escape, int type)
            {
                shown.push_back ({ content, title, resizable, escape, type });
            });
        }

        void TearDown() override
        {
            controlEditor.reset();
            schematicEditor.reset();
            schematic.reset();
            XModalDialog::XsetPresenter (nullptr);
            XZuvovazDocumentDataDialog::XdeleteInstance();
            XEditorFixture::TearDown();
        }

        /** The three drawing editors, each on a document of the fixture's project. */
        struct XDrawing
        {
            const char* name;
            XDocumentEditor* editor;
            XDocumentContainer* document;
        };

        std::vector<XDrawing> xdrawings()
        {
            xmakeEditor();
            schematic.reset (dynamic_cast<XSchematicContainer*> (XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer,
                                                                                            project.get(), nullptr)));
            schematicEditor = std::make_unique<XSchematicEditor> (schematic.get());
            controlEditor = std::make_unique<XControlSchematicEditor> (project->XgetControlSchematic());

            std::vector<XDrawing> drawings { { "project", editor.get(), project.get() },
                                             { "DSP schematic", schematicEditor.get(), schematic.get() },
                                             { "control schematic", controlEditor.get(), project->XgetControlSchematic() } };

            for (auto& d : drawings)
            {
                d.editor->setSize (1000, 800);
                d.document->documentTitle = juce::String ("Sheet of the ") + d.name;
            }

            return drawings;
        }

        void xexpectDocumentDialogFor (const XDrawing& d, const char* how)
        {
            ASSERT_FALSE (shown.empty()) << d.name << ": " << how << " showed nothing";
            const auto& last = shown.back();
            auto* dialog = XZuvovazDocumentDataDialog::C_Singleton;
            ASSERT_NE (dialog, nullptr);
            EXPECT_EQ (last.content, dialog) << d.name << ": " << how;
            EXPECT_EQ (last.title, "Project Information");
            EXPECT_EQ (last.type, XDocumentEditor::C_documentDataDialogType);
            EXPECT_TRUE (last.resizable);
            EXPECT_FALSE (last.escapeCloses);
            EXPECT_EQ (dialog->XgetProject(), project.get()) << d.name;
            EXPECT_EQ (dialog->XgetDocument(), d.document) << d.name;

            auto& documentName = XZuvovazDocumentDataDialog::C_documentScreen->XgetEditor (5);
            EXPECT_TRUE (documentName.isVisible()) << d.name << ": the document section is shown";
            EXPECT_EQ (documentName.getText(), d.document->documentTitle);
            EXPECT_TRUE (XModalDialog::C_callbackListener.contains (d.editor)) << d.name << " waits for the result";
        }

        std::vector<XShownDialog> shown;
        std::unique_ptr<XSchematicContainer> schematic;
        std::unique_ptr<XSchematicEditor> schematicEditor;
        std::unique_ptr<XControlSchematicEditor> controlEditor;
    };
}

TEST_F (DocumentEditor, TheDetailsRowAndTheTitleBlockOpenTheDialogOnTheEditedDocument)
{
    for (const auto& d : xdrawings())
    {
        shown.clear();
        juce::var pressed (true);
        EXPECT_FALSE (d.editor->XupdatePropertyAttributes ((QueltaPropertyID) XDocumentEditor::C_documentDetailsProperty, pressed));
        xexpectDocumentDialogFor (d, "the Document Details row");

        // A result takes the editor off the list; the double-click registers it again.
        XModalDialog::XdialogExitCallback (0, XDocumentEditor::C_documentDataDialogType);
        EXPECT_FALSE (XModalDialog::C_callbackListener.contains (d.editor)) << d.name;

        d.editor->mouseDoubleClick (xmouse (*d.editor, { 950, 750 }, { 950, 750 }, C_left, 2));
        EXPECT_EQ (shown.size(), 2u) << d.name;
        xexpectDocumentDialogFor (d, "a double-click on the title block");
        XModalDialog::XdialogExitCallback (1, XDocumentEditor::C_documentDataDialogType);
    }
}

TEST_F (DocumentEditor, AnEditorThatGoesTakesItsDocumentOutOfTheOpenDialog)
{
    auto drawings = xdrawings();
    const auto& schematicDrawing = drawings[1];
    juce::var pressed (true);
    schematicDrawing.editor->XupdatePropertyAttributes ((QueltaPropertyID) XDocumentEditor::C_documentDetailsProperty, pressed);
    ASSERT_EQ (XZuvovazDocumentDataDialog::C_Singleton->XgetDocument(), schematic.get());

    // Another editor going leaves the dialog alone.
    controlEditor.reset();
    EXPECT_EQ (XZuvovazDocumentDataDialog::C_Singleton->XgetDocument(), schematic.get());

    schematicEditor.reset();
    EXPECT_EQ (XZuvovazDocumentDataDialog::C_Singleton->XgetDocument(), nullptr);
    EXPECT_FALSE (XZuvovazDocumentDataDialog::C_documentScreen->XgetEditor (5).isVisible());
    EXPECT_FALSE (XModalDialog::C_callbackListener.contains (schematicDrawing.editor));

    // "Ok" now writes nothing into the schematic that is about to go.
    const auto title = schematic->documentTitle;
    XZuvovazDocumentDataDialog::C_documentScreen->XgetEditor (5).setText ("Changed", false);
    auto* dialog = XZuvovazDocumentDataDialog::C_Singleton;
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (schematic->documentTitle, title);

    // The project's own editor going takes the project out of a dialog the menu opened on it.
    XZuvovazDocumentDataDialog::C_Singleton->XsetupDialog (project.get(), nullptr);
    editor.reset();
    EXPECT_EQ (XZuvovazDocumentDataDialog::C_Singleton->XgetProject(), nullptr);
    EXPECT_FALSE (XZuvovazDocumentDataDialog::C_documentScreen->XgetEditor (0).isVisible());
}

TEST_F (DocumentEditor, TheGridsDocumentDetailsButtonOpensTheDialogOfTheEditorThatLoadedIt)
{
    XObjectPropertyDisplay grid;
    XComponentSelectionDisplay palette;
    XBaseEditor::XinstallSidePanelDisplays (&grid, &palette);

    for (const auto& d : xdrawings())
    {
        d.editor->xupdatePropertyEditor (true);
        auto* row = dynamic_cast<XBaseActionButton*> (grid.XgetEditorOf (XDocumentEditor::C_documentDetailsProperty));
        ASSERT_NE (row, nullptr) << d.name;
        EXPECT_EQ (row->button.getButtonText(), "Document Details");

        shown.clear();
        row->buttonClicked (&row->button);
        xexpectDocumentDialogFor (d, "the grid's Document Details button");
        EXPECT_EQ (shown.size(), 1u) << d.name;
        XModalDialog::XdialogExitCallback (1, XDocumentEditor::C_documentDataDialogType);
    }

    XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
}
