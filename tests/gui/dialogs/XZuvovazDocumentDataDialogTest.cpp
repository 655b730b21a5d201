#include <gtest/gtest.h>

#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XZuvovazDocumentDataDialog.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "support/XLanguageScope.h"
#include "support/XProgramLookAndFeel.h"

namespace
{
    std::unique_ptr<XProjectContainer> xmakeProject()
    {
        return std::unique_ptr<XProjectContainer> (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    }

    struct XDocumentDataDialogTest : public ::testing::Test
    {
        void SetUp() override
        {
            XregisterModelClasses();
            XGUIConstant::XinitializeConstant();
            project = xmakeProject();
            document = xmakeProject();   // stands for a drawing document of the project
            ASSERT_NE (project, nullptr);
            ASSERT_NE (document, nullptr);
            project->modified = false;
            document->modified = false;
        }

        void TearDown() override { XZuvovazDocumentDataDialog::XdeleteInstance(); }

        std::unique_ptr<XProjectContainer> project, document;
    };
}

TEST_F (XDocumentDataDialogTest, SectionsFollowTheObjectsGiven)
{
    auto* dialog = XZuvovazDocumentDataDialog::XgetInstance();
    auto& screen = *XZuvovazDocumentDataDialog::C_documentScreen;

    dialog->XsetupDialog (project.get(), nullptr);
    EXPECT_EQ (screen.getHeight(), 285);
    EXPECT_TRUE (screen.XgetEditor (2).isVisible());
    EXPECT_FALSE (screen.XgetEditor (5).isVisible());

    dialog->XsetupDialog (project.get(), document.get());
    EXPECT_EQ (screen.getHeight(), 410);
    EXPECT_EQ (screen.XgetEditor (5).getY(), 295 + 20);

    dialog->XsetupDialog (nullptr, document.get());
    EXPECT_EQ (screen.getHeight(), 125);
    dialog->XsetupDialog (nullptr, nullptr);
    EXPECT_EQ (screen.getHeight(), 0);

    EXPECT_TRUE (screen.XgetEditor (1).isMultiLine());
    EXPECT_TRUE (screen.XgetEditor (4).getReturnKeyStartsNewLine());
    EXPECT_FALSE (screen.XgetEditor (2).getReturnKeyStartsNewLine());
}

TEST_F (XDocumentDataDialogTest, OkWritesOnlyChangedTextsAndMarksTheirOwners)
{
    auto* dialog = XZuvovazDocumentDataDialog::XgetInstance();
    auto& screen = *XZuvovazDocumentDataDialog::C_documentScreen;

    // Unchanged: nothing is marked.
    dialog->XsetupDialog (project.get(), document.get());
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_FALSE (project->modified);
    EXPECT_FALSE (document->modified);

    // The author (a project text, with markup characters) marks both.
    dialog->XsetupDialog (project.get(), document.get());
    screen.XgetEditor (2).setText ("A&B <x>");
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (project->author, "A&B <x>");
    EXPECT_TRUE (project->modified);
    EXPECT_TRUE (document->modified);

    // The document number alone marks only the document.
    project->modified = false;
    document->modified = false;
    dialog->XsetupDialog (project.get(), document.get());
    screen.XgetEditor (6).setText ("D-7");
    dialog->buttonClicked (&dialog->okButton);
    EXPECT_EQ (document->documentNumber, "D-7");
    EXPECT_FALSE (project->modified);
    EXPECT_TRUE (document->modified);

    // Cancel leaves the model as it was.
    dialog->XsetupDialog (project.get(), document.get());
    screen.XgetEditor (0).setText ("Other");
    dialog->buttonClicked (&dialog->cancelButton);
    EXPECT_TRUE (project->companyName.isEmpty());
}

TEST_F (XDocumentDataDialogTest, ButtonsAndCaptionsHoldTheirTextsInEachLanguage)
{
    const HVTest::XProgramLookAndFeel lookAndFeel;

    for (int language : { 0, 1, 2, 3, 5, 6 })
    {
        const HVTest::XLanguageScope scope (language);
        SCOPED_TRACE ("language " + juce::String (language));

        // Made in the language, as the program makes it after its start.
        XZuvovazDocumentDataDialog::XdeleteInstance();
        auto* dialog = XZuvovazDocumentDataDialog::XgetInstance();
        dialog->XsetupDialog (project.get(), document.get());
        dialog->setSize (630, 490);
        const auto c = (630 - 4) / 2;

        // 80 apart about the middle, each as wide as its text needs.
        for (auto* button : { &dialog->okButton, &dialog->cancelButton })
            EXPECT_GE (button->getWidth(), XLookAndFeel::XtextButtonWidth (*button, button->getHeight(), 0)) << button->getButtonText();

        EXPECT_EQ (dialog->okButton.getRight(), c - 40);
        EXPECT_EQ (dialog->cancelButton.getX(), c + 40);
        EXPECT_GE (dialog->okButton.getWidth(), 70);
        EXPECT_GE (dialog->cancelButton.getWidth(), 70);

        // Each caption whole on its line, inside the group's frame and left of its editor, which
        // keeps its place where the captions fit the usual 120 ("Nombre de la empresa :").
        auto& screen = *XZuvovazDocumentDataDialog::C_documentScreen;
        bool usualFits = true;

        for (auto* child : screen.getChildren())
        {
            auto* caption = dynamic_cast<juce::Label*> (child);

            if (caption == nullptr || ! caption->isVisible())
                continue;

            EXPECT_GE (caption->getWidth(), XLookAndFeel::XtextLabelWidth (*caption, 0)) << caption->getText();
            EXPECT_GE (caption->getX(), 55) << caption->getText();
            EXPECT_LE (caption->getRight() + 5, screen.XgetEditor (0).getX()) << caption->getText();
            usualFits = usualFits && XLookAndFeel::XtextLabelWidth (*caption, 0) <= 120;
        }

        if (usualFits)
            EXPECT_EQ (screen.XgetEditor (0).getX(), 195);

        EXPECT_EQ (screen.XgetEditor (0).getRight(), screen.getWidth() - 70);
    }
}
