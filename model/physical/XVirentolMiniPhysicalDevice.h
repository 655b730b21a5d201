#pragma once

#include "model/physical/XPanelPhysicalDevice.h"

/** A Virentol mini wall panel found on the network: it takes a mini panel image with the panel's
    description (command 18).
    Threads: message thread. */
class XVirentolMiniPhysicalDevice : public XPanelPhysicalDevice
{
public:
    explicit XVirentolMiniPhysicalDevice (XDeviceProxy* proxy) : XPanelPhysicalDevice (proxy) {}
};
