#pragma once

#include "model/physical/XPanelPhysicalDevice.h"

/** A Virentol PC panel found on the network: it takes a panel configuration with the images of
    its pages (command 17).
    Threads: message thread. */
class XVirentolPCPhysicalDevice : public XPanelPhysicalDevice
{
public:
    explicit XVirentolPCPhysicalDevice (XDeviceProxy* proxy) : XPanelPhysicalDevice (proxy) {}
};
