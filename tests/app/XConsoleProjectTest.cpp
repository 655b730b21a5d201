#include <gtest/gtest.h>

#include "app/VOREvozezi.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "editors/base/XBaseEditor.h"
#include "app/panels/XProjectEditorPanel.h"
#include "gui/base/XGUIComponent.h"
#include "gui/base/XGUIConstant.h"
#include "app/XAboutDialog.h"
#include "app/panels/XProjectEditorPanel.h"
#include "app/XZuvovazGoOnlineDialog.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "app/XZuvovazProjectPasswordDialog.h"
#include "app/XZuvovazStartUpDialog.h"
#include "app/dialogs/dante/XDanteDeviceSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "app/dialogs/device/XIP232DeviceSetupDialog.h"
#include "app/dialogs/device/XNetworkInterfaceSelectionDialog.h"
#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerDialog.h"
#include "app/dialogs/project/XZuvovazBOMDialog.h"
#include "app/dialogs/project/XZuvovazLanguageSetupDialog.h"
#include "app/dialogs/project/XZuvovazProjectPrintDialog.h"
#include "app/dialogs/project/XZuvovazRegionSetupDialog.h"
#include "gui/dialogs/XAsyncCANPanelConfigDialog.h"
#include "gui/dialogs/XAsyncControlPageSizeDialog.h"
#include "gui/dialogs/XDeviceCardConfigDialog.h"
#include "gui/dialogs/XDeviceCardConfigWarningDialog.h"
#include "gui/dialogs/XSpeakerParameterDialog.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingDialog.h"
#include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyControlConfigDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyTestDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazGenericControlDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazNativeControlStringDialog.h"
#include "app/XProjectFromDevices.h"
#include "app/dialogs/project/XZuvovazPreferenceDialog.h"
#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"
#include "app/dialogs/project/XZuvovazPresetManagerDialog.h"
#include "gui/dialogs/XAsyncUserInputDialog.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "gui/dialogs/XZuvovazDocumentDataDialog.h"
#include "gui/dialogs/XZuvovazWanDeviceDialog.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/widgets/titlebar/XProjectTitleBar.h"
#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XDantePhysicalDevice.h"
#include "model/processor/XControlDSPData.h"
#include "model/project/XProjectContainer.h"
#include "model/support/XLogCapture.h"
#include "model/support/XScriptedMessageBox.h"
#include "support/XLanguageScope.h"
#include "../model/devices/XDeviceTestSupport.h"
#include "dialogs/dante/XDanteSetupTestSupport.h"
#include "model/devices/XDanteDevice.h"
#include "model/devices/XDeviceDanteChannels.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"

using namespace HVTest;

namespace
{
    using C = XConsoleCommandTable;

    void xperform (VOREvozezi& console, juce::CommandID id)
    {
        juce::ApplicationCommandTarget::InvocationInfo info (id);
        ASSERT_TRUE (console.perform (info));
    }

    /** What the top bar shows: visibility and whether the button wears its active colours. */
    struct XTopBar
    {
        bool buttonVisible, buttonActive, labelVisible;
        int viewMode;

        bool operator== (const XTopBar& other) const
        {
            return buttonVisible == other.buttonVisible && buttonActive == other.buttonActive
                && labelVisible == other.labelVisible && viewMode == other.viewMode;
        }
    };

    std::ostream& operator<< (std::ostream& os, const XTopBar& bar)
    {
        return os << "{button " << bar.buttonVisible << (bar.buttonActive ? " active" : " inactive") << ", label "
                  << bar.labelVisible << ", view " << bar.viewMode << "}";
    }

    XTopBar xtopBar (VOREvozezi& console)
    {
        auto* button = console.XgetProjectViewButton();
        const bool active = button->findColour (juce::TextButton::buttonColourId) == juce::Colours::grey
                            && button->findColour (juce::TextButton::textColourOffId) == juce::Colours::black;
        const bool inactive = button->findColour (juce::TextButton::buttonColourId) == juce::Colours::lightgrey
                              && button->findColour (juce::TextButton::textColourOffId) == juce::Colours::darkgrey;
        EXPECT_TRUE (active != inactive) << "the button wears one of the two colour sets";
        return { button->isVisible(), active, console.XgetProjectLabel()->isVisible(), console.XgetViewMode() };
    }

    class XConsoleProject : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            XregisterModelClasses();
            XSystemSetting::XensureInitialized();
            XDefinitionLibraryManager::XcleanupLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
        }

        void TearDown() override
        {
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
        }

        XLogCapture log { "console-project" };
        XScriptedMessageBox boxes;
    };
}

//==============================================================================
// View switching

TEST_F (XConsoleProject, TheViewSwitchesSetTheTopBarAsTheTableSays)
{
    VOREvozezi console;
    console.XbuildTopBarControlsForTesting();

    struct Step
    {
        const char* name;
        juce::CommandID command;
        XTopBar expected;
    };

    const Step steps[] = {
        { "network view, no project", C::C_networkView, { false, false, false, 0 } },
        { "project view, no project: nothing to show", C::C_projectView, { false, false, false, 0 } },
        { "Dante view, no project", C::C_danteView, { false, false, false, 1 } },
        { "new project", C::C_newProject, { true, true, true, 2 } },
        { "Dante view with a project", C::C_danteView, { true, false, true, 1 } },
        { "network view with a project", C::C_networkView, { true, false, true, 0 } },
        { "project view", C::C_projectView, { true, true, true, 2 } },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        xperform (console, step.command);
        EXPECT_EQ (xtopBar (console), step.expected);
        EXPECT_EQ (console.XgetCommandState().projectOpen, step.expected.buttonVisible);
    }

    // Closing a new (modified) project asks; "No" closes and lands in the network view.
    boxes.XqueueChoice (2);
    xperform (console, C::C_closeProject);
    EXPECT_EQ (console.XgetProject(), nullptr);
    EXPECT_EQ (xtopBar (console), (XTopBar { false, false, false, 0 }));
}

