#include "model/identities/parameter/XGenericAttributeList.h"
#include "model/identities/parameter/XDeviceGenericParameterID.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <cstring>
#include <limits>
#include <vector>

namespace
{
    template <typename ValueType>
    bool xreadValue (const juce::uint8* data, juce::uint32 length, ValueType& value)
    {
        if (data == nullptr || length < sizeof (ValueType))
            return false;

        std::memcpy (&value, data, sizeof (ValueType));
        return true;
    }

    // Double texts carry 17 significant digits, enough to read back the very same double.
    constexpr int C_doubleDigits = 17;

    // A byte-array value text: pieces cut at blank, LF, CR and tab; every piece (an empty one too)
    // is one byte, read as hexadecimal (other characters skipped), low 8 bits kept.
    std::vector<juce::uint8> xparseHexPieces (const juce::String& text)
    {
        std::vector<juce::uint8> bytes;

        if (text.isEmpty())
            return bytes;

        juce::uint32 value = 0;

        for (const auto* p = text.toRawUTF8();; ++p)
        {
            const char c = *p;

            if (c == 0 || c == ' ' || c == '\n' || c == '\r' || c == '\t')
            {
                bytes.push_back ((juce::uint8) value);
                value = 0;

                if (c == 0)
                    break;

                continue;
            }

            const int digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) c);

            if (digit >= 0)
                value = ((value << 4) | (juce::uint32) digit) & 0xFFu;
        }

        return bytes;
    }

    float xnarrowToFloat (double value)
    {
        // A double beyond the float range has no float value; keep the largest one of that sign.
        constexpr double largest = std::numeric_limits<float>::max();

        if (value > largest)
            return std::numeric_limits<float>::max();

        if (value < -largest)
            return -std::numeric_limits<float>::max();

        return (float) value;
    }
}

XGenericAttributeList::XGenericAttributeList()
{
    area.calloc (capacity);
}

XGenericAttributeList::~XGenericAttributeList() = default;

//==============================================================================
// Area
//==============================================================================

void XGenericAttributeList::XclearData()
{
    used = 0;
    count = 0;
    types.clearQuick();
    locations.clearQuick();
    lengths.clearQuick();
    slotSizes.clearQuick();
}

bool XGenericAttributeList::xcheckBufferSize (juce::uint8*& cursor, juce::uint32 bytesNeeded)
{
    const auto required = (juce::uint64) used + bytesNeeded;

    if (required <= capacity)
        return true;

    if (required > C_maxAreaSize)
        return false;

    auto newCapacity = (juce::uint64) capacity + C_areaStep;

    while (newCapacity < required)
        newCapacity += C_areaStep;

    const auto cursorOffset = (cursor != nullptr) ? (size_t) (cursor - area.get()) : (size_t) used;

    juce::HeapBlock<juce::uint8> newArea;
    newArea.calloc ((size_t) newCapacity);
    std::memcpy (newArea.get(), area.get(), used);

    area.swapWith (newArea);
    capacity = (juce::uint32) newCapacity;

    // Locations are offsets, so they stay valid; only the caller's cursor moves.
    cursor = area.get() + cursorOffset;
    return true;
}

bool XGenericAttributeList::XappendAttr (int typeCode, const void* value, juce::uint32 length, juce::uint32 slotSize)
{
    jassert (length <= slotSize);
    slotSize = juce::jmax (slotSize, length);

    auto* cursor = area.get() + used;

    if (! xcheckBufferSize (cursor, slotSize))
    {
        XLogger::Xlog (XLogLevelError, "XGenericAttributeList::XappendAttr: Attribute area would exceed "
                                       + juce::String (C_maxAreaSize) + " bytes, attribute dropped");
        return false;
    }

    if (length > 0 && value != nullptr)
        std::memcpy (cursor, value, length);
    else
        length = 0;

    std::memset (cursor + length, 0, slotSize - length);

    types.add (typeCode);
    locations.add (used);
    lengths.add (length);
    slotSizes.add (slotSize);
    used += slotSize;
    ++count;
    return true;
}

bool XGenericAttributeList::XappendBytes (const juce::uint8* bytes, juce::uint32 count)
{
    return XappendAttr (1, bytes, count, XslotSizeFor (count));
}

bool XGenericAttributeList::XappendText (const juce::String& text)
{
    const auto length = (juce::uint32) text.getNumBytesAsUTF8();
    return XappendAttr (12, text.toRawUTF8(), length, XslotSizeFor (length));
}

bool XGenericAttributeList::xisValidIndex (int index) const noexcept
{
    return index >= 0 && index < count && index < types.size();
}

