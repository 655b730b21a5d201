#pragma once

#include "network/proxy/XDeviceProxyManagerBase.h"
#include "network/proxy/XProxyManagerSingleton.h"
#include "network/proxy/XMarvessaDeviceServiceListener.h"

/**
    The owner of the proxies of Marvessa DSP processors. Built like the Virentol manager; known
    devices are announced with XproxyUpdatedHandler. It listens to the Marvessa service (the
    start-up's connection call), which announces a device when the answer awaited from its
    address comes; the physical device registry wraps each proxy it makes.

    Threads: see XDeviceProxyManagerBase.
*/
class XMarvessaDeviceProxyManager : public XDeviceProxyManagerBase,
                                    public XProxyManagerSingleton<XMarvessaDeviceProxyManager>,
                                    public XMarvessaDeviceServiceListener
{
public:
    XMarvessaDeviceProxyManager();
    ~XMarvessaDeviceProxyManager() override;

    void XDeviceHeartBeatReceived (juce::uint64 deviceID, bool& unknown) override;
    void XNewDeviceHeartBeatReceived (juce::uint64 deviceID, const juce::String& model, const juce::String& ip,
                                      const juce::String& gateway, const juce::String& subnetMask, bool dhcp) override;
    void XupdateDeviceOnlineCount (juce::uint64 deviceID, juce::uint32 value) override;
    void XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online) override;

protected:
    std::unique_ptr<XDeviceID> xcreateIdentityCopy (const XDeviceID& received,
                                                    const XDevoziDeviceDefinition* definition) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMarvessaDeviceProxyManager)
};
