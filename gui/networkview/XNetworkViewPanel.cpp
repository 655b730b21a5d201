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
#include "model/physical/XPhysicalDevice.h"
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

XNetworkViewPanel::XNetworkViewPanel()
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

    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);
}

XNetworkViewPanel::~XNetworkViewPanel()
{
    fullPanels.clear();
    simplePanels.clear();

    if (display != nullptr)
        display->XremoveDisplayListener (this);

    viewport.setViewedComponent (nullptr, true);
}

void XNetworkViewPanel::XsetDisplay (XNetworkViewDisplay* newDisplay)
{
    if (display != nullptr)
        display->XremoveDisplayListener (this);

    display = newDisplay;

    if (display != nullptr)
        display->XaddDisplayListener (this);

    viewport.setViewedComponent (display, true);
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
    g.fillAll (XGUIConstant::C_devoziMainCanvasColour);
}

void XNetworkViewPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    viewport.setBounds (0, 34, W, juce::jmax (0, H - 34));

    if (display != nullptr)
    {
        display->viewWidth = viewport.getWidth();
        display->viewHeight = viewport.getHeight();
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

        facts.virentolProxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandSyncDeviceClock);
        facts.virentolProxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandRemoteReset);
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