TEST_F (XConsoleProject, TheExitCheckClosesTheProjectAndCoversTheConsole)
{
    VOREvozezi console;
    console.setSize (400, 300);
    xperform (console, C::C_newProject);

    boxes.XqueueChoice (0);
    EXPECT_FALSE (console.XcheckAndPrepareToExitApplication()) << "cancelled save question";
    EXPECT_NE (console.XgetProject(), nullptr);
    EXPECT_EQ (console.XgetStatusLabel(), nullptr);

    boxes.XqueueChoice (2);
    ASSERT_TRUE (console.XcheckAndPrepareToExitApplication());
    EXPECT_EQ (console.XgetProject(), nullptr);
    auto* label = console.XgetStatusLabel();
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getName(), "Shutdown");
    EXPECT_EQ (label->getText(), XLiteral::XgetText (21));
    EXPECT_EQ (label->getBounds(), console.getLocalBounds());
    EXPECT_TRUE (label->isVisible());
}

TEST_F (XConsoleProject, PanelRequestsFromAnythingButTheProjectPanelAreIgnored)
{
    VOREvozezi console;
    xperform (console, C::C_newProject);
    juce::Component stranger;

    console.XpanelSaveHandler (&stranger);
    console.XpanelCloseHandler (&stranger);
    console.XpanelSaveHandler (nullptr);
    console.XpanelCloseHandler (nullptr);

    EXPECT_NE (console.XgetProject(), nullptr);
    EXPECT_TRUE (boxes.shown.empty());
}

// The panels' requests climb from an editor to the console, which answers through the project
// panel: a click into an editor marks its panel selected and every other one not; values copied
// to or removed from the project's design preset renew the preset highlights of every editor,
// another preset leaves them as they are.
TEST_F (XConsoleProject, AClickSelectsTheEditorsPanelAndADesignPresetChangeRenewsTheHighlights)
{
    XGUIConstant::XinitializeConstant();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());

    VOREvozezi console;
    console.setSize (1400, 1000);
    xperform (console, C::C_newProject);
    auto* project = console.XgetProject();
    auto* panel = console.XgetProjectEditorPanel();
    ASSERT_NE (project, nullptr);
    ASSERT_NE (panel, nullptr);

    // A Devozi processor with a compressor; its schematic and the control logic open beside it.
    auto* device = dynamic_cast<XDevoziDSPDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 701001, project, nullptr));
    ASSERT_NE (device, nullptr);

    if (device->XgetSchematic() == nullptr)
        ASSERT_TRUE (device->XcreateDefaultChild());

    project->XaddChild (device);
    auto* schematic = device->XgetSchematic();
    ASSERT_NE (schematic, nullptr);
    auto* compressor = dynamic_cast<XDSPModuleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 8, schematic, nullptr));
    ASSERT_NE (compressor, nullptr);
    compressor->dspType = 1;
    compressor->XreConstructIOPointsFromDefinition();
    compressor->XsetName ("Compressor 1");
    schematic->XaddChild (compressor);
    compressor->xreGenerateCurrentValueList (true, false, 0);

    panel->XeditContainerRequest (601, QueltaContainerComponentTypeProject, device, 0);
    panel->XeditContainerRequest (602, QueltaContainerComponentTypeProject, project->XgetControlSchematic(), 0);
    auto* dspPanel = panel->XgetChildEditorPanel (601);
    auto* logicPanel = panel->XgetChildEditorPanel (602);
    ASSERT_NE (dspPanel, nullptr);
    ASSERT_NE (logicPanel, nullptr);
    ASSERT_NE (dspPanel->XgetEditor(), nullptr);
    ASSERT_NE (logicPanel->XgetEditor(), nullptr);

    auto click = [] (XBaseEditor& display)
    {
        const auto now = juce::Time::getCurrentTime();
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        display.mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, left, 0.0f, 0.0f,
                                           0.0f, 0.0f, 0.0f, &display, &display, now, { 5.0f, 5.0f }, now, 1, false));
    };

    struct Step { const char* clicked; XBaseEditor* display; bool project, dsp, logic; };
    const Step steps[] {
        { "the control logic", logicPanel->XgetEditor(), false, false, true },
        { "the processor's schematic", dspPanel->XgetEditor(), false, true, false },
        { "the project", panel->XgetEditor(), true, false, false },
        { "the control logic again", logicPanel->XgetEditor(), false, false, true },
    };

    for (const auto& step : steps)
    {
        click (*step.display);
        EXPECT_EQ (panel->XisSelected(), step.project) << step.clicked;
        EXPECT_EQ (dspPanel->XisSelected(), step.dsp) << step.clicked;
        EXPECT_EQ (logicPanel->XisSelected(), step.logic) << step.clicked;
    }

    // Requests the console does not act on.
    juce::Component stranger;
    console.XpanelSelectedRequestHandler (&stranger);
    console.XpanelSelectedRequestHandler (nullptr);
    EXPECT_TRUE (logicPanel->XisSelected());

    // The compressor's values copied to the design preset light it; removed, it goes dark.
    auto* presets = project->XgetPresetContainer();
    ASSERT_NE (presets, nullptr);
    presets->lastOfflinePreset = 3;
    auto* dspEditor = dspPanel->XgetEditor();
    dspEditor->XbuildTwinsIn ({ 0, 0, 5000, 5000 });
    auto* twin = dspEditor->XgetTwinOf (compressor->componentID);
    ASSERT_NE (twin, nullptr);
    dspEditor->XguiComponentSingleSelectRequestHandler (twin);
    ASSERT_FALSE (twin->presetHighlighted);

    dspEditor->XguiComponentCopyValueToPresetRequestHandler (3);
    ASSERT_NE (compressor->XgetPreset (3), nullptr);
    EXPECT_TRUE (twin->presetHighlighted) << "copied to the design preset";

    dspEditor->XguiComponentRemovePresetRequestHandler (3);
    EXPECT_FALSE (twin->presetHighlighted) << "removed from the design preset";

    // Another preset: the highlights keep showing the design preset's state.
    dspEditor->XguiComponentCopyValueToPresetRequestHandler (4);
    ASSERT_NE (compressor->XgetPreset (4), nullptr);
    EXPECT_FALSE (twin->presetHighlighted) << "preset 4 is not the design preset";

    panel->XeditComponentRemoveRequest (601);
    panel->XeditComponentRemoveRequest (602);
}

