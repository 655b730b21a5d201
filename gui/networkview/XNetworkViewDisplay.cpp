#include "gui/networkview/XNetworkViewDisplay.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/proxy/XDeviceProxy.h"

XNetworkViewDisplay::XNetworkViewDisplay (XPhysicalDeviceManager* deviceRegistry)
    : registry (deviceRegistry)
{
    headerLabel.setText (XLabelText::XgetText (176) + XbuildHeaderText (XSystemSetting::C_Singleton.networkInterfaces),
                         juce::dontSendNotification);
    headerLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    headerLabel.setFont (juce::Font (XLookAndFeel::C_fontSizeLarge));
    addAndMakeVisible (headerLabel);

    if (registry != nullptr)
    {
        registry->XaddDeviceAddedListener (this);
        registry->XaddDeviceRemovedListener (this);
    }
}

XNetworkViewDisplay::~XNetworkViewDisplay()
{
    stopTimer();
    cancelPendingUpdate();

    if (registry != nullptr)
    {
        registry->XremoveDeviceAddedListener (this);
        registry->XremoveDeviceRemovedListener (this);
    }

    for (auto* tile : ownedTiles)
        tile->XdetachFromDevice();

    selection.clear();
    tiles.clear();
    tileByDevice.clear();
    ownedTiles.clear();
    retiredTiles.clear();
}

juce::String XNetworkViewDisplay::XbuildHeaderText (const juce::StringArray& interfaces)
{
    if (interfaces.isEmpty())
        return "No interface detected.";

    juce::String text;

    for (const auto& address : interfaces)
        text << "  [" << address << "]";

    return text;
}

XNVDeviceGUIComponent* XNetworkViewDisplay::xasTile (XBaseObject* object)
{
    return dynamic_cast<XNVDeviceGUIComponent*> (object);
}

XNVDeviceGUIComponent* XNetworkViewDisplay::XfindTile (XComponent* device) const
{
    auto found = tileByDevice.find (device);
    return found != tileByDevice.end() ? found->second : nullptr;
}

void XNetworkViewDisplay::XaddDisplayListener (XNetworkViewDisplayListener* listener)
{
    if (listener != nullptr)
        displayListeners.add (listener);
}

void XNetworkViewDisplay::XremoveDisplayListener (XNetworkViewDisplayListener* listener)
{
    displayListeners.remove (listener);
}

//==============================================================================
void XNetworkViewDisplay::XdeviceAddedHandler (XComponent* device)
{
    auto* physical = dynamic_cast<XPhysicalDevice*> (device);

    if (physical == nullptr || XfindTile (device) != nullptr)
        return;

    std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) physical->XgetNetworkViewGUIObjectID(),
                                                                      nullptr, physical));
    auto* tile = xasTile (created.get());

    if (tile == nullptr)
    {
        XLogger::Xlog (XLogLevelWarning, "XNetworkViewDisplay::XdeviceAddedHandler: No tile for device " + physical->name);
        return;
    }

    created.release();

    tile->XsetComponentSize (XNVDeviceGUIComponent::C_tileWidth, XNVDeviceGUIComponent::C_tileHeight);
    ownedTiles.add (tile);
    XaddChild (tile);

    if (! tiles.contains (tile))
    {
        ownedTiles.removeObject (tile);
        return;
    }

    XLogger::Xlog (XLogLevelInfo, "XNetworkViewDisplay::XdeviceAddedHandler: tile shown for " + physical->name);
}

void XNetworkViewDisplay::XdeviceRemovedHandler (XComponent* device)
{
    if (auto* tile = XfindTile (device))
        XremoveChild (tile);
}

void XNetworkViewDisplay::XdeviceDanteAddedHandler (XComponent*)
{
    // Any number of Dante additions in one pass of the message loop cost one refresh.
    startTimer (1);
}

void XNetworkViewDisplay::timerCallback()
{
    stopTimer();

    for (auto* tile : tiles)
        tile->XrefreshGUIObject();
}

void XNetworkViewDisplay::handleAsyncUpdate()
{
    retiredTiles.clear();

    if (layoutPending)
        xrunLayoutPass();

    if (hiddenForChanges)
    {
        hiddenForChanges = false;
        setVisible (true);
    }
}

