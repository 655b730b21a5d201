#include "network/proxy/XDSPProxyManager.h"
#include "model/identities/parameter/XDSPParameterID.h"

XDSPProxyManager& XDSPProxyManager::XgetInstance()
{
    static XDSPProxyManager instance;
    return instance;
}

XDSPProxy* XDSPProxyManager::XgetDSPProxy (juce::uint64 deviceID, XDSPParameterID& parameter)
{
    const auto key = parameter.XgenerateProxyKey();
    const juce::ScopedLock guard (lock);
    const auto device = proxies.find (deviceID);

    if (device == proxies.end())
        return nullptr;

    const auto entry = device->second.find (key);
    return entry == device->second.end() ? nullptr : entry->second.get();
}

bool XDSPProxyManager::XhasDSPProxy (juce::uint64 deviceID, XDSPParameterID& parameter)
{
    return XgetDSPProxy (deviceID, parameter) != nullptr;
}

XDSPProxy* XDSPProxyManager::XaddDSPProxy (juce::uint64 deviceID, juce::int64 proxyKey, std::unique_ptr<XDSPProxy> proxy)
{
    const juce::ScopedLock guard (lock);
    auto& slot = proxies[deviceID][proxyKey];
    slot = std::move (proxy);
    return slot.get();
}

void XDSPProxyManager::XremoveDeviceProxies (juce::uint64 deviceID)
{
    const juce::ScopedLock guard (lock);
    proxies.erase (deviceID);
}

void XDSPProxyManager::XclearAll()
{
    const juce::ScopedLock guard (lock);
    proxies.clear();
}
