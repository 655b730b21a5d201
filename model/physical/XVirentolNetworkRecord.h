#pragma once

#include "model/identities/XQueltaNetworkConfig.h"

class XPhysicalDevice;

/**
    The network records that an Ethernet setup hands to a Virentol-family device (remote
    command 5). Each call makes a fresh record, so a record that a send is still reading is
    never changed by the next setup.

    Message thread (they read the device's proxies).
*/
namespace XVirentolNetworkRecord
{
    /** The given settings of the device itself, with the paired Dante interfaces' current
        settings kept. */
    XQueltaNetworkConfig::Ptr XmakeEthernetRecord (const XPhysicalDevice& device, const unsigned char* ip,
                                                   const unsigned char* mask, const unsigned char* gateway,
                                                   bool dhcp, const unsigned char* dns);

    /** The device's own current settings and both Dante interfaces as given; null without a
        Virentol-family proxy. */
    XQueltaNetworkConfig::Ptr XmakeDanteEthernetRecord (const XPhysicalDevice& device, const unsigned char* ip1,
                                                        const unsigned char* mask1, const unsigned char* gateway1, bool dhcp1,
                                                        const unsigned char* ip2, const unsigned char* mask2,
                                                        const unsigned char* gateway2, bool dhcp2);
}
