#include "editors/danteview/XDanteViewPanel.h"
#include "app/VOREvozezi.h"
#include "app/XUSBRecoveryFlow.h"
#include "app/XAboutDialog.h"
#include "app/XConsoleNetwork.h"
#include "app/dialogs/device/XNetworkInterfaceSelectionDialog.h"
#include "app/XZuvovazGoOnlineDialog.h"
#include "app/XZuvovazProjectPasswordDialog.h"
#include "app/XZuvovazStartUpDialog.h"
#include "app/dialogs/project/XZuvovazLanguageSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "app/dialogs/project/XZuvovazPreferenceDialog.h"
#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"
#include "app/dialogs/project/XZuvovazPresetManagerDialog.h"
#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerDialog.h"
#include "app/dialogs/project/XZuvovazBOMDialog.h"
#include "app/dialogs/project/XZuvovazProjectPrintDialog.h"
#include "app/dialogs/project/XZuvovazRegionSetupDialog.h"
#include "model/identities/device/XDeviceListReadAhead.h"
#include "model/project/XProjectContainer.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XNetworkViewSimplePanels.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/base/XBaseEditor.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/dialogs/XDeviceCardConfigDialog.h"
#include "gui/dialogs/XDeviceCardConfigWarningDialog.h"
#include "gui/dialogs/XAsyncCANPanelConfigDialog.h"
#include "gui/dialogs/XAsyncControlPageSizeDialog.h"
#include "gui/dialogs/XAsyncUserInputDialog.h"
#include "gui/dialogs/XZuvovazDocumentDataDialog.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyControlConfigDialog.h"
#include "gui/dialogs/thirdparty/XZuvovaz3rdPartyDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazGenericControlDialog.h"
#include "gui/dialogs/thirdparty/XZuvovazNativeControlStringDialog.h"
#include "gui/dialogs/XZuvovazNewPresetDialog.h"
#include "gui/dialogs/XSpeakerParameterDialog.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingDialog.h"
#include "gui/dialogs/XZuvovazDeviceUSBUpgradeDialog.h"
#include "gui/dialogs/XZuvovazWanDeviceDialog.h"
#include "gui/base/XGUIConstant.h"
#include "gui/networkview/XNetworkViewDisplay.h"
#include "gui/networkview/XNetworkViewPanel.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XVersion.h"
#include "foundation/platform/XPlatform.h"
#include "foundation/text/XLabelText.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLiteral.h"
#include "foundation/export/XDxfDocWriter.h"
#include "foundation/text/XTextLanguage.h"
#include "foundation/text/XTooltips.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/lua/XLuaDeviceDriverDefinitionLibrary.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/physical/XProxyServiceConnection.h"
#include "model/processor/XControlDSPData.h"
#include "model/processor/XProcessorLinkManager.h"
#include "model/controls/proxy/XControlProcessorLinks.h"

#include <optional>

namespace
{
    VOREvozezi::XInterfaceSource& xinterfaceSource()
    {
        static VOREvozezi::XInterfaceSource source;
        return source;
    }
}

VOREvozezi::VOREvozezi() = default;

VOREvozezi::~VOREvozezi()
{
    xteardown();
}

//==============================================================================
void VOREvozezi::XshowStartupLabel()
{
    statusLabel = std::make_unique<juce::Label> ("Startup", juce::String());
    statusLabel->setFont (juce::Font (XLookAndFeel::C_fontSizeHuge));
    statusLabel->setText (XLiteral::XgetText (20), juce::dontSendNotification);
    statusLabel->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*statusLabel);

    setSize (800, 600);
}

void VOREvozezi::XcreateTooltipWindow()
{
    tooltipWindow = std::make_unique<juce::TooltipWindow>();
}

void VOREvozezi::XstartStartupEvents()
{
    viewMode = 0;
    startupEvent = 1;
    startTimer (50);
}

void VOREvozezi::XsetInterfaceSource (XInterfaceSource source)
{
    xinterfaceSource() = std::move (source);
}

XConsoleCommandTable::XState VOREvozezi::XgetCommandState() const
{
    auto& settings = XSystemSetting::C_Singleton;
    auto brand = XOem::XisValidBrand (XOem::C_CurrentOEM) ? (int) XOem::C_CurrentOEM : 0;

    XConsoleCommandTable::XState state;
    state.projectOpen = XgetProject() != nullptr;
    state.viewMode = viewMode;
    state.advancedManagement = settings.SUPER_USER || settings.FACTORY_MODE || settings.advancedManagement;
    state.brandLabel = XOem::C_oemLabel[brand];

    for (auto& path : settings.recentProjects)
        state.recentProjects.add (path);

    return state;
}

