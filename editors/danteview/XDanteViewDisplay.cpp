#include "editors/danteview/XDanteViewDisplay.h"
#include "foundation/XLogger.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLiteral.h"
#include "gui/danteview/XDVDanteOverviewGUIComponent.h"
#include "gui/danteview/XDVDanteStripGUIComponents.h"
#include "gui/blocks/XGUIConnectivityComponent.h"
#include "gui/io/XGUIIO.h"
#include "gui/system/XGUISystemDanteConnectionDetail.h"
#include "model/core/connectivity/XIO.h"
#include "gui/io/XGUILink.h"
#include "model/core/connectivity/XLink.h"
#include "model/core/containers/XNamedContainer.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/dante/XDanteControl.h"

namespace
{
    constexpr int C_detailDeviceObjectID = 702000;
    constexpr int C_tileObjectID = 420000, C_transmitterObjectID = 420002, C_receiverObjectID = 420003;
    constexpr int C_step = 13, C_pointOffset = 10;
    constexpr int C_notAvailableMessage = 257;     // "Function not available in this platform"

    int xchannels (const XPhysicalDevice* physical, bool transmit)
    {
        if (physical == nullptr)
            return 0;

        return juce::jlimit (0, XPhysicalDevice::C_numDanteChannels,
                             transmit ? physical->XgetDanteNumOfOutput() : physical->XgetDanteNumOfInput());
    }

    /** Length of a strip for n channels: the points from 10 on, 13 apart, and a margin. */
    int xstripLength (int channels)
    {
        return juce::jmax (50, C_pointOffset + C_step * channels + 3);
    }
}

XDanteViewDisplay::XDanteViewDisplay (XPhysicalDeviceManager* deviceRegistry)
    : XSelectableDisplay (nullptr), registry (deviceRegistry), devices (std::make_unique<XNamedContainer>())
{
    dataContainer = devices.get();
    devices->XaddContainerListener (this);
    operatingMode = QueltaGUIOperatingModeControl;
    supportDragAndDrop = true;

    if (registry != nullptr)
    {
        registry->XaddDeviceAddedListener (this);
        registry->XaddDeviceRemovedListener (this);
    }

    XrebuildDevices();
}

XDanteViewDisplay::~XDanteViewDisplay()
{
    cancelPendingUpdate();

    if (registry != nullptr)
    {
        registry->XremoveDeviceAddedListener (this);
        registry->XremoveDeviceRemovedListener (this);
    }

    // Views before the models they show, the models before the container goes.
    while (! entries.isEmpty())
        xremoveEntry (entries.size() - 1);

    xdeleteTwins();
    devices->XremoveContainerListener (this);
    dataContainer = nullptr;
    devices.reset();
}

//==============================================================================
XDanteConnectionDetailDevice* XDanteViewDisplay::XgetDevice (int index) const                { return entries[index].device; }
XDVDanteOverviewGUIComponent* XDanteViewDisplay::XgetTile (int index) const                  { return entries[index].tile; }
XDVDanteHorTransmitterGUIComponent* XDanteViewDisplay::XgetTransmitter (int index) const     { return entries[index].transmitter; }
XDVDanteVerReceiverGUIComponent* XDanteViewDisplay::XgetReceiver (int index) const           { return entries[index].receiver; }
XDVDanteDetailGUIComponent* XDanteViewDisplay::XgetArea (int index) const                    { return entries[index].area; }

int XDanteViewDisplay::xfindEntry (const XBaseObject* object) const
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.getReference (i).device == object || entries.getReference (i).physical == object)
            return i;

    return -1;
}

XGUIComponent* XDanteViewDisplay::XgetChildComponent (unsigned short componentID)
{
    for (auto& entry : entries)
        if (entry.device != nullptr && entry.device->componentID == componentID)
            return entry.area;

    return nullptr;
}

XDanteConnectionDetailDevice* XDanteViewDisplay::XfindDeviceByName (const juce::String& danteName) const
{
    for (auto& entry : entries)
        if (entry.physical != nullptr && entry.physical->XgetDanteDeviceName() == danteName)
            return entry.device;

    return nullptr;
}

//==============================================================================
void XDanteViewDisplay::XrebuildDevices()
{
    juce::Array<XPhysicalDevice*> present;

    if (registry != nullptr)
        registry->XvisitDevices ([&present] (juce::int64, XPhysicalDevice& device)
        {
            if (device.XisDanteCapable())
                present.add (&device);
        });

    for (int i = entries.size(); --i >= 0;)
        if (! present.contains (entries.getReference (i).physical))
            xremoveEntry (i);

    const int before = entries.size();

    for (auto* physical : present)
        if (xfindEntry (physical) < 0)
            xaddDevice (*physical);

    if (entries.size() != before || entries.isEmpty())
        XLogger::Xlog (XLogLevelInfo, "XDanteViewDisplay: " + juce::String (entries.size()) + " Dante device(s) shown");

    noticeLogged = false;

    XlayoutObjects();
}

