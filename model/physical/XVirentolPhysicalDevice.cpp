#include "model/physical/XVirentolPhysicalDevice.h"
#include "model/physical/XVirentolNetworkRecord.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

//==============================================================================
// Device operations

const char* const XVirentolPhysicalDevice::C_queltaVendorName = "Quelta";

XVirentolDeviceProxy* XVirentolPhysicalDevice::xgetVirentolProxy() const
{
    return dynamic_cast<XVirentolDeviceProxy*> (XgetDeviceProxy());
}

bool XVirentolPhysicalDevice::xhandToProxy (XProxyCommandType command, const juce::Array<juce::var>& a) const
{
    auto* proxy = xgetVirentolProxy();

    if (proxy == nullptr)
        return false;

    constexpr auto pooled = XProxyProcessingPooled;

    // Cleared here, before the hand-over, so that a watch started right after never reads the
    // previous load's failure as this one's.
    if (command == XProxyCommandLoadDSPImages || command == XProxyCommandForceLoadDSPImages)
        proxy->XbeginLoad();

    switch (a.size())
    {
        case 0:  return proxy->XprocessRemoteCommand (pooled, command);
        case 1:  return proxy->XprocessRemoteCommand (pooled, command, a[0]);
        case 2:  return proxy->XprocessRemoteCommand (pooled, command, a[0], a[1]);
        case 3:  return proxy->XprocessRemoteCommand (pooled, command, a[0], a[1], a[2]);
        case 4:  return proxy->XprocessRemoteCommand (pooled, command, a[0], a[1], a[2], a[3]);
        case 5:  return proxy->XprocessRemoteCommand (pooled, command, a[0], a[1], a[2], a[3], a[4]);
        case 6:  return proxy->XprocessRemoteCommand (pooled, command, a[0], a[1], a[2], a[3], a[4], a[5]);
        case 7:  return proxy->XprocessRemoteCommand (pooled, command, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        case 8:  return proxy->XprocessRemoteCommand (pooled, command, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        default:
            XLogger::Xlog (XLogLevelError, "XVirentolPhysicalDevice->xhandToProxy: command " + juce::String ((int) command) + " with "
                                               + juce::String (a.size()) + " arguments refused");
            return false;
    }
}

juce::uint32 XVirentolPhysicalDevice::XpackAddress (const unsigned char* address) noexcept
{
    if (address == nullptr)
        return 0;

    return ((juce::uint32) address[0] << 24) | ((juce::uint32) address[1] << 16) | ((juce::uint32) address[2] << 8) | address[3];
}

void XVirentolPhysicalDevice::XremoteResetDevice()               { xhandToProxy (XProxyCommandRemoteReset, {}); }
void XVirentolPhysicalDevice::XperformTCPTest()                  { xhandToProxy (XProxyCommandTCPTest, {}); }
void XVirentolPhysicalDevice::XperformUDPTest()                  { xhandToProxy (XProxyCommandUDPTest, {}); }
void XVirentolPhysicalDevice::XperformUDPLoopTestStop()          { xhandToProxy (XProxyCommandUDPLoopTestStop, {}); }
void XVirentolPhysicalDevice::XperformClearAllUserData()         { xhandToProxy (XProxyCommandClearAllUserData, {}); }
void XVirentolPhysicalDevice::XsynchroniseDeviceClock()          { xhandToProxy (XProxyCommandSyncDeviceClock, {}); }

void XVirentolPhysicalDevice::XperformUDPLoopTestStart (juce::String& interfaceAddress)
{
    xhandToProxy (XProxyCommandUDPLoopTestStart, { juce::var (interfaceAddress) });
}

bool XVirentolPhysicalDevice::XsetDevicePassword (const juce::String& password)
{
    return xhandToProxy (XProxyCommandSetDevicePassword, { juce::var (password) });
}

bool XVirentolPhysicalDevice::XsetDeviceDNS (const unsigned char* dns)
{
    const auto packed = XpackAddress (dns);
    return xhandToProxy (XProxyCommandSetDNS, { juce::var ((juce::int64) packed) });
}

bool XVirentolPhysicalDevice::XsetTimeZone (bool ntp, const juce::String& timeZone)
{
    return xhandToProxy (XProxyCommandSetTimeZone, { juce::var (ntp), juce::var (timeZone) });
}

bool XVirentolPhysicalDevice::XsetDeviceEthernet (const unsigned char* ip, const unsigned char* mask, const unsigned char* gateway,
                                                  bool dhcp, const unsigned char* dns)
{
    networkConfig = XVirentolNetworkRecord::XmakeEthernetRecord (*this, ip, mask, gateway, dhcp, dns);
    return xgetVirentolProxy() != nullptr && xhandToProxy (XProxyCommandSetDeviceEthernet, { juce::var (networkConfig.get()) });
}

bool XVirentolPhysicalDevice::XsetDeviceDanteEthernet (const unsigned char* ip1, const unsigned char* mask1, const unsigned char* gateway1,
                                                       bool dhcp1, const unsigned char* ip2, const unsigned char* mask2,
                                                       const unsigned char* gateway2, bool dhcp2)
{
    auto record = XVirentolNetworkRecord::XmakeDanteEthernetRecord (*this, ip1, mask1, gateway1, dhcp1, ip2, mask2, gateway2, dhcp2);

    if (record == nullptr)
        return false;

    networkConfig = record;
    return xhandToProxy (XProxyCommandSetDeviceEthernet, { juce::var (networkConfig.get()) });
}

juce::String XVirentolPhysicalDevice::XgetDevicePassword() const
{
    auto* proxy = xgetVirentolProxy();
    return proxy != nullptr ? proxy->XgetDevicePassword() : juce::String();
}

const juce::uint8* XVirentolPhysicalDevice::XgetDeviceDNSIP() const
{
    auto* proxy = xgetVirentolProxy();
    auto* id = proxy != nullptr ? dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID()) : nullptr;
    return id != nullptr ? id->dnsIP : nullptr;
}

juce::uint16 XVirentolPhysicalDevice::XgetDeviceBootID() const
{
    auto* proxy = xgetVirentolProxy();
    auto* definition = proxy != nullptr ? proxy->XgetDeviceDefinitionCache() : nullptr;
    return definition != nullptr ? definition->modelID : (juce::uint16) 0;
}

bool XVirentolPhysicalDevice::XisDanteDefined() const
{
    auto* proxy = xgetVirentolProxy();
    auto* definition = proxy != nullptr ? proxy->XgetDeviceDefinitionCache() : nullptr;

    if (definition == nullptr)
        return false;

    if (auto* devozi = dynamic_cast<const XDevoziDeviceID*> (proxy->XgetDeviceID()))
        return definition->dante && definition->danteOptionAvailable && devozi->slotCardDefinitions[0] != 0;

    return definition->dante;
}

bool XVirentolPhysicalDevice::XloginToDevice (const juce::String& password, bool force)
{
    auto* proxy = xgetVirentolProxy();
    const bool accepted = proxy != nullptr && proxy->XloginToDevice (password, force);
    XPhysicalDeviceManager::XgetInstance().xupdateDeviceListXML();
    return accepted;
}

juce::String XVirentolPhysicalDevice::XgetDeviceVendor() const
{
    auto* proxy = xgetVirentolProxy();
    auto* definition = proxy != nullptr ? proxy->XgetDeviceDefinitionCache() : nullptr;
    return definition != nullptr ? definition->manufacturer : juce::String (C_queltaVendorName);
}

namespace
{
    /** The Virentol identity's first Dante interface, for devices without a paired Dante proxy. */
    const XVirentolDeviceID* xdanteSource (const XVirentolDeviceProxy* proxy)
    {
        return proxy != nullptr ? dynamic_cast<const XVirentolDeviceID*> (proxy->XgetDeviceID()) : nullptr;
    }
}

const juce::uint8* XVirentolPhysicalDevice::XgetDanteDeviceIp (int interfaceIndex) const
{
    if (XgetDanteAuxDeviceProxy() != nullptr)
        return XPhysicalDevice::XgetDanteDeviceIp (interfaceIndex);

    auto* id = xdanteSource (xgetVirentolProxy());
    return id != nullptr ? id->dante1IP : nullptr;
}

const juce::uint8* XVirentolPhysicalDevice::XgetDanteDeviceSubnetMask (int interfaceIndex) const
{
    if (XgetDanteAuxDeviceProxy() != nullptr)
        return XPhysicalDevice::XgetDanteDeviceSubnetMask (interfaceIndex);

    auto* id = xdanteSource (xgetVirentolProxy());
    return id != nullptr ? id->dante1Subnet : nullptr;
}

const juce::uint8* XVirentolPhysicalDevice::XgetDanteDeviceGateway (int interfaceIndex) const
{
    if (XgetDanteAuxDeviceProxy() != nullptr)
        return XPhysicalDevice::XgetDanteDeviceGateway (interfaceIndex);

    auto* id = xdanteSource (xgetVirentolProxy());
    return id != nullptr ? id->dante1Gateway : nullptr;
}

bool XVirentolPhysicalDevice::XgetDanteDeviceDHCP (int interfaceIndex) const
{
    if (XgetDanteAuxDeviceProxy() != nullptr)
        return XPhysicalDevice::XgetDanteDeviceDHCP (interfaceIndex);

    auto* id = xdanteSource (xgetVirentolProxy());
    return id != nullptr && id->dante1DHCP != 0;
}

void XVirentolPhysicalDevice::actionListenerCallback (const juce::String& text)
{
    const bool progress = text == XBaseProxy::C_actionText[11], done = text == XBaseProxy::C_actionText[12],
               failed = text == XBaseProxy::C_actionText[13];

    if (xgetVirentolProxy() == nullptr || ! (progress || done || failed))
    {
        XPhysicalDevice::actionListenerCallback (text);
        return;
    }

    xcallStatusListeners ([this, done, failed] (XPhysicalDeviceStatusListener& l) { l.XdeviceUSBStatusChangedHandler (this, done, failed); });
    sendChangeMessage();
}
