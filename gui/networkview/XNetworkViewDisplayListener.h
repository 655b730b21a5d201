#pragma once

class XBaseObject;

/**
    How the network view display reports to its owner (the network view panel): the state of
    the create button (true while tiles are selected) and the requests to open a device's full
    or simple control panel at a position of the panel. Message thread; last registered first.

    @see XNetworkViewDisplay, XNetworkViewPanel
*/
class XNetworkViewDisplayListener
{
public:
    virtual ~XNetworkViewDisplayListener() = default;

    virtual void XupdateCreateButtonStateHandler (bool anySelected) = 0;
    virtual void XopenDSPDeviceControlRequestHandler (XBaseObject* device, int x, int y) = 0;
    virtual void XopenSimpleDSPDeviceControlRequestHandler (XBaseObject* device, int x, int y) = 0;
};