TEST_F (XConsoleProject, ThePasswordCommandNeedsAProject)
{
    VOREvozezi console;
    int shown = 0;
    XModalDialog::XsetPresenter ([&shown] (juce::Component*, const juce::String& title, bool, bool, int type)
    {
        EXPECT_EQ (title, "Project Password Setup");
        EXPECT_EQ (type, 7);
        ++shown;
    });

    xperform (console, C::C_projectPassword);
    EXPECT_EQ (shown, 0);
    xperform (console, C::C_newProject);
    xperform (console, C::C_projectPassword);
    EXPECT_EQ (shown, 1);
    XModalDialog::XsetPresenter (nullptr);
}

TEST_F (XConsoleProject, PreferencesAlwaysAndPresetsAndProjectInformationWithAProjectOpenTheirDialogs)
{
    VOREvozezi console;
    juce::StringArray shown;
    XModalDialog::XsetPresenter ([&shown] (juce::Component*, const juce::String& title, bool, bool, int type)
                                 { shown.add (title + ":" + juce::String (type)); });

    xperform (console, C::C_preferences);
    xperform (console, C::C_projectPresets);
    xperform (console, C::C_projectInfo);
    EXPECT_EQ (shown, juce::StringArray ("System Preference:4"));

    xperform (console, C::C_newProject);
    xperform (console, C::C_projectPresets);
    xperform (console, C::C_projectInfo);
    EXPECT_EQ (shown, juce::StringArray ("System Preference:4", "System Preset Manager:5", "Project Information:6"));
    XModalDialog::XsetPresenter (nullptr);
}

// The console's teardown deletes the dialogs it and its dialogs made, each once: the sub-dialogs
// of the preset manager and those of the network view too.
TEST_F (XConsoleProject, TheConsoleDeletesEveryDialogItsCommandsMadeWhenItGoes)
{
    auto console = std::make_unique<VOREvozezi>();
    XModalDialog::XsetPresenter ([] (juce::Component*, const juce::String&, bool, bool, int) {});

    xperform (*console, C::C_preferences);
    xperform (*console, C::C_newProject);
    xperform (*console, C::C_projectPresets);
    xperform (*console, C::C_projectInfo);
    XZuvovazPresetManagerDialog::C_managerScreen->xcopyPreset (0);   // no preset 1: nothing opens
    XZuvovazPresetDetailDialog::XgetInstance();
    XZuvovazWanDeviceDialog::XgetInstance();
    XAsyncUserInputDialog::XgetInstance();
    XAsyncUserSelectionDialog::XgetInstance();

    console.reset();
    XModalDialog::XsetPresenter (nullptr);
    EXPECT_TRUE (XZuvovazPreferenceDialog::C_Singleton == nullptr);
    EXPECT_TRUE (XZuvovazPresetManagerDialog::C_Singleton == nullptr);
    EXPECT_TRUE (XZuvovazPresetManagerDialog::C_managerScreen == nullptr);
    EXPECT_TRUE (XZuvovazPresetDetailDialog::C_Singleton == nullptr);
    EXPECT_TRUE (XZuvovazDocumentDataDialog::C_Singleton == nullptr);
    EXPECT_TRUE (XZuvovazWanDeviceDialog::C_wanScreen == nullptr);
    EXPECT_TRUE (XAsyncUserInputDialog::C_Singleton == nullptr);
    EXPECT_TRUE (XAsyncUserSelectionDialog::C_Singleton == nullptr);
    EXPECT_TRUE (XModalDialog::C_callbackListener.isEmpty());
}

TEST_F (XConsoleProject, TheConsoleReleasesTheSpeakerProcessorsParameterMapWhenItGoes)
{
    auto console = std::make_unique<VOREvozezi>();
    ASSERT_NE (XControlDSPDataManager::XgetInstance(), nullptr) << "the embedded K7 map reads";
    ASSERT_TRUE (XControlDSPDataManager::XisLoaded());

    console.reset();
    EXPECT_FALSE (XControlDSPDataManager::XisLoaded()) << "the map outlived the console";
    EXPECT_TRUE (log.XcontainsLine ("Vevidez->~Vevidez: Exiting Vevidez Application"));

    // A map the run never read is no error at exit either.
    console = std::make_unique<VOREvozezi>();
    console.reset();
    EXPECT_FALSE (XControlDSPDataManager::XisLoaded());
}

namespace
{
    /** Watches dialogs' components and records, in order, the names of those deleted, with
        whether the look-and-feel they were drawn with still existed at that moment. */
    struct XDialogDeletions : private juce::ComponentListener
    {
        ~XDialogDeletions() override
        {
            for (auto& [component, name] : watched)
                if (component != nullptr)
                    component->removeComponentListener (this);
        }

        template <typename Dialog>
        void watch (const juce::String& name, Dialog* dialog)
        {
            ASSERT_NE (dialog, nullptr) << name;
            juce::Component* component = nullptr;

            if constexpr (std::is_base_of_v<juce::Component, Dialog>)
                component = dialog;
            else
                component = dialog->XgetDialogComponent();

            ASSERT_NE (component, nullptr) << name;
            watched.emplace_back (component, name);
            component->addComponentListener (this);
        }

        void componentBeingDeleted (juce::Component& component) override
        {
            for (auto& [watchedComponent, name] : watched)
                if (watchedComponent == &component)
                {
                    deleted.add (name);

                    if (XSystemSetting::C_Singleton.lookAndFeel == nullptr)
                        afterTheLookAndFeel.add (name);
                }
        }

        std::vector<std::pair<juce::Component::SafePointer<juce::Component>, juce::String>> watched;
        juce::StringArray deleted, afterTheLookAndFeel;
    };
}

