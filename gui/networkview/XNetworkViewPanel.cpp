#include "gui/networkview/XNetworkViewPanel.h"

#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/dialogs/XZuvovazWanDeviceDialog.h"
#include "gui/dialogs/XZuvovazWanDeviceScreen.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "gui/base/XGUIConstant.h"
#include "gui/networkview/XNetworkViewDisplay.h"
#include "gui/networkview/tiles/XNVDeviceFacts.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"
#include "gui/panels/XEditorControlPanel.h"
#include "gui/panels/XProcessorControlPanelEditor.h"
#include "model/identities/device/XDeviceID.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "network/proxy/XDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/services/XVirentolService.h"

namespace
{
    /** The tiles keep their panel button off for these models; a request that still comes
        (another caller) is refused in the log, never half-built. */
    void xnoPanel (const juce::String& step)
    {
        XLogger::Xlog (XLogLevelWarning, "XNetworkViewPanel->" + step + " : this device model has no control panel in the Network View");
    }

    /** The factory's object ID of a DSP schematic. */
    constexpr int C_schematicObjectID = 130005;

    /** Gives a fixed module of a loaded schematic the channel count of the device's definition;
        a module that has it already keeps its points and values as they are. */
    void xrefitModule (XDSPCompilableComponent* module, int channels)
    {
        if (module == nullptr || module->numInGroups == channels)
            return;

        module->numInGroups = channels;
        module->XreConstructIOPointsFromDefinition();
    }

    /** Configures a schematic read back from a device from the device's definition: the
        hardware page, the channel counts of the fixed modules and the DSP type, and for a
        Virentol-type design the physical points the device offers. */
    void xconfigureReadBackSchematic (XSchematicContainer& schematic, const XNVDeviceFacts& facts)
    {
        const auto& d = *facts.definition;
        schematic.hardwarePanelName = d.hardwarePanelName;
        xrefitModule (schematic.hardwareModule.get(), d.maxHWChannels);

        if (auto* hardware = schematic.hardwareModule.get())
            hardware->micPreampChannels = d.maxHWMicPreChannels;

        xrefitModule (schematic.systemModule.get(), d.maxSysChannels);
        xrefitModule (schematic.systemModuleCore2.get(), d.maxSysChannels);
        xrefitModule (schematic.cpuModule.get(), d.maxCPUChannels);
        schematic.dspType = d.dspDeviceType;

        for (auto* module : schematic.XgetAllModules())
            if (module != nullptr)
                module->dspType = d.dspDeviceType;

        if (d.dspDeviceType != QueltaDSPTypeVirentol)
            return;

        const auto points = [&] (QueltaIOType type, QueltaIOBehavior behaviour, int fromDefinition)
        {
            // A Virentol processor offers what its definition lists; a Devozi one what it reports.
            if (dynamic_cast<XVirentolDSPPhysicalDevice*> (facts.device) != nullptr)
                return fromDefinition;

            return facts.device->XgetNumIOPoints (type, behaviour);
        };

        schematic.XsetAvailablePhysicalIO (QueltaIOTypeSystemAudio, points (QueltaIOTypeSystemAudio, QueltaIOBehaviorInput, d.numInputs),
                                           points (QueltaIOTypeSystemAudio, QueltaIOBehaviorOutput, d.numOutputs));
        schematic.XsetAvailablePhysicalIO (QueltaIOTypeNetworkAudio, points (QueltaIOTypeNetworkAudio, QueltaIOBehaviorInput, d.numNetworkInputs),
                                           points (QueltaIOTypeNetworkAudio, QueltaIOBehaviorOutput, d.numNetworkOutputs));
        schematic.XsetAvailablePhysicalIO (QueltaIOTypeSystemLogic, points (QueltaIOTypeSystemLogic, QueltaIOBehaviorInput, d.numLogicInputs),
                                           points (QueltaIOTypeSystemLogic, QueltaIOBehaviorOutput, d.numLogicOutputs));
    }

