#include "model/physical/XPhysicalDevice.h"
#include "model/identities/device/XDeviceID.h"

XPhysicalDevice::~XPhysicalDevice()
{
    // A listener unmaps itself while it is told; the list copes with that.
    statusListeners.call ([this] (XPhysicalDeviceStatusListener& l) { l.XdeviceDestroyedHandler (this); });
    statusListeners.clear();
}

juce::int64 XPhysicalDevice::XgetProxyDeviceID() const noexcept
{
    return proxyIdentity != nullptr ? (juce::int64) proxyIdentity->deviceID : 0;
}

int XPhysicalDevice::XgetNumIOPoints (QueltaIOType, QueltaIOBehavior) const
{
    return 0;
}

const juce::String* XPhysicalDevice::XgetDanteTransmitChannelNames() const
{
    return hasDanteData ? danteTransmitNames : nullptr;
}

const juce::String* XPhysicalDevice::XgetDanteTransmitChannelLabels() const
{
    return hasDanteData ? danteTransmitLabels : nullptr;
}

const juce::String* XPhysicalDevice::XgetDanteReceiveChannelNames() const
{
    return hasDanteData ? danteReceiveNames : nullptr;
}

void XPhysicalDevice::XaddStatusListener (XPhysicalDeviceStatusListener* listener)
{
    if (listener != nullptr)
        statusListeners.add (listener);
}

void XPhysicalDevice::XremoveStatusListener (XPhysicalDeviceStatusListener* listener)
{
    if (listener != nullptr)
        statusListeners.remove (listener);
}

void XPhysicalDevice::XaddDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener)
{
    if (listener == nullptr)
        return;

    danteIdentityListeners.add (listener);
    danteDetailListeners.add (listener);
}

void XPhysicalDevice::XremoveDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener)
{
    if (listener == nullptr)
        return;

    danteIdentityListeners.remove (listener);
    danteDetailListeners.remove (listener);
}
