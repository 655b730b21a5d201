#pragma once

#include "network/protocols/generic/XGenericNumberFormat.h"

class XGenericStringToValueTable;

/** How a field of a user-described protocol encodes its value ("FIELD_D_TYPE"). A file may
    carry any number; codes without an enumerator behave as X_FIELD_UNKNOW_TYPE. */
enum QueltaGenericFieldDataType : int
{
    X_FIELD_BINARY = 0,
    X_FIELD_UINT8 = 10,
    X_FIELD_UINT16 = 11,
    X_FIELD_UINT32 = 12,
    X_FIELD_UINT64 = 13,
    X_FIELD_INT8 = 14,
    X_FIELD_INT16 = 15,
    X_FIELD_INT32 = 16,
    X_FIELD_INT64 = 17,
    X_FIELD_DOUBLE = 18,
    X_FIELD_FLOAT = 19,
    X_FIELD_BOOL_TRUE_FALSE = 20,
    X_FIELD_BOOL_YES_NO = 21,
    X_FIELD_BOOL_ON_OFF = 22,
    X_FIELD_ASCII = 30,
    X_FIELD_QUOTED_ASCII = 31,
    X_FIELD_DOUBLE_QUOTED_ASCII = 32,
    X_FIELD_ASCII_HEX_BYTE = 33,
    X_FIELD_ASCII_DOUBLE = 34,
    X_FIELD_ASCII_INT32 = 35,
    X_FIELD_KV_INT = 40,
    X_FIELD_KV_BYTE = 41,
    X_FIELD_KV_DEVICE_ID = 42,
    X_FIELD_CHECKSUM = 100,
    X_FIELD_UNKNOW_TYPE = 1000
};

/** The checksum kinds ("CS_TYPE"): the accumulator an included field feeds, and what the
    checksum field holds. Other values compute nothing. */
enum QueltaGenericChecksumType : int
{
    X_CHECKSUM_ADDITIVE = 0,
    X_CHECKSUM_QV_QW = 1,
    X_CHECKSUM_CRC16 = 2,
    X_CHECKSUM_XOR = 3
};

/**
    The hard-coded parameter-ID entries of a proxy field ("FIELD_PROXY" with "HARDCODE_PARAM_ID"
    children): each replaces one key attribute of the sending parameter's identity, which gives
    the identity of the parameter whose value the field carries. Four parallel lists, one entry
    per index.
*/
class XGenericProxyFieldDescription
{
public:
    XGenericProxyFieldDescription() = default;

    /** Reads every "HARDCODE_PARAM_ID" child: "PARAM_KEY_NUM" (-1), "VALUE_WIDTH" (-1),
        "FIELD_D_TYPE" (1000), "HARDCODED_VALUE". A text type (30 to 32) takes the first
        VALUE_WIDTH bytes of the text (fewer when the text is shorter); any other type one byte per
        hex piece. Entries with an empty value, a negative key number or no bytes are dropped. */
    void XloadXML (const juce::XmlElement* element);

    /** Writes the "FIELD_PROXY" element with its entries. A text-type entry is written as its
        text, so that it reads back unchanged; other entries as hex bytes. */
    bool XupdateXML (juce::OutputStream* stream) const;

    int XgetNumEntries() const noexcept     { return keyNumbers.size(); }

    juce::Array<int> keyNumbers;                ///< "PARAM_KEY_NUM"
    juce::Array<juce::MemoryBlock> values;      ///< "HARDCODED_VALUE" bytes
    juce::Array<int> widths;                    ///< bytes of each value
    juce::Array<int> dataTypes;                 ///< "FIELD_D_TYPE" of each value

private:
    JUCE_LEAK_DETECTOR (XGenericProxyFieldDescription)
};

/**
    One field of a message of a user-described protocol ("FIELD", child of "MSG"): how many
    bytes it takes, how its value is encoded, where the value comes from when a message is built
    (a defined value, a key or device attribute of the parameter identity, the value, the local
    UDP port, a sequence number, or another parameter's value through the proxy part), how a
    variable-width text ends, whether it takes part in the checksum and whether a received message
    must carry exactly its defined value.

    Fields are made by XGenericMessageDescription::xcreateField, filled once by XloadXML and only
    read afterwards by the message engine, from any thread; no lock. The string lookup table is
    the protocol's, which sets it when the message is entered.

    @see XGenericMessageDescription, XGenericProtocolDescription
*/
class XGenericFieldDescription
{
public:
    XGenericFieldDescription();
    ~XGenericFieldDescription();

