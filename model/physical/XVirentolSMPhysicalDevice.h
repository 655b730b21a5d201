#pragma once

#include "model/physical/XVirentolPhysicalDevice.h"

/**
    A Virentol site manager found on the network: the device that serves the site's web control
    pages, runs the project's schedule and translates 3rd-party control commands. Its uploads go
    through its proxy (an XVirentolSMDeviceProxy), which the site-manager push asks directly.

    Threads: message thread.

    @see XVirentolSMDevice, XVirentolSMDeviceProxy
*/
class XVirentolSMPhysicalDevice : public XVirentolPhysicalDevice
{
public:
    explicit XVirentolSMPhysicalDevice (XDeviceProxy* proxy) : XVirentolPhysicalDevice (proxy) {}
    ~XVirentolSMPhysicalDevice() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolSMPhysicalDevice)
};
