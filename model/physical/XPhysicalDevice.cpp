#include "model/physical/XPhysicalDevice.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XDeviceID.h"

XPhysicalDevice::~XPhysicalDevice()
{
    // A listener unmaps itself while it is told, so the list shrinks under us: walk a copy and
    // ask each one still listed.
    const auto copy = statusListeners;

    for (auto* listener : copy)
        if (statusListeners.contains (listener))
            listener->XdeviceDestroyedHandler (this);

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
        statusListeners.addIfNotAlreadyThere (listener);
}

void XPhysicalDevice::XremoveStatusListener (XPhysicalDeviceStatusListener* listener)
{
    statusListeners.removeFirstMatchingValue (listener);
}

void XPhysicalDevice::XaddDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener)
{
    if (listener == nullptr)
        return;

    danteIdentityListeners.addIfNotAlreadyThere (listener);
    danteDetailListeners.addIfNotAlreadyThere (listener);
}

void XPhysicalDevice::XremoveDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener)
{
    danteIdentityListeners.removeFirstMatchingValue (listener);
    danteDetailListeners.removeFirstMatchingValue (listener);
}

//==============================================================================
// Dante requests: the proxies that carry them come with the family classes.

namespace
{
    void xlogRequestNotAvailable (const char* request)
    {
        XLogger::Xlog (XLogLevelWarning, juce::String ("XPhysicalDevice::") + request + ": Dante requests not available for this device");
    }
}

void XPhysicalDevice::XconfigSetDeviceTransmitChannelLabel (int, const juce::String&)           { xlogRequestNotAvailable ("XconfigSetDeviceTransmitChannelLabel"); }
void XPhysicalDevice::XconfigSetDeviceReceiveChannelName (int, const juce::String&)             { xlogRequestNotAvailable ("XconfigSetDeviceReceiveChannelName"); }
void XPhysicalDevice::XconfigConnectDeviceReceiveChannel (int, const juce::String&, const juce::String&) { xlogRequestNotAvailable ("XconfigConnectDeviceReceiveChannel"); }
void XPhysicalDevice::XconfigClearDeviceReceiveChannel (int)                                    { xlogRequestNotAvailable ("XconfigClearDeviceReceiveChannel"); }
void XPhysicalDevice::XconfigSetDeviceTransmitChannelMute (int, bool)                           { xlogRequestNotAvailable ("XconfigSetDeviceTransmitChannelMute"); }
