#pragma once

#include "model/identities/parameter/XGenericAttributeList.h"

/**
    The device attributes of a device driven through a user-described protocol or a Lua device
    driver: an ordered list of typed values that address the device inside the protocol's
    messages (a device number, an address). The message engine copies them into the message
    fields marked as device keys.

    Every user-protocol parameter identity has one as its second base (written inside its
    "GENERIC_CONTROL" element); the device model of such a device keeps one of its own and writes
    it as children of its element. Each attribute is one "DEV_ATTR" child with the type code "T"
    and the value text "V".

    Holders read the count and, per index, type code, location and length, and copy values out
    in the host's byte order. They overwrite fixed-width values in place only after checking index
    and type (XoverwriteDeviceAttr does that), and change byte arrays and texts only through
    XreplaceDeviceAttr.

    One thread at a time; no lock.

    @see XGenericAttributeList, XDSPGenericParameterID
*/
class XDeviceGenericParameterID
{
public:
    XDeviceGenericParameterID();
    virtual ~XDeviceGenericParameterID();

    //==============================================================================
    /** Appends one attribute; the overload chooses the type code. */
    void XaddDeviceAttr (const juce::uint8* bytes, juce::uint32 count);   // 1
    void XaddDeviceAttr (juce::uint8 value);                              // 2
    void XaddDeviceAttr (juce::uint16 value);                             // 3
    void XaddDeviceAttr (juce::uint32 value);                             // 4
    void XaddDeviceAttr (juce::uint64 value);                             // 5
    void XaddDeviceAttr (juce::int8 value);                               // 6
    void XaddDeviceAttr (juce::int16 value);                              // 7
    void XaddDeviceAttr (juce::int32 value);                              // 8
    void XaddDeviceAttr (juce::int64 value);                              // 9
    void XaddDeviceAttr (double value);                                   // 10
    void XaddDeviceAttr (bool value);                                     // 11
    void XaddDeviceAttr (const juce::String& text);                       // 12
    void XaddDeviceAttr (const char* text);                               // 12 (keeps literals off the bool overload)
    void XaddDeviceAttr (float value);                                    // 13

    /** Replaces a byte-array (type 1) or text (type 12) attribute; false, nothing changed, for
        an index out of range or an attribute of another type. */
    bool XreplaceDeviceAttr (int index, const juce::uint8* bytes, juce::uint32 count);
    bool XreplaceDeviceAttr (int index, const juce::String& text);

    /** Overwrites a fixed-width value in place after checking index, type code and length. */
    bool XoverwriteDeviceAttr (int index, int typeCode, const void* data, juce::uint32 length);

    bool xshiftDeviceBuffer (int index, juce::uint32 oldSlot, juce::uint32 newSlot);
    bool xcheckDeviceBufferSize (juce::uint8*& cursor, juce::uint32 bytesNeeded);

    /** Empties the list; area and capacity stay. */
    void XclearData();

    /** Replaces this list by a copy of the other's (null: nothing). */
    void XcopyFromDeviceIDObject (const XDeviceGenericParameterID* other);

    //==============================================================================
    /** Writes one "DEV_ATTR" child per attribute; false at the first failed write. */
    bool XupdateDeviceParamXML (juce::OutputStream* stream) const;

    /** Replaces the list by the "DEV_ATTR" children of the element (tag case ignored). */
    void XloadDeviceParamXMLAttribute (const juce::XmlElement* element);

    //==============================================================================
    int XgetNumOfDeviceAttr() const noexcept                      { return deviceAttributes.XgetCount(); }
    int XgetDeviceAttrType (int index) const noexcept             { return deviceAttributes.XgetType (index); }
    const juce::uint8* XgetDeviceAttrData (int index) const noexcept { return deviceAttributes.XgetData (index); }
    juce::uint32 XgetDeviceAttrLength (int index) const noexcept  { return deviceAttributes.XgetLength (index); }
    juce::uint32 XgetDeviceAttrSlotSize (int index) const noexcept { return deviceAttributes.XgetSlotSize (index); }
    juce::uint32 XgetDeviceBufferUsedSize() const noexcept        { return deviceAttributes.XgetUsedSize(); }
    juce::uint32 XgetDeviceBufferCapacity() const noexcept        { return deviceAttributes.XgetCapacity(); }
    juce::String XgetDeviceAttrValueText (int index) const        { return deviceAttributes.XgetValueText (index); }

    const XGenericAttributeList& XgetDeviceAttributes() const noexcept { return deviceAttributes; }

    //==============================================================================
    /** Names of the type codes 0 to 13, shown where the attributes are listed. */
    static const char* const C_paramTypeName[14];

    /** The attribute tags of a "DEV_ATTR" (and "KEY_ATTR") child: type code and value. */
    static const juce::String C_attrTypeTag;
    static const juce::String C_attrValueTag;

private:
    XGenericAttributeList deviceAttributes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceGenericParameterID)
};
