#pragma once

#include <juce_core/juce_core.h>

/**
    An ordered list of typed values in one contiguous byte area: the device attributes of a device
    driven through a user-described protocol or a Lua driver, and the key attributes of a
    user-protocol parameter. The message engine copies these values into the fields of the
    messages it builds.

    Values lie back to back in insertion order, each in a slot: its length raised to the next
    multiple of 4, the bytes after the value zero. Numbers are in the host's byte order, a text is
    its UTF-8 bytes without terminator, a byte array byte for byte. Four parallel lists (type code,
    location, length, slot size) index the area; the area starts at 128 bytes and grows in steps of
    128 bytes, never shrinks, and keeps every location valid by storing locations as offsets.

    Type codes: 0 none, 1 byte array, 2-5 unsigned 8- to 64-bit, 6-9 signed 8- to 64-bit,
    10 double, 11 bool (one byte 1 or 0), 12 text, 13 float.

    Used by one thread at a time; no lock.

    @see XDeviceGenericParameterID, XDSPGenericParameterID
*/
class XGenericAttributeList
{
public:
    XGenericAttributeList();
    ~XGenericAttributeList();

    //==============================================================================
    /** Empties the list; the area and its capacity stay. */
    void XclearData();

    /** Appends one value of the given type code: length bytes from value (may be null when length
        is 0) into a slot of slotSize bytes (at least length). False, nothing appended and a log
        line, only when the area would exceed C_maxAreaSize. */
    bool XappendAttr (int typeCode, const void* value, juce::uint32 length, juce::uint32 slotSize);

    /** Appends a number, bool or float of its natural width under the given type code. */
    template <typename ValueType>
    bool XappendValue (int typeCode, ValueType value)
    {
        static_assert (std::is_arithmetic<ValueType>::value, "numbers only");
        return XappendAttr (typeCode, &value, (juce::uint32) sizeof (ValueType), XslotSizeFor ((juce::uint32) sizeof (ValueType)));
    }

    /** Appends a byte array (type 1) of count bytes. */
    bool XappendBytes (const juce::uint8* bytes, juce::uint32 count);

    /** Appends a text (type 12) as its UTF-8 bytes. */
    bool XappendText (const juce::String& text);

    /** Replaces the value of the attribute at index when its type code is requiredType (1 or
        12), moving the later attributes when the slot size changes. False, nothing changed, for
        an index out of range or another type. data may point into this list's own area. */
    bool XreplaceAttr (int index, int requiredType, const void* data, juce::uint32 count);

    /** Overwrites a value of fixed width in place, after checking index, type code and length.
        False, nothing changed, when any of them does not match. */
    bool XoverwriteValue (int index, int typeCode, const void* data, juce::uint32 length);

    /** Moves everything after the slot at index by newSlot - oldSlot bytes, growing the area
        first when needed. False only when the area cannot grow. */
    bool xshiftBuffer (int index, juce::uint32 oldSlot, juce::uint32 newSlot);

    /** Makes room for bytesNeeded more bytes after the used part; cursor (a position inside the
        area) is moved into the new area when it is reallocated. False when the area would
        exceed C_maxAreaSize. */
    bool xcheckBufferSize (juce::uint8*& cursor, juce::uint32 bytesNeeded);

    /** Replaces this list by a copy of other (area capacity included). */
    void XcopyFrom (const XGenericAttributeList& other);

    //==============================================================================
    int XgetCount() const noexcept                     { return count; }
    juce::uint32 XgetUsedSize() const noexcept         { return used; }
    juce::uint32 XgetCapacity() const noexcept         { return capacity; }
    const juce::uint8* XgetArea() const noexcept       { return area.get(); }

    /** Per-attribute index; 0 or null for an index out of range. */
    int XgetType (int index) const noexcept;
    juce::uint8* XgetData (int index) noexcept;
    const juce::uint8* XgetData (int index) const noexcept;
    juce::uint32 XgetLength (int index) const noexcept;
    juce::uint32 XgetSlotSize (int index) const noexcept;

    //==============================================================================
    /** The value text of one attribute as the XML elements carry it. */
    juce::String XgetValueText (int index) const;

    /** Appends one attribute of the type code from its value text; codes outside 1 to 13 append
        an attribute of that code with length 0. */
    void XappendFromText (int typeCode, const juce::String& text);

    /** Writes one child element per attribute: the key form
        '\n<TAG T="t" V="v" > </TAG>' or the device form '\n<TAG  T="t" V="v"> </TAG>'.
        Value texts are escaped. False at the first failed write. */
    bool XupdateXML (juce::OutputStream* stream, const juce::String& childTag, bool keyForm) const;

    /** Empties the list, then appends one attribute per child whose tag equals childTag ignoring
        case ("T" the type code, "V" the value text). */
    void XloadXML (const juce::XmlElement* element, const juce::String& childTag);

    /** Block hashes of the used bytes, zero fill included. */
    juce::uint64 Xgenerate64BitHash() const;
    juce::uint32 Xgenerate32BitHash() const;

    //==============================================================================
    /** A length raised to the next multiple of 4. */
    static juce::uint32 XslotSizeFor (juce::uint32 length) noexcept   { return (length + 3u) & ~3u; }

    static constexpr juce::uint32 C_areaStep = 128;

    /** Largest area a list may grow to; a bound against absurd inputs in files and messages. */
    static constexpr juce::uint32 C_maxAreaSize = 16 * 1024 * 1024;

private:
    bool xisValidIndex (int index) const noexcept;

    juce::HeapBlock<juce::uint8> area;
    juce::uint32 capacity = C_areaStep;
    juce::uint32 used = 0;
    juce::Array<int> types;
    juce::Array<juce::uint32> locations;   // offsets from the area start
    juce::Array<juce::uint32> lengths;
    juce::Array<juce::uint32> slotSizes;
    int count = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericAttributeList)
};