//==============================================================================
void VOREvozezi::timerCallback()
{
    stopTimer();

    auto event = startupEvent;
    startupEvent = 0;

    switch (event)
    {
        case 1:
            xrunStartupEvent1();
            break;

        case 2:
            xrunStartupEvent2();
            break;

        case 3:
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
            break;

        default:
            XLogger::Xlog (XLogLevelError, "Devozi::timerCallback: Unexpected timer event type!");
            break;
    }
}

juce::StringArray VOREvozezi::XfilterUsableAddresses (const juce::StringArray& addresses)
{
    juce::StringArray usable;

    for (auto& address : addresses)
    {
        if (XUtility::C_filterOutIPs[0] == address || XUtility::C_filterOutIPs[1] == address)
            continue;

        auto firstByte = XUtility::XparseInt (address.upToFirstOccurrenceOf (".", false, false));

        if (firstByte >= 224 && firstByte <= 239)
            continue;

        usable.addIfNotAlreadyThere (address);
    }

    return usable;
}

void VOREvozezi::xrunStartupEvent1()
{
    auto& settings = XSystemSetting::C_Singleton;
    auto& source = xinterfaceSource();
    auto addresses = XfilterUsableAddresses (source ? source() : XPlatform::XgetIPv4InterfaceAddresses());

    settings.noNetworkInterface = false;

    if (addresses.isEmpty())
    {
        settings.noNetworkInterface = true;
        XLogger::Xlog (XLogLevelError, "Vevidez->timerCallback:  No network interface detected.");

        if (! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (230)))
        {
            XMessageBox::XgetPresenter().XpresentOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                                              XLabelText::XgetText (XMessageBox::C_questionTitleLabel),
                                                              XLiteral::XgetText (24),
                                                              XLabelText::XgetText (XMessageBox::C_okLabel),
                                                              XLabelText::XgetText (XMessageBox::C_cancelLabel));
            startupEvent = 3;
            timerCallback();
            return;
        }
    }

    // The computer itself is a device on the network: its fixed MAC gives it device ID 101.
    XSystemSetting::XinitializeSystemDevice (new XVirentolDeviceID(), "00-00-00-00-00-65",
                                             addresses.isEmpty() ? juce::String() : addresses[0], addresses);

    if (settings.DISPLAY_STARTUP && waitingProjectPath.isEmpty())
    {
        xshowStartupDialog();
        return;
    }

    startupEvent = 2;
    startTimer (100);
}

void VOREvozezi::xrunStartupEvent2()
{
    startupBusy = true;

    if (statusLabel != nullptr)
    {
        removeChildComponent (statusLabel.get());
        statusLabel.reset();
    }

    // The device list is parsed on its own thread while the catalogue loads; the replay below
    // takes its records.
    std::optional<XDeviceListReadAhead> deviceList;

    if (! XSystemSetting::C_Singleton.noNetworkInterface && startNetworkServices)
        deviceList.emplace (XPhysicalDeviceManager::XgetDeviceListFile());

    XGUIConstant::XinitializeConstant();
    xprepareAboutScreen();
    xloadDefinitionLibraries();
    xaddSidePanels();
    xbuildTopBarControls();

    if (deviceList.has_value())
        xstartNetworkServicesAndRegistries (*deviceList);

    xcreateNetworkView();
    xopenFirstView();

    resized();
    startupBusy = false;
    startupDone = true;
    XLogger::Xlog (XLogLevelInfo, "Vevidez->timerCallback: Start-up complete");
    repaint();

    // Settings that could not be read were replaced by the defaults: say so once, over the
    // first view, with where the unreadable file went.
    if (auto notice = XSystemSetting::XtakeDamagedSettingsNotice(); notice.isNotEmpty())
        XMessageBox::XshowInfoMessage (notice);
}

XUSBRecoveryFlow& VOREvozezi::xusbRecovery()
{
    if (usbRecovery == nullptr)
        usbRecovery = std::make_unique<XUSBRecoveryFlow>();

    return *usbRecovery;
}

void VOREvozezi::xshowStartupDialog()
{
    auto brand = XOem::XisValidBrand (XOem::C_CurrentOEM) ? (int) XOem::C_CurrentOEM : 0;
    auto* dialog = XZuvovazStartUpDialog::XgetInstance();
    dialog->XloadDialogData (XOem::C_oemImageName[brand], XOem::C_oemLiteral[brand] + XLabelText::XgetText (525));

    XModalDialog::XaddDialogResultListener (this);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (524), true, false, 3);
}