    /** A clockwise circular arrow in a 20 by 20 box, filled in the colour given. */
    std::unique_ptr<juce::Drawable> xrefreshSign (juce::Colour colour)
    {
        juce::Path arc;
        arc.addCentredArc (10.0f, 10.0f, 7.0f, 7.0f, 0.0f, 0.6f, juce::MathConstants<float>::twoPi - 0.5f, true);
        juce::Path sign;
        juce::PathStrokeType (2.0f).createStrokedPath (sign, arc);
        const auto end = arc.getCurrentPosition();
        sign.addTriangle (end.x - 1.0f, end.y - 4.5f, end.x - 1.0f, end.y + 4.5f, end.x + 4.5f, end.y);

        auto drawable = std::make_unique<juce::DrawablePath>();
        drawable->setPath (sign);
        drawable->setFill (colour);
        return drawable;
    }
}

XNetworkViewPanel::XNetworkViewPanel() : XBaseTitleBarPanel (nullptr, QueltaTitleBarTypesNone)
{
    createButton.setButtonText (XLabelText::XgetText (172));
    removeButton.setButtonText (XLabelText::XgetText (347));
    clockButton.setButtonText (XLabelText::XgetText (764));
    remoteButton.setButtonText (XLabelText::XgetText (929));
    const auto sign = xrefreshSign (findColour (juce::TextButton::textColourOffId));
    refreshButton.setImages (sign.get());
    refreshButton.setEdgeIndent (5);
    refreshButton.setTooltip (XTooltips::XgetText (23));
    createButton.setEnabled (false);

    for (juce::Button* button : std::initializer_list<juce::Button*> { &createButton, &removeButton, &clockButton, &remoteButton, &refreshButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    // The scroll window starts below the action buttons; the display scrolls only up and down
    // (it wraps its tiles to the window's width) on the view's own canvas colour.
    topInset = C_buttonRowHeight;
    auto& window = XgetScrollWindow();
    window.setScrollBarsShown (true, false);
    window.backgroundColour = XGUIConstant::C_devoziMainCanvasColour;
}

XNetworkViewPanel::XDesignPanel::XDesignPanel() = default;
XNetworkViewPanel::XDesignPanel::XDesignPanel (XDesignPanel&&) noexcept = default;
XNetworkViewPanel::XDesignPanel& XNetworkViewPanel::XDesignPanel::operator= (XDesignPanel&&) noexcept = default;

XNetworkViewPanel::XDesignPanel::~XDesignPanel()
{
    // The editor on the panel works on the schematic.
    panel.reset();
    schematic.reset();
}

XNetworkViewPanel::~XNetworkViewPanel()
{
    designPanels.clear();
    fullPanels.clear();
    simplePanels.clear();

    if (display != nullptr)
        display->XremoveDisplayListener (this);

    XgetScrollWindow().setViewedComponent (nullptr, true);
}

void XNetworkViewPanel::XsetDisplay (XNetworkViewDisplay* newDisplay)
{
    if (display != nullptr)
        display->XremoveDisplayListener (this);

    display = newDisplay;

    if (display != nullptr)
        display->XaddDisplayListener (this);

    // The scroll window owns the display from now on and deletes the one it replaces.
    XgetScrollWindow().setViewedComponent (display, true);
    resized();
}

void XNetworkViewPanel::XaddPanelListener (XNetworkViewPanelListener* listener)
{
    if (listener != nullptr)
        panelListeners.add (listener);
}

void XNetworkViewPanel::XremovePanelListener (XNetworkViewPanelListener* listener)
{
    panelListeners.remove (listener);
}

//==============================================================================
void XNetworkViewPanel::paint (juce::Graphics& g)
{
    // The view is the whole window's content: no frame is drawn around it.
    g.fillAll (XGUIConstant::C_devoziMainCanvasColour);
}

void XNetworkViewPanel::resized()
{
    XBaseTitleBarPanel::resized();
    const auto W = getWidth();

    // The tiles wrap to what the scroll window shows (the panel less the button row).
    if (display != nullptr)
    {
        const auto& window = XgetScrollWindow();
        display->viewWidth = window.getWidth();
        display->viewHeight = window.getHeight();
        display->xlayoutChild();
    }

    // From the right: refresh, then the text buttons 2 apart, each as wide as its text needs in
    // its font and no narrower than its usual width (a longer translation widens its button
    // rather than being squeezed).
    refreshButton.setBounds (W - 32, 2, 30, 30);
    auto right = W - 66;

    for (auto [button, minimum] : { std::pair<juce::TextButton*, int> { &remoteButton, 170 }, { &clockButton, 170 },
                                    { &removeButton, 170 }, { &createButton, 260 } })
    {
        const auto width = XLookAndFeel::XtextButtonWidth (*button, 30, minimum);
        button->setBounds (right - width, 2, width, 30);
        right -= width + 2;
    }

    // The open device panels follow the view's new size: what maximising uses, and the normal
    // bounds pulled back inside.
    for (auto& entry : fullPanels)
        entry.second->XupdateMaximumPanelSize();

    for (auto& entry : designPanels)
        if (entry.second.panel != nullptr)
            entry.second.panel->XupdateMaximumPanelSize();

    for (auto& entry : simplePanels)
        if (entry.second.panel != nullptr)
            entry.second.panel->XupdateMaximumPanelSize();
}

//==============================================================================
void XNetworkViewPanel::XupdateCreateButtonStateHandler (bool anySelected)
{
    createButton.setEnabled (anySelected);
}

bool XNetworkViewPanel::XisK7PanelModel (unsigned int definitionID) noexcept
{
    return definitionID == 701037u || (definitionID >= 701200u && definitionID <= 701203u)
        || (definitionID >= 702200u && definitionID <= 702201u) || definitionID == 702210u;
}

XEditorControlPanel* XNetworkViewPanel::XgetFullPanel (juce::int64 deviceID) const
{
    const auto found = fullPanels.find (deviceID);
    return found != fullPanels.end() ? found->second.get() : nullptr;
}

const XDevicePanelOpener::XSimplePanel* XNetworkViewPanel::XgetSimplePanel (juce::int64 deviceID) const
{
    const auto found = simplePanels.find (deviceID);
    return found != simplePanels.end() ? &found->second : nullptr;
}

XBaseTitleBarPanel* XNetworkViewPanel::XgetDesignPanel (juce::int64 deviceID) const
{
    const auto found = designPanels.find (deviceID);
    return found != designPanels.end() ? found->second.panel.get() : nullptr;
}

XSchematicContainer* XNetworkViewPanel::XgetDesignSchematic (juce::int64 deviceID) const
{
    const auto found = designPanels.find (deviceID);
    return found != designPanels.end() ? found->second.schematic.get() : nullptr;
}

std::unique_ptr<XSchematicContainer> XNetworkViewPanel::XloadReadBackDesign (const XNVDeviceFacts& facts)
{
    const juce::String step ("XNetworkViewPanel->XloadReadBackDesign: ");
    auto design = XDevicePanelOpener::XgetReadBackDesign (facts);

    if (design.data.isEmpty() || facts.definition == nullptr)
    {
        XLogger::Xlog (XLogLevelInfo, step + facts.deviceName + " holds no design read back from the device");
        return {};
    }

    auto schematic = XBaseObject::XcreateObjectOfClass<XSchematicContainer> ((QueltaObjectID) C_schematicObjectID, nullptr, nullptr);

    if (schematic == nullptr)
    {
        XLogger::Xlog (XLogLevelError, step + "no schematic could be created");
        return {};
    }

    auto* bytes = static_cast<unsigned char*> (design.data.getData());
    const auto size = (unsigned int) design.data.getSize();
    const auto loaded = design.awDescription ? schematic->XloadContainerAWJsonFromDataBuffer (bytes, size)
                                             : schematic->XloadContainerXMLFromDataBuffer (bytes, size);

    if (! loaded)
    {
        XLogger::Xlog (XLogLevelWarning, step + "the design of " + facts.deviceName + " did not load");
        return {};
    }

    if (! design.awDescription)
        xconfigureReadBackSchematic (*schematic, facts);

    return schematic;
}

XBaseTitleBarPanel* XNetworkViewPanel::xcreateDSPDeviceControlPanel (const juce::String& title, juce::int64 deviceID, const juce::String& modelName,
                                                                     const juce::String& processorName, int x, int y,
                                                                     std::unique_ptr<XSchematicContainer> schematic)
{
    if (schematic == nullptr)
        return nullptr;

    auto panel = XDevicePanelOpener::XopenDesignPanel (*schematic, modelName, processorName, "XNetworkViewPanel->xcreateDSPDeviceControlPanel");

    if (panel == nullptr)
        return nullptr;

    auto& shown = *panel;
    XDesignPanel entry;
    entry.schematic = std::move (schematic);
    entry.panel = std::move (panel);
    designPanels[deviceID] = std::move (entry);
    addAndMakeVisible (shown);
    shown.XaddPanelListener (this);
    shown.XsetPanelName (title);
    shown.XsetSizeAndPosition (x, y, 500, 400);
    shown.XsetContentZoomScale (0.7f);
    shown.XsetPanelOperatingMode (QueltaGUIOperatingModeControl, deviceID, nullptr);
    shown.XsynchronizePanel3rdPartyControlDataFromNetwork();
    XLogger::Xlog (XLogLevelInfo, "XNetworkViewPanel->xcreateDSPDeviceControlPanel: opened the design panel of " + title + " ("
                                      + juce::String::toHexString (deviceID) + "), " + juce::String (shown.getWidth()) + " x "
                                      + juce::String (shown.getHeight()) + " at " + shown.getScreenPosition().toString());
    return &shown;
}

void XNetworkViewPanel::xopenDesignPanel (const XNVDeviceFacts& facts, int x, int y)
{
    const auto deviceID = facts.device->XgetProxyDeviceID();

    if (auto* open = XgetDesignPanel (deviceID))
    {
        open->toFront (true);
        return;
    }

    auto schematic = XloadReadBackDesign (facts);

    if (schematic == nullptr)
        return;

    xcreateDSPDeviceControlPanel (facts.deviceName, deviceID, facts.definition->name, facts.definition->processorName, x, y,
                                  std::move (schematic));
}

void XNetworkViewPanel::XopenDSPDeviceControlRequestHandler (XBaseObject* object, int x, int y)
{
    auto* device = dynamic_cast<XPhysicalDevice*> (object);
    auto* proxy = device != nullptr ? device->XgetDeviceProxy() : nullptr;
    const auto* definition = proxy != nullptr ? proxy->XgetDeviceDefinitionCache() : nullptr;

    // A Marvessa processor of fixed design has no schematic to show: its panel is the simple one.
    if (device != nullptr && XDevicePanelOpener::XisFixedMarvessa (XNVDeviceFacts::XreadFrom (device)))
    {
        XopenSimpleDSPDeviceControlRequestHandler (device, x, y);
        return;
    }

    // A processor that runs a design of its own shows that design, not the K7 pages.
    if (const auto facts = XNVDeviceFacts::XreadFrom (device); device != nullptr && XDevicePanelOpener::XhasDesignPanel (facts))
    {
        xopenDesignPanel (facts, x, y);
        return;
    }

    if (definition == nullptr || ! XisK7PanelModel (definition->definitionID))
    {
        xnoPanel ("XopenDSPDeviceControlRequestHandler");
        return;
    }

    const auto deviceID = device->XgetProxyDeviceID();

    if (auto* open = XgetFullPanel (deviceID))
    {
        open->toFront (true);
        return;
    }

    std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) 220100, nullptr, nullptr));
    std::unique_ptr<XProcessorControlPanelEditor> editor (dynamic_cast<XProcessorControlPanelEditor*> (created.get()));

    if (editor == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XNetworkViewPanel->XopenDSPDeviceControlRequestHandler: the processor panel could not be created");
        return;
    }

    created.release();

    if (! editor->XsetDevice ((juce::uint64) deviceID, definition->definitionID))
        return;

    auto panel = std::make_unique<XEditorControlPanel> (nullptr, QueltaTitleBarTypesGeneric, std::move (editor));
    auto& shown = *panel;
    fullPanels[deviceID] = std::move (panel);
    addAndMakeVisible (shown);
    shown.XaddPanelListener (this);
    const auto name = proxy->XgetDeviceID() != nullptr ? proxy->XgetDeviceID()->name : juce::String();
    shown.XsetPanelName (name);
    shown.XsetSizeAndPosition (x, y, 860, 900);
    shown.XsetPanelOperatingMode (QueltaGUIOperatingModeControl, deviceID, nullptr);
    shown.XsynchronizePanel3rdPartyControlDataFromNetwork();
    const auto* editorView = shown.XgetProcessorPanel();
    const auto editorBounds = editorView->getBoundsInParent();
    XLogger::Xlog (XLogLevelInfo, "XNetworkViewPanel->XopenDSPDeviceControlRequestHandler: opened the processor panel of "
                                      + name + " (" + juce::String::toHexString (deviceID) + "), "
                                      + juce::String (shown.getWidth()) + " x " + juce::String (shown.getHeight()) + ", editor ("
                                      + editorBounds.toString() + ") at " + editorView->getScreenPosition().toString());
}