// Shutdown deletes every dialog that exists once, in the console's fixed order, while the
// look-and-feel they were drawn with still exists, and leaves no singleton behind.
TEST_F (XConsoleProject, TheConsoleDeletesEveryDialogOnceInItsFixedOrderBeforeTheLookAndFeel)
{
    // An earlier console of this process may have taken the look-and-feel with it.
    if (XSystemSetting::C_Singleton.lookAndFeel == nullptr)
        XSystemSetting::C_Singleton.lookAndFeel = std::make_unique<XLookAndFeel>();

    auto console = std::make_unique<VOREvozezi>();

    // Made in an order unlike the teardown's, so that no order of creation can pass for it.
    XDialogDeletions deletions;
    deletions.watch ("speaker parameter", XSpeakerParameterDialog::XgetInstance (0, nullptr, XSPEAKERARAMETERIOTYPEImport));
    deletions.watch ("WAN device", XZuvovazWanDeviceDialog::XgetInstance());
    deletions.watch ("go online", XZuvovazGoOnlineDialog::XgetInstance());
    deletions.watch ("card configuration warning", XDeviceCardConfigWarningDialog::XgetInstance());
    deletions.watch ("card configuration", XDeviceCardConfigDialog::XgetInstance());
    deletions.watch ("native control string", XZuvovazNativeControlStringDialog::XgetInstance());
    deletions.watch ("drawing export", XZuvovazProjectPrintDialog::XgetInstance());
    deletions.watch ("bill of material", XZuvovazBOMDialog::XgetInstance());
    deletions.watch ("preset detail", XZuvovazPresetDetailDialog::XgetInstance());
    deletions.watch ("3rd-party control manager", XZuvovaz3rdPartyControlManagerDialog::XgetInstance());
    deletions.watch ("3rd-party control configuration", XZuvovaz3rdPartyControlConfigDialog::XgetInstance());
    deletions.watch ("generic control", XZuvovazGenericControlDialog::XgetInstance());
    deletions.watch ("3rd-party test", XZuvovaz3rdPartyTestDialog::XgetInstance());
    deletions.watch ("3rd-party control", XZuvovaz3rdPartyDialog::XgetInstance());
    deletions.watch ("project password", XZuvovazProjectPasswordDialog::XgetInstance());
    deletions.watch ("network interface selection", XNetworkInterfaceSelectionDialog::XgetInstance());
    deletions.watch ("preset manager", XZuvovazPresetManagerDialog::XgetInstance());
    deletions.watch ("new preset", XZuvovazNewPresetDialog::XgetInstance());
    deletions.watch ("document data", XZuvovazDocumentDataDialog::XgetInstance());
    deletions.watch ("preferences", XZuvovazPreferenceDialog::XgetInstance());
    deletions.watch ("IP mapping", XZuvovazDeviceIPMappingDialog::XgetInstance());
    deletions.watch ("USB firmware recovery", XZuvovazDeviceUSBUpgradeDialog::XgetInstance());
    deletions.watch ("about", XAboutDialog::XgetInstance());
    deletions.watch ("language", XZuvovazLanguageSetupDialog::XgetInstance());
    deletions.watch ("region", XZuvovazRegionSetupDialog::XgetInstance());
    deletions.watch ("start-up", XZuvovazStartUpDialog::XgetInstance());
    deletions.watch ("ZU232 setup", XIP232DeviceSetupDialog::XgetInstance());
    deletions.watch ("Dante device setup", XDanteDeviceSetupDialog::XgetInstance());
    deletions.watch ("setup with Dante", XDeviceWithDanteSetupDialog::XgetInstance());
    deletions.watch ("forced-Dante setup", XDeviceForceDanteSetupDialog::XgetInstance());
    deletions.watch ("device setup", XDeviceSetupDialog::XgetInstance());
    deletions.watch ("page size", XAsyncControlPageSizeDialog::XgetInstance());
    deletions.watch ("selection", XAsyncUserSelectionDialog::XgetInstance());
    deletions.watch ("text input", XAsyncUserInputDialog::XgetInstance());
    deletions.watch ("CAN panel page", XAsyncCANPanelConfigDialog::XgetInstance());

    console.reset();

    const juce::StringArray order {
        "CAN panel page", "text input", "selection", "page size", "device setup", "forced-Dante setup",
        "setup with Dante", "Dante device setup", "ZU232 setup", "start-up", "region", "language", "about",
        "USB firmware recovery", "IP mapping", "preferences", "document data", "new preset", "preset manager",
        "network interface selection", "project password", "3rd-party control", "3rd-party test", "generic control",
        "3rd-party control configuration", "3rd-party control manager", "preset detail", "bill of material",
        "drawing export", "native control string", "card configuration", "card configuration warning", "go online",
        "WAN device", "speaker parameter"
    };
    EXPECT_EQ (deletions.deleted.joinIntoString (", "), order.joinIntoString (", "));
    EXPECT_TRUE (deletions.afterTheLookAndFeel.isEmpty()) << deletions.afterTheLookAndFeel.joinIntoString (", ");
    EXPECT_EQ (XSystemSetting::C_Singleton.lookAndFeel, nullptr);

    // The singletons kept in plain pointers are cleared too (the others are owning pointers).
    const std::pair<const char*, bool> singletonsLeft[] = {
        { "CAN panel page", XAsyncCANPanelConfigDialog::C_Singleton != nullptr },
        { "text input", XAsyncUserInputDialog::C_Singleton != nullptr },
        { "selection", XAsyncUserSelectionDialog::C_Singleton != nullptr },
        { "page size", XAsyncControlPageSizeDialog::C_Singleton != nullptr },
        { "device setup", XDeviceSetupDialog::C_Singleton != nullptr },
        { "forced-Dante setup", XDeviceForceDanteSetupDialog::C_Singleton != nullptr },
        { "setup with Dante", XDeviceWithDanteSetupDialog::C_Singleton != nullptr },
        { "Dante device setup", XDanteDeviceSetupDialog::C_Singleton != nullptr },
        { "ZU232 setup", XIP232DeviceSetupDialog::C_Singleton != nullptr },
        { "start-up", XZuvovazStartUpDialog::C_Singleton != nullptr },
        { "about", XAboutDialog::C_Singleton != nullptr },
        { "USB firmware recovery", XZuvovazDeviceUSBUpgradeDialog::C_Singleton != nullptr },
        { "preferences", XZuvovazPreferenceDialog::C_Singleton != nullptr },
        { "document data", XZuvovazDocumentDataDialog::C_Singleton != nullptr },
        { "preset manager", XZuvovazPresetManagerDialog::C_Singleton != nullptr },
        { "network interface selection", XNetworkInterfaceSelectionDialog::C_Singleton != nullptr },
        { "project password", XZuvovazProjectPasswordDialog::C_Singleton != nullptr },
        { "3rd-party control manager", XZuvovaz3rdPartyControlManagerDialog::C_Singleton != nullptr },
        { "preset detail", XZuvovazPresetDetailDialog::C_Singleton != nullptr },
        { "bill of material", XZuvovazBOMDialog::C_Singleton != nullptr },
        { "drawing export", XZuvovazProjectPrintDialog::C_Singleton != nullptr },
        { "card configuration", XDeviceCardConfigDialog::C_Singleton != nullptr },
        { "card configuration warning", XDeviceCardConfigWarningDialog::C_Singleton != nullptr },
        { "go online", XZuvovazGoOnlineDialog::C_Singleton != nullptr },
    };

    for (auto& [name, left] : singletonsLeft)
        EXPECT_FALSE (left) << name << " is still set";
}

