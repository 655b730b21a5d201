#include <gtest/gtest.h>

#include "model/support/XLogCapture.h"

#include "app/dialogs/project/XZuvovazLanguageSetupDialog.h"
#include "app/dialogs/project/XZuvovazPreferenceDialog.h"
#include "foundation/dialogs/XModalDialogResultListener.h"
#include "foundation/XLogger.h"
#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/base/XGUIConstant.h"
#include "support/TestEnvironment.h"
#include "support/XLanguageScope.h"
#include "support/XProgramLookAndFeel.h"

namespace
{
    class XPreferenceDialogTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            savedBrand = XOem::C_CurrentOEM;
            savedLevel = XLogger::C_CurrentLogLevel.load();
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
            XLogger::C_CurrentLogLevel = savedLevel;
            XSystemSetting::XsingletonInitialization();
            settings().applicationDataFolder = {};
        }

        static XSystemSetting& settings() { return XSystemSetting::C_Singleton; }
        juce::File settingsFile() const  { return folder.getChildFile ("Settings.xml"); }

        static XZuvovazPreferenceGeneralScreen& general()  { return *XZuvovazPreferenceDialog::C_generalScreen; }
        static XZuvovazPreferenceEditingScreen& editing()  { return *XZuvovazPreferenceDialog::C_editingScreen; }
        static XZuvovazPreferenceDebugScreen& debug()      { return *XZuvovazPreferenceDialog::C_debugScreen; }

        /** The settings as the next start reads them back from the saved file. */
        void xreloadSettingsFromFile() const
        {
            auto root = juce::parseXML (settingsFile());
            ASSERT_NE (root, nullptr);
            auto* element = root->getChildByName ("SYSTEM_SETTINGS");
            ASSERT_NE (element, nullptr);
            XSystemSetting::XsingletonInitialization();
            XSystemSetting::XloadSystemSettingXMLAttribute (element);
        }

        static void xrunPendingMessages() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

        juce::File folder;
        QueltaOemID savedBrand {};
        int savedLevel = 0;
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

TEST_F (XPreferenceDialogTest, LogLevelFollowsTheLoggerForThisRunAndTheTuningLevelSelectsNothing)
{
    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
    dialog->setCurrentTabIndex (2);
    settings().settingsChanged = false;

    // Each row: the logger's level on opening, the item shown, the level left after the
    // list's own (asynchronous) change notification.
    struct Case { int level; const char* shown; int after; };

    for (const auto& c : { Case { 3, "Log Info", 3 }, Case { 5, "", 5 }, Case { 0, "Disable Log", 0 },
                           Case { 4, "Log Debug Message", 4 }, Case { -2, "Disable Log", 0 }, Case { 1, "Log Error Only", 1 } })
    {
        XLogger::C_CurrentLogLevel = c.level;
        debug().XactivateScreen();
        xrunPendingMessages();
        EXPECT_EQ (debug().levelBox.getText(), juce::String (c.shown)) << "level " << c.level;
        EXPECT_EQ (XLogger::C_CurrentLogLevel.load(), c.after) << "level " << c.level;
    }

    // Choosing sets the level of this run only: no setting changes, nothing is saved.
    debug().levelBox.setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_EQ (XLogger::C_CurrentLogLevel.load(), 4);
    EXPECT_FALSE (settings().settingsChanged);
    dialog->XpressDone();
    EXPECT_FALSE (settingsFile().existsAsFile());
}

