#pragma once

class XBaseProxy;

/**
    How a proxy manager tells others about its proxies; the physical device registry implements
    it. Managers keep their listeners in plain non-owning lists, call them the last registered
    first, and only under the message-thread lock (or on the message thread), never while they
    hold their own table lock. Nothing deletes a listener through this interface.

    @see XDeviceProxyManagerBase, XPhysicalDeviceManager
*/
class XProxyListener
{
public:
    virtual ~XProxyListener() = default;

    /** A proxy was created and entered in the manager. */
    virtual void XproxyAddedHandler (XBaseProxy* proxy) = 0;

    /** The proxy is about to be dropped by its manager. */
    virtual void XproxyRemovedHandler (XBaseProxy* proxy) = 0;

    /** A known proxy received new device information. */
    virtual void XproxyUpdatedHandler (XBaseProxy* proxy) = 0;
};