XGUIComponent* XDanteViewDisplay::xmakeView (int objectID, XDanteConnectionDetailDevice& device)
{
    std::unique_ptr<XBaseObject> object (XBaseObject::XcreateObject ((QueltaObjectID) objectID, this, &device));
    auto* view = dynamic_cast<XGUISizableComponent*> (object.get());

    if (view == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDanteViewDisplay: cannot make view " + juce::String (objectID));
        return nullptr;
    }

    // The cross-point area carries the model's component ID (it is the container's twin); the
    // other views of the same model take IDs of their own.
    object->componentID = 0;
    object.release();
    XaddChild (view);
    view->XsetGUIOperatingMode (operatingMode, supportDragAndDrop);
    view->XinstantiateGUIChildObject();
    return view;
}

void XDanteViewDisplay::xaddDevice (XPhysicalDevice& physical)
{
    auto device = XBaseObject::XcreateObjectOfClass<XDanteConnectionDetailDevice> ((QueltaObjectID) C_detailDeviceObjectID,
                                                                                  devices.get(), &physical);

    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDanteViewDisplay::xaddDevice: cannot make the Dante device model");
        return;
    }

    device->name = physical.XgetDanteDeviceName();
    device->XsetNumOfDanteInputOutput (-1, xchannels (&physical, false), xchannels (&physical, true));
    device->displayOrder = entries.size();
    device->XaddConnectionListener (this);

    Entry entry;
    entry.physical = &physical;
    entry.device = device.get();

    // The container's listener (this display) makes the cross-point area as the device arrives.
    devices->XaddChild (device.release());
    for (auto* child : XgetChildren())
        if (auto* area = dynamic_cast<XDVDanteDetailGUIComponent*> (child); area != nullptr && area->model == entry.device)
            entry.area = area;
    entry.transmitter = dynamic_cast<XDVDanteHorTransmitterGUIComponent*> (xmakeView (C_transmitterObjectID, *entry.device));
    entry.receiver = dynamic_cast<XDVDanteVerReceiverGUIComponent*> (xmakeView (C_receiverObjectID, *entry.device));
    entry.tile = dynamic_cast<XDVDanteOverviewGUIComponent*> (xmakeView (C_tileObjectID, *entry.device));

    if (entry.tile != nullptr)
        entry.tile->displayOrder = entry.device->displayOrder;

    entries.add (entry);
    xsyncAll (entries.getReference (entries.size() - 1));

    // Subscriptions of others may name this device.
    for (auto& other : entries)
        if (other.device != entry.device)
            xsyncAll (other);
}

void XDanteViewDisplay::xremoveEntry (int index)
{
    auto entry = entries[index];
    entries.remove (index);

    if (entry.device == nullptr)
        return;

    entry.device->XremoveConnectionListener (this);

    // Links into and out of the device go first.
    for (auto* point : entry.device->outputPoints)
    {
        while (point != nullptr && ! point->outputLinks.isEmpty())
        {
            auto* link = point->outputLinks.getLast();
            point->XnotifyLinkRemoved (link);
            link->XdisconnectComponent();
            delete link;
        }
    }

    for (auto* point : entry.device->inputPoints)
    {
        if (point != nullptr && point->inputLink != nullptr)
        {
            auto* link = point->inputLink;

            if (auto* source = dynamic_cast<XIO*> (link->parent))
                source->XnotifyLinkRemoved (link);

            link->XdisconnectComponent();
            delete link;
        }
    }

    for (auto* view : { (XGUIComponent*) entry.tile, (XGUIComponent*) entry.transmitter, (XGUIComponent*) entry.receiver })
        if (view != nullptr)
            XremoveChild (view);

    // Removing the model takes its cross-point area with it (the container tells the display).
    devices->XremoveChild (entry.device);
}

void XDanteViewDisplay::XdeviceRemovedHandler (XComponent* device)
{
    const int index = xfindEntry (device);

    if (index >= 0)
    {
        xremoveEntry (index);
        XlayoutObjects();
    }
}

