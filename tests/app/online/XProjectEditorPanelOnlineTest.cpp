#include <gtest/gtest.h>

#include "app/XZuvovazGoOnlineDialog.h"
#include "app/online/XGoOnlineTestSupport.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/project/XProjectEditor.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/titlebar/XProjectTitleBar.h"
#include "gui/base/XGUIConstant.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/project/XProjectCompileTestSupport.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/support/XScriptedMessageBox.h"
#include "network/proxy/XDSPProxyManager.h"

// Going online and offline from the project editor panel, with the go-online dialog recorded
// instead of shown and every box answered from a script.

using namespace HVTest;

namespace
{
    class PanelOnline : public XProjectCompileFixture
    {
    protected:
        void SetUp() override
        {
            XProjectCompileFixture::SetUp();
            XGUIConstant::XinitializeConstant();
            XModalDialog::XsetPresenter ([this] (juce::Component* content, const juce::String& title, bool, bool, int type)
            {
                dialogs.add (title + " " + juce::String (type));
                shownSize = content->getBounds();
            });
            panel = std::make_unique<XProjectEditorPanel>();
            panel->setBounds (0, 0, 800, 600);
        }

        void TearDown() override
        {
            panel.reset();
            XModalDialog::XsetPresenter (nullptr);
            XModalDialog::C_callbackListener.clear();
            XZuvovazGoOnlineDialog::XdeleteInstance();
            XComponentSelectionPanel::XdeleteInstance();
            XObjectPropertyPanel::XdeleteInstance();
            XDSPProxyManager::XdeleteInstance();
            XProjectCompileFixture::TearDown();
        }

        void xhost()
        {
            auto* editor = dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                      static_cast<XBaseContainer*> (project.get())));
            ASSERT_NE (editor, nullptr);
            panel->XsetEditor (editor);
            project->modified = false;
        }

        XFakeOnlineDevice* xaddFake (const juce::String& name)
        {
            auto* device = new XFakeOnlineDevice();
            device->name = name;
            project->XaddChild (device);
            project->modified = false;
            return device;
        }

        /** Online button, then the timer's step: the dialog is shown (or going online ended). */
        void xpressOnline()
        {
            panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
            panel->XrunGoOnlineTimerNow();
        }

        XProjectTitleBar& xbar()    { return *dynamic_cast<XProjectTitleBar*> (panel->XgetTitleBar()); }
        XZuvovazGoOnlineDialog& xdialog() { return *XZuvovazGoOnlineDialog::C_Singleton; }

        bool xcoverShown()
        {
            return panel->XgetGoingOnlineLabel().getParentComponent() == panel.get()
                && panel->XgetProgressBar().getParentComponent() == panel.get();
        }

        void xpump() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

        XScriptedMessageBox boxes;
        std::unique_ptr<XProjectEditorPanel> panel;
        juce::StringArray dialogs;
        juce::Rectangle<int> shownSize;
    };
}

TEST_F (PanelOnline, AnEmptyProjectShowsAnEmptyDialogAndIsOnlineAtOnceAfterOk)
{
    xhost();
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
    EXPECT_TRUE (panel->XisOnline());
    EXPECT_TRUE (panel->XisGoOnlineTimerRunning());
    EXPECT_TRUE (xcoverShown());
    EXPECT_TRUE (xbar().XisOnline());

    panel->XrunGoOnlineTimerNow();
    ASSERT_EQ (dialogs, juce::StringArray ("Load Design to Device(s) 1"));
    EXPECT_EQ (xdialog().XgetScreen().getBounds(), juce::Rectangle<int> (0, 0, 850, 225));
    EXPECT_EQ (shownSize.getWidth(), 900);

    xdialog().XpressOk();
    EXPECT_TRUE (panel->XisOnlineComplete());
    EXPECT_FALSE (xcoverShown());
    EXPECT_DOUBLE_EQ (panel->XgetProgress(), 1.0);
    EXPECT_TRUE (XDSPProxyManager::XgetInstance().XisPeriodicReadEnabled());

    xpump();
    EXPECT_EQ (xbar().XgetPresetComboBox().getSelectedId(), 201);
    EXPECT_FALSE (project->modified) << "no preset is applied after going online";
}

