#pragma once

#include "model/identities/parameter/XDSPParameterID.h"

#include <atomic>

/** Checksum field of a 3rd-party command ("CHECK_SUM"). */
enum Quelta3rdPartyCheckSumType : int
{
    Quelta3rdPartyCheckSumNone = 0,
    Quelta3rdPartyCheckSumIncludeStartByte = 1,  // byte sum from the first byte up to the end bytes
    Quelta3rdPartyCheckSumExcludeStartByte = 2,  // byte sum after the start byte up to the end bytes
    Quelta3rdPartyCheckSumQVQW = 3               // one printable character before the end bytes
};

/** Start byte of a 3rd-party command ("START_TYPE"). */
enum Quelta3rdPartyStringStart : int
{
    Quelta3rdPartyStringStartNone = 0,
    Quelta3rdPartyStringStartCustom = 1          // the custom start byte ("START_RAW") goes first
};

/** End bytes of a 3rd-party command ("END_TYPE"). */
enum Quelta3rdPartyStringEnd : int
{
    Quelta3rdPartyStringEndNone = 0,
    Quelta3rdPartyStringEndCR = 1,               // 0x0D
    Quelta3rdPartyStringEndLF = 2,               // 0x0A
    Quelta3rdPartyStringEndCRLF = 3,             // 0x0D 0x0A
    Quelta3rdPartyStringEndCustom = 4            // the custom end byte ("END_RAW")
};

/** How a value travels in a write command and in a reply ("VALUE_FORMAT"). */
enum Quelta3rdPartyValueFormat : int
{
    Quelta3rdPartyValueFormatNone = 0,
    Quelta3rdPartyValueFormatStringDecimal = 1,  // ASCII decimal text with the number of decimals
    Quelta3rdPartyValueFormatInt32 = 2,          // 4 bytes, big-endian
    Quelta3rdPartyValueFormatInt16 = 3,          // 2 bytes, big-endian
    Quelta3rdPartyValueFormatInt8 = 4,           // 1 byte
    Quelta3rdPartyValueFormatQVQW = 5            // base-96 printable characters
};

/**
    The identity of one parameter of another maker's device that the system drives with raw byte
    commands over TCP or UDP: where the device is, the write command, the read command and its
    expected result as the user typed them and in binary form, the framing (start byte, end bytes,
    checksum), where the value sits in the write command and in the reply, and the value's device
    range and display rules. Stored as "THIRD_PARTY_CONTROL".

    Raw texts become binary commands through xconvertStringToBinary (start byte, body, end bytes,
    checksum); the loader and the setters marked "rebuild" redo that conversion. Positions are
    1-based byte positions in a command or reply (1 is the start byte when there is one); -1 means
    not set.

    Keys derive from the binary commands: the proxy key is the 64-bit block hash of the binary read
    command (of the write command when there is no read command), the parameter key the 32-bit
    block hash of the binary read command. The device physical ID is the IPv4 address (first number
    most significant) in the upper 32 bits and the port in the lower 32 bits. Unlike the root, a
    copy carries the cached keys.

    Threads: one holder per object (a control's, a proxy's worker thread, the editor's); no lock.

    @see XDSPParameterID
*/
class XDSP3rdPartyParameterID : public XDSPParameterID
{
public:
    XDSP3rdPartyParameterID();
    ~XDSP3rdPartyParameterID() override;

    //==============================================================================
    bool XloadDSPParamXMLAttribute (juce::XmlElement* element) override;
    bool XupdateDSPParamXML (juce::OutputStream* stream) override;
    bool XupdateDSPParamXMLAttribute (juce::OutputStream* stream) override;

    /** True when the other is a 3rd-party identity with the same proxy key. Both keys are
        generated first; identities without any command have no key and are never the same. */
    bool XisTheSame (XDSPParameterID* other) override;

    /** True when the other is a 3rd-party identity with exactly the same IP text. */
    bool XisTheSameDevice (XDSPParameterID* other) override;

    /** Copies the persistent members, the derived framing, the cached keys and the binary
        commands; not the tokens or the test members. */
    void XcopyFromIDObject (XDSPParameterID* other) override;

