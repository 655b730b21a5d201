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
    /** Adds a device for each ID, in list order, from x = C_firstX at y = C_rowY, each next one
        C_stepX further or, for a wider block, its width and C_gapX further; IDs the registry does not know, and devices no model can be made for, are
        logged and skipped. Answers how many devices were added; warnings collects the devices
        whose reported cards exceed their model's analog channel limits, then the devices left
        out, each with its reason. */
    static int XaddDevices (XProjectContainer& project, const juce::Array<juce::int64>& deviceIDs, juce::String& warnings);

    static constexpr int C_firstX = 100;
    // A device block is drawn at least 250 wide (a Dante block is made 250 wide): 150 apart, as
    // the row was first laid out, every block lay over most of its neighbour.
    static constexpr int C_stepX = 300;
    static constexpr int C_gapX = 50;
    static constexpr int C_rowY = 50;

private:
    XProjectFromDevices() = delete;
};
