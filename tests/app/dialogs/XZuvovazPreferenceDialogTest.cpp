#include <gtest/gtest.h>

#include "model/support/XLogCapture.h"

#include "app/dialogs/project/XZuvovazLanguageSetupDialog.h"
#include "app/dialogs/project/XZuvovazPreferenceDialog.h"
#include "foundation/dialogs/XModalDialogResultListener.h"
#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "support/TestEnvironment.h"

namespace
{
    class XPreferenceDialogTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            savedBrand = XOem::C_CurrentOEM;
            XOem::C_CurrentOEM = (QueltaOemID) 0;
            XSystemSetting::XsingletonInitialization();
            folder = HVTest::XmakeScratchFolder ("preferences");
            settings().applicationDataFolder = folder.getFullPathName();
            XGUIConstant::XinitializeConstant();
        }

        void TearDown() override
        {
            XZuvovazPreferenceDialog::XdeleteInstance();
            settings().lookAndFeel.reset();
            XLookAndFeel::XapplyFontScale (1);
            XOem::C_CurrentOEM = savedBrand;
            XSystemSetting::XsingletonInitialization();
            settings().applicationDataFolder = {};
        }

        static XSystemSetting& settings() { return XSystemSetting::C_Singleton; }
        juce::File settingsFile() const  { return folder.getChildFile ("Settings.xml"); }

        static XZuvovazPreferenceGeneralScreen& general()  { return *XZuvovazPreferenceDialog::C_generalScreen; }
        static XZuvovazPreferenceEditingScreen& editing()  { return *XZuvovazPreferenceDialog::C_editingScreen; }

        juce::File folder;
        QueltaOemID savedBrand {};
    };
}

TEST_F (XPreferenceDialogTest, FirstBrandOffersSixLanguagesAndStoresTheChosenOne)
{
    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
    EXPECT_EQ (dialog->getNumTabs(), 3);
    EXPECT_EQ (general().languageBox.getNumItems(), 6);
    EXPECT_EQ (general().regionBox.getNumItems(), 7);

    dialog->XactivateCurrentScreen();
    settings().settingsChanged = false;
    general().languageBox.setSelectedId (5 + 1, juce::sendNotificationSync);
    EXPECT_EQ (settings().LANGUAGE, 5);
    EXPECT_TRUE (settings().settingsChanged);
}

TEST_F (XPreferenceDialogTest, OtherBrandsOfferNoRegionOrLanguageAndShowBothLocked)
{
    XOem::C_CurrentOEM = (QueltaOemID) 8;
    XZuvovazPreferenceDialog::XgetInstance();
    EXPECT_EQ (general().languageBox.getNumItems(), 0);
    EXPECT_EQ (general().regionBox.getNumItems(), 0);
    EXPECT_FALSE (general().languageBox.isEnabled());
    EXPECT_FALSE (general().regionBox.isEnabled());
}

TEST_F (XPreferenceDialogTest, EveryRowLabelFitsBesideItsControl)
{
    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();

    for (auto size : { juce::Point<int> (580, 420), juce::Point<int> (400, 300) })
    {
        dialog->setSize (size.x, size.y);
        const auto left = general().XgetControlLeft();
        EXPECT_EQ (general().offlineBox.getX(), left);
        EXPECT_EQ (general().pollingBox.getRight(), general().getWidth() - 70);

        for (auto* child : general().getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getX() == 70 && label->getRight() == left)
                EXPECT_LE (label->getFont().getStringWidthFloat (label->getText()),
                           (float) (label->getWidth() - label->getBorderSize().getLeftAndRight())) << label->getText();
    }

    EXPECT_GT (general().XgetControlLeft(), 190) << "\"Device Offline Detection Interval:\" needs more than 120 pixels";
}

TEST_F (XPreferenceDialogTest, LanguageSetupOffersTheBrandsLanguagesAndEndsWithTheChoice)
{
    struct Heard : XModalDialogResultListener
    {
        void XmodalDialogResultCallback (int, int result) override { results.add (result); }
        juce::Array<int> results;
    } heard;

    auto* language = XZuvovazLanguageSetupDialog::XgetInstance();
    language->resultListeners.add (&heard);
    language->dialogType = 2;
    language->XloadDialogData();
    EXPECT_EQ (language->choiceBox.getNumItems(), 6);
    EXPECT_EQ (language->choiceBox.getText(), "English");

    language->choiceBox.setSelectedId (6, juce::dontSendNotification);
    EXPECT_EQ (language->choiceBox.getText(), "French");
    language->buttonClicked (&language->okButton);

    XOem::C_CurrentOEM = (QueltaOemID) 8;
    language->XloadDialogData();
    EXPECT_EQ (language->choiceBox.getNumItems(), 0);
    EXPECT_EQ (language->XgetSelectedId(), 0) << "the shell stores nothing then";
    language->buttonClicked (&language->okButton);
    EXPECT_EQ (heard.results, juce::Array<int> ({ 5, -1 }));

    language->setSize (500, 230);
    EXPECT_EQ (language->choiceBox.getBounds(), juce::Rectangle<int> (50, 110, 400, 25));
    EXPECT_EQ (language->okButton.getBounds(), juce::Rectangle<int> (215, 190, 70, 30));
    XZuvovazLanguageSetupDialog::XdeleteInstance();
}