bool XGenericAttributeList::xshiftBuffer (int index, juce::uint32 oldSlot, juce::uint32 newSlot)
{
    if (! xisValidIndex (index) || oldSlot == newSlot)
        return xisValidIndex (index);

    if (newSlot > oldSlot)
    {
        auto* cursor = area.get() + used;

        if (! xcheckBufferSize (cursor, newSlot - oldSlot))
            return false;
    }

    const auto location = locations[index];
    const auto oldEnd = location + oldSlot;
    const auto tail = used - oldEnd;

    if (tail > 0)
        std::memmove (area.get() + location + newSlot, area.get() + oldEnd, tail);

    used = used - oldSlot + newSlot;

    for (int i = index + 1; i < count; ++i)
        locations.set (i, locations[i] - oldSlot + newSlot);

    return true;
}

bool XGenericAttributeList::XreplaceAttr (int index, int requiredType, const void* data, juce::uint32 newLength)
{
    if (! xisValidIndex (index) || types[index] != requiredType)
        return false;

    // The new bytes may come from this very area, which the shift below can move or reallocate.
    std::vector<juce::uint8> copy;

    if (data != nullptr && newLength > 0)
        copy.assign (static_cast<const juce::uint8*> (data), static_cast<const juce::uint8*> (data) + newLength);
    else
        newLength = 0;

    const auto newSlot = XslotSizeFor (newLength);
    const auto oldSlot = slotSizes[index];

    if (newSlot != oldSlot && ! xshiftBuffer (index, oldSlot, newSlot))
    {
        XLogger::Xlog (XLogLevelError, "XGenericAttributeList::XreplaceAttr: Attribute area would exceed "
                                       + juce::String (C_maxAreaSize) + " bytes, attribute unchanged");
        return false;
    }

    auto* location = area.get() + locations[index];

    if (newLength > 0)
        std::memcpy (location, copy.data(), newLength);

    std::memset (location + newLength, 0, newSlot - newLength);
    lengths.set (index, newLength);
    slotSizes.set (index, newSlot);
    return true;
}

bool XGenericAttributeList::XoverwriteValue (int index, int typeCode, const void* data, juce::uint32 length)
{
    if (! xisValidIndex (index) || types[index] != typeCode || lengths[index] != length || data == nullptr)
        return false;

    std::memmove (area.get() + locations[index], data, length);
    return true;
}

void XGenericAttributeList::XcopyFrom (const XGenericAttributeList& other)
{
    if (&other == this)
        return;

    if (capacity != other.capacity)
    {
        area.calloc (other.capacity);
        capacity = other.capacity;
    }

    std::memcpy (area.get(), other.area.get(), capacity);
    used = other.used;
    types = other.types;
    lengths = other.lengths;
    slotSizes = other.slotSizes;
    count = other.count;

    // Rebuilt from the slot sizes: the first at the start, each next after the previous slot.
    locations.clearQuick();
    juce::uint32 location = 0;

    for (auto slot : slotSizes)
    {
        locations.add (location);
        location += slot;
    }
}

//==============================================================================
// Index
//==============================================================================

int XGenericAttributeList::XgetType (int index) const noexcept
{
    return xisValidIndex (index) ? types[index] : 0;
}

juce::uint8* XGenericAttributeList::XgetData (int index) noexcept
{
    return xisValidIndex (index) ? area.get() + locations[index] : nullptr;
}

const juce::uint8* XGenericAttributeList::XgetData (int index) const noexcept
{
    return xisValidIndex (index) ? area.get() + locations[index] : nullptr;
}

juce::uint32 XGenericAttributeList::XgetLength (int index) const noexcept
{
    return xisValidIndex (index) ? lengths[index] : 0;
}

juce::uint32 XGenericAttributeList::XgetSlotSize (int index) const noexcept
{
    return xisValidIndex (index) ? slotSizes[index] : 0;
}

//==============================================================================
// Value texts
//==============================================================================