void VOREvozezi::XmodalDialogResultCallback (int dialogType, int result)
{
    XModalDialog::XremoveDialogResultListener (this);

    // The model and serial-port choices belong to the USB firmware recovery, which listens
    // for them itself.
    if (dialogType == 11 || dialogType == 12)
        return;

    if (dialogType == 1 || dialogType == 2)
    {
        xsetupChoiceEnded (dialogType);
        return;
    }

    if (dialogType != 3)
        return;

    switch (result)
    {
        case -1:
            XLogger::Xlog (XLogLevelError, "Vevidez->XmodalDialogResultCallback:  Exit Vevidez Application");
            startupEvent = 3;
            timerCallback();
            return;

        case 0:
        case 3: viewMode = 0; break;
        case 1: viewMode = 2; break;
        case 2: viewMode = 3; break;
        case 4: viewMode = 1; break;
        default: return;
    }

    startupEvent = 2;
    startTimer (10);
}

void VOREvozezi::xsetupChoiceEnded (int dialogType)
{
    auto& settings = XSystemSetting::C_Singleton;

    // The first-installation chain: region, then language, then the start-up again. A list
    // without a choice (a brand that offers no languages) stores nothing: -1 is no region and
    // no language.
    if (dialogType == 1)
    {
        if (const auto id = XZuvovazRegionSetupDialog::XgetInstance()->XgetSelectedId(); id > 0)
        {
            settings.REGION = id - 1;
            settings.settingsChanged = true;
            XSystemSetting::XsaveSystemXML();
        }

        auto* language = XZuvovazLanguageSetupDialog::XgetInstance();
        language->XloadDialogData();
        XModalDialog::XaddDialogResultListener (this);
        XModalDialog::XdisplayModalDialog (language, XLabelText::XgetText (714), true, false, 2);
        return;
    }

    if (const auto id = XZuvovazLanguageSetupDialog::XgetInstance()->XgetSelectedId(); id > 0)
    {
        settings.LANGUAGE = id - 1;
        settings.settingsChanged = true;
        XSystemSetting::XsaveSystemXML();
        XTextLanguage::XsetCurrentLanguage (XSystemSetting::XgetLanguageIndex());
    }

    viewMode = 0;
    startupEvent = 1;
    startTimer (50);
}

void VOREvozezi::xloadDefinitionLibraries()
{
    // The catalogue of placeable object types: the embedded libraries in their fixed order (a
    // failing one stops the rest and the user's protocol file), then the Lua drivers.
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();

    if (XDefinitionLibraryManager::XloadEmbeddedLibraries())
        XGenericProtocolDefinitionLibrary::XloadUserProtocolFile();

    XLuaDeviceDriverDefinitionLibrary::XinstallDriversAtStartUp();
}

void VOREvozezi::xaddSidePanels()
{
    // After the libraries: the palette lists what they hold.
    palettePanel = &XComponentSelectionPanel::XgetInstance();
    palettePanel->XaddResizeListener (this);
    addAndMakeVisible (palettePanel);

    propertyPanel = &XObjectPropertyPanel::XgetInstance();
    propertyPanel->XaddResizeListener (this);
    addAndMakeVisible (propertyPanel);

    // The editors fill the grid and switch the palette; they sit below the panels that own them.
    XBaseEditor::XinstallSidePanelDisplays (&propertyPanel->XgetDisplay(), palettePanel->XgetDisplay());
}

void VOREvozezi::xsetSidePanelsVisible (bool visible)
{
    if (palettePanel != nullptr)
        palettePanel->setVisible (visible);

    if (propertyPanel != nullptr)
        propertyPanel->setVisible (visible);
}

void VOREvozezi::XtopLevelPanelResizedHandler (QueltaTopLevelPanelType type)
{
    XSidePanel* panel = type == QueltaTopLevelPanelTypePalette  ? static_cast<XSidePanel*> (palettePanel)
                      : type == QueltaTopLevelPanelTypeProperty ? static_cast<XSidePanel*> (propertyPanel)
                                                                : nullptr;

    if (panel == nullptr)
        return;

    auto& minimised = type == QueltaTopLevelPanelTypePalette ? leftPanelMinimised : rightPanelMinimised;
    auto& width = type == QueltaTopLevelPanelTypePalette ? leftPanelWidth : rightPanelWidth;

    if (panel->XisMinimized() != minimised)
    {
        minimised = panel->XisMinimized();
        resized();
    }
    else if (! minimised && panel->getWidth() != width)
    {
        width = panel->getWidth();
        resized();
    }
}

