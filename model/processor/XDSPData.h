#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class XDSPQueltaParameterID;
class XControlDSPProxy;

/**
    One item of a fixed-architecture processor's parameter map: a parameter of one module
    instance of the processor ("DSP_CONTROL" element). The panel writes its device's ID into
    deviceID before it binds a control to the item.
*/
class XDSPData
{
public:
    /** Reads the item's attributes; false (logged) when a number is missing or out of range or
        the module name cannot travel in a control string; the item is then not used. */
    bool XloadXML (const juce::XmlElement& element);

    /** A new identity of this parameter (process type 2, the item's module, channel, aux and
        parameter, the device ID), with its control string and keys built; owned by the caller. */
    std::unique_ptr<XDSPQueltaParameterID> XgetParameterID() const;

    /** The proxy of this parameter on the device (made when there is none yet), or null (logged)
        when no proxy registry is installed. Message thread. */
    XControlDSPProxy* XgetProxy (juce::uint64 device) const;

    /** Sets V of the element to the value the device's parameter proxy holds: a binary value as
        its hexadecimal text, any other as a decimal integer. False, and no V, without a proxy. */
    bool XsaveParamValueXML (juce::uint64 device, juce::XmlElement& element) const;

    /** A value read from a preset file, checked against the parameter's definition in the
        catalogue: a binary parameter takes hexadecimal text of whole bytes (at most
        C_maxBinaryBytes; longer is cut, logged), any other a decimal integer, clamped into the
        parameter's range (logged). False with a reason when the text cannot be used or the
        parameter is unknown. */
    bool XconvertPresetValue (const juce::String& text, juce::var& value, juce::String& reason) const;

    /** Writes value through the proxy as a control would: waits for a write under way, hands a
        changed value to the proxy, then waits pacingMs. Any thread. */
    static void XControlValue (XControlDSPProxy& proxy, const juce::var& value, int pacingMs);

    static constexpr int C_maxBinaryBytes = 32;

    juce::uint64 deviceID = 0;
    juce::uint8 channelIndex = 0;       // CH
    int processType = 2;                // COR_PROC_T
    int dspType = 1;                    // DSP_TYPE
    juce::String moduleName;            // MN
    juce::uint16 moduleID = 0;          // MID
    juce::uint16 devicePermID = 0;      // DEVICE_PERM_ID
    juce::uint8 moduleType = 0;         // MT
    juce::uint8 c = 0;                  // C
    juce::uint8 a = 0;                  // A
    juce::uint8 p = 0;                  // P
    int rw = 1;                         // RW
};