juce::String XGenericAttributeList::XgetValueText (int index) const
{
    if (! xisValidIndex (index))
        return {};

    const auto* data = XgetData (index);
    const auto length = lengths[index];

    switch (types[index])
    {
        case 1:  return XUtility::XconvertBinaryDataToDisplayString (data, (int) length);
        case 2:  { juce::uint8 v;  return xreadValue (data, length, v) ? juce::String ((unsigned int) v) : juce::String(); }
        case 3:  { juce::uint16 v; return xreadValue (data, length, v) ? juce::String (v) : juce::String(); }
        case 4:  { juce::uint32 v; return xreadValue (data, length, v) ? juce::String (v) : juce::String(); }
        case 5:  { juce::uint64 v; return xreadValue (data, length, v) ? juce::String (v) : juce::String(); }
        case 6:  { juce::int8 v;   return xreadValue (data, length, v) ? juce::String ((int) v) : juce::String(); }
        case 7:  { juce::int16 v;  return xreadValue (data, length, v) ? juce::String (v) : juce::String(); }
        case 8:  { juce::int32 v;  return xreadValue (data, length, v) ? juce::String (v) : juce::String(); }
        case 9:  { juce::int64 v;  return xreadValue (data, length, v) ? juce::String (v) : juce::String(); }
        case 10: { double v;       return xreadValue (data, length, v) ? XParameterIDText::XformatDouble (v, C_doubleDigits) : juce::String(); }
        case 11: { juce::uint8 v;  return xreadValue (data, length, v) ? (v != 0 ? XXMLUtility::C_strue : XXMLUtility::C_sfalse) : juce::String(); }
        case 12: return XParameterIDText::XstringFromBytes (data, length);
        case 13: { float v;        return xreadValue (data, length, v) ? XParameterIDText::XformatDouble ((double) v, C_doubleDigits) : juce::String(); }
        default: return {};
    }
}

void XGenericAttributeList::XappendFromText (int typeCode, const juce::String& text)
{
    switch (typeCode)
    {
        case 1:
        {
            const auto bytes = xparseHexPieces (text);
            XappendBytes (bytes.data(), (juce::uint32) bytes.size());
            break;
        }

        case 2:  XappendValue (typeCode, (juce::uint8) XUtility::XparseInt64 (text)); break;
        case 3:  XappendValue (typeCode, (juce::uint16) XUtility::XparseInt64 (text)); break;
        case 4:  XappendValue (typeCode, (juce::uint32) XUtility::XparseInt64 (text)); break;
        case 5:  XappendValue (typeCode, XUtility::XparseUInt64 (text)); break;
        case 6:  XappendValue (typeCode, (juce::int8) XUtility::XparseInt64 (text)); break;
        case 7:  XappendValue (typeCode, (juce::int16) XUtility::XparseInt64 (text)); break;
        case 8:  XappendValue (typeCode, (juce::int32) XUtility::XparseInt64 (text)); break;
        case 9:  XappendValue (typeCode, XUtility::XparseInt64 (text)); break;
        case 10: XappendValue (typeCode, XUtility::XparseDouble (text)); break;
        case 11: XappendValue (typeCode, (juce::uint8) (text == XXMLUtility::C_strue ? 1 : 0)); break;
        case 12: XappendText (text); break;
        case 13: XappendValue (typeCode, xnarrowToFloat (XUtility::XparseDouble (text))); break;
        default: XappendAttr (typeCode, nullptr, 0, 0); break;
    }
}

//==============================================================================
// XML
//==============================================================================

bool XGenericAttributeList::XupdateXML (juce::OutputStream* stream, const juce::String& childTag, bool keyForm) const
{
    const auto& typeTag = XDeviceGenericParameterID::C_attrTypeTag;
    const auto& valueTag = XDeviceGenericParameterID::C_attrValueTag;

    for (int i = 0; i < count; ++i)
    {
        // Text values are escaped: a quote, "<" or "&" in a device's text would break the file.
        const auto type = juce::String (types[i]);
        const auto value = XXMLUtility::XconvertTextForXML (XgetValueText (i));
        bool written;

        if (keyForm)
            written = XXMLUtility::XappendText (stream, "\n<" + childTag + typeTag + type + "\"")
                   && XXMLUtility::XappendText (stream, valueTag + value + "\" ")
                   && XXMLUtility::XappendText (stream, "> </" + childTag + ">");
        else
            written = XXMLUtility::XappendText (stream, "\n<" + childTag + " ")
                   && XXMLUtility::XappendText (stream, typeTag + type + "\"")
                   && XXMLUtility::XappendText (stream, valueTag + value + "\"")
                   && XXMLUtility::XappendText (stream, "> </" + childTag + ">");

        if (! written)
            return false;
    }

    return true;
}

void XGenericAttributeList::XloadXML (const juce::XmlElement* element, const juce::String& childTag)
{
    XclearData();

    if (element == nullptr)
        return;

    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase (childTag))
            XappendFromText (XUtility::XparseInt (child->getStringAttribute ("T")), child->getStringAttribute ("V"));
}

juce::uint64 XGenericAttributeList::Xgenerate64BitHash() const
{
    return XUtility::Xgenerate64BitHashForMemoryBlock (area.get(), (int) used);
}

juce::uint32 XGenericAttributeList::Xgenerate32BitHash() const
{
    return XUtility::Xgenerate32BitHashForMemoryBlock (area.get(), (int) used);
}