void VOREvozezi::xdeleteSidePanels()
{
    XBaseEditor::XinstallSidePanelDisplays (nullptr, nullptr);

    // The palette's branch states are kept for the next run before the palette goes.
    if (palettePanel != nullptr)
    {
        palettePanel->XremoveResizeListener (this);
        removeChildComponent (palettePanel);
    }

    if (XComponentSelectionPanel::XhasInstance())
    {
        if (auto* display = XComponentSelectionPanel::XgetInstance().XgetDisplay())
        {
            auto& settings = XSystemSetting::C_Singleton;
            const std::pair<int, juce::String*> trees[] = {
                { XComponentSelectionDisplay::C_brandTree, &settings.SYSTEM_VIRENTOL_BRAND_TREE },
                { XComponentSelectionDisplay::C_typeTree, &settings.SYSTEM_VIRENTOL_TYPE_TREE },
                { XComponentSelectionDisplay::C_dspTree, &settings.DSP_TREE },
                { XComponentSelectionDisplay::C_controlTree, &settings.CONTROL_TREE },
                { XComponentSelectionDisplay::C_ctlTree, &settings.CTL_TREE },
            };

            for (auto& [tree, setting] : trees)
            {
                setting->clear();
                XComponentSelectionDisplay::xobtainBranchOpenState (display->XgetTreeRoot (tree), *setting);
            }
        }
    }

    XComponentSelectionPanel::XdeleteInstance();
    palettePanel = nullptr;

    if (propertyPanel != nullptr)
    {
        propertyPanel->XremoveResizeListener (this);
        removeChildComponent (propertyPanel);
    }

    XObjectPropertyPanel::XdeleteInstance();
    propertyPanel = nullptr;
}

void VOREvozezi::xstartNetworkServicesAndRegistries (XDeviceListReadAhead& deviceList)
{
    // One step: services with their clients and servers, the proxy managers, the physical
    // device registry, the replay of "Devices.xml" and the DSP parameter proxy registry.
    network = std::make_unique<XConsoleNetwork>();

    auto* systemDevice = static_cast<XVirentolDeviceID*> (XSystemSetting::C_Singleton.systemDevice.get());
    network->XstartNetwork (systemDevice, deviceList);

    // The network view's tiles open the device setup dialogs and the simple device panels
    // through these.
    XDeviceSetupDialogs::XinstallOpeners();
    XNetworkViewSimplePanels::XinstallOpener();
}

void VOREvozezi::xbuildTopBarControls()
{
    auto* window = findParentComponentOfClass<juce::DocumentWindow>();
    auto* bar = window != nullptr ? window->getMenuBarComponent() : nullptr;

    if (bar != nullptr)
        xbuildTopBarControls (*bar);
}

void VOREvozezi::XbuildTopBarControlsForTesting()
{
    xbuildTopBarControls (*this);
}

void VOREvozezi::xbuildTopBarControls (juce::Component& bar)
{
    projectViewButton = std::make_unique<juce::TextButton> (XLabelText::XgetText (1));
    projectViewButton->setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
    projectViewButton->setColour (juce::TextButton::buttonOnColourId, juce::Colours::grey);
    projectViewButton->setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    projectViewButton->setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    projectViewButton->setTooltip (XTooltips::XgetText (170));
    projectViewButton->addListener (this);
    bar.addAndMakeVisible (*projectViewButton);

    projectLabel = std::make_unique<juce::Label> ("ProjectLabel", juce::String());
    projectLabel->setInterceptsMouseClicks (false, false);
    projectLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    projectLabel->setColour (juce::Label::textColourId, juce::Colours::black);
    projectLabel->setJustificationType (juce::Justification::centredRight);
    bar.addAndMakeVisible (*projectLabel);
}

void VOREvozezi::xopenFirstView()
{
    // The network view first: whatever the start choice cannot show, the user lands there.
    const auto choice = viewMode;
    xnetworkViewSelected();

    if (waitingProjectPath.isNotEmpty())
    {
        const auto path = waitingProjectPath;
        waitingProjectPath.clear();
        projectLifecycle.XopenProject (path);
        return;
    }

    switch (choice)
    {
        case 1:  xdanteViewSelected(); break;
        case 2:  projectLifecycle.XnewProject(); break;
        case 3:  projectLifecycle.XopenProject(); break;
        default: break;
    }
}

//==============================================================================
void VOREvozezi::xcreateNetworkView()
{
    // The display follows the registry only while the network runs (an offline run has none).
    networkViewPanel = std::make_unique<XNetworkViewPanel>();
    networkViewPanel->XaddPanelListener (this);
    auto* registry = network != nullptr ? &XPhysicalDeviceManager::XgetInstance() : nullptr;
    networkViewPanel->XsetDisplay (new XNetworkViewDisplay (registry));
    addChildComponent (*networkViewPanel);

    danteViewPanel = std::make_unique<XDanteViewPanel> (registry);
    addChildComponent (*danteViewPanel);
}

