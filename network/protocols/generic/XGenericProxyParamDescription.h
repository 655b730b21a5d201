#pragma once

#include <juce_core/juce_core.h>

/**
    One process proxy of a message of a user-described protocol ("PROCESS_PROXY", child of
    "MSG"): what a received frame of that message reports. Key field i names the field (by its
    position in the message) whose received value becomes key attribute i of the reported
    parameter's identity; a negative entry takes key attribute i from a hard-coded entry, or
    leaves it. The value field gives the value, optionally masked and shifted right.

    Made by XGenericMessageDescription::xcreateProcessingProxy, filled once by XloadXML and only
    read afterwards, from any thread; no lock.

    @see XGenericMessageDescription, XGenericFieldDescription
*/
class XGenericProxyParamDescription
{
public:
    XGenericProxyParamDescription() = default;

    /** Reads a "PROCESS_PROXY" element that is child number position (from 0, counting every
        child of its "MSG"); the proxy's ID becomes that position modulo 256. Hard-coded entries
        of a text type (30 to 32) keep the text's UTF-8 bytes; others one byte per hex piece.
        Entries with a negative key position or no bytes are dropped. */
    void XloadXML (const juce::XmlElement* element, int position);

    /** Writes the "PROCESS_PROXY" element; false at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream) const;

    int XgetNumHardcodedEntries() const noexcept      { return hardcodedKeyPositions.size(); }

    //==============================================================================
    juce::uint8 proxyID = 0;                        ///< "ID" (its position in the MSG)
    juce::Array<int> keyFields;                     ///< "KEY_FIELDS"
    int valueField = 0;                             ///< "VALUE_FIELD"; -1 when none
    bool createProxyIfNeeded = false;               ///< "CREATE_PROXY_IF_NEEDED"
    juce::uint8 valueBitMask = 0;                   ///< "VALUE_BIT_MASK" (hex)
    juce::uint8 valueBitShift = 0;                  ///< "VALUE_BIT_SHIFT"
    juce::Array<int> hardcodedKeyPositions;         ///< "PARAM_KEY_NUM"
    juce::Array<juce::MemoryBlock> hardcodedValues; ///< "HARDCODED_VALUE" bytes
    juce::Array<int> hardcodedWidths;               ///< bytes of each value
    juce::Array<int> hardcodedDataTypes;            ///< "FIELD_D_TYPE" of each value

private:
    JUCE_LEAK_DETECTOR (XGenericProxyParamDescription)
};
