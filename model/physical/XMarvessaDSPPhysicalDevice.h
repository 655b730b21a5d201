#pragma once

#include "model/physical/XPhysicalDevice.h"

/**
    The physical device of a Marvessa DSP processor: the base device with its own tile.

    Threads: message thread.
*/
class XMarvessaDSPPhysicalDevice : public XPhysicalDevice
{
public:
    explicit XMarvessaDSPPhysicalDevice (XDeviceProxy* proxy) : XPhysicalDevice (proxy) {}
    ~XMarvessaDSPPhysicalDevice() override = default;

    int XgetNetworkViewGUIObjectID() const override { return 410013; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XMarvessaDSPPhysicalDevice)
};