TEST_F (XConsoleProject, HelpOpensTheBrandsDocumentOrSaysThereIsNone)
{
    VOREvozezi console;
    juce::StringArray opened;
    VOREvozezi::XsetHelpOpener ([&opened] (const juce::URL& url) { opened.add (url.toString (false)); });
    const auto savedBrand = XOem::C_CurrentOEM;

    XOem::C_CurrentOEM = (QueltaOemID) 0;
    xperform (console, C::C_help);
    ASSERT_EQ (opened.size(), 1);
    EXPECT_TRUE (opened[0].endsWith ("DevoziHelp/DevoziHelp.pdf")) << opened[0];
    EXPECT_TRUE (boxes.notices.empty());

    XOem::C_CurrentOEM = (QueltaOemID) 8;
    xperform (console, C::C_help);
    EXPECT_EQ (opened.size(), 1);
    ASSERT_EQ (boxes.notices.size(), 1u);
    EXPECT_EQ (boxes.notices[0].title, "Application Information");
    EXPECT_EQ (boxes.notices[0].message, "No help document is available for this edition.");

    {
        const HVTest::XLanguageScope german (HVTest::XLanguageScope::german);
        xperform (console, C::C_help);
        ASSERT_EQ (boxes.notices.size(), 2u);
        EXPECT_EQ (boxes.notices[1].message, juce::CharPointer_UTF8 ("F\xc3\xbcr diese Ausgabe ist kein Hilfedokument verf\xc3\xbcgbar."));
    }

    XOem::C_CurrentOEM = savedBrand;
    VOREvozezi::XsetHelpOpener (nullptr);
}

//==============================================================================
// A project from devices found on the network

namespace
{
    class XProjectFromNetwork : public XConsoleProject
    {
    protected:
        void SetUp() override
        {
            XConsoleProject::SetUp();

            for (auto* xml : {
                     R"(<DEFINITION ID="600010" NAME="CARD_3RD_MASTER" IOFIX="TRUE" MASTER="TRUE">
                          <IO G_3_T_4_IN="2" G_3_T_4_OUT="2"/></DEFINITION>)",
                     R"(<DEFINITION ID="600011" NAME="CARD_IN_2" DESC="Mic In" CARD_MODULE_ID="65500" NUM_OF_POINTS="2">
                          <IO G_3_T_4_IN="2"/></DEFINITION>)",
                     R"(<DEFINITION ID="600012" NAME="CARD_OUT_2" DESC="Line Out"><IO G_3_T_4_OUT="2"/></DEFINITION>)",
                     R"(<DEFINITION ID="600013" NAME="CARD_DANTE_8" DESC="Dante 8" CARD_MODULE_ID="65525" NUM_OF_POINTS="8"
                          MIN_NUM_OF_POINTS="1"><IO G_3_T_2_IN="8" G_3_T_2_OUT="8"/></DEFINITION>)" })
                XaddDeviceTestDefinition<XIOBoardDefinition> (xml);

            // A card-based model with four slots (slot 1 fitted with an output card), a Dante
            // option and room for two analog inputs; and a model the factory cannot build.
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="701005" NAME="SLOT_DSP" DESC="Slot DSP" MANUFACTURER="Unknown"
                     MASTER_IO_CARD="CARD_3RD_MASTER" IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="4"
                     SLOT_TYPE="CARD_IN_2 CARD_OUT_2" IOCARD_1="CARD_OUT_2" DANTE_OPTION_AVAILABLE="TRUE"
                     DANTE_TYPE="CARD_DANTE_8" MAX_ANALOG_IN="2"/>)");
            XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
                R"(<DEFINITION ID="123" NAME="NO_CLASS" DESC="No class" MASTER_IO_CARD="CARD_3RD_MASTER"/>)");
        }

        /** Files a physical device of the given object type whose proxy identity is identity. */
        void xaddPhysical (juce::int64 id, int objectID, XDeviceID& identity, const juce::String& model, const juce::String& name)
        {
            // What the registry makes for each family, without a proxy behind it.
            auto* device = objectID == 320007 ? new XDantePhysicalDevice (nullptr) : new XPhysicalDevice();
            device->objectID = (QueltaObjectID) objectID;
            identity.modelName = model;
            identity.name = name;
            device->proxyIdentity = &identity;
            device->XsetName (name);
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, device);
        }

        XDevoziDeviceID processorA, processorB, broken, stranger;
        XDeviceID panel, dante;
    };
}