//==============================================================================
void XNetworkViewDisplay::XaddChild (XBaseObject* object)
{
    auto* tile = xasTile (object);

    if (tile == nullptr || tiles.contains (tile))
        return;

    tile->XaddGUIComponentListener (this);
    tile->XaddNVListener (this);
    tiles.add (tile);

    if (auto* device = tile->XgetModel())
        tileByDevice[device] = tile;

    // Tiles added in one pass of the message loop go in with the display hidden, and it shows
    // again after the layout pass: on a showing display each addition asks the window system
    // whether the window is minimised, a round trip to the display server per tile.
    if (isVisible() && isShowing())
    {
        hiddenForChanges = true;
        setVisible (false);
    }

    addAndMakeVisible (tile);
    tile->toFront (false);
    tile->XobtainDataFromModel();
    xrequestLayoutPass (false);
}

void XNetworkViewDisplay::XremoveChild (XBaseObject* object)
{
    auto* tile = xasTile (object);

    if (tile == nullptr || ! tiles.contains (tile))
        return;

    const auto wasSelected = selection.contains (tile);
    xdropFromSelection (tile);
    tile->XremoveGUIComponentListener (this);
    tile->XremoveNVListener (this);

    for (auto it = tileByDevice.begin(); it != tileByDevice.end(); ++it)
    {
        if (it->second == tile)
        {
            tileByDevice.erase (it);
            break;
        }
    }

    tiles.removeFirstMatchingValue (tile);
    removeChildComponent (tile);
    tile->XdetachFromDevice();

    // The removal may come from the tile's own menu action: it goes on the next pass.
    if (ownedTiles.contains (tile))
    {
        ownedTiles.removeObject (tile, false);
        retiredTiles.add (tile);
        triggerAsyncUpdate();
    }

    xrequestLayoutPass (true);

    // The owner's create button follows the selection: a selected tile that goes changes it.
    if (wasSelected)
        xtellSelectionState();
}

//==============================================================================
void XNetworkViewDisplay::xplaceTile (XNVDeviceGUIComponent& tile)
{
    const auto W = viewWidth;
    const auto w = tile.width;
    const auto h = tile.height;

    if (nextX + w + 20 > W - 25)
    {
        tile.XsetComponentPosition (20, rowBottom);
        rowTop = rowBottom;
        rowBottom = 0;
        nextX = 20 + w + 15;
    }
    else
    {
        tile.XsetComponentPosition (nextX, rowTop);
        nextX += w + 15;
    }

    rowBottom = juce::jmax (rowBottom, rowTop + h + 10);
}

void XNetworkViewDisplay::xapplyDisplayBounds()
{
    if (rowBottom > viewHeight)
        setBounds (0, 0, viewWidth - 25, rowBottom);
    else
        setBounds (0, 0, viewWidth - 5, viewHeight - 5);
}

void XNetworkViewDisplay::xlayoutChild()
{
    nextX = 20;
    rowTop = 35;
    rowBottom = 20;

    for (auto* tile : tiles)
        xplaceTile (*tile);

    placedTiles = tiles.size();
    layoutPending = false;
    fullLayoutPending = false;
    xapplyDisplayBounds();
}

void XNetworkViewDisplay::xrequestLayoutPass (bool everyTile)
{
    fullLayoutPending = fullLayoutPending || everyTile;

    if (! layoutPending)
    {
        layoutPending = true;
        triggerAsyncUpdate();
    }
}

void XNetworkViewDisplay::xrunLayoutPass()
{
    if (fullLayoutPending || placedTiles > tiles.size())
    {
        xlayoutChild();
    }
    else
    {
        for (int i = placedTiles; i < tiles.size(); ++i)
            xplaceTile (*tiles.getUnchecked (i));

        placedTiles = tiles.size();
        layoutPending = false;
        xapplyDisplayBounds();
    }

    repaint();
}

void XNetworkViewDisplay::XcompletePendingLayout()
{
    if (layoutPending)
        xrunLayoutPass();
}

void XNetworkViewDisplay::resized()
{
    headerLabel.setBounds (20, 2, getWidth() - 120, 15);
}

//==============================================================================
void XNetworkViewDisplay::xtellSelectionState()
{
    XLogger::Xlog (XLogLevelInfo, "XNetworkViewDisplay: " + juce::String (selection.size()) + " tile(s) selected");
    const auto any = ! selection.isEmpty();
    displayListeners.call ([any] (XNetworkViewDisplayListener& l) { l.XupdateCreateButtonStateHandler (any); });
}

