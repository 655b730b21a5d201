#pragma once

#include "model/core/connectivity/QueltaIOType.h"
#include "model/physical/XDevoziPhysicalDevice.h"
#include "network/proxy/XProxyCommandType.h"

class XDevoziDeviceID;

/**
    A Devozi DSP processor found on the network. Besides the family's operations it answers
    what the device last reported of the images it holds (sampling rate, netlist, schematic,
    touch-panel configuration and preset hashes), which a project compile compares with its
    own, and it takes the DSP commands of the device models: the image upload (13, 14) and
    the preset recall (21).

    The hashes come from the proxy's Devozi identity record; without one they are empty and
    the rate is 0.

    Threads: message thread.

    @see XDevoziDSPDevice
*/
class XDevoziDSPPhysicalDevice : public XDevoziPhysicalDevice
{
public:
    explicit XDevoziDSPPhysicalDevice (XDeviceProxy* proxy) : XDevoziPhysicalDevice (proxy) {}
    ~XDevoziDSPPhysicalDevice() override = default;

    int XgetNetworkViewGUIObjectID() const override     { return 410008; }

    /** The processor's upgrade (needs a Devozi DSP proxy, firmware type 4): by upgradeType one
        card or front-panel image (only from CPU firmware 4.1.0 with a main board that takes it,
        messages 441 to 443), the CPU image, a bundle (or a single image), or the package of
        all cards. */
    bool XperformDeviceFirmwareUpgrade (QueltaFirmwareType firmwareType, QueltaDevoziFWUpgradeType upgradeType,
                                        juce::File& file, juce::String& errorText) override;

    /** Hands command 36 with the rate to a Devozi DSP proxy (which clears the device's user
        data before it sets the rate); nothing with another proxy. */
    void XsetDeviceSamplingRate (QueltaDSPSamplingRate rate);

    /** Hands command 37 with the local file path to a Devozi DSP proxy, which writes the
        device's project backup there; nothing with another proxy. */
    void XreadProjectBackupFile (juce::String& localPath);

    /** The sampling-rate index the device reports. */
    virtual int XgetPhysicalDeviceSamplingRate() const;
    virtual juce::String XgetPhysicalDeviceNetlistHash() const;
    virtual juce::String XgetPhysicalDeviceSchematicHash() const;
    virtual juce::String XgetPhysicalTactraConfigFileHash() const;

    /** The hash of a preset (0 to 199) on the device; empty when none was read. */
    virtual juce::String XgetPhysicalDevicePresetHash (juce::uint16 presetNumber) const;

    /** Hands a DSP command to the device's proxy: queued in the pooled mode (true once taken),
        otherwise run at once (its result). */
    virtual bool XstartDSPCommand (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments);

    /** Rebuilds the device's DSP schematic from what its proxy read back (schematic image,
        current values, the values of every preset; card modules removed) and saves it as a
        schematic file, through a work file moved over the target. False (logged) without a
        Devozi DSP proxy, without a read-back schematic or when the file cannot be written. */
    bool XexportDeviceSchamaticAndPresetToFile (juce::File& file);

private:
    const XDevoziDeviceID* xgetDevoziIdentity() const;
    /** The proxy when it is a Devozi DSP (or KPL I/O) proxy; null otherwise. */
    XDeviceProxy* xgetDSPProxy() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDSPPhysicalDevice)
};
