#pragma once

#include "model/identities/parameter/XDSPParameterID.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"

class XGenericValueTable;

/**
    The identity of one parameter of a device driven through a user-described protocol (or a Lua
    device driver): the device (IP text, project ID and, through the second base, the device
    attributes), the protocol and its four messages (write, write reply, read, read reply), the
    typed key attributes that say which parameter of the device is meant, and how its value is
    shown (device range, decimals, unit, an optional value table of the protocol). Stored as
    "GENERIC_CONTROL" with one "KEY_ATTR" child per key attribute and one "DEV_ATTR" child per
    device attribute.

    Keys cover the key attributes only: the proxy key is the 64-bit block hash, the parameter key
    the 32-bit block hash of the used key bytes, zero fill included. Making the proxy key also
    sets the device physical ID: 0x0F in the top byte and the IPv4 address in the low 32 bits.
    Keys are made on first request and remade only on request; whoever changes key attributes
    or the IP text remakes them.

    The value table belongs to the protocol description; the identity only refers to it.

    One thread at a time; the user-protocol service works on its own copies.

    @see XDSPParameterID, XDeviceGenericParameterID, XGenericValueTable
*/
class XDSPGenericParameterID : public XDSPParameterID,
                               public XDeviceGenericParameterID
{
public:
    XDSPGenericParameterID();
    ~XDSPGenericParameterID() override;

    //==============================================================================
    bool XloadDSPParamXMLAttribute (juce::XmlElement* element) override;
    bool XupdateDSPParamXML (juce::OutputStream* stream) override;
    bool XupdateDSPParamXMLAttribute (juce::OutputStream* stream) override;

    /** True when the other is a user-protocol identity with the same proxy key. Both keys are
        made first; an identity without key attributes has no key and is never the same. */
    bool XisTheSame (XDSPParameterID* other) override;

    /** True when the other is a user-protocol identity with exactly the same IP text. */
    bool XisTheSameDevice (XDSPParameterID* other) override;

    /** True when protocol, the four message IDs, device range and decimals are all equal. */
    bool XisSimilarModuleParamType (XDSPParameterID* other) override;

    /** Copies everything but the proxy key (the copy keeps its own). */
    void XcopyFromIDObject (XDSPParameterID* other) override;

    juce::uint64 XgetDevicePhysicalID() override;
    juce::uint16 XgetDeviceProjectPermID() override;

    /** Marks the physical ID as a user-protocol device (0x0F in the top byte) and sets the IP
        text from the low 32 bits of id. Keys are not remade. */
    void XsetDevicePhysicalID (juce::uint64 id) override;
    void XsetDeviceProjectPermID (juce::uint16 id) override;

    juce::int64 XgenerateProxyKey() override;
    juce::int32 XgenerateParamKey() override;
    juce::int64 XregenerateProxyKey() override;
    juce::int32 XregenerateParamKey() override;

    //==============================================================================
    /** Empties the key attributes and the device attributes; keys are not remade. */
    void XclearData();

    /** Appends a key attribute; the overload chooses the type code (as XaddDeviceAttr). */
    void XaddKeyAttr (const juce::uint8* bytes, juce::uint32 count);      // 1
    void XaddKeyAttr (juce::uint8 value);                                 // 2
    void XaddKeyAttr (juce::uint16 value);                                // 3
    void XaddKeyAttr (juce::uint32 value);                                // 4
    void XaddKeyAttr (juce::uint64 value);                                // 5
    void XaddKeyAttr (juce::int8 value);                                  // 6
    void XaddKeyAttr (juce::int16 value);                                 // 7
    void XaddKeyAttr (juce::int32 value);                                 // 8
    void XaddKeyAttr (juce::int64 value);                                 // 9
    void XaddKeyAttr (double value);                                      // 10
    void XaddKeyAttr (bool value);                                        // 11
    void XaddKeyAttr (const juce::String& text);                          // 12
    void XaddKeyAttr (const char* text);                                  // 12
    void XaddKeyAttr (float value);                                       // 13

    /** Replaces a byte-array (type 1) or text (type 12) key attribute. False, nothing changed,
        for an index out of range or an attribute of another type. */
    bool XreplaceKeyAttr (int index, const juce::uint8* bytes, juce::uint32 count);
    bool XreplaceKeyAttr (int index, const juce::String& text);

    /** Overwrites a fixed-width key value in place after checking index, type code and length. */
    bool XoverwriteKeyAttr (int index, int typeCode, const void* data, juce::uint32 length);

    bool xshiftKeyBuffer (int index, juce::uint32 oldSlot, juce::uint32 newSlot);
    bool xcheckKeyBufferSize (juce::uint8*& cursor, juce::uint32 bytesNeeded);

    int XgetNumOfKeyAttr() const noexcept                         { return keyAttributes.XgetCount(); }
    int XgetKeyAttrType (int index) const noexcept                { return keyAttributes.XgetType (index); }
    const juce::uint8* XgetKeyAttrData (int index) const noexcept { return keyAttributes.XgetData (index); }
    juce::uint32 XgetKeyAttrLength (int index) const noexcept     { return keyAttributes.XgetLength (index); }
    juce::uint32 XgetKeyAttrSlotSize (int index) const noexcept   { return keyAttributes.XgetSlotSize (index); }
    juce::uint32 XgetKeyBufferUsedSize() const noexcept           { return keyAttributes.XgetUsedSize(); }
    juce::uint32 XgetKeyBufferCapacity() const noexcept           { return keyAttributes.XgetCapacity(); }
    juce::String XgetKeyAttrValueText (int index) const           { return keyAttributes.XgetValueText (index); }
    const XGenericAttributeList& XgetKeyAttributes() const noexcept { return keyAttributes; }

    //==============================================================================
    /** Stores the unit; changed tells whether it differed. */
    void XsetDisplayUnit (const juce::String& unit, bool& changed);

    /** Display text of a UI value: through the value table when there is one (empty when it has
        no entry), otherwise with the display decimals (1 to 3 as a fraction, else an integer). */
    juce::String XconvertUIRawToUIString (int uiRaw) const;

    /** UI value of a typed display number: through the value table when it has an entry,
        otherwise the number scaled by the display decimals (1 to 4) and rounded to the nearest
        integer, held within the 32-bit range. */
    int XconvertUIDoubleToUIRaw (double displayNumber) const;

    /** Display text of a device value: through the value table when there is one, otherwise the
        device range mapped linearly onto uiMin to uiMax (uiMin when the device range is empty). */
    juce::String XconvertDSPRawToUIString (int uiMax, int uiMin, int dspRaw) const;

    //==============================================================================
    juce::String deviceIP;
    bool periodicRead = true;
    juce::uint16 deviceProjectPermID = 0;
    juce::uint32 protocolID = 0;
    juce::uint32 writeMessageID = 0;
    juce::uint32 writeReplyMessageID = 0;
    juce::uint32 readMessageID = 0;
    juce::uint32 readReplyMessageID = 0;
    juce::uint32 paramKey = 0xFFFFFFFFu;   // all bits set: not made yet
    juce::uint64 devicePhysicalID = 0;
    const XGenericValueTable* valueTable = nullptr;
    int dspMax = 1;
    int dspMin = 0;
    int displayDecimals = 0;
    juce::String displayUnit;

    //==============================================================================
    /** The attribute tags of the element (a blank, the name, '=' and a quote). */
    static const juce::String C_paramIPTag;
    static const juce::String C_paramPeriodicReadTag;
    static const juce::String C_paramProjectDeviceIDTag;
    static const juce::String C_paramProtocolIDTag;
    static const juce::String C_paramWriteMsgIDTag;
    static const juce::String C_paramWriteReplyMsgIDTag;
    static const juce::String C_paramReadMsgIDTag;
    static const juce::String C_paramReadReplyMsgIDTag;
    static const juce::String C_paramDSPMaxTag;
    static const juce::String C_paramDSPMinTag;
    static const juce::String C_paramDSPNumOfDecTag;
    static const juce::String C_paramDSPUnitTag;

private:
    juce::uint64 xcomputeDevicePhysicalID() const;

    XGenericAttributeList keyAttributes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDSPGenericParameterID)
};
