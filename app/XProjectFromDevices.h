#pragma once

#include <juce_core/juce_core.h>

class XProjectContainer;

/**
    Fills a new project with one project device per device found on the network: the device
    model its definition names, configured from what the device reports (the cards in its slots,
    its Dante card, its sampling rate, its Dante channel names), mapped to it and placed in a row.

    Message thread only. The physical device registry's lock is held only while one ID is looked
    up; the project devices are built after it is released.

    @see XProjectLifecycle, XPhysicalDeviceManager
*/
class XProjectFromDevices
{
public:
    /** Adds a device for each ID, in list order, from x = C_firstX in steps of C_stepX at
        y = C_rowY; IDs the registry does not know, and devices no model can be made for, are
        logged and skipped. Answers how many devices were added; warnings collects the devices
        whose reported cards exceed their model's analog channel limits, then the devices left
        out, each with its reason. */
    static int XaddDevices (XProjectContainer& project, const juce::Array<juce::int64>& deviceIDs, juce::String& warnings);

    static constexpr int C_firstX = 100;
    static constexpr int C_stepX = 150;
    static constexpr int C_rowY = 50;

private:
    XProjectFromDevices() = delete;
};
