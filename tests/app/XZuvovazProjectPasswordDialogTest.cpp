#include <gtest/gtest.h>

#include "app/XZuvovazProjectPasswordDialog.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLiteral.h"
#include "gui/base/XGUIConstant.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPassword.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/XLanguageScope.h"
#include "support/XProgramLookAndFeel.h"

#include <optional>
#include <set>

using namespace HVTest;

namespace
{
    class XPasswordScreen : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
        }

        void TearDown() override
        {
            XZuvovazProjectPasswordDialog::XdeleteInstance();
        }

        /** Presses a button with the answers queued: texts for the prompts, then yes/no. */
        void xpress (juce::TextButton& button, std::vector<std::optional<juce::String>> texts, std::vector<bool> answers = {})
        {
            boxes.reset();
            boxes = std::make_unique<XScriptedMessageBox>();
            for (auto& text : texts)
                boxes->XqueueText (text);
            for (auto answer : answers)
                boxes->XqueueAnswer (answer);
            project->XpropagateChildModifiedState (false);
            button.triggerClick();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }

        juce::StringArray xtexts (const std::vector<XScriptedMessageBox::Shown>& shown) const
        {
            juce::StringArray texts;
            for (auto& box : shown)
                texts.add (box.message);
            return texts;
        }

        XLogCapture log { "password-dialog" };
        std::unique_ptr<XProjectContainer> project;
        std::unique_ptr<XScriptedMessageBox> boxes;
    };
}

TEST_F (XPasswordScreen, AProjectWithoutPasswordOffersToAddOneAskingOnlyForTheNewOneTwice)
{
    auto* dialog = XZuvovazProjectPasswordDialog::XgetInstance();
    dialog->XsetupDialog (project.get());
    auto& screen = *XZuvovazProjectPasswordDialog::C_passwordScreen;

    EXPECT_EQ (dialog->getWidth(), juce::jmax (550, screen.XgetNeededWidth() + 24)) << "550, or what the texts need";
    EXPECT_EQ (dialog->getHeight(), 150);
    EXPECT_FALSE (screen.XgetClearButton().isEnabled());
    EXPECT_EQ (screen.XgetChangeButton().getButtonText(), "Add Password");
    EXPECT_EQ (screen.XgetStatusText(), "Project has no password");
    EXPECT_EQ (screen.getHeight(), 75);

    xpress (screen.XgetChangeButton(), { juce::String ("pa55"), juce::String ("pa55") });

    ASSERT_EQ (boxes->prompts.size(), 2u);
    EXPECT_EQ (boxes->prompts[0].message, XLiteral::XgetText (131));
    EXPECT_EQ (boxes->prompts[1].message, XLiteral::XgetText (132));
    EXPECT_TRUE (boxes->prompts[0].masked && boxes->prompts[1].masked);
    EXPECT_EQ (boxes->prompts[0].title, "Change Password");
    EXPECT_EQ (xtexts (boxes->notices), juce::StringArray (XLiteral::XgetText (133)));
    EXPECT_TRUE (project->XisPasswordProtected());
    EXPECT_TRUE (project->XverifyProjectPassword ("pa55"));
    EXPECT_TRUE (project->modified);
    EXPECT_FALSE (project->passwordHash.contains ("pa55")) << "only a salted hash is kept";

    // The screen follows the project at once.
    EXPECT_EQ (screen.XgetChangeButton().getButtonText(), "Change Password");
    EXPECT_TRUE (screen.XgetClearButton().isEnabled());
    EXPECT_EQ (screen.XgetStatusText(), "Project has password protection");
    EXPECT_FALSE (log.XgetText().contains ("pa55"));
}

