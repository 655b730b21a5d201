#pragma once

#include "network/proxy/XDeviceProxyManagerBase.h"
#include "network/proxy/XProxyManagerSingleton.h"
#include "network/proxy/XMarvessaDeviceServiceListener.h"

/**
    The owner of the proxies of Marvessa DSP processors. Built like the Virentol manager; known
    devices are announced with XproxyUpdatedHandler. The Marvessa service is never started, so in
    this system the manager only serves identity look-ups.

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
