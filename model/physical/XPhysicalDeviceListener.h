#pragma once

class XComponent;

/**
    Implemented by whatever lists the devices of the registry (the network view): told of every
    new device, of every device about to be removed and of every Dante pairing. The registry
    calls it on the message thread (or under the message-thread lock), the last added first,
    with the XPhysicalDevice as argument.

    @see XPhysicalDeviceManager
*/
class XPhysicalDeviceListener
{
public:
    virtual ~XPhysicalDeviceListener() = default;

    virtual void XdeviceAddedHandler (XComponent* device) = 0;
    virtual void XdeviceRemovedHandler (XComponent* device) = 0;
    virtual void XdeviceDanteAddedHandler (XComponent* device) = 0;
};
