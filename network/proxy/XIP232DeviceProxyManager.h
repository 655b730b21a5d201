#pragma once

#include "network/proxy/XDeviceProxyManagerBase.h"
#include "network/proxy/XProxyManagerSingleton.h"
#include "network/proxy/XIP232DeviceProxy.h"
#include "network/proxy/XIP232DeviceServiceListener.h"

/**
    The owner of the ZU232 adapter proxies: every discovery answer creates the adapter's proxy
    (announced once) or updates it, sets it online (re-arming its countdown) and makes its ready
    status follow the answer's online flag.

    Threads: see XDeviceProxyManagerBase.
*/
class XIP232DeviceProxyManager : public XDeviceProxyManagerBase,
                                 public XProxyManagerSingleton<XIP232DeviceProxyManager>,
                                 public XIP232DeviceServiceListener
{
public:
    XIP232DeviceProxyManager();
    ~XIP232DeviceProxyManager() override;

    void XIP232DeviceInfoReceived (juce::uint64 deviceID, XIP232DeviceID* identity, bool online) override;

    /** The service link handed to the proxies (not owned). */
    void XsetServiceLink (XIP232DeviceProxy::Link* link) noexcept  { serviceLink = link; }

    static constexpr int C_proxyObjectID = 300010;

protected:
    std::unique_ptr<XDeviceID> xcreateIdentityCopy (const XDeviceID& received,
                                                    const XDevoziDeviceDefinition* definition) override;

private:
    XIP232DeviceProxy::Link* serviceLink = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIP232DeviceProxyManager)
};
