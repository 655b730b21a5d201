#pragma once

#include "model/physical/XVirentolPhysicalDevice.h"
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
class XDevoziDSPPhysicalDevice : public XVirentolPhysicalDevice
{
public:
    explicit XDevoziDSPPhysicalDevice (XDeviceProxy* proxy) : XVirentolPhysicalDevice (proxy) {}
    ~XDevoziDSPPhysicalDevice() override = default;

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDevoziDSPPhysicalDevice)
};