void XNetworkViewPanel::XpanelCloseHandler (juce::Component* panel)
{
    for (auto it = designPanels.begin(); it != designPanels.end(); ++it)
    {
        if (it->second.panel.get() != panel)
            continue;

        // As for the processor panel below: the close button's call is still running.
        auto closing = std::make_shared<XDesignPanel> (std::move (it->second));
        designPanels.erase (it);
        closing->panel->setVisible (false);
        closing->panel->XremovePanelListener (this);
        removeChildComponent (closing->panel.get());
        juce::MessageManager::callAsync ([closing]() mutable { closing.reset(); });
        XLogger::Xlog (XLogLevelInfo, "XNetworkViewPanel->XpanelCloseHandler: closed a design panel");
        return;
    }

    for (auto it = simplePanels.begin(); it != simplePanels.end(); ++it)
    {
        if (it->second.panel.get() != panel)
            continue;

        // As for the processor panel below: the close button's call is still running.
        auto closing = std::make_shared<XDevicePanelOpener::XSimplePanel> (std::move (it->second));
        simplePanels.erase (it);
        closing->panel->setVisible (false);
        closing->panel->XremovePanelListener (this);
        removeChildComponent (closing->panel.get());
        juce::MessageManager::callAsync ([closing]() mutable { closing.reset(); });
        XLogger::Xlog (XLogLevelInfo, "XNetworkViewPanel->XpanelCloseHandler: closed a device control panel");
        return;
    }

    for (auto it = fullPanels.begin(); it != fullPanels.end(); ++it)
    {
        if (it->second.get() != panel)
            continue;

        // The close button's own call is still running: hide now, delete after it returns.
        auto closing = std::move (it->second);
        fullPanels.erase (it);
        closing->setVisible (false);
        closing->XremovePanelListener (this);

        if (auto* processor = closing->XgetProcessorPanel())
            processor->XclosePanel();

        auto* owned = closing.release();
        removeChildComponent (owned);
        juce::MessageManager::callAsync ([owned] { delete owned; });
        XLogger::Xlog (XLogLevelInfo, "XNetworkViewPanel->XpanelCloseHandler: closed a processor panel");
        return;
    }
}