TEST_F (PanelOnline, TheGridShowsTheFiguresOfTheCompileWithoutReopening)
{
    xhost();
    std::unique_ptr<XSchematicContainer> schematic (dynamic_cast<XSchematicContainer*> (
        XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr)));
    ASSERT_NE (schematic, nullptr);
    schematic->numDSPCores = 2;
    schematic->resourceUse[0] = schematic->resourceUse[1] = 16.2;
    schematic->resourcesDirty = false;

    auto& grid = XObjectPropertyPanel::XgetInstance().XgetDisplay();
    XBaseEditor::XinstallSidePanelDisplays (&grid, nullptr);
    grid.XloadObjects ({ schematic.get() });
    const auto shownMIPS = [&grid] (int core) { return (double) grid.XgetPropertyData().XgetPropertyData ((QueltaPropertyID) (44 + core))->value; };
    ASSERT_DOUBLE_EQ (shownMIPS (1), 16.2);

    // The compile splits the design over the cores, as the schematic's core assignment does.
    auto* fake = xaddFake ("Processor");
    fake->whileCompiling = [&schematic]
    {
        schematic->resourceUse[0] = 16.2687;
        schematic->resourceUse[1] = 16.2287;
    };

    for (const bool compiles : { true, false })
    {
        fake->compiles = compiles;
        schematic->resourceUse[1] = 16.2;
        grid.XloadObjects ({ schematic.get() });
        xpressOnline();
        EXPECT_DOUBLE_EQ (shownMIPS (0), 16.2687) << "compiled " << (int) compiles;
        EXPECT_DOUBLE_EQ (shownMIPS (1), 16.2287) << "compiled " << (int) compiles;

        if (panel->XisOnline())
        {
            xdialog().XpressCancel();
            xpump();
        }

        EXPECT_FALSE (panel->XisOnline());
    }

    grid.XclearObjects();
    XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);
}

TEST_F (PanelOnline, TheStateTableEndsOfflineWhereGoingOnlineCannotGoOn)
{
    xhost();

    // Same mode: only the log line.
    panel->xgoOnline (false, true);
    EXPECT_TRUE (log->XcontainsLine ("XProjectEditorPanel::xgoOnline: Already in the same mode. Abort! Mode is :Offline"));

    // The save question cancelled.
    project->modified = true;
    boxes.XqueueAnswer (false);
    xpressOnline();
    EXPECT_FALSE (panel->XisOnline());
    EXPECT_TRUE (dialogs.isEmpty());
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (469));
    project->modified = false;

    // A failed compile: its text and literal 8 in one warning.
    auto* broken = xaddFake ("broken");
    broken->compiles = false;
    xpressOnline();
    EXPECT_FALSE (panel->XisOnline());
    ASSERT_EQ (boxes.shown.size(), 2u);
    EXPECT_TRUE (boxes.shown[1].message.startsWith ("\nbroken does not compile"));
    EXPECT_TRUE (boxes.shown[1].message.endsWith (XLiteral::XgetText (8)));
    broken->compiles = true;

    // Cancel in the dialog.
    xpressOnline();
    ASSERT_EQ (dialogs.size(), 1);
    xdialog().XpressCancel();
    EXPECT_FALSE (panel->XisOnline());
    EXPECT_TRUE (broken->pushes.isEmpty());

    // The window closed with its own button (result 0 without "Ok") cancels too.
    xpressOnline();
    XModalDialog::XdialogExitCallback (0, XZuvovazGoOnlineDialog::C_dialogType);
    EXPECT_FALSE (panel->XisOnline());
    EXPECT_TRUE (broken->pushes.isEmpty());

    // A failed push: the device's text, then offline.
    broken->pushSucceeds = false;
    xpressOnline();
    xdialog().XpressOk();
    EXPECT_FALSE (panel->XisOnline());
    EXPECT_EQ (broken->pushes.size(), 1);
    EXPECT_TRUE (boxes.shown.back().message.contains ("broken refused the push"));
    EXPECT_FALSE (xcoverShown());
    EXPECT_FALSE (xbar().XisOnline());
}

TEST_F (PanelOnline, LoadingWaitsForTheDeviceAndTheOnlineButtonAsksBeforeGivingUp)
{
    XFakeOnlinePhysicalDevice physical ("Loading");
    physical.proxy->XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
    auto* device = xaddFake ("dsp");
    device->startsLoading = physical.device.get();
    xhost();

    xpressOnline();
    xdialog().XpressOk();
    EXPECT_TRUE (panel->XgetWatch().XisRunning());
    EXPECT_FALSE (panel->XisOnlineComplete());
    EXPECT_TRUE (xcoverShown());

    // No: loading goes on.
    boxes.XqueueAnswer (false);
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
    EXPECT_EQ (boxes.shown.back().message, XLiteral::XgetText (168));
    EXPECT_TRUE (panel->XgetWatch().XisRunning());
    EXPECT_TRUE (panel->XisOnline());

    // Yes: offline without the read-back question.
    boxes.XqueueAnswer (true);
    const auto shownBefore = boxes.shown.size();
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
    EXPECT_EQ (boxes.shown.size(), shownBefore + 1);
    EXPECT_FALSE (panel->XisOnline());
    EXPECT_FALSE (panel->XgetWatch().XisRunning());
    EXPECT_FALSE (xcoverShown());
    EXPECT_EQ (device->readBacks, 0);

    // Again, and this time the device gets ready.
    xpressOnline();
    xdialog().XpressOk();
    physical.proxy->XsetReadyStatus (QueltaDeviceReady);
    physical.device->actionListenerCallback ("b");
    EXPECT_TRUE (panel->XisOnlineComplete());
    EXPECT_EQ (device->postProcessed, 1);
}

