#pragma once

#include "model/identities/device/XIP232DeviceID.h"
#include "model/physical/XPhysicalDevice.h"

#include <functional>

/**
    The physical device of a ZU232 serial-over-IP adapter: the base device with its own tile
    (250 x 120) and vendor, and the one operation that reconfigures the adapter.

    Threads: message thread.
*/
class XIP232PhysicalDevice : public XPhysicalDevice
{
public:
    explicit XIP232PhysicalDevice (XDeviceProxy* proxy);
    ~XIP232PhysicalDevice() override;

    int XgetNetworkViewGUIObjectID() const override { return 410010; }
    juce::String XgetDeviceVendor() const override;

    /** Hands command 22 with the new configuration to the adapter's proxy (pooled); true when
        a processor took it. False without a ZU232 proxy. */
    bool XconfigZU232Device (XIP232DeviceID* configuration);

    /** The same command as a send the caller runs later on a thread of its own: it runs the
        command there at once (immediate mode) and answers whether the configuration went out,
        which a screen needs to report the outcome. It holds references to the proxy and the
        configuration, never to this device, so the device may go before it runs. Empty
        without a ZU232 proxy. Message thread. */
    virtual std::function<bool()> XprepareConfigSend (XIP232DeviceID::Ptr configuration) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XIP232PhysicalDevice)
};
