#pragma once

#include "model/physical/XPanelPhysicalDevice.h"

/** A Tactra touch panel found on the network. Threads: message thread. */
class XTactraPhysicalDevice : public XPanelPhysicalDevice
{
public:
    explicit XTactraPhysicalDevice (XDeviceProxy* proxy) : XPanelPhysicalDevice (proxy) {}
};