void XNetworkViewPanel::XpanelSelectedRequestHandler (juce::Component* panel)
{
    if (panel != nullptr)
        panel->toFront (true);
}

void XNetworkViewPanel::XopenSimpleDSPDeviceControlRequestHandler (XBaseObject* object, int x, int y)
{
    auto* device = dynamic_cast<XPhysicalDevice*> (object);

    if (device == nullptr || device->XgetDeviceProxy() == nullptr
        || ! XDevicePanelOpener::XhasSimplePanel (XNVDeviceFacts::XreadFrom (device)))
    {
        xnoPanel ("XopenSimpleDSPDeviceControlRequestHandler");
        return;
    }

    const auto deviceID = device->XgetProxyDeviceID();

    if (const auto* open = XgetSimplePanel (deviceID))
    {
        open->panel->toFront (true);
        return;
    }

    auto built = XDevicePanelOpener::XopenSimplePanel (*device, "XNetworkViewPanel->XopenSimpleDSPDeviceControlRequestHandler");

    if (! built.XisOpen())
        return;

    auto& shown = *built.panel;
    const auto width = shown.getWidth(), height = shown.getHeight();
    simplePanels[deviceID] = std::move (built);
    addAndMakeVisible (shown);
    shown.XaddPanelListener (this);
    shown.XsetSizeAndPosition (x, y, width, height);
    shown.XsetPanelOperatingMode (QueltaGUIOperatingModeControl, deviceID, nullptr);
    XLogger::Xlog (XLogLevelInfo, "XNetworkViewPanel->XopenSimpleDSPDeviceControlRequestHandler: opened the control panel of "
                                      + device->name + " (" + juce::String::toHexString (deviceID) + "), "
                                      + juce::String (shown.getWidth()) + " x " + juce::String (shown.getHeight()));
}

