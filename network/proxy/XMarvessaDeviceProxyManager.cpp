#include "network/proxy/XMarvessaDeviceProxyManager.h"
#include "model/identities/device/XMarvessaDeviceID.h"

XMarvessaDeviceProxyManager::XMarvessaDeviceProxyManager()
    : XDeviceProxyManagerBase ("XMarvessaDeviceProxyManager", "Virentol")
{
}

XMarvessaDeviceProxyManager::~XMarvessaDeviceProxyManager() = default;

std::unique_ptr<XDeviceID> XMarvessaDeviceProxyManager::xcreateIdentityCopy (const XDeviceID& received,
                                                                             const XDevoziDeviceDefinition*)
{
    auto copy = std::make_unique<XMarvessaDeviceID>();
    copy->XDeviceID::XcopyFromIDObject (&received, false);
    return copy;
}

void XMarvessaDeviceProxyManager::XDeviceHeartBeatReceived (juce::uint64 deviceID, bool& unknown)
{
    unknown = XgetDeviceProxy (deviceID) == nullptr;
}

void XMarvessaDeviceProxyManager::XNewDeviceHeartBeatReceived (juce::uint64 deviceID, const juce::String& model,
                                                               const juce::String& ip, const juce::String& gateway,
                                                               const juce::String& subnetMask, bool dhcp)
{
    if (model.isEmpty())
        return;

    XMarvessaDeviceID provisional;
    xfillFromHeartbeat (provisional, deviceID, model, ip, gateway, subnetMask, dhcp);
    XDeviceInfoReceived (deviceID, &provisional, false);
}

void XMarvessaDeviceProxyManager::XupdateDeviceOnlineCount (juce::uint64 deviceID, juce::uint32 value)
{
    xsetOnlineWithStatus (deviceID, value);
}

void XMarvessaDeviceProxyManager::XDeviceInfoReceived (juce::uint64 deviceID, XDeviceID* identity, bool online)
{
    InfoOptions options;
    options.tellUpdated = true;
    xhandleDeviceInfo (deviceID, identity, online, options);
}