    /** Sets every member from a "FIELD" element (absent attributes give the reading defaults)
        and reads the proxy part when "IS_PROXY" is set. */
    void XloadXML (const juce::XmlElement* element);

    /** Replaces the defined value by the bytes the text yields for the data type; the text is
        kept only when it yields bytes. */
    void XsetupDataValue (const juce::String& text);

    /** Writes the "FIELD" element. Besides what a reader needs, it writes "CS_TYPE" on every
        field whose kind is not 0, so an included field keeps its checksum kind through a save. */
    bool XupdateXML (juce::OutputStream* stream) const;

    /** Replaces this field by a copy of another (the string lookup table reference included; the
        defined value is rebuilt from the text). */
    void XcopyFrom (const XGenericFieldDescription& other);

    /** The text of a number for the ASCII number types: with a fixed width and a valid
        "STR_FORMAT", formatted by it (typed, never through printf); otherwise the plain decimal
        text (a double as juce::String prints it). */
    juce::String XformatNumberText (juce::int64 value) const;
    juce::String XformatNumberText (double value) const;

    /** The string format, re-parsed (used after setting stringFormat by hand). */
    void XsetStringFormat (const juce::String& format);

    //==============================================================================
    juce::uint8 fieldNumber = 0;            ///< "ID"
    bool isKey = false;                     ///< "IS_KEY"
    bool isDeviceKey = false;               ///< "IS_DEVICE_KEY"
    bool isValue = false;                   ///< "IS_VALUE"
    bool hasDefinedValue = false;           ///< defined-value bytes exist
    bool isProxy = false;                   ///< "IS_PROXY"
    bool isDynamicUDPPort = false;          ///< "IS_DYNAMIC_UDP_PORT"
    bool isSequenceNumber = false;          ///< "IS_SEQUENCE_NUMBER"
    juce::int8 paramNum = -1;               ///< "PARAM_NUM"
    bool isFixedWidth = true;               ///< "WIDTH" of 1 or more
    int width = 1;                          ///< "WIDTH"; -1 = variable width
    bool isLittleEndian = false;            ///< "BYTE_ORDER_LE"
    bool writeTerminator = false;           ///< "WRITE_TERM"
    bool readTerminator = false;            ///< "READ_TERM"
    juce::uint8 terminatorByte = 0;         ///< "TERM_BYTE"
    juce::String stringFormat;              ///< "STR_FORMAT"
    int dataType = X_FIELD_UNKNOW_TYPE;     ///< "FIELD_D_TYPE", a QueltaGenericFieldDataType
    int decimals = 0;                       ///< "VALUE_NUM_DEC"
    bool checksumIncluded = false;          ///< "CS_REQ"
    int checksumKind = X_CHECKSUM_ADDITIVE; ///< "CS_TYPE"
    bool validate = false;                  ///< "VALIDATE"
    int stringLookupTableID = -1;           ///< "STRING_LOOKUP_TABLE"
    const XGenericStringToValueTable* stringLookupTable = nullptr;  ///< not owned
    std::unique_ptr<XGenericProxyFieldDescription> proxy;           ///< "FIELD_PROXY"
    juce::String definedValueText;          ///< "DEFINED_V" as read
    juce::MemoryBlock definedValue;         ///< its bytes (host byte order for numbers)

    /** The string format parsed; invalid when empty or not an accepted format. */
    XGenericNumberFormat numberFormat;

    /** True for the text types 30 to 35, which have terminators when variable width. */
    static bool XisTextType (int dataType) noexcept     { return dataType >= X_FIELD_ASCII && dataType <= X_FIELD_ASCII_INT32; }

    /** True for the three string types 30 to 32. */
    static bool XisStringType (int dataType) noexcept   { return dataType >= X_FIELD_ASCII && dataType <= X_FIELD_DOUBLE_QUOTED_ASCII; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericFieldDescription)
};
