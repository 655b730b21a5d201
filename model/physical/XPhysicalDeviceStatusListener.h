#pragma once

#include <juce_core/juce_core.h>

#include "network/proxy/QueltaDeviceReadyStatus.h"

class XComponent;

/**
    Implemented by whatever follows a physical device: network-view tiles, setup screens, the
    project editor panel, the USB upgrade dialog and the project devices mapped to it. The
    physical device keeps them in its status list (each once) and calls them on the message
    thread, the last added first. Every handler does nothing by default; the device passes
    itself as the XComponent.

    @see XPhysicalDevice
*/
class XPhysicalDeviceStatusListener
{
public:
    virtual ~XPhysicalDeviceStatusListener() = default;

    /** The online state changed ("c", "O"). */
    virtual void XdeviceOnlineStatusChangedHandler (XComponent* device, bool online)              { juce::ignoreUnused (device, online); }

    /** The ready status changed ("b"). */
    virtual void XdeviceReadyStatusChangedHandler (XComponent* device, QueltaDeviceReadyStatus status) { juce::ignoreUnused (device, status); }

    virtual void XdeviceNameChangedHandler (XComponent* device, const juce::String& name)         { juce::ignoreUnused (device, name); }

    /** A Dante proxy was paired with the device (or the pairing cleared). */
    virtual void XdeviceDanteComponentAddedHandler (XComponent* device)                            { juce::ignoreUnused (device); }

    /** The status flag ("e") or the local status flags and progress ("f") changed. */
    virtual void XdeviceStatusFlagChangedHandler (XComponent* device)                              { juce::ignoreUnused (device); }
    virtual void XdeviceLocalStatusFlagChangedHandler (XComponent* device)                         { juce::ignoreUnused (device); }

    /** A TCP ("g") or UDP ("h") test result arrived. */
    virtual void XdeviceNetworkTestResultChangedHandler (XComponent* device)                       { juce::ignoreUnused (device); }

    /** The USB firmware run reported progress, success or failure. */
    virtual void XdeviceUSBStatusChangedHandler (XComponent* device, bool finished, bool failed)  { juce::ignoreUnused (device, finished, failed); }

    /** The physical device is about to be deleted; every pointer to it must be dropped now. */
    virtual void XdeviceDestroyedHandler (XComponent* destroyed)                                   { juce::ignoreUnused (destroyed); }
};
