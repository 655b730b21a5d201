#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <mutex>

class XPhysicalDevice;

/**
    The registry of the devices found on the network, by 64-bit device ID. It owns them.

    Threads: the network services register and remove devices; device models look devices up
    on the message thread. The map has one mutex, held only for the map operation itself,
    never while calling into a device or a listener.

    @see XPhysicalDevice
*/
class XPhysicalDeviceManager
{
public:
    /** The registry (created on first use). */
    static XPhysicalDeviceManager& XgetInstance();

    /** The device registered under that ID, or null. */
    XPhysicalDevice* XfindDevice (juce::int64 deviceID);

    /** Registers a device under its ID (the registry owns it); a device already registered
        under that ID is deleted first. */
    void XaddDevice (juce::int64 deviceID, XPhysicalDevice* device);

    /** Deletes the device registered under that ID (its listeners are told first). */
    void XremoveDevice (juce::int64 deviceID);

    /** Deletes every device (shutdown, and tests between cases). */
    void XclearDevices();

    ~XPhysicalDeviceManager();

    /** Guards the map. */
    std::mutex mapLock;

private:
    XPhysicalDeviceManager() = default;

    std::map<juce::int64, std::unique_ptr<XPhysicalDevice>> devices;
};