void VOREvozezi::xdeleteDialogs()
{
    XModalDialog::XremoveDialogResultListener (this);
    usbRecovery.reset();

    // The console's fixed teardown order of the dialog singletons; each is deleted once.
    XAsyncCANPanelConfigDialog::XdeleteInstance();
    XAsyncUserInputDialog::XdeleteInstance();
    XAsyncUserSelectionDialog::XdeleteInstance();
    XAsyncControlPageSizeDialog::XdeleteInstance();
    XDeviceSetupDialogs::XdeleteDialogs();
    XNetworkViewSimplePanels::XremoveOpener();
    XZuvovazStartUpDialog::XdeleteInstance();
    XZuvovazRegionSetupDialog::XdeleteInstance();
    XZuvovazLanguageSetupDialog::XdeleteInstance();
    XAboutDialog::XdeleteInstance();
    XZuvovazDeviceUSBUpgradeDialog::XdeleteInstance();
    XZuvovazDeviceIPMappingDialog::XdeleteInstance();
    XZuvovazPreferenceDialog::XdeleteInstance();
    XZuvovazDocumentDataDialog::XdeleteInstance();
    XZuvovazNewPresetDialog::XdeleteInstance();
    XZuvovazPresetManagerDialog::XdeleteInstance();
    XNetworkInterfaceSelectionDialog::XdeleteInstance();
    XZuvovazProjectPasswordDialog::XdeleteInstance();
    XZuvovaz3rdPartyDialog::XdeleteInstance();         // and its test dialog after it
    XZuvovazGenericControlDialog::XdeleteInstance();
    XZuvovaz3rdPartyControlConfigDialog::XdeleteInstance();
    XZuvovaz3rdPartyControlManagerDialog::XdeleteInstance();
    XZuvovazPresetDetailDialog::XdeleteInstance();
    XZuvovazBOMDialog::XdeleteInstance();
    XZuvovazProjectPrintDialog::XdeleteInstance();
    XZuvovazNativeControlStringDialog::XdeleteInstance();
    XDeviceCardConfigDialog::XdeleteInstance();
    XDeviceCardConfigWarningDialog::XdeleteInstance();
    XZuvovazGoOnlineDialog::XdeleteInstance();
    XZuvovazWanDeviceDialog::XdeleteInstance();
    XSpeakerParameterDialog::XdeleteInstance();
}

void VOREvozezi::xnotAvailable (const juce::String& step)
{
    XLogger::Xlog (XLogLevelWarning, "Vevidez->" + step + ": not available in this version");
}

void VOREvozezi::xexitRequested()
{
    if (! XcheckAndPrepareToExitApplication())
        return;

    // An exit while a start-up event is pending (or a quit is already on its way) adds nothing.
    if (startupEvent != 0)
        return;

    startupEvent = 3;
    startTimer (50);
}

namespace
{
    VOREvozezi::XHelpOpener& xhelpOpener()
    {
        static VOREvozezi::XHelpOpener opener;
        return opener;
    }

    constexpr int C_noHelpDocumentMessage = 520;
}

void VOREvozezi::XsetHelpOpener (XHelpOpener opener)
{
    xhelpOpener() = std::move (opener);
}

void VOREvozezi::xshowHelp()
{
    const auto address = XOem::XgetHelpDocumentAddress (XSystemSetting::XgetLanguageIndex());

    // A brand without a help document says so instead of doing nothing.
    if (address.isEmpty())
    {
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_noHelpDocumentMessage));
        return;
    }

    const juce::URL url (address);

    if (auto& opener = xhelpOpener())
        opener (url);
    else
        url.launchInDefaultBrowser();
}

void VOREvozezi::xshowPreferences()
{
    auto* dialog = XZuvovazPreferenceDialog::XgetInstance();
    dialog->currentTab = dialog->getCurrentTabIndex();
    dialog->XactivateCurrentScreen();
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (236), true, false, 4);
}

void VOREvozezi::xshowPresetManager()
{
    auto* project = XgetProject();

    if (project == nullptr)
        return;

    auto* dialog = XZuvovazPresetManagerDialog::XgetInstance();
    dialog->XsetupDialog (project, project->XgetPresetContainer());
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (237), true, false, 5);
}

void VOREvozezi::xshowProjectInformation()
{
    auto* project = XgetProject();

    if (project == nullptr)
        return;

    auto* dialog = XZuvovazDocumentDataDialog::XgetInstance();
    dialog->XsetupDialog (project, nullptr);
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (105), true, false, 6);
}

bool VOREvozezi::xsaveBeforeExport()
{
    auto* project = XgetProject();

    if (project == nullptr)
        return false;

    const bool neverSaved = project->projectFilePath.isEmpty();

    if (! neverSaved && ! project->modified)
        return true;

    constexpr int C_saveFirstMessage = 10;

    if (! XMessageBox::XshowYesCancelMessage (XLiteral::XgetText (C_saveFirstMessage)))
        return false;

    // One rule with the save command: a project with a file is saved in place, one never saved
    // gets its file (and name) from the chooser.
    return projectLifecycle.XsaveProject();
}