    juce::uint64 XgetDevicePhysicalID() override;

    juce::int64 XgenerateProxyKey() override;
    juce::int32 XgenerateParamKey() override;
    juce::int64 XregenerateProxyKey() override;
    juce::int32 XregenerateParamKey() override;

    //==============================================================================
    // Setters of the editor. Each sets changed to whether the value differed; an equal value does
    // nothing else. "Rebuild" (framing and all three conversions) follows the marked ones.

    void XsetCheckSumType (Quelta3rdPartyCheckSumType type, bool& changed);   // rebuild
    void XsetStartByteType (Quelta3rdPartyStringStart type, bool& changed);   // rebuild
    void XsetEndByteType (Quelta3rdPartyStringEnd type, bool& changed);       // rebuild
    void XsetCheckSumStart (int start, bool& changed);                        // rebuild
    void XsetCheckSumLength (int length, bool& changed);                      // rebuild
    void XsetStartBytesCustom (juce::uint8 byte, bool& changed);              // rebuild
    void XsetEndBytesCustom (juce::uint8 byte, bool& changed);                // rebuild
    void XsetReadEnable (bool enabled, bool& changed);                        // rebuild
    void XsetDisplayUnit (const juce::String& unit, bool& changed);

    /** Stores and converts the raw read command; regenerates both keys on every call. */
    void XsetReadRawString (const juce::String& text, bool& changed);

    /** Stores and converts the raw read result; clears the read result value position when the
        new expected result is too short for it. */
    void XsetReadResultRawString (const juce::String& text, bool& changed);

    //==============================================================================
    // Byte level (see XDSP3rdPartyParameterIDEncoding.cpp)

    /** Builds a command from a raw text: start byte, body (by the string format), end bytes,
        checksum. Clears tokens and fills them when collectTokens is set. An empty text gives an
        empty command. False, command unchanged, for a text over 1,024 bytes, a byte value over 255
        or an unknown string format; false after the new bytes when the checksum does not fit. */
    bool xconvertStringToBinary (const juce::String& text, juce::MemoryBlock& command,
                                 juce::StringArray& tokens, bool collectTokens);

    /** Clears and fills the checksum field of a complete command in place; false (command
        unchanged) when the field does not fit. */
    bool xgenerateCheckSum (juce::MemoryBlock& command);

    /** Puts rawValue into a copy of the binary write command and regenerates its checksum, as a
        sender does before sending. False, with a log line and an empty command, when the value
        does not fit its field (an ASCII text longer than the field, a base-96 value that needs
        more characters or is negative): nothing must be sent then. A field whose length does not
        suit a binary format leaves the command as it is (sent unchanged, checksum untouched). */
    bool XprepareWriteCommand (int rawValue, juce::MemoryBlock& command);

    /** Checks a reply against the checksum and the expected read result and extracts the value.
        True when the value was set. On false the value is unchanged, except with no value format,
        where it becomes 0. */
    bool XinterpretReadResultString (const juce::MemoryBlock& reply, int& value);

    /** Decodes a value field of the given format; false (value unchanged) when the field does not
        suit the format or the number is out of the 32-bit range. */
    bool xobtainValue (Quelta3rdPartyValueFormat format, const juce::uint8* bytes, int length, int& value);

    /** Display text of a raw display value: 1 to 3 decimals as a fraction, otherwise an integer. */
    juce::String XconvertUIRawToUIString (int raw) const;

    /** Display text of a raw device value: as XconvertUIRawToUIString for the ASCII decimal
        value format, an integer for every other format. */
    juce::String XconvertDSPRawToDSPString (int raw) const;

    //==============================================================================
    // Members. The editor writes most of them directly and then converts the commands itself.

