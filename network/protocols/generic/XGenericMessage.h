#pragma once

#include "network/protocols/generic/XGenericMessageDescription.h"

class XDSPGenericParameterID;

/**
    Builds the bytes of one message of a user-described protocol and matches received bytes
    against it. Outgoing: XloadMessageParamID gathers a value for every field (from the
    parameter identity, the value to write, the dynamic UDP port and the sequence number), then
    XgenerateMessageBuffer writes the frame. Incoming: XinterpretMessageBuffer walks the fields
    over the received bytes and checks defined values and the checksum; XreadMessageProxyParam
    then rebuilds a parameter identity and a value through a process proxy.

    Values and frames live in two fixed 1024-byte areas: a field whose value no longer fits gets
    none, and a frame that would not fit is not generated (null, length 0). A received frame is
    never read past its length; a frame that ends before the last key, value or checksum field
    does not match (a short read must not pass for a complete message).

    One thread at a time; no lock (the owners of messages guard them). The description is not
    owned and must outlive the message.

    @see XGenericMessageDescription, XGenericMessageProcessingList
*/
class XGenericMessage
{
public:
    static constexpr int C_areaSize = 1024;

    explicit XGenericMessage (XGenericMessageDescription* description);
    ~XGenericMessage();

    /** Gathers the field values of an outgoing message. proxyValues may be null; sequence is read
        and advanced for each sequence-number field. False (logged) without a description or an
        identity. */
    bool XloadMessageParamID (XDSPGenericParameterID* parameter, juce::Array<juce::var*>* proxyValues,
                              juce::var& value, juce::var& dynamicUDPPort, int& sequence);

    /** Writes the frame from the gathered values; the pointer stays valid until the message is
        changed or deleted. Null with length 0 without a description or when the frame would not
        fit in 1024 bytes. */
    const juce::uint8* XgenerateMessageBuffer (unsigned& length);

    /** True when the bytes match this message; the field values then hold what was received. */
    bool XinterpretMessageBuffer (const void* data, int length);

    /** After a match: writes the key attributes the process proxy names into the identity and
        the received value into value (left unchanged when the frame carried none). False
        (logged) when the description, the proxy or the identity is missing. */
    bool XreadMessageProxyParam (XGenericProxyParamDescription* proxy, XDSPGenericParameterID* parameter,
                                 juce::var& value);

    /** Stores received bytes of a field of the given type as key attribute keyIndex. Text and
        binary types replace the attribute; fixed types overwrite it in place only when its
        declared type matches. False when nothing was stored. */
    static bool XreplaceParamIDKeyAttribute (XDSPGenericParameterID* parameter, QueltaGenericFieldDataType dataType,
                                             unsigned keyIndex, const unsigned char* bytes, unsigned length);

    //==============================================================================
    XGenericMessageDescription* XgetDescription() const noexcept   { return description; }
    int XgetNumFields() const noexcept                           { return valueLengths.size(); }

    /** The value of field i (null when none), its length, and what it took in the last frame. */
    const juce::uint8* XgetFieldValue (int field) const noexcept;
    unsigned XgetFieldValueLength (int field) const noexcept;
    int XgetFieldFrameLength (int field) const noexcept;

    const juce::uint8* XgetFrame() const noexcept   { return frame; }
    int XgetFrameLength() const noexcept            { return frameLength; }

    /** CRC-16/ARC (reflected 0xA001, initial 0, no final XOR) over the bytes. */
    static juce::uint16 XcomputeCRC16 (const juce::uint8* bytes, size_t count, juce::uint16 crc = 0) noexcept;

    /** The value of a var as a field of the given type would store it; false when the type
        stores nothing or the value would not fit in capacity bytes. */
    static bool xloadDataValue (const juce::var& source, const XGenericFieldDescription& field, int decimals,
                                juce::uint8* out, unsigned capacity, unsigned& length);

    /** The var of a received field value; result is left unchanged for binary, checksum and
        unknown types, or when the value is shorter than the type. */
    static void xreadDataValue (const juce::uint8* bytes, unsigned length, const XGenericFieldDescription& field,
                                juce::var& result);

private:
    struct Checksums
    {
        juce::uint32 sum = 0;
        juce::uint16 crc = 0;
        juce::uint8 exclusiveOr = 0;
        int kind = -1;

        void xfeed (const juce::uint8* bytes, int count, int fieldKind) noexcept;
    };

    struct ChecksumField
    {
        int position = -1;
        int width = 0;
        bool littleEndian = false;
    };

    void xclearValues();
    bool xstoreValue (int field, const juce::uint8* bytes, unsigned length);
    bool xgatherAttribute (const XGenericFieldDescription& field, const XDSPGenericParameterID& parameter,
                           juce::uint8* out, unsigned& length) const;
    bool xwriteField (int index, int& position, ChecksumField& checksumField);
    int xreadField (int index, const juce::uint8* data, int length, int position, ChecksumField& checksumField, bool& passed);
    int xlastRequiredField() const;
    static void xchecksumBytes (const Checksums& sums, int width, bool littleEndian, juce::uint8* out);

    XGenericMessageDescription* description = nullptr;
    juce::uint8 values[C_areaSize] {};
    int totalValueLength = 0;
    juce::Array<int> valueOffsets;          // -1: no value
    juce::Array<unsigned> valueLengths;
    juce::Array<int> frameLengths;
    juce::uint8 frame[C_areaSize] {};
    int frameLength = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericMessage)
};