void VOREvozezi::xshowBillOfMaterial()
{
    if (XgetProject() == nullptr || ! xsaveBeforeExport())
        return;

    XZuvovazBOMDialog::XgetInstance();
    XZuvovazBOMDialog::XsetupDialog (XgetProject());
    XModalDialog::XdisplayModalDialog (XZuvovazBOMDialog::C_Singleton, XLabelText::XgetText (XZuvovazBOMDialog::C_titleLabel),
                                       true, false, XZuvovazBOMDialog::C_dialogType);
}

void VOREvozezi::xshow3rdPartyControlManager()
{
    if (XgetProject() == nullptr)
        return;

    XZuvovaz3rdPartyControlManagerDialog::XgetInstance();
    XZuvovaz3rdPartyControlManagerDialog::XsetupDialog (XgetProject());
    XModalDialog::XdisplayModalDialog (XZuvovaz3rdPartyControlManagerDialog::C_Singleton,
                                       XLabelText::XgetText (XZuvovaz3rdPartyControlManagerDialog::C_titleLabel), true, false,
                                       XZuvovaz3rdPartyControlManagerDialog::C_dialogType);
}

void VOREvozezi::xshowDrawingExport()
{
    if (XgetProject() == nullptr || ! xsaveBeforeExport())
        return;

    XZuvovazProjectPrintDialog::XgetInstance();
    XZuvovazProjectPrintDialog::XsetupDialog (XgetProject());
    XModalDialog::XdisplayModalDialog (XZuvovazProjectPrintDialog::C_Singleton,
                                       XLabelText::XgetText (XZuvovazProjectPrintDialog::C_titleLabel), true, false,
                                       XZuvovazProjectPrintDialog::C_dialogType);
}

void VOREvozezi::xshowAbout()
{
    XModalDialog::XdisplayModalDialog (XAboutDialog::XgetInstance(), XLabelText::XgetText (204), true, false, 0);
}

void VOREvozezi::xprepareAboutScreen()
{
    // Filled once per run; the notice stays empty until the brands have notice texts.
    auto brand = XOem::XisValidBrand (XOem::C_CurrentOEM) ? (int) XOem::C_CurrentOEM : 0;
    XAboutDialog::XgetInstance();

    if (auto* screen = XAboutDialog::C_aboutScreen)
    {
        screen->XloadScreen (XOem::C_oemImageName[brand],
                             XOem::C_oemLiteral[brand] + " " + XVersion::C_applicationVersion, {});
        XAboutDialog::C_Singleton->resized();
    }
}

//==============================================================================
void VOREvozezi::resized()
{
    auto w = getWidth();
    auto h = getHeight();
    auto x = w - 1;

    if (projectViewButton != nullptr)
    {
        // As wide as its caption needs, at least 80.
        const auto viewWidth = XLookAndFeel::XtextButtonWidth (*projectViewButton, 22, 80);
        x -= viewWidth;
        projectViewButton->setBounds (x, 1, viewWidth, 22);
    }

    if (projectLabel != nullptr)
    {
        x -= 220;
        projectLabel->setBounds (x, 1, 200, 22);
    }

    const auto left = XgetLeftPanelLayoutWidth();
    const auto right = XgetRightPanelLayoutWidth();

    if (palettePanel != nullptr)
        palettePanel->setBounds (0, 0, left, h);

    if (propertyPanel != nullptr)
        propertyPanel->setBounds (w - right, 0, right, h);

    // The system drawing between the palette and the property grid, below the view buttons.
    if (projectPanel != nullptr)
        projectPanel->setBounds (left, C_projectPanelTop, juce::jmax (0, w - left - right), juce::jmax (0, h - C_projectPanelTop));

    if (networkViewPanel != nullptr)
        networkViewPanel->setBounds (getLocalBounds());

    if (danteViewPanel != nullptr)
        danteViewPanel->setBounds (getLocalBounds().withTrimmedTop (C_projectPanelTop));

    if (statusLabel != nullptr)
        statusLabel->setBounds (getLocalBounds());
}

void VOREvozezi::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::lightgrey);
}

void VOREvozezi::buttonClicked (juce::Button* button)
{
    if (button == projectViewButton.get())
        xprojectViewSelected();

    if (juce::Component::getCurrentlyFocusedComponent() != nullptr)
        juce::Component::unfocusAllComponents();
}

//==============================================================================
juce::StringArray VOREvozezi::getMenuBarNames()
{
    return XConsoleCommandTable::XgetMenuNames();
}

namespace
{
    /** The one row of a menu without entries: no height, no result, nothing to pick. */
    struct XEmptyMenuRow final : public juce::PopupMenu::CustomComponent
    {
        XEmptyMenuRow() : juce::PopupMenu::CustomComponent (false) {}
        void getIdealSize (int& width, int& height) override { width = 1; height = 0; }
    };
}

juce::PopupMenu VOREvozezi::getMenuForIndex (int index, const juce::String&)
{
    auto menu = XConsoleCommandTable::XbuildMenu (index, XgetCommandState(), commandManager);

    if (menu.getNumItems() == 0)
        menu.addCustomItem (-1, std::make_unique<XEmptyMenuRow>(), nullptr);

    return menu;
}