TEST_F (XPasswordScreen, ChangingAProtectedProjectsPasswordChecksTheCurrentOneFirst)
{
    project->key = XProjectPassword::XlegacyKey ("old");
    auto* dialog = XZuvovazProjectPasswordDialog::XgetInstance();
    dialog->XsetupDialog (project.get());
    auto& change = XZuvovazProjectPasswordDialog::C_passwordScreen->XgetChangeButton();

    struct Case
    {
        const char* name;
        std::vector<std::optional<juce::String>> texts;
        juce::StringArray warnings, notices;
        bool changed;
    };

    const Case cases[] = {
        { "cancelled", { std::nullopt }, {}, {}, false },
        { "wrong current", { juce::String ("bad") }, { XLiteral::XgetText (47) }, {}, false },
        { "empty current", { juce::String() }, { XLiteral::XgetText (47) }, {}, false },
        { "new ones differ", { juce::String ("old"), juce::String ("a"), juce::String ("b") }, {}, { XLiteral::XgetText (46) }, false },
        { "new one empty", { juce::String ("old"), juce::String(), juce::String() }, { XLiteral::XgetText (497) }, {}, false },
        { "second prompt cancelled", { juce::String ("old"), juce::String ("a"), std::nullopt }, {}, {}, false },
        { "changed", { juce::String ("old"), juce::String ("new"), juce::String ("new") }, {}, { XLiteral::XgetText (133) }, true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        xpress (change, c.texts);
        EXPECT_EQ (xtexts (boxes->shown), c.warnings);
        EXPECT_EQ (xtexts (boxes->notices), c.notices);
        EXPECT_EQ (project->modified, c.changed);
        EXPECT_EQ (project->XverifyProjectPassword ("old"), ! c.changed);
    }

    EXPECT_TRUE (project->XverifyProjectPassword ("new"));
    EXPECT_TRUE (project->key.isEmpty()) << "the older unsalted key goes with the change";
}

TEST_F (XPasswordScreen, ClearingAsksForThePasswordAndAConfirmation)
{
    project->key = XProjectPassword::XlegacyKey ("old");
    XZuvovazProjectPasswordDialog::XgetInstance()->XsetupDialog (project.get());
    auto& screen = *XZuvovazProjectPasswordDialog::C_passwordScreen;
    ASSERT_TRUE (screen.XgetClearButton().isEnabled());

    xpress (screen.XgetClearButton(), { juce::String ("bad") });
    EXPECT_EQ (xtexts (boxes->shown), juce::StringArray (XLiteral::XgetText (47)));
    EXPECT_TRUE (project->XisPasswordProtected());

    xpress (screen.XgetClearButton(), { juce::String ("old") }, { false });
    EXPECT_EQ (xtexts (boxes->shown), juce::StringArray (XLiteral::XgetText (48)));
    EXPECT_TRUE (project->XisPasswordProtected());

    xpress (screen.XgetClearButton(), { juce::String ("old") }, { true });
    EXPECT_FALSE (project->XisPasswordProtected());
    EXPECT_TRUE (project->modified);
    EXPECT_EQ (xtexts (boxes->notices), juce::StringArray (XLiteral::XgetText (134)));
    EXPECT_FALSE (screen.XgetClearButton().isEnabled());

    // With the password gone, adding one asks for no current password.
    xpress (screen.XgetChangeButton(), { juce::String ("n"), juce::String ("n") });
    EXPECT_EQ (boxes->prompts.size(), 2u);
    EXPECT_TRUE (project->XverifyProjectPassword ("n"));
}

TEST_F (XPasswordScreen, WithoutAProjectTheScreenHasNoButtonsAndOkOutsideAWindowTellsNobody)
{
    auto* dialog = XZuvovazProjectPasswordDialog::XgetInstance();
    dialog->XsetupDialog (nullptr);
    auto& screen = *XZuvovazProjectPasswordDialog::C_passwordScreen;
    EXPECT_EQ (screen.XgetClearButton().getParentComponent(), nullptr);
    EXPECT_EQ (screen.getHeight(), 10);

    struct XListener final : public XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int type, int result) override
        {
            XModalDialog::XremoveDialogResultListener (this);
            results.add (juce::String (type) + ":" + juce::String (result));
        }
        juce::StringArray results;
    } listener;

    // The screen scrolls in the program's scroll window (12-pixel bars).
    ASSERT_NE (XZuvovazProjectPasswordDialog::C_passwordScroll, nullptr);
    EXPECT_EQ (screen.findParentComponentOfClass<XScrollWindow>(), XZuvovazProjectPasswordDialog::C_passwordScroll);
    EXPECT_EQ (XZuvovazProjectPasswordDialog::C_passwordScroll->getScrollBarThickness(), 12);

    XModalDialog::XaddDialogResultListener (&listener);
    for (auto* child : dialog->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // Outside a dialog window the result goes to the dialog's own listeners: nobody.
    EXPECT_TRUE (listener.results.isEmpty());
    XModalDialog::XremoveDialogResultListener (&listener);
}

