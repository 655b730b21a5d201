#pragma once

#include "app/dialogs/device/XDeviceSetupWorker.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"

#include <juce_core/juce_core.h>

class XPhysicalDevice;
class XDevoziKPLIODeviceProxy;
class XDevoziDeviceID;

/**
    How the Bluetooth, USB and amplifier pages write a wall I/O device's settings: the device
    itself prepares the sends (XDevoziKPLIOPhysicalDevice::XprepareSettingsSend, its one table of
    targets and one sender), and the page runs them in order on its worker, never on the message
    thread; the page hears on the message thread whether the device answered every one "Ok".

    A device that is no KPL I/O device or has no KPL I/O proxy gets nothing: nothing is queued.

    Message thread.
*/
class XWallDeviceSender
{
public:
    using XSettings = juce::Array<XDevoziKPLIOPhysicalDevice::XSettingValue>;

    /** The KPL I/O proxy of device, or null. */
    static XDevoziKPLIODeviceProxy* XgetProxy (XPhysicalDevice* device);

    /** The Devozi identity of that proxy, or null. */
    static XDevoziDeviceID* XgetIdentity (XPhysicalDevice* device);

    /** Has the device prepare the settings' sends and queues them on worker; result (may be
        empty) hears true when the device answered every one. False at once (nothing queued)
        when the device prepared nothing to send. */
    static bool XqueueSets (XDeviceSetupWorker& worker, XPhysicalDevice* device, const XSettings& settings,
                            XDeviceSetupWorker::XResult result = {});

private:
    XWallDeviceSender() = delete;
};
