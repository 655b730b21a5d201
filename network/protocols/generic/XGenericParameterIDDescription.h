#pragma once

#include <juce_core/juce_core.h>

class XDSPGenericParameterID;
class XDeviceGenericParameterID;

/** The data types of parameter-ID descriptions: the type codes of the typed attributes of a
    user-protocol parameter identity. 0 and 14 and above declare no attribute. */
enum QueltaGenericParamIDDataType : int
{
    X_INVALID = 0,
    X_BINARY = 1,
    X_UINT8 = 2,
    X_UINT16 = 3,
    X_UINT32 = 4,
    X_UINT64 = 5,
    X_INT8 = 6,
    X_INT16 = 7,
    X_INT32 = 8,
    X_INT64 = 9,
    X_DOUBLE = 10,
    X_BOOL = 11,
    X_STRING = 12,
    X_FLOAT = 13,
    X_PARAM_TYPE_MAX = 14
};

/**
    One declared attribute of the parameters of a user-described protocol ("KEY_PARAM_ID") or of
    its devices ("DEVICE_PARAM_ID"; Lua device drivers declare their device parameters the same
    way): a number, a data type, the name shown to the user and a default value written in the
    syntax of its type.

    The position of a description in its list, not its ID, is the index of the attribute it
    declares. Descriptions are filled once by their reader and only read afterwards; no lock.

    @see XGenericProtocolDescription, XDSPGenericParameterID
*/
class XGenericParameterIDDescription
{
public:
    XGenericParameterIDDescription() = default;

    /** Reads "ID" (absent: -1), "PARAM_ID_D_TYPE" (absent: 0), "NAME" and "DEFAULT" (absent:
        empty); answers the ID. The caller keeps the description only for an ID of 0 or more. */
    int XloadXML (const juce::XmlElement* element);

    /** Writes '\n<tag ID=".." PARAM_ID_D_TYPE=".." NAME=".." DEFAULT=".."></tag>', texts escaped.
        False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, const juce::String& tagName) const;

    /** Appends the attribute this description declares, holding its default value, as the next
        key attribute (respectively device attribute) of an identity. A data type outside 1 to 13
        appends nothing. */
    void XappendKeyAttribute (XDSPGenericParameterID& identity) const;
    void XappendDeviceAttribute (XDeviceGenericParameterID& identity) const;

    /** Bytes of a binary (type 1) default: one zero byte for the empty text, else one byte per
        piece split at blanks, line feeds, carriage returns and tabs (separators in a row give an
        empty piece, read as 0), each the low 8 bits of the piece's hex digits. */
    static juce::MemoryBlock XparseBinaryDefault (const juce::String& text);

    //==============================================================================
    int parameterID = -1;          ///< "ID"
    int dataType = X_INVALID;      ///< "PARAM_ID_D_TYPE"
    juce::String name;             ///< "NAME"
    juce::String defaultValue;     ///< "DEFAULT"

private:
    JUCE_LEAK_DETECTOR (XGenericParameterIDDescription)
};
