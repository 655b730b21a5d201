#pragma once

#include "model/physical/XMurvelPhysicalDevice.h"

/** A KPL Orlina wall panel found on the network. Threads: message thread. */
class XKPLOrlinaPhysicalDevice : public XMurvelPhysicalDevice
{
public:
    explicit XKPLOrlinaPhysicalDevice (XDeviceProxy* proxy) : XMurvelPhysicalDevice (proxy) {}
};