void XNetworkViewPanel::buttonClicked (juce::Button* button)
{
    if (button == &refreshButton)       XrefreshDeviceList();
    else if (button == &removeButton)   XremoveOfflineDevices();
    else if (button == &clockButton)    XsynchronizeDeviceClocks();
    else if (button == &remoteButton)   XsearchRemoteDevice();
    else if (button == &createButton)   XcreateProjectFromSelection();
}

//==============================================================================
void XNetworkViewPanel::XrefreshDeviceList()
{
    if (XSystemSetting::C_Singleton.noNetworkInterface)
        return;

    // The service exists only while the network runs; the refresh never creates one.
    if (auto* service = XVirentolService::XgetExistingInstance())
        service->XsendDeviceInfoRequest();
}

void XNetworkViewPanel::XremoveOfflineDevices()
{
    if (display == nullptr || ! XMessageBox::XshowYesCancelMessage (XLiteral::XgetText (115)))
        return;

    // The removals change the tile list; a removed tile is deleted only on the next pass of the
    // message loop, so the copy stays valid throughout.
    const auto tiles = display->XgetTiles();

    for (auto* tile : tiles)
        if (display->XgetTiles().contains (tile) && XNetworkViewDisplay::XisOffline (*tile))
            XNetworkViewDisplay::XremoveOfflineDevice (*tile, display->XgetRegistry());
}

