#pragma once

#include "network/proxy/XDeviceProxyManagerBase.h"
#include "network/proxy/XProxyManagerSingleton.h"

class XDanteControl;
class XDanteDeviceID;
class XDanteDeviceProxy;

/**
    The registry of Dante proxies. A Dante control (XDanteControl) enters the devices it knows
    with XaddDanteDevice; without one the manager stays empty. Removal of offline devices
    works as in the other managers.

    Threads: see XDeviceProxyManagerBase.
*/
class XDanteDeviceProxyManager : public XDeviceProxyManagerBase,
                                 public XProxyManagerSingleton<XDanteDeviceProxyManager>
{
public:
    XDanteDeviceProxyManager();
    ~XDanteDeviceProxyManager() override;

    /** Enters a device (message thread): a new proxy owning a copy of the identity, told to
        the added-listeners, tied to the control; a known device keeps its proxy, which takes
        the new identity and the control. Null when the identity has no device ID or the table
        is full. */
    XDeviceProxy::Ptr XaddDanteDevice (const XDanteDeviceID& identity, XDanteControl* control);

    /** The proxy object type ID of a Dante device. */
    static constexpr int C_proxyObjectID = 300006;

protected:
    std::unique_ptr<XDeviceID> xcreateIdentityCopy (const XDeviceID& received,
                                                    const XDevoziDeviceDefinition* definition) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceProxyManager)
};