//==============================================================================
void XDanteViewDisplay::XlayoutObjects()
{
    // Tiles in display order, in rows as wide as the display allows.
    juce::Array<Entry*> ordered;

    for (auto& entry : entries)
        ordered.add (&entry);

    std::stable_sort (ordered.begin(), ordered.end(), [] (const Entry* a, const Entry* b)
    {
        const int orderA = a->tile != nullptr ? a->tile->displayOrder : 0;
        const int orderB = b->tile != nullptr ? b->tile->displayOrder : 0;
        return orderA < orderB;
    });

    const int available = juce::jmax (getParentWidth(), getWidth(), C_tileWidth + 2 * C_margin);
    const int perRow = juce::jmax (1, (available - C_margin) / (C_tileWidth + C_margin));
    int tilesBottom = C_margin;

    for (int i = 0; i < ordered.size(); ++i)
    {
        if (auto* tile = ordered[i]->tile)
        {
            const int x = C_margin + (i % perRow) * (C_tileWidth + C_margin);
            const int y = C_margin + (i / perRow) * (C_tileHeight + C_margin);
            tile->x = x;
            tile->y = y;
            tile->width = C_tileWidth;
            tile->height = C_tileHeight;
            tile->setBounds (x, y, C_tileWidth, C_tileHeight);
            tilesBottom = juce::jmax (tilesBottom, y + C_tileHeight + C_margin);
        }
    }

    // The matrix, in the order the devices were found.
    const int stripTop = tilesBottom + C_margin;
    const int matrixLeft = C_margin + C_receiverWidth;
    const int matrixTop = stripTop + C_stripDepth;
    int right = matrixLeft, bottom = matrixTop;

    for (auto& entry : entries)
    {
        const int w = xstripLength (xchannels (entry.physical, true));
        const int h = xstripLength (xchannels (entry.physical, false));

        if (entry.transmitter != nullptr)
            entry.transmitter->setBounds (right, stripTop, w, C_stripDepth);

        if (entry.receiver != nullptr)
            entry.receiver->setBounds (C_margin, bottom, C_receiverWidth, h);

        right += w;
        bottom += h;
    }

    int x = matrixLeft, y = matrixTop;

    for (auto& entry : entries)
    {
        if (entry.area != nullptr)
        {
            entry.area->setBounds (x, y, juce::jmax (1, right - x), juce::jmax (1, bottom - y));
            entry.area->toFront (false);
        }

        x += xstripLength (xchannels (entry.physical, true));
        y += xstripLength (xchannels (entry.physical, false));
    }

    // The squares lie over the areas: brought forward after them, or a layout (a tile moved, a
    // device found) would leave every square under its area, where no click reaches it.
    juce::Array<juce::Component*> squares;

    for (auto* child : getChildren())
        if (dynamic_cast<XGUILink*> (child) != nullptr)
            squares.add (child);

    for (auto* square : squares)
        square->toFront (false);

    for (auto& entry : entries)
        for (auto* view : { (XGUIComponent*) entry.transmitter, (XGUIComponent*) entry.receiver, (XGUIComponent*) entry.area })
            if (auto* block = dynamic_cast<XGUIConnectivityComponent*> (view))
            {
                block->x = block->getX();
                block->y = block->getY();
                block->width = block->getWidth();
                block->height = block->getHeight();
                block->XfollowLinks();
            }

    setSize (juce::jmax (right + C_margin, perRow * (C_tileWidth + C_margin) + C_margin), bottom + C_margin);
    repaint();
}

void XDanteViewDisplay::XguiComponentParentContainerRepaintRequestHandler()
{
    XlayoutObjects();
}

void XDanteViewDisplay::paint (juce::Graphics& g)
{
    XSelectableDisplay::paint (g);

    if (! entries.isEmpty() || XDanteControl::XisAnyRunning())
        return;

    // No source of Dante devices: an empty view would look like a network without any.
    const auto text = XLiteral::XgetText (C_notAvailableMessage);
    g.setColour (juce::Colours::white);
    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.drawText (text, C_margin, C_margin, juce::jmax (0, getWidth() - 2 * C_margin), 30, juce::Justification::centredLeft, true);

    if (! noticeLogged)
    {
        noticeLogged = true;
        XLogger::Xlog (XLogLevelInfo, "XDanteViewDisplay: \"" + text + "\" shown: no Dante control source runs");
    }
}

//==============================================================================
XBaseObject* XDanteViewDisplay::XlocatePoint (XBaseObject* asking, int x, int y)
{
    auto* view = dynamic_cast<XGUIIO*> (asking);
    auto* model = view != nullptr ? dynamic_cast<XIO*> (view->model) : nullptr;

    if (model == nullptr)
        return nullptr;

    const int own = xfindEntry (model->parent);
    const bool askerReceives = model->direction == QueltaIOBehaviorInput;

    for (int i = 0; i < entries.size(); ++i)
    {
        auto& entry = entries.getReference (i);
        auto* strip = askerReceives ? (juce::Component*) entry.transmitter : (juce::Component*) entry.receiver;

        if (strip == nullptr || entry.area == nullptr)
            continue;

        const int along = askerReceives ? x - strip->getX() - C_pointOffset : y - strip->getY() - C_pointOffset;
        const int channel = along >= 0 ? along / C_step : -1;
        const int channels = xchannels (entry.physical, askerReceives);

        if (! juce::isPositiveAndBelow (channel, channels) || along % C_step >= 12)
            continue;

        // A device's own crossing joins nothing.
        if (i == own)
            return nullptr;

        auto& views = askerReceives ? entry.area->outputViews : entry.area->inputViews;
        return juce::isPositiveAndBelow (channel, views.size()) ? views[channel] : nullptr;
    }

    return nullptr;
}

