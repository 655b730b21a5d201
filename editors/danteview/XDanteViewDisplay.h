#pragma once

#include "editors/base/XSelectableDisplay.h"
#include "gui/base/XGUIComponent.h"
#include "gui/blocks/XGUICanvasHost.h"
#include "model/devices/XDanteConnectionListener.h"
#include "model/physical/XPhysicalDeviceListener.h"

class XPhysicalDevice;
class XPhysicalDeviceManager;
class XNamedContainer;
class XDanteConnectionDetailDevice;
class XDVDanteOverviewGUIComponent;
class XDVDanteHorTransmitterGUIComponent;
class XDVDanteVerReceiverGUIComponent;
class XDVDanteDetailGUIComponent;

/**
    The Dante view: for every Dante device of the registry (a Dante device of another maker, or
    a device of the maker's own with a paired Dante module) one working Dante device model
    (XDanteConnectionDetailDevice) and its four views: the overview tile, the transmitter strip,
    the receiver strip and the cross-point area.

    Layout: the tiles (280 x 115) in display order, in rows; below them the transmitter strips
    left to right and, to the left of the matrix, the receiver strips top down. Cross-point area
    i sits at (x of transmitter strip i, y of receiver strip i) and reaches the matrix's right
    and bottom edges, so every crossing lies in its receiver's rows or its transmitter's columns.

    Subscriptions follow the devices: when a device reports a receive channel's connection
    ("channel@device"), the model link from that transmit channel is made (or the old one
    dropped), and the receive point's connection names are set. A grid click locates the point
    of the other direction under the mouse (none on a device's own crossing).

    While no Dante control source runs (XDanteControl::XisAnyRunning), no Dante device can be
    found: the empty view says "Function not available in this platform" where the first tile
    would be, and logs it once each time it is shown.

    Control mode; message thread only.
*/
class XDanteViewDisplay : public XSelectableDisplay,
                          public XGUICanvasHost,
                          public XPhysicalDeviceListener,
                          public XDanteConnectionListener,
                          private juce::AsyncUpdater
{
public:
    /** registry may be null (an offline run): the view stays empty. */
    explicit XDanteViewDisplay (XPhysicalDeviceManager* registry);
    ~XDanteViewDisplay() override;

    /** Makes the models and views of the registry's Dante devices that are not shown yet and
        drops those whose device is gone, then lays everything out. */
    void XrebuildDevices();

    /** Places tiles, strips and cross-point areas (see the class notes). */
    void XlayoutObjects();

    /** Reads one receive channel's connection from the device and makes the model agree. */
    void XsyncReceiveConnection (XDanteConnectionDetailDevice& device, int channel);

    /** The grid point of the other direction at display position (x, y), or null. */
    XBaseObject* XlocatePoint (XBaseObject* asking, int x, int y);

    int XgetNumDevices() const noexcept                 { return entries.size(); }
    XDanteConnectionDetailDevice* XgetDevice (int index) const;
    XDVDanteOverviewGUIComponent* XgetTile (int index) const;
    XDVDanteHorTransmitterGUIComponent* XgetTransmitter (int index) const;
    XDVDanteVerReceiverGUIComponent* XgetReceiver (int index) const;
    XDVDanteDetailGUIComponent* XgetArea (int index) const;

    /** The detail device of the Dante device so named, or null. */
    XDanteConnectionDetailDevice* XfindDeviceByName (const juce::String& danteName) const;

    //==============================================================================
    // The canvas of the subscription squares: a device's component ID names its cross-point area.
    juce::Component* XgetCanvasComponent() override                     { return this; }
    void XaddChild (XGUIComponent* object) override                     { XSelectableDisplay::XaddChild (static_cast<XBaseObject*> (object)); }
    void XremoveChild (XGUIComponent* object) override                  { XSelectableDisplay::XremoveChild (static_cast<XBaseObject*> (object)); }
    using XSelectableDisplay::XaddChild;
    using XSelectableDisplay::XremoveChild;
    XGUIComponent* XgetChildComponent (unsigned short componentID) override;
    int XgetNumSelectedLinks() override                                 { return selectedLinks.size(); }

    //==============================================================================
    void XdeviceAddedHandler (XComponent*) override             { triggerAsyncUpdate(); }
    void XdeviceRemovedHandler (XComponent* device) override;
    void XdeviceDanteAddedHandler (XComponent*) override        { triggerAsyncUpdate(); }

    void XdanteConnectionInputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel) override;
    void XdanteConnectionOutputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel) override;

    void XguiComponentDanteLocateIOObjectRequestHandler (XBaseObject* asking, int x, int y, XBaseObject*& found) override;
    void XguiComponentParentContainerRepaintRequestHandler() override;

    void paint (juce::Graphics& g) override;

    static constexpr int C_tileWidth = 280, C_tileHeight = 115, C_margin = 10, C_stripDepth = 120, C_receiverWidth = 160;

private:
    struct Entry
    {
        XPhysicalDevice* physical = nullptr;
        XDanteConnectionDetailDevice* device = nullptr;     // owned by the model container
        XDVDanteOverviewGUIComponent* tile = nullptr;       // owned by the display's own container
        XDVDanteHorTransmitterGUIComponent* transmitter = nullptr;
        XDVDanteVerReceiverGUIComponent* receiver = nullptr;
        XDVDanteDetailGUIComponent* area = nullptr;
    };

    void handleAsyncUpdate() override                           { XrebuildDevices(); }
    void xaddDevice (XPhysicalDevice& physical);
    void xremoveEntry (int index);
    int xfindEntry (const XBaseObject* device) const;
    XGUIComponent* xmakeView (int objectID, XDanteConnectionDetailDevice& device);
    void xsyncAll (Entry& entry);

    XPhysicalDeviceManager* registry = nullptr;
    std::unique_ptr<XNamedContainer> devices;
    juce::Array<Entry> entries;
    bool noticeLogged = false;      // the no-control notice was logged since the last rebuild

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteViewDisplay)
};