void XNetworkViewPanel::XsynchronizeDeviceClocks()
{
    if (display == nullptr)
        return;

    const auto now = [] { return juce::Time::getCurrentTime().formatted (XUtility::C_timeFormat); };

    if (! XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (259) + "All Devices" + " -> " + now() + XLiteral::XgetText (36)))
        return;

    const auto tiles = display->XgetTiles();

    for (auto* tile : tiles)
    {
        if (! display->XgetTiles().contains (tile))
            continue;

        const auto facts = tile->XgetFacts();

        if (facts.virentolProxy == nullptr || ! facts.online || facts.definition == nullptr
            || ! facts.definition->checkClock || ! facts.XisClockNotSynchronised())
            continue;

        // Setting the clock reboots the device: a protected device must be logged in to first.
        if (! facts.XdestructiveActionsAllowed())
        {
            XLogger::Xlog (XLogLevelInfo, "XNetworkViewPanel->XsynchronizeDeviceClocks : " + facts.deviceName + " is locked, skipped");
            continue;
        }

        if (! XMessageBox::XshowOkCancelMessage (XLiteral::XgetText (397) + facts.deviceName + " -> " + now() + XLiteral::XgetText (398)))
            continue;

        // The reset is what makes the new clock take hold: it must reach the device after the
        // clock set has finished, and not at all when the clock could not be set (the device
        // would reboot for nothing, with its clock unchanged).
        if (! facts.virentolProxy->XprocessRemoteCommandsInOrder (XProxyCommandSyncDeviceClock, XProxyCommandRemoteReset))
            XLogger::Xlog (XLogLevelError, "XNetworkViewPanel->XsynchronizeDeviceClocks : " + facts.deviceName + " : the clock set could not be started");
    }
}

void XNetworkViewPanel::XsearchRemoteDevice()
{
    // Nobody listens for the result: what the dialog does is what its Connect does.
    auto* dialog = XZuvovazWanDeviceDialog::XgetInstance();
    XZuvovazWanDeviceDialog::C_wanScreen->XresetForm();
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (929), true, false, 1);
}

void XNetworkViewPanel::XcreateProjectFromSelection()
{
    if (display == nullptr)
        return;

    juce::Array<juce::int64> ids;

    for (auto* tile : display->XgetSelection())
    {
        const auto facts = tile->XgetFacts();
        ids.add (facts.proxy != nullptr ? (juce::int64) facts.proxy->XgetDeviceIDValue() : 0);
    }

    if (! ids.isEmpty())
        panelListeners.call ([&ids] (XNetworkViewPanelListener& l) { l.XcreateNewProjectHandler (ids); });
}
