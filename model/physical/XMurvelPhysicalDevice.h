#pragma once

#include "model/physical/XPanelPhysicalDevice.h"

/** A Murvel wall panel found on the network (the KPL Orlina panel is one too). Threads: message thread. */
class XMurvelPhysicalDevice : public XPanelPhysicalDevice
{
public:
    explicit XMurvelPhysicalDevice (XDeviceProxy* proxy) : XPanelPhysicalDevice (proxy) {}
};