TEST_F (XPreferenceDialogTest, StoredIntervalsAreShownInTheirBucketAndNotRewrittenUntilPicked)
{
    settings().OFFLINE_TORANCE = 5;
    settings().DSP_3RD_PARTY_PERIODIC_READ = 45;
    settings().settingsChanged = false;
    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
    dialog->XactivateCurrentScreen();

    EXPECT_EQ (general().offlineBox.getText(), "6 seconds");
    EXPECT_EQ (general().pollingBox.getText(), "1 Minute");
    EXPECT_EQ (settings().OFFLINE_TORANCE, 5);
    EXPECT_FALSE (settings().settingsChanged);

    // Out of every list: the previous choice stays.
    settings().DSP_3RD_PARTY_PERIODIC_READ = 301;
    settings().OFFLINE_TORANCE = -4;
    {
        HVTest::XLogCapture log ("preferences-unlisted", XLogLevelWarning);   // the data folder is the log's meanwhile
        dialog->XactivateCurrentScreen();
        EXPECT_TRUE (log.XcontainsLine ("OFFLINE_TORANCE -4 is none of the offered intervals")) << log.XgetText();
        EXPECT_TRUE (log.XcontainsLine ("DSP_3RD_PARTY_PERIODIC_READ 301 is none of the offered intervals"));
    }
    EXPECT_EQ (general().pollingBox.getText(), "1 Minute");
    EXPECT_EQ (general().offlineBox.getText(), "3 seconds");
    EXPECT_EQ (settings().DSP_3RD_PARTY_PERIODIC_READ, 301);
    EXPECT_EQ (settings().OFFLINE_TORANCE, -4);
    EXPECT_FALSE (settings().settingsChanged);

    // "Done" without a change writes nothing.
    dialog->XpressDone();
    EXPECT_FALSE (settingsFile().existsAsFile());

    general().pollingBox.setSelectedItemIndex (6, juce::sendNotificationSync);
    EXPECT_EQ (settings().DSP_3RD_PARTY_PERIODIC_READ, 300);
    dialog->XpressDone();
    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("DSP_3RD_PARTY_PERIODIC_READ=\"300\""));
    EXPECT_FALSE (settings().settingsChanged);
}

TEST_F (XPreferenceDialogTest, SkipDanteShowsItsNoteAndAdvancedManagementIsNeverSaved)
{
    XZuvovazPreferenceDialog::XgetInstance()->XactivateCurrentScreen();
    EXPECT_FALSE (general().danteNote.isVisible());

    general().skipDanteToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (settings().SKIP_DANTE);
    EXPECT_TRUE (general().danteNote.isVisible());

    general().advancedToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (settings().advancedManagement);
    XZuvovazPreferenceDialog::C_Singleton->XpressDone();
    EXPECT_FALSE (settingsFile().loadFileAsString().containsIgnoreCase ("advance"));
}

TEST_F (XPreferenceDialogTest, LargeAppliedScalesTheFontsAndHostileSizesSelectNothing)
{
    settings().lookAndFeel = std::make_unique<XLookAndFeel> (juce::StringArray { "DejaVu Sans" });
    settings().FONT_SIZE[0] = 99;
    settings().LANGUAGE = 0;
    settings().settingsChanged = false;

    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
    {
        HVTest::XLogCapture log ("preferences-font-size", XLogLevelWarning);   // the data folder is the log's meanwhile
        dialog->setCurrentTabIndex (1);
        EXPECT_TRUE (log.XcontainsLine ("FONT_SIZE_0 99 is none of the offered sizes")) << log.XgetText();
    }
    EXPECT_EQ (editing().sizeBox.getSelectedItemIndex(), -1);
    EXPECT_FLOAT_EQ (editing().sample.getFont().getHeight(), 13.5f);
    EXPECT_EQ (settings().FONT_SIZE[0], 99);
    EXPECT_FALSE (settings().settingsChanged);
    EXPECT_FALSE (editing().applyButton.isEnabled());

    editing().sizeBox.setText ("Large", juce::sendNotificationSync);
    EXPECT_TRUE (editing().applyButton.isEnabled());
    editing().buttonClicked (&editing().applyButton);

    EXPECT_EQ (settings().FONT_SIZE[0], 5);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontScaleFactor, 1.1f);
    EXPECT_FLOAT_EQ (XLookAndFeel::C_fontSizeLarge, 16.5f);
    EXPECT_TRUE (settings().settingsChanged);
}

TEST_F (XPreferenceDialogTest, TabsKeepTheirMinimumWidthAndDoneSitsCentred)
{
    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
    dialog->setSize (400, 300);
    EXPECT_EQ (general().getWidth(), 430);
    dialog->setSize (580, 420);
    EXPECT_EQ (general().getWidth(), 556);
    EXPECT_EQ (dialog->doneButton.getBounds(), juce::Rectangle<int> (253, 371, 70, 30));
}
