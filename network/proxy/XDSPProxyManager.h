#pragma once

#include "network/proxy/XDSPProxy.h"

#include <map>
#include <memory>

class XDSPParameterID;

/**
    The registry of the parameter proxies of the devices on the network, filed by the device's
    64-bit physical ID and then by the parameter's proxy key, both under the registry's lock.

    The model reads current values of an online device through it (XgetDSPProxy, then the
    proxy's own lock); the proxy framework files the proxies as devices come online. Creating
    proxies on demand and routing values that arrive from the services to them are not built
    yet.

    Created on first use (XgetInstance) and deleted at exit. Any thread.
*/
class XDSPProxyManager
{
public:
    /** The registry, created on first use. */
    static XDSPProxyManager& XgetInstance();

    /** True when a proxy is filed for the parameter of that device. */
    bool XhasDSPProxy (juce::uint64 deviceID, XDSPParameterID& parameter);

    /** The proxy filed for the parameter of that device, or null. The look-up holds the
        registry's lock only while it searches; the proxy lives until it is removed, which the
        proxy framework does only on the message thread. */
    XDSPProxy* XgetDSPProxy (juce::uint64 deviceID, XDSPParameterID& parameter);

    /** Files a proxy under a device and proxy key, replacing one filed there before. */
    XDSPProxy* XaddDSPProxy (juce::uint64 deviceID, juce::int64 proxyKey, std::unique_ptr<XDSPProxy> proxy);

    /** Deletes every proxy of one device. */
    void XremoveDeviceProxies (juce::uint64 deviceID);

    /** Deletes every proxy. */
    void XclearAll();

private:
    XDSPProxyManager() = default;

    juce::CriticalSection lock;
    std::map<juce::uint64, std::map<juce::int64, std::unique_ptr<XDSPProxy>>> proxies;

    JUCE_DECLARE_NON_COPYABLE (XDSPProxyManager)
};