TEST_F (XPreferenceDialogTest, LoggingSwitchesLoadQuietlyAndAreSavedByDone)
{
    struct Case
    {
        const char* name;
        juce::ToggleButton& (*toggle)();
        bool (*stored)();
    };

    const Case cases[] = {
        { "LOG_TO_FILE", [] () -> juce::ToggleButton& { return debug().logToFileToggle; }, [] { return settings().LOG_TO_FILE.load(); } },
        { "LOG_DSP_DEBUG", [] () -> juce::ToggleButton& { return debug().dspDebugToggle; }, [] { return settings().LOG_DSP_DEBUG; } },
    };

    for (const auto& c : cases)
    {
        for (bool on : { true, false })
        {
            SCOPED_TRACE (juce::String (c.name) + (on ? " on" : " off"));
            settings().applicationDataFolder = folder.getFullPathName();
            settings().LOG_TO_FILE = ! on;
            settings().LOG_DSP_DEBUG = ! on;
            settings().settingsChanged = false;

            auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
            dialog->setCurrentTabIndex (2);
            debug().XactivateScreen();
            EXPECT_EQ (debug().logToFileToggle.getToggleState(), ! on);
            EXPECT_EQ (debug().dspDebugToggle.getToggleState(), ! on);
            EXPECT_FALSE (settings().settingsChanged) << "loading writes nothing";
            EXPECT_EQ (debug().locationLabel.getText(), folder.getFullPathName() + "/DevoziSystem.log");

            c.toggle().setToggleState (on, juce::sendNotificationSync);
            EXPECT_EQ (c.stored(), on);
            EXPECT_TRUE (settings().settingsChanged);

            dialog->XpressDone();
            xreloadSettingsFromFile();
            EXPECT_EQ (c.stored(), on) << "as read back from the saved file";
            EXPECT_NE (settings().LOG_TO_FILE.load(), settings().LOG_DSP_DEBUG) << "the other switch kept its value";
            settings().LOG_TO_FILE = false;
            XZuvovazPreferenceDialog::XdeleteInstance();
            settingsFile().deleteFile();
        }
    }
}

TEST_F (XPreferenceDialogTest, SimplifiedGraphicShowsItsStoredCountAndStoresTheChosenOne)
{
    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
    dialog->setCurrentTabIndex (1);

    // Loading: 7 is no item, so the previous one stays.
    struct Shown { int stored; int item; };

    for (const auto& c : { Shown { 10, 1 }, Shown { 7, 1 }, Shown { 0, 2 }, Shown { 5, 0 }, Shown { 7, 0 } })
    {
        settings().ZUVOVAZ_EDITING_SIMPLIFY_COUNT = c.stored;
        settings().settingsChanged = false;
        editing().XactivateScreen();
        EXPECT_EQ (editing().simplifyBox.getSelectedItemIndex(), c.item) << c.stored;
        EXPECT_EQ (settings().ZUVOVAZ_EDITING_SIMPLIFY_COUNT, c.stored) << "loading rewrites nothing";
        EXPECT_FALSE (settings().settingsChanged);
    }

    // Choosing: the item's count is stored; the same count marks nothing.
    struct Chosen { int item; int stored; bool modified; };

    for (const auto& c : { Chosen { 1, 10, true }, Chosen { 2, 0, true }, Chosen { 0, 5, true } })
    {
        settings().ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 7;
        settings().settingsChanged = false;
        editing().simplifyBox.setSelectedItemIndex (c.item, juce::sendNotificationSync);
        EXPECT_EQ (settings().ZUVOVAZ_EDITING_SIMPLIFY_COUNT, c.stored) << "item " << c.item;
        EXPECT_EQ (settings().settingsChanged, c.modified) << "item " << c.item;
    }

    settings().ZUVOVAZ_EDITING_SIMPLIFY_COUNT = 10;
    editing().XactivateScreen();
    settings().settingsChanged = false;
    editing().simplifyBox.setSelectedItemIndex (2, juce::dontSendNotification);
    editing().simplifyBox.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (settings().ZUVOVAZ_EDITING_SIMPLIFY_COUNT, 10);
    EXPECT_FALSE (settings().settingsChanged) << "choosing the stored count changes nothing";

    dialog->XpressDone();
    EXPECT_FALSE (settingsFile().existsAsFile());
}

