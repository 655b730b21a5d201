#pragma once

#include "model/physical/XPanelPhysicalDevice.h"

/** A Virentol touch panel found on the network: it takes a panel configuration with the images
    of its pages (command 17).
    Threads: message thread. */
class XVirentolTouchPhysicalDevice : public XPanelPhysicalDevice
{
public:
    explicit XVirentolTouchPhysicalDevice (XDeviceProxy* proxy) : XPanelPhysicalDevice (proxy) {}
};
