#pragma once

#include <juce_core/juce_core.h>

class XDeviceID;

/**
    Receives what the Virentol service hears of devices and the progress of long transfers. The
    device proxy manager implements it; every operation has an empty default so a listener
    overrides only what it needs.

    Threads: XDeviceLocalProgressUpdate on the thread that runs the transfer (a proxy's command
    thread); the others on UDP processor threads. Implementations guard their own state.
*/
class XVirentolDeviceServiceListener
{
public:
    virtual ~XVirentolDeviceServiceListener() = default;

    /** A heartbeat of the device with its status flags. */
    virtual void XDeviceHeartBeatReceived (juce::uint64 /*deviceID*/, juce::uint16 /*status*/) {}

    /** Progress of a transfer: first and last segment flags, the label text and the fraction
        done (0 to 1). */
    virtual void XDeviceLocalProgressUpdate (juce::uint64 /*deviceID*/, bool /*first*/, bool /*last*/,
                                             const juce::String& /*text*/, double /*fraction*/) {}

    /** The device's information record; heard is false when the program replays its device list. */
    virtual void XDeviceInfoReceived (juce::uint64 /*deviceID*/, XDeviceID* /*identity*/, bool /*heard*/) {}

    virtual void XDevicePresetRecalled (juce::uint64 /*deviceID*/) {}
    virtual void XDeviceNetlistRenewed (juce::uint64 /*deviceID*/) {}
    virtual void XDeviceUDPTestResultReceived (juce::uint64 /*deviceID*/) {}

    /** Device mode only: a peer asked the computer to flash its front panel, reload its panel
        configuration, or took a panel firmware file. */
    virtual void XDeviceFlashActionReceived (bool /*on*/) {}
    virtual void XConfigReLoadReceived() {}
    virtual void XAndroidFirmwareLoadReceived() {}
};