TEST_F (PanelOnline, GoingOfflineReadsBackFirstAndAFailedReadBackStaysOnline)
{
    auto* device = xaddFake ("dsp");
    xhost();
    xpressOnline();
    xdialog().XpressOk();
    ASSERT_TRUE (panel->XisOnlineComplete());

    // Cancel: nothing changes.
    boxes.XqueueChoice (0);
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
    EXPECT_TRUE (panel->XisOnline());
    EXPECT_EQ (boxes.shown.back().button1, XLabelText::XgetText (937));
    EXPECT_EQ (boxes.shown.back().button2, XLabelText::XgetText (938));

    // Save with a failing read-back: literal 9 and still online, periodic reads still on.
    device->readBackSucceeds = false;
    boxes.XqueueChoice (1);
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
    EXPECT_TRUE (panel->XisOnline());
    EXPECT_TRUE (boxes.shown.back().message.startsWith (XLiteral::XgetText (9)));
    EXPECT_TRUE (XDSPProxyManager::XgetInstance().XisPeriodicReadEnabled());

    // Save that reads back: offline, the project modified, the periodic reads off.
    device->readBackSucceeds = true;
    project->modified = false;
    boxes.XqueueChoice (1);
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
    EXPECT_FALSE (panel->XisOnline());
    EXPECT_EQ (device->readBacks, 2);
    EXPECT_TRUE (project->modified);
    EXPECT_FALSE (XDSPProxyManager::XgetInstance().XisPeriodicReadEnabled());

    // Discard reads nothing.
    project->modified = false;
    xpressOnline();
    xdialog().XpressOk();
    ASSERT_TRUE (panel->XisOnlineComplete());
    boxes.XqueueChoice (2);
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
    EXPECT_FALSE (panel->XisOnline());
    EXPECT_EQ (device->readBacks, 2);
}

TEST_F (PanelOnline, OkWithTheSkipDanteChoiceUnchangedLeavesTheSettingsFileAlone)
{
    xaddFake ("dsp");
    xhost();
    const auto settings = dataFolder.getChildFile ("Settings.xml");
    settings.deleteFile();

    xpressOnline();
    xdialog().XpressOk();
    EXPECT_FALSE (settings.exists());

    panel->xgoOnline (false, false);
    xpressOnline();
    xdialog().XgetScreen().XgetSkipDanteToggle().setToggleState (! XSystemSetting::C_Singleton.SKIP_DANTE, juce::sendNotificationSync);
    const bool chosen = xdialog().XgetScreen().XgetDeviceList().skipDante;
    xdialog().XpressOk();
    EXPECT_TRUE (settings.exists());
    EXPECT_EQ (XSystemSetting::C_Singleton.SKIP_DANTE, chosen);
    EXPECT_EQ (panel->XgetSequence().lists.skipDante, chosen);
    XSystemSetting::C_Singleton.SKIP_DANTE = ! chosen;
}

TEST_F (PanelOnline, ASkipDanteChoiceChangedBeforeCancelIsSavedWhenTheDialogGoes)
{
    xaddFake ("dsp");
    xhost();
    const auto settings = dataFolder.getChildFile ("Settings.xml");
    settings.deleteFile();
    auto& setting = XSystemSetting::C_Singleton.SKIP_DANTE;
    const bool before = setting;

    // Cancel changes nothing; the choice is kept when the dialog goes (at shutdown).
    xpressOnline();
    xdialog().XgetScreen().XgetSkipDanteToggle().setToggleState (! before, juce::sendNotificationSync);
    xdialog().XpressCancel();
    EXPECT_EQ (setting, before);
    EXPECT_FALSE (settings.exists());
    XZuvovazGoOnlineDialog::XdeleteInstance();
    EXPECT_EQ (setting, ! before);
    EXPECT_TRUE (settings.loadFileAsString().contains ("SKIP_DANTE")) << settings.getFullPathName();

    // After "Ok" nothing is held: the dialog's end saves nothing more.
    setting = before;
    settings.deleteFile();
    panel->xgoOnline (false, false);
    xpressOnline();
    xdialog().XpressOk();
    EXPECT_FALSE (xdialog().XgetScreen().XholdsSkipDanteChoice());
    XZuvovazGoOnlineDialog::XdeleteInstance();
    EXPECT_FALSE (settings.exists());

    // A setting changed elsewhere after the Cancel (the preferences) is not undone.
    panel->xgoOnline (false, false);
    xpressOnline();
    xdialog().XpressCancel();
    EXPECT_TRUE (xdialog().XgetScreen().XholdsSkipDanteChoice());
    setting = ! before;
    XZuvovazGoOnlineDialog::XdeleteInstance();
    EXPECT_EQ (setting, ! before);
    EXPECT_FALSE (settings.exists());
    setting = before;
}