TEST_F (XProjectFromNetwork, DevicesBecomeAMappedConfiguredRowOfProjectDevices)
{
    // Processor A reports an input card in slot 0, nothing about slot 1, no card in slot 2, an
    // input card in slot 3 (four inputs: above the model's two) and the Dante card.
    processorA.slotCardDefinitions[0] = 600013;
    processorA.slotCardDefinitions[1] = 600011;
    processorA.slotCardDefinitions[2] = 9999999;
    processorA.slotCardDefinitions[3] = 0;
    processorA.slotCardDefinitions[4] = 600011;
    processorB.slotCardDefinitions[2] = 9999999;

    xaddPhysical (11, 320008, processorA, "SLOT_DSP", "Proc A");
    xaddPhysical (12, 320009, panel, "SLOT_DSP", "Wall 1");
    xaddPhysical (13, 320007, dante, "DANTE-X", "Dante 1");
    xaddPhysical (14, 320008, broken, "NO_CLASS", "Broken");
    xaddPhysical (15, 320008, processorB, "SLOT_DSP", "Proc B");
    xaddPhysical (16, 320008, stranger, "UNKNOWN_MODEL", "Stranger");

    VOREvozezi console;
    juce::Array<juce::int64> selected { 11, 12, 99, 13, 14, 15, 16 };
    console.XcreateNewProjectHandler (selected);

    auto* project = console.XgetProject();
    ASSERT_NE (project, nullptr);
    EXPECT_EQ (console.XgetViewMode(), 2);
    EXPECT_TRUE (project->modified);
    EXPECT_NE (project->projectType, 1) << "only a blank new project is of type 1";
    ASSERT_NE (console.XgetProjectEditorPanel(), nullptr);
    EXPECT_EQ (console.XgetProjectEditorPanel()->XgetTitleBar()->XgetTitle(), "New Project");

    // The Dante device (13) becomes a Dante device model in its place in the row.
    struct Expected { juce::int64 id; int x; };
    // Side by side: no block lies over its neighbour, whatever width its view gives it (250).
    const Expected expected[] = { { 11, 100 }, { 12, 400 }, { 13, 700 }, { 15, 1000 } };
    ASSERT_EQ (project->XgetChildren().size(), 4);
    EXPECT_EQ ((int) project->XgetChildren()[2]->objectID, 701002);

    for (int i = 0; i < 4; ++i)
    {
        auto* device = dynamic_cast<XDevoziBaseDevice*> (project->XgetChildren()[i]);
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->mappedDeviceID, expected[i].id);
        EXPECT_EQ (device->x, expected[i].x);
        EXPECT_EQ (device->y, 50);

        if (i > 0)
            EXPECT_GE (device->x, expected[i - 1].x + juce::jmax (250, dynamic_cast<XDevoziBaseDevice*> (project->XgetChildren()[i - 1])->width) + 50);
    }

    auto* a = dynamic_cast<XDevoziBaseDevice*> (project->XgetChildren()[0]);
    auto* wall = dynamic_cast<XDevoziBaseDevice*> (project->XgetChildren()[1]);
    auto* b = dynamic_cast<XDevoziBaseDevice*> (project->XgetChildren()[3]);

    EXPECT_EQ (a->cardNames[0], "CARD_IN_2");
    EXPECT_NE (a->XgetSlotCard (0), nullptr);
    EXPECT_EQ (a->cardNames[1], "CARD_OUT_2") << "a slot the device says nothing about keeps the model's card";
    EXPECT_EQ (a->cardNames[2], "");
    EXPECT_EQ (a->XgetSlotCard (2), nullptr);
    EXPECT_EQ (a->cardNames[3], "CARD_IN_2");
    EXPECT_NE (a->danteCard, nullptr);
    EXPECT_EQ (b->cardNames[0], "") << "no identity card reported: the slot is emptied";
    EXPECT_EQ (wall->name, "Wall 1");
    EXPECT_EQ (a->name, "Proc A") << "a processor keeps its own name, which going online writes back into it";
    EXPECT_EQ (b->name, "Proc B");

    // Logged: the unknown ID and the model without a class; then one box: the warning about
    // processor A's analog inputs and the devices left out, each with its reason.
    EXPECT_TRUE (log.XcontainsLine ("Vevidez->xnewProject: Unknown physical device type. Device NOT created!"));
    EXPECT_TRUE (log.XcontainsLine ("Vevidez->xnewProject: Invalid device created! Add aborted!"));
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (12) + "Proc A" + XLiteral::XgetText (415)
                                           + XLiteral::XgetText (412) + "2" + XLiteral::XgetText (414) + "\n\n"
                                           + "These devices were not added to the project:\n"
                                             "ID 99: the device is no longer on the network\n"
                                             "\"Broken\" (NO_CLASS): this model cannot be part of a project\n"
                                             "\"Stranger\" (UNKNOWN_MODEL): no definition of this model is installed");
}

TEST_F (XProjectFromNetwork, DevicesLeftOutAreNamedEvenWithoutOtherWarnings)
{
    // The only selected device is of a model the factory cannot make (as a K7 is): no project
    // device, and the user is told which and why instead of an empty project without a word.
    xaddPhysical (14, 320008, broken, "NO_CLASS", "Hall K7");
    // A model whose object ID the factory does not know at all, as the K7's.
    XaddDeviceTestDefinition<XDevoziDeviceDefinition> (
        R"(<DEFINITION ID="709999" NAME="NO_ROW" DESC="No row" MASTER_IO_CARD="CARD_3RD_MASTER"/>)");
    xaddPhysical (16, 320008, stranger, "NO_ROW", "Foyer K7");

    VOREvozezi console;
    juce::Array<juce::int64> selected { 14, 16 };
    console.XcreateNewProjectHandler (selected);

    ASSERT_NE (console.XgetProject(), nullptr);
    EXPECT_TRUE (console.XgetProject()->XgetChildren().isEmpty());
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, "These devices were not added to the project:\n"
                                       "\"Hall K7\" (NO_CLASS): this model cannot be part of a project\n"
                                       "\"Foyer K7\" (NO_ROW): this model cannot be part of a project");

    // The heading and the reasons are rows of the message table: German reads German.
    {
        const HVTest::XLanguageScope german (HVTest::XLanguageScope::german);
        VOREvozezi germanConsole;
        germanConsole.XcreateNewProjectHandler (selected);
        ASSERT_EQ (boxes.shown.size(), 2u);
        EXPECT_EQ (boxes.shown[1].message, juce::CharPointer_UTF8 ("Diese Ger\xc3\xa4te wurden dem Projekt nicht hinzugef\xc3\xbcgt:\n"
                                                                   "\"Hall K7\" (NO_CLASS): dieses Modell kann nicht Teil eines Projekts sein\n"
                                                                   "\"Foyer K7\" (NO_ROW): dieses Modell kann nicht Teil eines Projekts sein"));
    }

    // The unknown ID is one information line, not the factory's errors.
    EXPECT_TRUE (log.XcontainsLine ("*INFO   * Vevidez->xnewProject: no project device is made for the model \"NO_ROW\" (object ID 709999); left out"));
    EXPECT_FALSE (log.XcontainsLine ("object ID 709999\r"));
    EXPECT_FALSE (log.XcontainsLine ("Unknown object ID 709999"));
}

