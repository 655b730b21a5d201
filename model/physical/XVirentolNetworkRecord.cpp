#include "model/physical/XVirentolNetworkRecord.h"

#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

#include <cstring>

XQueltaNetworkConfig::Ptr XVirentolNetworkRecord::XmakeEthernetRecord (const XPhysicalDevice& device, const unsigned char* ip, const unsigned char* mask,
                                                                       const unsigned char* gateway, bool dhcp,
                                                                       const unsigned char* dns)
{
    XQueltaNetworkConfig::Ptr made = new XQueltaNetworkConfig();
    auto& record = *made;
    const auto copy = [] (juce::uint8* target, const unsigned char* source)
    {
        if (source != nullptr)
            std::memcpy (target, source, 4);
    };

    copy (record.ip, ip);
    copy (record.subnetMask, mask);
    copy (record.gateway, gateway);
    record.dhcp = dhcp;
    copy (record.dnsIP, dns);

    if (auto* dante = device.XgetDanteAuxDeviceProxy())
    {
        const int interfaces = juce::jmin (2, dante->XgetDanteNumOfInterface());

        for (int i = 0; i < interfaces; ++i)
        {
            copy (record.danteIP[i], dante->XgetDanteDeviceIp (i));
            copy (record.danteSubnetMask[i], dante->XgetDanteDeviceSubnetMask (i));
            copy (record.danteGateway[i], dante->XgetDanteDeviceGateway (i));
            record.danteDHCP[i] = dante->XgetDanteDeviceDHCP (i);
        }
    }

    return made;
}

XQueltaNetworkConfig::Ptr XVirentolNetworkRecord::XmakeDanteEthernetRecord (const XPhysicalDevice& device, const unsigned char* ip1, const unsigned char* mask1,
                                                                            const unsigned char* gateway1, bool dhcp1,
                                                                            const unsigned char* ip2, const unsigned char* mask2,
                                                                            const unsigned char* gateway2, bool dhcp2)
{
    auto* proxy = dynamic_cast<XVirentolDeviceProxy*> (device.XgetDeviceProxy());

    if (proxy == nullptr)
        return nullptr;

    XQueltaNetworkConfig::Ptr made = new XQueltaNetworkConfig();
    auto& record = *made;
    const auto copy = [] (juce::uint8* target, const unsigned char* source)
    {
        if (source != nullptr)
            std::memcpy (target, source, 4);
    };

    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        copy (record.ip, proxy->XgetDeviceIPAddress());
        copy (record.subnetMask, proxy->XgetDeviceSubnetMaskAddress());
        copy (record.gateway, proxy->XgetDeviceGatewayAddress());
        record.dhcp = proxy->XgetDeviceDHCPEnableFlag();
    }

    copy (record.danteIP[0], ip1);
    copy (record.danteSubnetMask[0], mask1);
    copy (record.danteGateway[0], gateway1);
    record.danteDHCP[0] = dhcp1;
    copy (record.danteIP[1], ip2);
    copy (record.danteSubnetMask[1], mask2);
    copy (record.danteGateway[1], gateway2);
    record.danteDHCP[1] = dhcp2;
    record.danteInterfacesOnly = true;
    return made;
}

