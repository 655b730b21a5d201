#pragma once

#include "app/dialogs/device/XDeviceSetupWorker.h"

#include <juce_core/juce_core.h>

class XPhysicalDevice;
class XDevoziKPLIODeviceProxy;
class XDevoziDeviceID;

/**
    The settings the Bluetooth, USB and amplifier pages write to a wall I/O device: each one a
    Devozi "set" of one target over the device's control connection, which waits for the
    device's reply. The pages queue them here; they run in order on the page's worker, never on
    the message thread, and the page hears on the message thread whether every set of a batch
    was answered "Ok".

    A device without a KPL I/O proxy and identity gets nothing: the batch answers false.

    The transport is the Devozi service unless a test installs its own.

    Message thread (the transport: the worker's thread).
*/
class XWallDeviceSender
{
public:
    /** One set: target, value as text, and whether it goes as a string frame. */
    struct XSet
    {
        juce::String target, value;
        bool asText = false;
    };

    /** What carries a set to the device; true when the device answered "Ok". */
    using XTransport = std::function<bool (XDevoziDeviceID* device, const XSet& set)>;

    /** The KPL I/O proxy of device, or null. */
    static XDevoziKPLIODeviceProxy* XgetProxy (XPhysicalDevice* device);

    /** The Devozi identity of that proxy, or null. */
    static XDevoziDeviceID* XgetIdentity (XPhysicalDevice* device);

    /** Queues the sets for device on worker; result (may be empty) hears true when the device
        answered every set. Stops at the first set that fails. False at once (nothing queued)
        without a KPL I/O proxy. */
    static bool XqueueSets (XDeviceSetupWorker& worker, XPhysicalDevice* device, juce::Array<XSet> sets,
                            XDeviceSetupWorker::XResult result = {});

    /** Installs a transport for tests (empty restores the service). */
    static void XsetTransport (XTransport transport);

private:
    XWallDeviceSender() = delete;
};
