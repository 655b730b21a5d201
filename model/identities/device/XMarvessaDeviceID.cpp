#include "model/identities/device/XMarvessaDeviceID.h"

const char* const XMarvessaDeviceID::C_elementName = "DEVICE_MARVESSA";

namespace
{
    // Per interface, each followed by the interface number 1 or 2, in the writer's order.
    const char* const C_macPrefix = "DANTE_MAC_";
    const char* const C_ipPrefix = "DANTE_IP_";
    const char* const C_gatewayPrefix = "DANTE_GATEWAY_";
    const char* const C_subnetPrefix = "DANTE_SUBNET_";
    const char* const C_dhcpPrefix = "DANTE_DHCP_";
}

XMarvessaDeviceID::XMarvessaDeviceID() = default;

XMarvessaDeviceID::~XMarvessaDeviceID() = default;

bool XMarvessaDeviceID::XloadDeviceIDXMLAttribute (const juce::XmlElement* element)
{
    if (element == nullptr)
        return true;

    XDeviceID::XloadDeviceIDXMLAttribute (element);

    for (int i = 0; i < C_numInterfaces; ++i)
    {
        auto& danteInterface = danteInterfaces[i];
        const juce::String number (i + 1);

        xreadMac (element, C_macPrefix + number, danteInterface.mac);
        xreadAddress (element, C_ipPrefix + number, danteInterface.ip);
        xreadAddress (element, C_gatewayPrefix + number, danteInterface.gateway);
        xreadAddress (element, C_subnetPrefix + number, danteInterface.subnetMask);
        danteInterface.dhcp = (juce::uint8) xreadNumber (element, C_dhcpPrefix + number);
    }

    return true;
}

bool XMarvessaDeviceID::XupdateDeviceIDXML (juce::OutputStream* stream)
{
    return xwriteElement (stream, C_elementName);
}

bool XMarvessaDeviceID::XupdateDeviceIDXMLAttribute (juce::OutputStream* stream)
{
    if (! XDeviceID::XupdateDeviceIDXMLAttribute (stream))
        return false;

    for (int i = 0; i < C_numInterfaces; ++i)
    {
        const auto& danteInterface = danteInterfaces[i];
        const juce::String number (i + 1);

        if (! (xwriteMacAttribute (stream, C_macPrefix + number, danteInterface.mac)
               && xwriteAddressAttribute (stream, C_ipPrefix + number, danteInterface.ip)
               && xwriteAddressAttribute (stream, C_gatewayPrefix + number, danteInterface.gateway)
               && xwriteAddressAttribute (stream, C_subnetPrefix + number, danteInterface.subnetMask)
               && xwriteAttribute (stream, C_dhcpPrefix + number, juce::String (danteInterface.dhcp))))
            return false;
    }

    return true;
}