TEST_F (XProjectFromNetwork, AnOpenProjectRefusesANewOneFromDevices)
{
    xaddPhysical (11, 320008, processorA, "SLOT_DSP", "Proc A");
    VOREvozezi console;
    xperform (console, C::C_newProject);
    auto* open = console.XgetProject();

    juce::Array<juce::int64> selected { 11 };
    console.XcreateNewProjectHandler (selected);

    EXPECT_EQ (console.XgetProject(), open);
    EXPECT_TRUE (open->XgetChildren().isEmpty());
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (111));
}

TEST_F (XConsoleProject, ADanteDeviceBecomesADanteBlockOfItsReportedChannels)
{
    // The Dante block's channels come from the shipped Dante card definitions.
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    ASSERT_TRUE (XDefinitionLibraryManager::XloadEmbeddedLibraries());
    struct Unload
    {
        ~Unload()
        {
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XinstallGenericProtocolLibrary (nullptr);
            XDefinitionLibraryManager::XinstallLuaDeviceDriverLibrary (nullptr);
        }
    } unload;

    // A device seen only through Dante, reporting more channels than a block holds; its
    // transmit channel 1 has a padded label, channel 2 none (its name stands), and its receive
    // channel 1 a padded name.
    auto* dante = new HVTest::XFakeDantePhysicalDevice();
    dante->objectID = (QueltaObjectID) 320007;
    dante->XsetName ("Stage Box");
    dante->inputs = 200;
    dante->outputs = 3;
    dante->interfaces = 2;
    dante->txLabels[0] = "  Kick  ";
    dante->txNames[1] = "Snare";
    dante->rxNames[0] = " Return L ";
    XPhysicalDeviceManager::XgetInstance().XaddDevice (21, dante);

    VOREvozezi console;
    juce::Array<juce::int64> selected { 21 };
    console.XcreateNewProjectHandler (selected);

    auto* project = console.XgetProject();
    ASSERT_NE (project, nullptr);
    ASSERT_EQ (project->XgetChildren().size(), 1);
    auto* block = dynamic_cast<XDanteDevice*> (project->XgetChildren()[0]);
    ASSERT_NE (block, nullptr);
    EXPECT_EQ ((int) block->objectID, 701002);
    EXPECT_EQ (block->mappedDeviceID, 21);
    EXPECT_EQ (block->name, "Stage Box");
    EXPECT_EQ (block->width, 250);
    EXPECT_GE (block->height, 120) << "made 250 x 120, the block grows to hold its channels";

    const auto receive = XDeviceDanteChannels::XgetNetworkAudioPoints (block->inputPoints);
    const auto transmit = XDeviceDanteChannels::XgetNetworkAudioPoints (block->outputPoints);
    EXPECT_EQ (receive.size(), XPhysicalDevice::C_numDanteChannels) << "a block holds at most 128 channels a direction";
    ASSERT_EQ (transmit.size(), 3);
    EXPECT_EQ (receive[0]->label, "Return L");
    EXPECT_EQ (receive[1]->label, "In 2");
    EXPECT_EQ (transmit[0]->label, "Kick") << "the transmit label goes before the name, trimmed";
    EXPECT_EQ (transmit[1]->label, "Snare");
    EXPECT_EQ (transmit[2]->label, "03");
}

//==============================================================================
// The first view after start-up

TEST_F (XConsoleProject, StartUpOpensTheWaitingProjectOrFollowsTheStartChoice)
{
    struct XCancellingChooser final : public XFileChooserPresenter
    {
        bool XpresentFileChooser (const juce::String& title, const juce::File&, const juce::String&, bool, juce::File&) override
        {
            titles.add (title);
            return false;
        }
        juce::StringArray titles;
    } chooser;
    auto* previousChooser = XFileChooser::XsetPresenter (&chooser);

    auto folder = XmakeScratchFolder ("startup-project");
    auto file = folder.getChildFile ("Waiting.pjxml");
    {
        std::unique_ptr<XProjectContainer> project (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        project->note = "waiting";
        ASSERT_TRUE (project->XsaveProjectXML (file));
    }

    struct Case
    {
        const char* name;
        int startupResult;          // the start-up dialog's answer; -2: no dialog, a waiting path
        bool projectOpen;
        int viewMode;
        int chooserTitles;
    };

    const Case cases[] = {
        { "waiting path", -2, true, 2, 0 },
        { "new project", 1, true, 2, 0 },
        { "open, chooser cancelled", 2, false, 0, 1 },
        { "Dante view", 4, false, 1, 0 },
        { "network view", 0, false, 0, 0 },
    };

    XModalDialog::XsetPresenter ([] (juce::Component*, const juce::String&, bool, bool, int) {});
    VOREvozezi::XsetInterfaceSource ([] { return juce::StringArray ("10.77.0.1"); });

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        chooser.titles.clear();
        VOREvozezi console;
        console.startNetworkServices = false;
        XSystemSetting::C_Singleton.DISPLAY_STARTUP = c.startupResult != -2;

        if (c.startupResult == -2)
            console.XsetWaitingProjectPath (file.getFullPathName());

        console.XstartStartupEvents();
        console.timerCallback();

        if (c.startupResult != -2)
            XModalDialog::XdialogExitCallback (c.startupResult, 3);

        ASSERT_EQ (console.XgetStartupEvent(), 2);
        console.timerCallback();

        EXPECT_EQ (console.XgetProject() != nullptr, c.projectOpen);
        EXPECT_EQ (console.XgetViewMode(), c.viewMode);
        EXPECT_EQ (chooser.titles.size(), c.chooserTitles);
        if (c.startupResult == -2 && console.XgetProject() != nullptr)
            EXPECT_EQ (console.XgetProject()->note, "waiting");
        EXPECT_TRUE (console.XgetWaitingProjectPath().isEmpty());
    }

    VOREvozezi::XsetInterfaceSource (nullptr);
    XModalDialog::XsetPresenter (nullptr);
    XFileChooser::XsetPresenter (previousChooser);
}

//==============================================================================
// Showing and closing the project view

namespace
{
    /** A console through start-up (no network), with both side panels. */
    struct XStartedConsole
    {
        XStartedConsole()
        {
            XModalDialog::XsetPresenter ([this] (juce::Component*, const juce::String& title, bool, bool, int type)
            {
                dialogs.add (title + " " + juce::String (type));
            });
            VOREvozezi::XsetInterfaceSource ([] { return juce::StringArray ("10.77.0.1"); });
            XSystemSetting::C_Singleton.DISPLAY_STARTUP = false;
            console.startNetworkServices = false;
            console.setSize (1200, 800);
            console.XstartStartupEvents();
            console.timerCallback();
            console.timerCallback();
        }