    juce::String deviceIP;
    int port = 0;
    int transport = 0;                      // 0 TCP, 1 UDP
    bool keepTCPConnection = true;
    bool periodicRead = true;
    juce::int32 paramKey = -1;
    juce::uint64 devicePhysicalID = 0;
    bool writeEnabled = true;
    bool readEnabled = false;
    Quelta3rdPartyCheckSumType checkSumType = Quelta3rdPartyCheckSumNone;
    int stringFormat = 0;                   // 0 ASCII, 1/2 hex by blank/comma, 3/4 decimal by blank/comma
    Quelta3rdPartyValueFormat valueFormat = Quelta3rdPartyValueFormatNone;
    Quelta3rdPartyStringStart startByteType = Quelta3rdPartyStringStartNone;
    Quelta3rdPartyStringEnd endByteType = Quelta3rdPartyStringEndNone;
    int dspMax = 1;
    int dspMin = 0;
    int numOfDecimals = 0;
    juce::String displayUnit;
    juce::uint8 startByte = 0;              // derived from the start byte type
    juce::uint8 endByte = 0;                // derived from the end byte type
    juce::uint8 customStartByte = 0;
    juce::uint8 customEndByte = 0;
    int startByteCount = 0;                 // derived: 0 or 1
    int endByteCount = 0;                   // derived: 0, 1 or 2
    int checkSumStart = -1;
    int checkSumLength = -1;
    int writeValueStart = -1;
    int writeValueLength = -1;
    int readResultValueStart = -1;
    int readResultValueLength = -1;
    juce::String writeRawString;
    juce::String readRawString;
    juce::String readResultRawString;
    juce::MemoryBlock binaryWriteCommand;
    juce::MemoryBlock binaryReadCommand;
    juce::MemoryBlock expectedReadResult;
    juce::StringArray writeTokens;
    juce::StringArray readTokens;
    juce::StringArray readResultTokens;
    /** The TCP connection test's state: 0 idle, 1 running, 2 connected, 3 failed. A test
        thread writes it while the editor's timer reads it. */
    std::atomic<int> connectionTestStatus { 0 };

    //==============================================================================
    // What a command test sent and got back. A test thread replaces them while the test screen
    // paints copies of them, so both go through the test lock.

    /** Replaces the sent bytes, the received bytes, or both (a null argument keeps that one). */
    void XsetTestBlocks (const juce::MemoryBlock* sent, const juce::MemoryBlock* received);

    /** Copies of the sent and received bytes, taken together. */
    void XcopyTestBlocks (juce::MemoryBlock& sent, juce::MemoryBlock& received) const;

    //==============================================================================
    static const juce::uint8 C_CR;   // 0x0D
    static const juce::uint8 C_LF;   // 0x0A

    static const juce::String C_comma_separator;
    static const juce::String C_space_separator;

    static const juce::String C_deviceIPTag, C_ipPortTag, C_transportTypeTag, C_keepTCPConnectionTag,
                              C_periodicReadTag, C_checksumTypeTag, C_checksumStartTag, C_checksumLengthTag,
                              C_writeEnableTag, C_readEnableTag, C_stringFormatTag, C_valueFormatTag,
                              C_dspMaxTag, C_dspMinTag, C_numOfDecTag, C_dspUnitTag, C_startByteFormatTag,
                              C_startByteRawTag, C_endByteFormatTag, C_endByteRawTag, C_writeRawTag,
                              C_writeValueStartTag, C_writeValueLengthTag, C_readRawTag, C_readResultRawTag,
                              C_readResultValueStartTag, C_readResultValueLengthTag;

    /** The texts the editor shows for the enumerations, indexed by value. */
    static const char* const C_transportLabel[2];
    static const char* const C_checkSumTypeLabel[4];
    static const char* const C_stringEndLabel[5];
    static const char* const C_valueFormatLabel[6];

    /** Longest raw text that converts, in UTF-8 bytes. */
    static constexpr int C_maxRawStringSize = 1024;

    /** Most base-96 characters a value field may have: more cannot fit a 32-bit value anyway,
        and the bound keeps the 64-bit accumulation from overflowing. */
    static constexpr int C_maxBase96Digits = 9;

private:
    /** Sets start and end byte and their counts from the two type members. */
    void xupdateFraming();

    /** Framing, then the write, read and read-result conversions, stopping at the first failure. */
    bool xrebuild();

    juce::uint64 xcomputeDevicePhysicalID() const;

    mutable juce::CriticalSection testLock;   // guards the two test blocks
    juce::MemoryBlock lastTestCommand;
    juce::MemoryBlock lastTestReply;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSP3rdPartyParameterID)
};
