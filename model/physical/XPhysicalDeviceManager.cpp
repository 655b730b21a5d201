#include "model/physical/XPhysicalDeviceManager.h"
#include "model/physical/XPhysicalDevice.h"

XPhysicalDeviceManager& XPhysicalDeviceManager::XgetInstance()
{
    static XPhysicalDeviceManager C_Singleton;
    return C_Singleton;
}

XPhysicalDeviceManager::~XPhysicalDeviceManager()
{
    XclearDevices();
}

XPhysicalDevice* XPhysicalDeviceManager::XfindDevice (juce::int64 deviceID)
{
    const std::lock_guard<std::mutex> guard (mapLock);
    auto found = devices.find (deviceID);
    return found != devices.end() ? found->second.get() : nullptr;
}

void XPhysicalDeviceManager::XaddDevice (juce::int64 deviceID, XPhysicalDevice* device)
{
    std::unique_ptr<XPhysicalDevice> previous;

    {
        const std::lock_guard<std::mutex> guard (mapLock);
        auto& slot = devices[deviceID];
        previous = std::move (slot);
        slot.reset (device);
    }

    // Deleted outside the lock: its listeners may look the registry up.
    previous.reset();
}

void XPhysicalDeviceManager::XremoveDevice (juce::int64 deviceID)
{
    std::unique_ptr<XPhysicalDevice> removed;

    {
        const std::lock_guard<std::mutex> guard (mapLock);
        auto found = devices.find (deviceID);

        if (found == devices.end())
            return;

        removed = std::move (found->second);
        devices.erase (found);
    }

    removed.reset();
}

void XPhysicalDeviceManager::XclearDevices()
{
    std::map<juce::int64, std::unique_ptr<XPhysicalDevice>> removed;

    {
        const std::lock_guard<std::mutex> guard (mapLock);
        removed.swap (devices);
    }
}