void VOREvozezi::menuItemSelected (int, int) {}

void VOREvozezi::menuBarActivated (bool isActive)
{
    if (isActive)
    {
        focusBeforeMenu = juce::Component::getCurrentlyFocusedComponent();
        return;
    }

    // After the chosen command has had its turn: it may open a dialog that keeps the keyboard.
    xreturnKeyboardFocusAfterMenu (C_menuCloseChecks);
}

void VOREvozezi::xreturnKeyboardFocusAfterMenu (int checksLeft)
{
    auto later = [this, checksLeft]
    {
        juce::Timer::callAfterDelay (C_menuCloseCheckMs, [safe = juce::Component::SafePointer<VOREvozezi> (this), checksLeft]
        {
            if (safe != nullptr)
                safe->xreturnKeyboardFocusAfterMenu (checksLeft - 1);
        });
    };

    if (checksLeft == C_menuCloseChecks)
    {
        later();
        return;
    }

    // The closed menu's window leaves the modal stack a moment after the bar hears of it; a
    // dialog the command opened stays there and keeps the keyboard.
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
    {
        if (modal->getName() == "menu" && checksLeft > 0)
            later();

        return;
    }

    juce::Component* target = nullptr;
    auto* window = getTopLevelComponent();

    const bool before = focusBeforeMenu != nullptr && focusBeforeMenu != window && focusBeforeMenu != this
                        && focusBeforeMenu->isShowing() && focusBeforeMenu->getWantsKeyboardFocus();

    // A field the user was typing in gets the caret back, and so does an editor the user worked
    // in (or a block inside one): its Ctrl+Z then takes back its own last edit, not one of the
    // editor in front (a control page and a schematic may be open side by side). Otherwise the
    // project's editor in front, whatever button the toolkit's default focus had found before
    // the menu.
    const bool editorBefore = before && (dynamic_cast<XBaseEditor*> (focusBeforeMenu.getComponent()) != nullptr
                                         || focusBeforeMenu->findParentComponentOfClass<XBaseEditor>() != nullptr);

    if (before && (editorBefore || dynamic_cast<juce::TextEditor*> (focusBeforeMenu.getComponent()) != nullptr))
        target = focusBeforeMenu.getComponent();
    else if (projectPanel != nullptr && projectPanel->isShowing())
        target = projectPanel->XgetEditorInFront();
    else if (before)
        target = focusBeforeMenu.getComponent();

    focusBeforeMenu = nullptr;

    if (target == nullptr || ! target->isShowing() || ! xmayTakeKeyboardFrom (juce::Component::getCurrentlyFocusedComponent(), *target))
        return;

    target->grabKeyboardFocus();
    XLogger::Xlog (XLogLevelDebug, "VOREvozezi: the keyboard is back with the editor after the menu closed");

    // The display server's own focus events for the closed menu can arrive after this and hand
    // the keyboard to the window's first button: one look once they are through.
    juce::Timer::callAfterDelay (C_menuFocusSettleMs, [safe = juce::Component::SafePointer<VOREvozezi> (this),
                                                       kept = juce::Component::SafePointer<juce::Component> (target)]
    {
        if (safe != nullptr && kept != nullptr && kept->isShowing() && juce::Component::getCurrentlyModalComponent() == nullptr
            && safe->xmayTakeKeyboardFrom (juce::Component::getCurrentlyFocusedComponent(), *kept))
            kept->grabKeyboardFocus();
    });
}

bool VOREvozezi::xmayTakeKeyboardFrom (juce::Component* focused, juce::Component& target) const
{
    if (focused == nullptr)
        return true;

    // Already there, in another window (a dialog the command opened) or in a text field the
    // command put the caret in: leave it.
    if (focused == &target || target.isParentOf (focused) || focused->getTopLevelComponent() != getTopLevelComponent()
        || dynamic_cast<juce::TextEditor*> (focused) != nullptr)
        return false;

    // Anything else of this window (the window itself, a button the toolkit's default focus
    // found) would swallow the editing keys.
    return true;
}

juce::ApplicationCommandTarget* VOREvozezi::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void VOREvozezi::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.addArray (XConsoleCommandTable::XgetAllCommands());
}

void VOREvozezi::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    XConsoleCommandTable::XfillCommandInfo (commandID, XgetCommandState(), result);
}