TEST_F (XPreferenceDialogTest, RestoreDefaultStoresTheLookAndFeelsPickForTheCurrentLanguageOnly)
{
    // installed: the look-and-feel's fonts (none: no look-and-feel at all).
    struct Case { int language; juce::StringArray installed; const char* font; int size; };

    const Case cases[] = {
        { 0, { "Arial Unicode MS", "Times New Roman" }, "Arial Unicode MS", 1 },
        { 0, { "Times New Roman" }, "Times New Roman", 2 },
        { 3, { "Courier New", "Times New Roman" }, "Courier New", 2 },
        { 0, { "Nonesuch Sans" }, nullptr, 0 },   // no preferred font installed: nothing is stored
        { 3, {}, nullptr, 0 },                     // no look-and-feel: nothing is stored
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.installed.joinIntoString (",") + " in language " + juce::String (c.language));
        XSystemSetting::XsingletonInitialization();
        settings().applicationDataFolder = folder.getFullPathName();
        settings().LANGUAGE = c.language;
        settings().lookAndFeel.reset (c.installed.isEmpty() ? nullptr : new XLookAndFeel (c.installed));

        for (int n = 0; n < 7; ++n)
        {
            settings().SELECTED_FONT[n] = "Stored " + juce::String (n);
            settings().FONT_SIZE[n] = 3;
        }

        settings().settingsChanged = false;
        XZuvovazPreferenceDialog::XgetInstance()->setCurrentTabIndex (1);
        editing().XactivateScreen();

        // An unapplied choice on screen: Restore Default replaces it in every case.
        editing().fontBox.setText ("Typed But Not Applied", juce::sendNotificationSync);
        editing().sizeBox.setSelectedItemIndex (0, juce::sendNotificationSync);
        editing().buttonClicked (&editing().restoreButton);

        const juce::String font = c.font != nullptr ? c.font : "Stored " + juce::String (c.language);
        const int size = c.font != nullptr ? c.size : 3;
        EXPECT_EQ (settings().SELECTED_FONT[c.language], font);
        EXPECT_EQ (settings().FONT_SIZE[c.language], size);
        EXPECT_EQ (settings().settingsChanged, c.font != nullptr);
        EXPECT_EQ (editing().fontBox.getText(), font) << "the screen reloads";
        EXPECT_EQ (editing().XgetChosenSizeIndex(), size);

        for (int n = 0; n < 7; ++n)
            if (n != c.language)
                EXPECT_TRUE (settings().SELECTED_FONT[n] == "Stored " + juce::String (n) && settings().FONT_SIZE[n] == 3) << "language " << n;

        XZuvovazPreferenceDialog::XdeleteInstance();
    }
}

TEST_F (XPreferenceDialogTest, ApplyFontHandsTheChosenFontToTheLookAndFeel)
{
    settings().lookAndFeel = std::make_unique<XLookAndFeel> (juce::StringArray { "DejaVu Sans", "DejaVu Serif" });
    settings().LANGUAGE = 0;
    settings().SELECTED_FONT[0] = "DejaVu Sans";
    settings().lookAndFeel->XsetDefaultFontTypeFaceName ("DejaVu Sans");

    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
    dialog->setCurrentTabIndex (1);
    editing().fontBox.setText ("DejaVu Serif", juce::sendNotificationSync);
    ASSERT_TRUE (editing().applyButton.isEnabled());
    editing().buttonClicked (&editing().applyButton);

    EXPECT_EQ (settings().SELECTED_FONT[0], "DejaVu Serif");
    EXPECT_EQ (settings().lookAndFeel->currentFontName, "DejaVu Serif");
    // What the toolkit draws the plain texts in from now on.
    EXPECT_EQ (settings().lookAndFeel->getTypefaceForFont (juce::Font (12.0f))->getName(), "DejaVu Serif");
}

TEST_F (XPreferenceDialogTest, TheSamplesFrameIsDrawnAroundTheSampleWhereverTheButtonsPutIt)
{
    // German and English "Restore Default" / "Apply Font" are wider than 70: the buttons widen
    // leftwards and the boxes and the sample give way; the frame follows the sample.
    const HVTest::XProgramLookAndFeel lookAndFeel;

    for (int language : { 0, 3, 5 })
    {
        const HVTest::XLanguageScope scope (language);
        settings().LANGUAGE = language;
        auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
        dialog->setCurrentTabIndex (1);
        auto& screen = editing();
        screen.setSize (576, 400);
        screen.XactivateScreen();
        const auto image = screen.createComponentSnapshot (screen.getLocalBounds(), false);
        const auto sample = screen.sample.getBounds();
        const auto y = sample.getCentreY();
        const auto background = XGUIConstant::C_dialogScreenBackgroundColour.getBrightness();
        const auto lineAt = [&] (int from, int to)
        {
            for (int x = juce::jmax (0, from); x < juce::jmin (image.getWidth(), to); ++x)
                if (background - image.getPixelAt (x, y).getBrightness() > 0.15f)
                    return x;

            return -1;
        };

        SCOPED_TRACE ("language " + juce::String (language) + ", sample " + sample.toString() + ", button at "
                      + juce::String (screen.applyButton.getX()));
        EXPECT_LT (sample.getRight() + 5, screen.applyButton.getX());
        EXPECT_NEAR (lineAt (sample.getRight(), screen.applyButton.getX()), sample.getRight() + 4, 1) << "the frame's right edge";
        EXPECT_NEAR (lineAt (sample.getX() - 10, sample.getX()), sample.getX() - 6, 1) << "the frame's left edge";
        XZuvovazPreferenceDialog::XdeleteInstance();
    }
}
