#pragma once

#include <juce_core/juce_core.h>

class XIP232DeviceID;

/**
    What the ZU232 service tells its listener (the ZU232 proxy manager) for every discovery
    answer, on its receive threads.

    @see XIP232DeviceProxyManager
*/
class XIP232DeviceServiceListener
{
public:
    virtual ~XIP232DeviceServiceListener() = default;

    virtual void XIP232DeviceInfoReceived (juce::uint64 deviceID, XIP232DeviceID* identity, bool online) = 0;
};