void XNetworkViewDisplay::xclearSelection()
{
    for (auto* tile : selection)
        tile->XsetSelectState (false);

    selection.clear();
    displayListeners.call ([] (XNetworkViewDisplayListener& l) { l.XupdateCreateButtonStateHandler (false); });
}

void XNetworkViewDisplay::xdropFromSelection (XNVDeviceGUIComponent* tile)
{
    if (selection.contains (tile))
        tile->XsetSelectState (false);

    selection.removeAllInstancesOf (tile);
}

void XNetworkViewDisplay::XguiComponentSingleSelectRequestHandler (XBaseObject* object)
{
    auto* tile = xasTile (object);

    if (tile != nullptr && ! selection.contains (tile))
    {
        xclearSelection();
        tile->XsetSelectState (true);
        selection.add (tile);
    }

    xtellSelectionState();
}

void XNetworkViewDisplay::XguiComponentToggleSelectRequestHandler (XBaseObject* object)
{
    auto* tile = xasTile (object);

    if (tile == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XNetworkViewDisplay::XguiComponentToggleSelectRequestHandler: Trying to handle non-GUI object. Skipped!");
        return;
    }

    if (selection.contains (tile))
    {
        xdropFromSelection (tile);
    }
    else
    {
        tile->XsetSelectState (true);
        selection.add (tile);
    }

    xtellSelectionState();
}

void XNetworkViewDisplay::XguiComponentDeSelectRequestHandler (XBaseObject* object)
{
    auto* tile = xasTile (object);

    if (tile == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XNetworkViewDisplay::XguiComponentDeSelectRequestHandler: Trying to handle non-GUI object. Skipped!");
        return;
    }

    xdropFromSelection (tile);
    xtellSelectionState();
}

void XNetworkViewDisplay::XguiComponentClearSelectionHandler (XBaseObject*)
{
    xtellSelectionState();
}

void XNetworkViewDisplay::XguiComponentParentContainerRepaintRequestHandler()
{
    repaint();
}

void XNetworkViewDisplay::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown() && event.eventComponent == this)
        xclearSelection();
}

//==============================================================================
bool XNetworkViewDisplay::XisOffline (const XNVDeviceGUIComponent& tile)
{
    auto* device = tile.XgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->XgetDeviceProxy() : nullptr;
    return proxy == nullptr || ! proxy->XisProxyOnline();
}

void XNetworkViewDisplay::XremoveOfflineDevice (XNVDeviceGUIComponent& tile, XPhysicalDeviceManager* deviceRegistry)
{
    auto* device = tile.XgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->XgetDeviceProxy() : nullptr;
    const auto id = proxy != nullptr ? proxy->XgetDeviceIDValue() : (juce::uint64) 0;
    const auto name = device != nullptr ? device->name : juce::String();

    if (deviceRegistry != nullptr && deviceRegistry->XremoveOfflinePhysicalDevice (id))
        return;

    XMessageBox::XshowWarningMessage (XLiteral::XgetText (30) + name);
}

void XNetworkViewDisplay::XnvComponentDeleteRequestHandler (XBaseObject* object)
{
    if (auto* tile = xasTile (object); tile != nullptr && XisOffline (*tile))
        XremoveOfflineDevice (*tile, registry);

    xtellSelectionState();
}

void XNetworkViewDisplay::XnvComponentOpenControlRequestHandler (XBaseObject* device, int x, int y)
{
    displayListeners.call ([=] (XNetworkViewDisplayListener& l) { l.XopenDSPDeviceControlRequestHandler (device, x, y); });
}

void XNetworkViewDisplay::XnvComponentSimpleDeviceOpenControlRequestHandler (XBaseObject* device, int x, int y)
{
    displayListeners.call ([=] (XNetworkViewDisplayListener& l) { l.XopenSimpleDSPDeviceControlRequestHandler (device, x, y); });
}

void XNetworkViewDisplay::XnvComponentLocateDeviceRequestHandler (XBaseObject* device)
{
    for (auto* tile : tiles)
    {
        auto* physical = tile->XgetPhysicalDevice();
        auto* proxy = physical != nullptr ? physical->XgetDeviceProxy() : nullptr;

        if (proxy != nullptr && proxy->XisProxyOnline())
            tile->XsetDeviceFlashingState (device);
    }
}
