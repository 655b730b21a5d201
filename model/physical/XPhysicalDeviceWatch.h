#pragma once

#include "model/physical/XPhysicalDeviceStatusListener.h"

#include <functional>

class XPhysicalDevice;

/**
    Follows one physical device for a dialog that keeps a pointer to it: it listens for the
    device's destruction and forgets the device then, so the owner never reads a deleted one.
    onGone runs once the pointer is cleared, still inside the device's destructor: the owner
    may read the device passed to it (listeners may, while they are told) but must keep nothing
    of it.

    Message thread only.

    @see XPhysicalDeviceStatusListener
*/
class XPhysicalDeviceWatch : private XPhysicalDeviceStatusListener
{
public:
    XPhysicalDeviceWatch() = default;
    ~XPhysicalDeviceWatch() override;

    /** Follows device (null: none), leaving the one followed before. */
    void XsetDevice (XPhysicalDevice* device);

    /** The device followed; null when none or once it was destroyed. */
    XPhysicalDevice* XgetDevice() const noexcept        { return device; }

    /** Runs when the device followed is destroyed, after the watch has forgotten it. */
    std::function<void (XPhysicalDevice& gone)> onGone;

private:
    void XdeviceDestroyedHandler (XComponent* destroyed) override;

    XPhysicalDevice* device = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XPhysicalDeviceWatch)
};
