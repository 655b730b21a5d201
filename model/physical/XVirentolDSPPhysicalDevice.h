#pragma once

#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XProxyCommandType.h"

/**
    A Virentol DSP processor found on the network. Besides the family's device it answers the
    hashes of the images the processor reported holding (netlist, schematic and each preset),
    which a compile compares with what it produced, and it is where a DSP device model hands
    its image upload (commands 13 and 14) and its preset recall (command 21) to the
    processor's proxy.

    XstartDSPCommand hands the command to the processor's proxy; without a Virentol-family
    proxy nothing is sent and it answers false, so a push reports that nothing was loaded
    instead of waiting for an upload that never starts.

    Threads: message thread. The hash getters hold the proxy's identity lock while they read.

    @see XVirentolDSPDevice, XVirentolPhysicalDevice
*/
class XVirentolDSPPhysicalDevice : public XVirentolPhysicalDevice
{
public:
    explicit XVirentolDSPPhysicalDevice (XDeviceProxy* proxy = nullptr) : XVirentolPhysicalDevice (proxy) {}
    ~XVirentolDSPPhysicalDevice() override = default;

    /** The hash texts the processor reported; empty when it reported none (or for a preset
        number of 200 and above). */
    juce::String XgetPhysicalDeviceNetlistHash() const;
    juce::String XgetPhysicalDeviceSchematicHash() const;
    juce::String XgetPhysicalDevicePresetHash (juce::uint16 presetNumber) const;

    /** Asks the processor, through its proxy, which netlist and schematic it holds now, so that
        the hash getters answer that and not what an earlier check read (a processor restarted
        empty, or holding what a failed load wrote, is then not taken for holding the design).
        False without a Virentol DSP proxy or when the processor could not be asked. Blocks for
        the two requests. */
    bool XrefreshReportedImageHashes();

    /** Rebuilds the processor's design from what its proxy read back (schematic, netlist,
        presets 0 to 69) with the current values and the preset values the processor holds, and
        saves it as a schematic file (through the writer's work file). False (logged) without a
        Virentol DSP proxy or read-back schematic, or when the design cannot be loaded or saved;
        the file is then left as it was. */
    bool XexportDeviceSchamaticAndPresetToFile (juce::File& file);

    /** Hands a command with its arguments to the processor's DSP proxy in the given mode:
        pooled, true once a processor took it; immediate, the command's result. */
    virtual bool XstartDSPCommand (XProxyProcessingMode mode, XProxyCommandType command, const juce::Array<juce::var>& arguments);

    /** The ready status the proxy reports (QueltaDeviceReadyStatus); 0 without a proxy. */
    virtual int XgetProxyReadyStatus() const;

    /** Sets the proxy's ready status; the proxy announces it ("b") only when it changed.
        Nothing without a proxy. */
    virtual void XsetProxyReadyStatus (int readyStatus);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolDSPPhysicalDevice)
};