void XDanteViewDisplay::XguiComponentDanteLocateIOObjectRequestHandler (XBaseObject* asking, int x, int y, XBaseObject*& found)
{
    found = XlocatePoint (asking, x, y);
}

//==============================================================================
void XDanteViewDisplay::XdanteConnectionInputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice* device, int channel)
{
    if (change != QueltaDanteReceiveConnection && change != QueltaDanteReceiveConnectionAlt)
        return;

    if (auto* detail = dynamic_cast<XDanteConnectionDetailDevice*> (device))
        XsyncReceiveConnection (*detail, channel);
}

void XDanteViewDisplay::XdanteConnectionOutputModifiedHandler (QueltaDanteConnectionChangeType change, XBaseDevice*, int)
{
    // A transmit channel renamed or relabelled can make a subscription resolvable.
    if (change == QueltaDanteTransmitName || change == QueltaDanteTransmitLabel
        || change == QueltaDanteTransmitNameAlt || change == QueltaDanteTransmitLabelAlt)
        for (auto& entry : entries)
            xsyncAll (entry);
}

void XDanteViewDisplay::xsyncAll (Entry& entry)
{
    for (int m = 0; m < entry.device->inputPoints.size(); ++m)
        XsyncReceiveConnection (*entry.device, m);
}

void XDanteViewDisplay::XsyncReceiveConnection (XDanteConnectionDetailDevice& device, int channel)
{
    auto* physical = device.mappedPhysicalDevice;
    auto* receivePoint = juce::isPositiveAndBelow (channel, device.inputPoints.size()) ? device.inputPoints[channel] : nullptr;

    if (physical == nullptr || receivePoint == nullptr)
        return;

    // The device answered: a request on this channel no longer waits.
    XGUISystemDanteConnectionDetailIO::XclearPendingLinkIndicator (receivePoint);

    const auto connection = physical->XgetDanteReceiveConnectionName (channel);
    const int at = connection.indexOfChar ('@');
    const auto channelName = at > 0 ? connection.substring (0, at) : juce::String();
    const auto deviceName = at > 0 ? connection.substring (at + 1) : juce::String();

    // The transmit point the device names, if it is shown.
    XIO* transmitPoint = nullptr;
    XDanteConnectionDetailDevice* transmitter = deviceName.isNotEmpty() ? XfindDeviceByName (deviceName) : nullptr;
    int transmitIndex = -1;

    if (transmitter != nullptr && transmitter->mappedPhysicalDevice != nullptr)
    {
        auto* source = transmitter->mappedPhysicalDevice;

        for (int k = 0; k < transmitter->outputPoints.size() && transmitIndex < 0; ++k)
            if (source->XgetDanteTransmitChannelName (k) == channelName
                || (source->XgetDanteTransmitChannelLabel (k).isNotEmpty() && source->XgetDanteTransmitChannelLabel (k) == channelName))
                transmitIndex = k;

        if (transmitIndex >= 0)
            transmitPoint = transmitter->outputPoints[transmitIndex];
    }

    // Already as reported: nothing to do.
    if (auto* existing = dynamic_cast<XLink*> (receivePoint->inputLink))
        if (transmitPoint != nullptr && existing->parent == transmitPoint)
            return;

    const bool hadLink = receivePoint->inputLink != nullptr;

    if (auto* existing = receivePoint->inputLink)
    {
        if (auto* source = dynamic_cast<XIO*> (existing->parent))
            source->XnotifyLinkRemoved (existing);

        existing->XdisconnectComponent();
        delete existing;
    }

    receivePoint->listeners.call ([] (XIOListener& l) { l.XIOClearDanteConnectionName(); });

    if (connection.isNotEmpty())
        receivePoint->listeners.call ([&connection] (XIOListener& l) { l.XIOAddDanteConnectionName (connection); });

    if (transmitPoint != nullptr && transmitter != &device)
    {
        transmitPoint->XcreateNewOutputLink (transmitter->componentID, transmitIndex, device.componentID, channel);
        XLogger::Xlog (XLogLevelInfo, "XDanteViewDisplay: subscription " + connection + " to " + device.name + " channel "
                                          + juce::String (channel + 1) + " shown");
    }
    else if (connection.isEmpty() && hadLink)
    {
        XLogger::Xlog (XLogLevelInfo, "XDanteViewDisplay: " + device.name + " channel " + juce::String (channel + 1) + " unsubscribed");
    }

    repaint();
}