        ~XStartedConsole()
        {
            console.XgetProjectLifecycle().XdiscardProject();
            VOREvozezi::XsetInterfaceSource (nullptr);
            XModalDialog::XsetPresenter (nullptr);
            XModalDialog::C_callbackListener.clear();
            XZuvovazGoOnlineDialog::XdeleteInstance();
        }

        juce::StringArray dialogs;
        VOREvozezi console;
    };
}

TEST_F (XConsoleProject, AShownProjectBringsBothSidePanelsBackAndShowsTheSaveButtonOnlyUntilSaved)
{
    XStartedConsole started;
    auto& console = started.console;
    ASSERT_NE (console.XgetPalettePanel(), nullptr);
    ASSERT_NE (console.XgetPropertyPanel(), nullptr);

    const auto file = XmakeScratchFolder ("console-project-view").getChildFile ("Shown.pjxml");
    {
        std::unique_ptr<XProjectContainer> project (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        ASSERT_TRUE (project->XsaveProjectXML (file));
    }

    struct Case
    {
        const char* name;
        bool opened;
        bool saveShown;
    };

    const Case cases[] = { { "new project", false, true }, { "opened project", true, false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        console.XgetProjectLifecycle().XdiscardProject();
        console.XgetPalettePanel()->xminimizePanel (true);
        console.XgetPropertyPanel()->xminimizePanel (true);
        ASSERT_EQ (console.XgetLeftPanelLayoutWidth(), 20);

        if (c.opened)
            console.XgetProjectLifecycle().XopenProject (file.getFullPathName());
        else
            xperform (console, C::C_newProject);

        ASSERT_NE (console.XgetProjectEditorPanel(), nullptr) << log.XgetText();
        // Change messages the reading left pending arrive now: they are no change to save.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        EXPECT_FALSE (console.XgetPalettePanel()->XisMinimized());
        EXPECT_FALSE (console.XgetPropertyPanel()->XisMinimized());
        EXPECT_GT (console.XgetLeftPanelLayoutWidth(), 20);
        EXPECT_GT (console.XgetRightPanelLayoutWidth(), 20);
        EXPECT_EQ (console.XgetProjectEditorPanel()->XgetTitleBar()->XisButtonShown (QueltaTitleBarButtonsSave), c.saveShown);
        EXPECT_EQ (console.XgetProject()->modified, ! c.opened);
    }
}

TEST_F (XConsoleProject, ClosingAnOnlineProjectAsksAboutTheHardwaresValuesAndItsCancelKeepsTheProjectOnline)
{
    XStartedConsole started;
    auto& console = started.console;
    xperform (console, C::C_newProject);
    console.XgetProject()->XpropagateChildModifiedState (false);

    auto* panel = console.XgetProjectEditorPanel();
    ASSERT_NE (panel, nullptr);
    panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
    panel->XrunGoOnlineTimerNow();
    ASSERT_NE (XZuvovazGoOnlineDialog::C_Singleton, nullptr) << log.XgetText();
    XZuvovazGoOnlineDialog::C_Singleton->XpressOk();
    ASSERT_TRUE (panel->XisOnline());
    ASSERT_TRUE (panel->XisOnlineComplete());
    auto* project = console.XgetProject();

    // Cancel: the project, its panel and the online state stay.
    boxes.shown.clear();
    boxes.XqueueChoice (0);
    EXPECT_FALSE (console.XgetProjectLifecycle().XcloseProject());
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown[0].message, XLiteral::XgetText (173));
    EXPECT_EQ (boxes.shown[0].button1, XLabelText::XgetText (937));
    EXPECT_EQ (console.XgetProject(), project);
    EXPECT_EQ (console.XgetProjectEditorPanel(), panel);
    EXPECT_TRUE (panel->XisOnline());

    // Discard: offline without reading back, then closed without a save question.
    boxes.shown.clear();
    boxes.XqueueChoice (2);
    EXPECT_TRUE (console.XgetProjectLifecycle().XcloseProject());
    EXPECT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (console.XgetProject(), nullptr);
    EXPECT_EQ (console.XgetProjectEditorPanel(), nullptr);
}

TEST_F (XConsoleProject, ARecentProjectCommandOpensThePathOfItsEntry)
{
    auto folder = XmakeScratchFolder ("recent-projects");
    const auto save = [&folder] (const juce::String& name)
    {
        auto file = folder.getChildFile (name + ".pjxml");
        std::unique_ptr<XProjectContainer> project (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        project->note = name;
        EXPECT_TRUE (project->XsaveProjectXML (file));
        return file.getFullPathName();
    };

    XModalDialog::XsetPresenter ([] (juce::Component*, const juce::String&, bool, bool, int) {});
    auto& recent = XSystemSetting::C_Singleton.recentProjects;
    const juce::String kept[10] = { recent[0], recent[1], recent[2], recent[3], recent[4], recent[5], recent[6], recent[7], recent[8], recent[9] };

    // The first eight entries follow 8194 in a row; entries 8 and 9 are 8208 and 8209.
    struct Case { juce::CommandID command; int entry; };
    const Case cases[] = { { 8194, 0 }, { 8201, 7 }, { 8208, 8 }, { 8209, 9 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);

        for (auto& path : recent)
            path = folder.getChildFile ("missing.pjxml").getFullPathName();

        const auto name = "entry" + juce::String (c.entry);
        recent[c.entry] = save (name);

        auto console = std::make_unique<VOREvozezi>();
        xperform (*console, c.command);
        ASSERT_NE (console->XgetProject(), nullptr);
        EXPECT_EQ (console->XgetProject()->note, name);
        EXPECT_EQ (recent[0], folder.getChildFile (name + ".pjxml").getFullPathName()) << "the opened project leads the list";
        console->XgetProjectLifecycle().XdiscardProject();
    }

    for (int i = 0; i < 10; ++i)
        recent[i] = kept[i];

    XModalDialog::XsetPresenter (nullptr);
}