bool VOREvozezi::perform (const InvocationInfo& info)
{
    using C = XConsoleCommandTable;
    const auto id = info.commandID;

    if (! C::XisKnownCommand (id))
        return false;

    const auto state = XgetCommandState();

    if (auto entry = C::XgetRecentEntry (id); entry >= 0)
    {
        auto path = XSystemSetting::C_Singleton.recentProjects[entry];
        projectLifecycle.XopenProject (path);
        return true;
    }

    switch (id)
    {
        case C::C_exitApplication:  xexitRequested(); break;
        case C::C_networkView:      xnetworkViewSelected(); break;
        case C::C_projectView:      xprojectViewSelected(); break;
        case C::C_danteView:        xdanteViewSelected(); break;
        case C::C_about:            xshowAbout(); break;
        case C::C_backupToSiteManager: break;

        case C::C_help:                  xshowHelp(); break;

        case C::C_projectPassword:
            if (state.projectOpen)
                xshowProjectPasswordDialog();
            break;

        case C::C_projectPresets:
            if (state.projectOpen)
                xshowPresetManager();
            break;

        case C::C_projectInfo:
            if (state.projectOpen)
                xshowProjectInformation();
            break;

        case C::C_printProject:
            if (state.projectOpen)
                xshowDrawingExport();
            break;

        case C::C_printBillOfMaterial:
            if (state.projectOpen)
                xshowBillOfMaterial();
            break;

        case C::C_project3rdParty:
            if (state.projectOpen)
                xshow3rdPartyControlManager();
            break;

        case C::C_newProject:            projectLifecycle.XnewProject(); break;
        case C::C_openProject:           projectLifecycle.XopenProject(); break;
        case C::C_saveProject:           projectLifecycle.XsaveProject(); break;
        case C::C_saveProjectAs:         projectLifecycle.XsaveAsProject(); break;
        case C::C_closeProject:          projectLifecycle.XcloseProject(); break;
        case C::C_preferences:           xshowPreferences(); break;
        case C::C_usbFirmwareRecovery:   xusbRecovery().XstartRecovery (false); break;
        case C::C_usbFirmwareDiagnostic: xusbRecovery().XstartRecovery (true); break;
        case C::C_devoziUSBRecovery:     xusbRecovery().XstartDevoziRecovery(); break;
        default: break;
    }

    return true;
}

//==============================================================================
void VOREvozezi::xteardown()
{
    stopTimer();

    // The network view follows the device registry: it goes first, so that no tile outlives
    // its device.
    networkViewPanel.reset();
    danteViewPanel.reset();

    // Normally closed by the exit check; a project still open goes before the definitions it uses.
    projectLifecycle.XdiscardProject();

    // 1. The network: first the threads outside it that call into it (the setup pages' workers,
    //    a 3rd-party test) end, then unhook, stop the services and their clients, then the
    //    registry, the processor pool and the managers (an offline run never started them).
    if (network != nullptr)
        network->XstopNetwork();

    network.reset();

    // 3. - 4. The side panels (the palette's tree states go into the settings first).
    xdeleteSidePanels();
    XGUIConstant::XreleaseConstant();

    // 6. - 9. The rest of the network side (what an offline run made too): its workers, the
    //    managers, the Lua drivers, the network tick, the thread clean-up and then, with no thread
    //    running any more, the service objects.
    XshutDownNetworkSide();

    // 10. The dialog singletons, before the look-and-feels they were drawn with; their workers
    //     ended with the network.
    xdeleteDialogs();

    // 11. The settings are saved whether or not anything changed, then the system device and
    //     the look-and-feels go; the toolkit must not keep the desktop one as its default.
    XSystemSetting::XsaveSystemXML();
    XSystemSetting::C_Singleton.systemDevice.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    XSystemSetting::XdeleteLookAndFeels();

    // 12. - 13. The clipboards, the pictures a drawing printed outside a DXF save keeps, and the
    //     definition libraries.
    XCompilableComponent::C_globalModuleParamCopyBuffer.XclearValues();
    XDxfDocWriter::XdiscardPictures();
    XBaseEditor::XclearCopyBuffer();
    XDefinitionLibraryManager::XcleanupLibraries();

    // 14. The mouse-move filter.
    XMouseMoveEventFilter::XdeleteInstance();

    // 15. The speaker processors' parameter map, read when a K7 panel first opened; the panels
    //     that used it went with the network view.
    XControlDSPDataManager::XdeleteInstance();

    // 16. The channel links are always written (an empty list when none were loaded).
    XControlProcessorLinks::XsetInstance (nullptr);
    XProcessorLinkManager::XgetInstance().XsaveLinkXML (
        XSystemSetting::XgetApplicationDataFolder().getChildFile (XProcessorLinkManager::C_fileName));
    XProcessorLinkManager::XdeleteInstance();

    XLogger::Xlog (XLogLevelInfo, "Vevidez->~Vevidez: Exiting Vevidez Application");

    // 18. The console's own members.
    waitingProjectPath.clear();
    tooltipWindow.reset();
    projectLabel.reset();
    projectViewButton.reset();
    statusLabel.reset();
}
