#pragma once

class XBaseObject;

/**
    How a network-view tile reports to its display: removal of an offline device, opening a
    device's control panel (full or simple) at a position of the panel, and locating a device
    (its front panel flashes, every other one stops). Called on the message thread, the last
    registered listener first.

    @see XNVDeviceGUIComponent, XNetworkViewDisplay
*/
class XNVDeviceGUIComponentListener
{
public:
    virtual ~XNVDeviceGUIComponentListener() = default;

    virtual void XnvComponentDeleteRequestHandler (XBaseObject* tile) = 0;
    virtual void XnvComponentOpenControlRequestHandler (XBaseObject* device, int x, int y) = 0;
    virtual void XnvComponentLocateDeviceRequestHandler (XBaseObject* device) = 0;
    virtual void XnvComponentSimpleDeviceOpenControlRequestHandler (XBaseObject* device, int x, int y) = 0;
};
