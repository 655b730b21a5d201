#pragma once

#include "model/physical/XDevoziDSPPhysicalDevice.h"

/** A Devozi KPL wall I/O device found on the network: a Devozi DSP processor. Threads: message thread. */
class XDevoziKPLIOPhysicalDevice : public XDevoziDSPPhysicalDevice
{
public:
    explicit XDevoziKPLIOPhysicalDevice (XDeviceProxy* proxy) : XDevoziDSPPhysicalDevice (proxy) {}
};