TEST_F (XPasswordScreen, TheDialogAndItsScreenPaintTheDialogScreensColours)
{
    XGUIConstant::XinitializeConstant();     // as the program does at start-up
    ASSERT_TRUE (XGUIConstant::C_dialogScreenBackgroundColour.isOpaque());

    auto* dialog = XZuvovazProjectPasswordDialog::XgetInstance();
    dialog->XsetupDialog (project.get());
    auto& screen = *XZuvovazProjectPasswordDialog::C_passwordScreen;
    screen.setSize (500, juce::jmax (screen.getHeight(), 120));
    dialog->setSize (520, 300);

    const auto screenImage = screen.createComponentSnapshot (screen.getLocalBounds(), false);
    const auto dialogImage = dialog->createComponentSnapshot (dialog->getLocalBounds(), false);
    EXPECT_EQ (screenImage.getPixelAt (2, 2), XGUIConstant::C_dialogScreenBackgroundColour);
    EXPECT_EQ (dialogImage.getPixelAt (dialogImage.getWidth() - 2, dialogImage.getHeight() - 2),
               XGUIConstant::C_dialogScreenBackgroundColour);

    // The group box and its texts are drawn in the group colours somewhere on the screen.
    std::set<juce::uint32> colours;
    for (int y = 0; y < screenImage.getHeight(); ++y)
        for (int x = 0; x < screenImage.getWidth(); ++x)
            colours.insert (screenImage.getPixelAt (x, y).getARGB());
    EXPECT_EQ (colours.count (XGUIConstant::C_dialogScreenGroupBoxColour.getARGB()), 1u);
    EXPECT_EQ (colours.count (XGUIConstant::C_dialogScreenGroupTextColour.getARGB()), 1u);
}

TEST_F (XPasswordScreen, ButtonsAndStatusLineHoldTheirTextsInEachLanguage)
{
    XGUIConstant::XinitializeConstant();
    const XProgramLookAndFeel lookAndFeel;

    for (bool protectedProject : { false, true })
    {
        project->key = protectedProject ? XProjectPassword::XlegacyKey ("secret") : juce::String();

        for (int language : { 0, 1, 2, 3, 5, 6 })
        {
            XZuvovazProjectPasswordDialog::XdeleteInstance();
            const XLanguageScope scope (language);
            auto* dialog = XZuvovazProjectPasswordDialog::XgetInstance();
            dialog->XsetupDialog (project.get());
            auto& screen = *XZuvovazProjectPasswordDialog::C_passwordScreen;
            const auto where = "language " + juce::String (language) + (protectedProject ? ", protected: " : ": ");

            for (auto* button : { &screen.XgetClearButton(), &screen.XgetChangeButton() })
                EXPECT_EQ (button->getWidth(), XLookAndFeel::XtextButtonWidth (*button, 25, 90)) << where << button->getButtonText();

            // Right-aligned 70 from the screen's edge, the status line up to them and whole; the
            // dialog 550 wide, or wider where the texts need it.
            EXPECT_EQ (screen.XgetChangeButton().getRight(), screen.getWidth() - 70) << where;
            EXPECT_EQ (screen.XgetClearButton().getRight(), screen.XgetChangeButton().getX()) << where;
            EXPECT_LE (75 + screen.XgetStatusWidth(), screen.XgetClearButton().getX()) << where;
            EXPECT_TRUE (XLookAndFeel::XtextFits (screen.XgetStatusText(), juce::Font (XLookAndFeel::C_fontSizeLarge), (float) screen.XgetStatusWidth(), 20.0f, 1))
                << where << screen.XgetStatusText() << " in " << screen.XgetStatusWidth();
            EXPECT_EQ (dialog->getWidth(), juce::jmax (550, screen.XgetNeededWidth() + 24)) << where;
            EXPECT_EQ (screen.getWidth(), dialog->getWidth() - 24) << where;
        }
    }
}