TEST_F (PanelOnline, TheDialogScrollsItsScreenInTheProgramsScrollWindow)
{
    xhost();
    xpressOnline();
    auto* scroll = xdialog().XgetScreen().findParentComponentOfClass<XScrollWindow>();
    ASSERT_NE (scroll, nullptr);
    EXPECT_EQ (scroll->getScrollBarThickness(), 12);
    EXPECT_EQ (scroll->getBounds(), juce::Rectangle<int> (0, 0, 896, 436));
    xdialog().XpressCancel();
}

TEST_F (PanelOnline, TheDialogScreenWorksOnACopyThatThePanelReadsBackAfterOk)
{
    auto* a = xaddFake ("a");
    a->kind = QueltaDSPNetlistModifiedTypeDifferent;
    auto* b = xaddFake ("b");
    xhost();
    xpressOnline();

    auto& screen = xdialog().XgetScreen();
    ASSERT_EQ (screen.XgetNumRows(), 2);
    EXPECT_EQ (screen.getHeight(), 275);

    // Unticking b (its design differs from the device's): the question, answered Yes.
    boxes.XqueueAnswer (true);
    screen.XgetToggle (1)->setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (panel->XgetSequence().lists.selected[1]) << "the panel's list is untouched until Ok";

    xdialog().XpressOk();
    EXPECT_FALSE (panel->XgetSequence().lists.selected[1]);
    EXPECT_EQ (a->pushes.size(), 1);
    EXPECT_TRUE (b->pushes.isEmpty());
    EXPECT_EQ (screen.XgetNumRows(), 0) << "Ok clears the rows";
}

TEST_F (PanelOnline, ItemTwoHundredAndOneStoresNoPresetSilentlyAndReselectingLeavesTheProjectUnmodified)
{
    xhost();
    auto* presets = project->XgetPresetContainer();
    ASSERT_NE (presets, nullptr);

    panel->XtitleComboBoxActionHandler (201);
    EXPECT_EQ (presets->lastOfflinePreset, 200);
    EXPECT_TRUE (boxes.notices.empty());

    project->modified = false;
    presets->modified = false;
    panel->XtitleComboBoxActionHandler (201);
    EXPECT_FALSE (project->modified);

    panel->XtitleComboBoxActionHandler (202);
    EXPECT_TRUE (log->XcontainsLine ("XProjectEditorPanel::XtitleComboBoxActionHandler: Invalid presetID :201"));
}

TEST_F (PanelOnline, DestroyingThePanelWhileLoadingLeavesTheDevicesAndTheDialogList)
{
    XFakeOnlinePhysicalDevice physical ("Loading");
    xaddFake ("dsp")->startsLoading = physical.device.get();
    xhost();
    xpressOnline();
    xdialog().XpressOk();
    ASSERT_TRUE (panel->XgetWatch().XisRunning());

    XModalDialog::XaddDialogResultListener (panel.get());
    panel.reset();
    EXPECT_TRUE (XModalDialog::C_callbackListener.isEmpty());

    physical.proxy->XsetReadyStatus (QueltaDeviceReady);
    physical.device->actionListenerCallback ("b");
    SUCCEED() << "the device no longer calls the panel";
}

TEST_F (PanelOnline, ADeviceAtAnotherSamplingRateIsListedBeforeTheDialogAndCannotBeTicked)
{
    auto* odd = xaddFake ("odd");
    odd->kind = QueltaDSPNetlistModifiedTypeSamplingRate;
    auto* unmapped = xaddFake ("unmapped");
    unmapped->mapped = false;
    xhost();

    xpressOnline();
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "\n\"Target of odd\" : " + XLabelText::XgetText (817) + XLiteral::XgetText (372));
    ASSERT_EQ (dialogs.size(), 1) << "the dialog still opens";

    auto& screen = xdialog().XgetScreen();
    EXPECT_FALSE (screen.XgetToggle (0)->isVisible());
    EXPECT_EQ (screen.XgetRemark (0)->findColour (juce::Label::textColourId), juce::Colours::red);
    EXPECT_EQ (screen.XgetDeviceLabel (1)->getText(), XLabelText::XgetText (732));
    EXPECT_EQ (screen.XgetDeviceLabel (1)->findColour (juce::Label::textColourId), juce::Colours::red);
    EXPECT_FALSE (screen.XgetToggle (1)->isVisible());

    xdialog().XpressOk();
    EXPECT_TRUE (odd->pushes.isEmpty());
    EXPECT_TRUE (unmapped->pushes.isEmpty());
}

