#include "network/protocols/generic/XGenericMessage.h"
#include "network/protocols/generic/XGenericParameterIDDescription.h"
#include "network/protocols/generic/XGenericStringToValueTable.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

#include <cmath>
#include <cstring>

namespace
{
    /** Bytes a value of the type takes in the value store; 0 for the variable and valueless types. */
    unsigned xstoreWidth (int dataType) noexcept
    {
        switch (dataType)
        {
            case X_FIELD_UINT8: case X_FIELD_INT8: case X_FIELD_ASCII_HEX_BYTE:
            case X_FIELD_KV_BYTE: case X_FIELD_KV_DEVICE_ID:
                return 1;
            case X_FIELD_UINT16: case X_FIELD_INT16:
                return 2;
            case X_FIELD_UINT32: case X_FIELD_INT32: case X_FIELD_FLOAT:
            case X_FIELD_BOOL_TRUE_FALSE: case X_FIELD_BOOL_YES_NO: case X_FIELD_BOOL_ON_OFF:
            case X_FIELD_ASCII_INT32: case X_FIELD_KV_INT:
                return 4;
            case X_FIELD_UINT64: case X_FIELD_INT64: case X_FIELD_DOUBLE: case X_FIELD_ASCII_DOUBLE:
                return 8;
            default:
                return 0;
        }
    }

    bool xisFixedNumeric (int dataType) noexcept
    {
        return (dataType >= X_FIELD_UINT8 && dataType <= X_FIELD_BOOL_ON_OFF)
            || (dataType >= X_FIELD_ASCII_HEX_BYTE && dataType <= X_FIELD_ASCII_INT32)
            || (dataType >= X_FIELD_KV_INT && dataType <= X_FIELD_KV_DEVICE_ID);
    }

    void xcopyOrdered (juce::uint8* to, const juce::uint8* from, unsigned count, bool littleEndian) noexcept
    {
        // Store values are in host order (little-endian on every supported machine).
        for (unsigned i = 0; i < count; ++i)
            to[i] = littleEndian ? from[i] : from[count - 1 - i];
    }

    template <typename ValueType>
    ValueType xread (const juce::uint8* bytes) noexcept
    {
        ValueType value;
        std::memcpy (&value, bytes, sizeof (ValueType));
        return value;
    }

    template <typename ValueType>
    bool xput (ValueType value, juce::uint8* out, unsigned capacity, unsigned& length) noexcept
    {
        if (capacity < sizeof (ValueType))
            return false;

        std::memcpy (out, &value, sizeof (ValueType));
        length = (unsigned) sizeof (ValueType);
        return true;
    }

    const char* xboolText (int dataType, bool on) noexcept
    {
        switch (dataType)
        {
            case X_FIELD_BOOL_YES_NO: return on ? "YES" : "NO";
            case X_FIELD_BOOL_ON_OFF: return on ? "ON" : "OFF";
            default:                  return on ? "TRUE" : "FALSE";
        }
    }

    juce::String xtextOf (const juce::uint8* bytes, unsigned length)
    {
        return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) length);
    }

    double xpowerOfTen (int exponent) noexcept
    {
        return std::pow (10.0, (double) juce::jlimit (-30, 30, exponent));
    }

    /** A double truncated into the 32-bit range (received numbers may be anything). */
    int xtruncate (double value) noexcept
    {
        if (! std::isfinite (value))
            return 0;

        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), value);
    }

    /** The attribute type code a fixed field type must meet to overwrite a key attribute. */
    int xattributeTypeFor (int dataType) noexcept
    {
        switch (dataType)
        {
            case X_FIELD_UINT8: case X_FIELD_ASCII_HEX_BYTE: case X_FIELD_KV_BYTE: return X_UINT8;
            case X_FIELD_UINT16:    return X_UINT16;
            case X_FIELD_UINT32:    return X_UINT32;
            case X_FIELD_UINT64:    return X_UINT64;
            case X_FIELD_INT8:      return X_INT8;
            case X_FIELD_INT16:     return X_INT16;
            case X_FIELD_INT32: case X_FIELD_BOOL_TRUE_FALSE: case X_FIELD_BOOL_YES_NO: case X_FIELD_BOOL_ON_OFF:
            case X_FIELD_ASCII_INT32: case X_FIELD_KV_INT: case X_FIELD_KV_DEVICE_ID:
                return X_INT32;
            case X_FIELD_INT64:     return X_INT64;
            case X_FIELD_DOUBLE: case X_FIELD_ASCII_DOUBLE: return X_DOUBLE;
            case X_FIELD_FLOAT:     return X_FLOAT;
            default:                return X_INVALID;
        }
    }
}

//==============================================================================
XGenericMessage::XGenericMessage (XGenericMessageDescription* d)
    : description (d)
{
    const int count = description != nullptr ? description->fields.size() : 0;
    valueOffsets.insertMultiple (0, -1, count);
    valueLengths.insertMultiple (0, 0u, count);
    frameLengths.insertMultiple (0, 0, count);
}

XGenericMessage::~XGenericMessage() = default;

const juce::uint8* XGenericMessage::XgetFieldValue (int field) const noexcept
{
    if (! juce::isPositiveAndBelow (field, valueOffsets.size()) || valueOffsets[field] < 0)
        return nullptr;

    return values + valueOffsets[field];
}

unsigned XGenericMessage::XgetFieldValueLength (int field) const noexcept
{
    return XgetFieldValue (field) != nullptr ? valueLengths[field] : 0u;
}

int XGenericMessage::XgetFieldFrameLength (int field) const noexcept
{
    return frameLengths[field];
}

void XGenericMessage::xclearValues()
{
    totalValueLength = 0;

    for (int i = 0; i < valueOffsets.size(); ++i)
    {
        valueOffsets.setUnchecked (i, -1);
        valueLengths.setUnchecked (i, 0);
        frameLengths.setUnchecked (i, 0);
    }
}

bool XGenericMessage::xstoreValue (int field, const juce::uint8* bytes, unsigned length)
{
    if (length > (unsigned) (C_areaSize - totalValueLength))
    {
        XLogger::Xlog (XLogLevelError, "XGenericMessage->xstoreValue: the values of message "
                                       + juce::String (description->messageID) + " exceed "
                                       + juce::String (C_areaSize) + " bytes; field " + juce::String (field)
                                       + " gets no value");
        return false;
    }

    if (length > 0)
        std::memmove (values + totalValueLength, bytes, length);

    valueOffsets.setUnchecked (field, totalValueLength);
    valueLengths.setUnchecked (field, length);
    totalValueLength += (int) length;
    return true;
}

//==============================================================================
// Checksums
//==============================================================================

juce::uint16 XGenericMessage::XcomputeCRC16 (const juce::uint8* bytes, size_t count, juce::uint16 crc) noexcept
{
    for (size_t i = 0; i < count; ++i)
    {
        crc ^= bytes[i];

        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (juce::uint16) ((crc >> 1) ^ 0xA001) : (juce::uint16) (crc >> 1);
    }

    return crc;
}

void XGenericMessage::Checksums::xfeed (const juce::uint8* bytes, int count, int fieldKind) noexcept
{
    kind = fieldKind;

    // A field feeds only the accumulator of its own kind, so a description that covers some
    // fields by a sum and others by a CRC builds each checksum from its own fields.
    switch (fieldKind)
    {
        case X_CHECKSUM_ADDITIVE: case X_CHECKSUM_QV_QW:
            for (int i = 0; i < count; ++i)
                sum += bytes[i];
            break;

        case X_CHECKSUM_CRC16:
            crc = XcomputeCRC16 (bytes, (size_t) juce::jmax (0, count), crc);
            break;

        case X_CHECKSUM_XOR:
            for (int i = 0; i < count; ++i)
                exclusiveOr ^= bytes[i];
            break;

        default:
            break;
    }
}

void XGenericMessage::xchecksumBytes (const Checksums& sums, int width, bool littleEndian, juce::uint8* out)
{
    if (width <= 0)
        return;

    std::memset (out, 0, (size_t) width);

    auto bigEndianInto = [&] (juce::uint32 value)
    {
        for (int i = width - 1, shift = 0; i >= 0 && shift < 32; --i, shift += 8)
            out[i] = (juce::uint8) (value >> shift);
    };

    switch (sums.kind)
    {
        case X_CHECKSUM_ADDITIVE:
            bigEndianInto (sums.sum);
            break;

        case X_CHECKSUM_QV_QW:
            out[0] = (juce::uint8) ((sums.sum & 0xFF) % 96 + 32);
            break;

        case X_CHECKSUM_CRC16:
            // Little-endian swaps the CRC's two bytes; a wider field still holds it in its last
            // two bytes (width 4: 00 00 lo hi).
            bigEndianInto (littleEndian ? juce::ByteOrder::swap (sums.crc) : sums.crc);
            break;

        case X_CHECKSUM_XOR:
            out[0] = sums.exclusiveOr;
            break;

        default:    // unknown kinds hold zero bytes
            break;
    }
}

//==============================================================================
// Gathering the values of an outgoing message
//==============================================================================

bool XGenericMessage::xloadDataValue (const juce::var& source, const XGenericFieldDescription& field, int decimals,
                                      juce::uint8* out, unsigned capacity, unsigned& length)
{
    length = 0;
    const auto v = (juce::int64) source;

    switch (field.dataType)
    {
        case X_FIELD_UINT8: case X_FIELD_INT8: case X_FIELD_ASCII_HEX_BYTE: case X_FIELD_KV_BYTE:
            return xput ((juce::uint8) v, out, capacity, length);

        case X_FIELD_UINT16: case X_FIELD_INT16:
            return xput ((juce::uint16) v, out, capacity, length);

        case X_FIELD_UINT32: case X_FIELD_INT32: case X_FIELD_BOOL_TRUE_FALSE: case X_FIELD_BOOL_YES_NO:
        case X_FIELD_BOOL_ON_OFF: case X_FIELD_ASCII_INT32: case X_FIELD_KV_INT:
            return xput ((juce::uint32) v, out, capacity, length);

        case X_FIELD_UINT64: case X_FIELD_INT64:
            return xput (v, out, capacity, length);

        case X_FIELD_DOUBLE: case X_FIELD_ASCII_DOUBLE:
            return xput ((double) v / xpowerOfTen (decimals), out, capacity, length);

        case X_FIELD_FLOAT:
            return xput ((float) ((double) v / xpowerOfTen (decimals)), out, capacity, length);

        case X_FIELD_KV_DEVICE_ID:
            return xput ((juce::uint8) (v - 1), out, capacity, length);

        case X_FIELD_ASCII: case X_FIELD_QUOTED_ASCII: case X_FIELD_DOUBLE_QUOTED_ASCII:
        {
            juce::String text;

            if (field.stringLookupTable != nullptr)
                text = field.stringLookupTable->XgetTextFromValue ((int) v);   // empty when the table has no entry
            else if (source.isString())
                text = source.toString();
            else
                text = juce::String ((double) v / xpowerOfTen (decimals));

            const auto bytes = (unsigned) text.getNumBytesAsUTF8();

            if (bytes > capacity)
                return false;

            std::memcpy (out, text.toRawUTF8(), bytes);
            length = bytes;
            return true;
        }

        default:
            return false;
    }
}

bool XGenericMessage::xgatherAttribute (const XGenericFieldDescription& field, const XDSPGenericParameterID& parameter,
                                        juce::uint8* out, unsigned& length) const
{
    length = 0;
    const int index = field.paramNum;
    const bool fromKey = field.isKey;
    const int count = fromKey ? parameter.XgetNumOfKeyAttr() : parameter.XgetNumOfDeviceAttr();

    if (index < 0 || index >= count)
        return false;

    const auto* data = fromKey ? parameter.XgetKeyAttrData (index) : parameter.XgetDeviceAttrData (index);
    const auto stored = fromKey ? parameter.XgetKeyAttrLength (index) : parameter.XgetDeviceAttrLength (index);

    if (data == nullptr && stored > 0)
        return false;

    unsigned wanted = 0;

    switch (field.dataType)
    {
        case X_FIELD_BINARY: case X_FIELD_ASCII: case X_FIELD_QUOTED_ASCII: case X_FIELD_DOUBLE_QUOTED_ASCII:
            wanted = juce::jmin (stored, (juce::uint32) C_areaSize);
            std::memcpy (out, data, wanted);
            length = wanted;
            return true;

        case X_FIELD_KV_DEVICE_ID:
            out[0] = stored > 0 ? (juce::uint8) (data[0] - 1) : (juce::uint8) 0xFF;
            length = 1;
            return true;

        default:
            wanted = xstoreWidth (field.dataType);

            if (wanted == 0)
                return false;

            // A shorter attribute is widened with zero bytes: never read past what it holds.
            std::memset (out, 0, wanted);
            std::memcpy (out, data, juce::jmin (wanted, (unsigned) stored));
            length = wanted;
            return true;
    }
}

bool XGenericMessage::XloadMessageParamID (XDSPGenericParameterID* parameter, juce::Array<juce::var*>* proxyValues,
                                           juce::var& value, juce::var& dynamicUDPPort, int& sequence)
{
    if (description == nullptr || parameter == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGenericMessage::XloadMessageParamID: Null messsage description");
        return false;
    }

    xclearValues();
    const int decimals = parameter->displayDecimals;
    int nextProxyValue = 0;
    juce::uint8 scratch[C_areaSize];

    for (int i = 0; i < description->fields.size(); ++i)
    {
        const auto& field = *description->fields.getUnchecked (i);
        unsigned length = 0;
        bool has = false;

        if (proxyValues != nullptr && field.isProxy && nextProxyValue < proxyValues->size())
        {
            if (auto* entry = proxyValues->getUnchecked (nextProxyValue))
            {
                ++nextProxyValue;
                has = xloadDataValue (*entry, field, decimals, scratch, sizeof (scratch), length);
            }
        }

        if ((field.isKey || field.isDeviceKey) && field.paramNum >= 0)
        {
            has = xgatherAttribute (field, *parameter, scratch, length);
        }
        else if (field.isValue)
        {
            has = xloadDataValue (value, field, decimals, scratch, sizeof (scratch), length);
        }
        else if (field.isDynamicUDPPort)
        {
            has = xloadDataValue (dynamicUDPPort, field, decimals, scratch, sizeof (scratch), length);
        }
        else if (field.isSequenceNumber)
        {
            has = xloadDataValue (juce::var (sequence), field, decimals, scratch, sizeof (scratch), length);
            ++sequence;
        }

        if (has)
            xstoreValue (i, scratch, length);
    }

    return true;
}

//==============================================================================
// Generating a frame
//==============================================================================

bool XGenericMessage::xwriteField (int index, int& position, ChecksumField& checksumField)
{
    const auto& field = *description->fields.getUnchecked (index);
    const int type = field.dataType;
    const int room = C_areaSize - position;
    juce::uint8* out = frame + position;
    int written = 0;

    const juce::uint8* source = nullptr;
    unsigned sourceLength = 0;

    if (field.hasDefinedValue)
    {
        source = static_cast<const juce::uint8*> (field.definedValue.getData());
        sourceLength = (unsigned) field.definedValue.getSize();
    }
    else if (auto* gathered = XgetFieldValue (index))
    {
        source = gathered;
        sourceLength = valueLengths[index];
    }

    // Fixed-width numbers: the defined value of exactly the type's width, else the gathered
    // value of that width, else 0.
    juce::uint8 number[8] {};

    if (xisFixedNumeric (type))
    {
        const auto width = xstoreWidth (type);
        const juce::uint8* chosen = nullptr;

        if (field.hasDefinedValue && field.definedValue.getSize() == width)
            chosen = static_cast<const juce::uint8*> (field.definedValue.getData());
        else if (XgetFieldValue (index) != nullptr && valueLengths[index] == width)
            chosen = XgetFieldValue (index);

        if (chosen != nullptr)
            std::memcpy (number, chosen, width);
    }

    auto emit = [&] (const void* bytes, int count) -> bool
    {
        if (count > room - written)
            return false;

        if (count > 0)
            std::memcpy (out + written, bytes, (size_t) count);

        written += count;
        return true;
    };

    auto emitZeros = [&] (int count) -> bool
    {
        if (count > room - written)
            return false;

        std::memset (out + written, 0, (size_t) juce::jmax (0, count));
        written += juce::jmax (0, count);
        return true;
    };

    auto emitText = [&] (const juce::String& text) { return emit (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()); };

    bool fits = true;

    switch (type)
    {
        case X_FIELD_BINARY:
        {
            if (field.isFixedWidth)
            {
                const int count = (int) juce::jmin (sourceLength, (unsigned) field.width);
                fits = emit (source, count) && emitZeros (field.width - count);
            }
            else
            {
                // Without a width the value goes out as it stands.
                fits = emit (source, (int) sourceLength);
            }
            break;
        }

        case X_FIELD_UINT8: case X_FIELD_INT8: case X_FIELD_UINT16: case X_FIELD_INT16:
        case X_FIELD_UINT32: case X_FIELD_INT32: case X_FIELD_UINT64: case X_FIELD_INT64:
        case X_FIELD_DOUBLE: case X_FIELD_FLOAT:
        {
            juce::uint8 wire[8];
            const auto width = xstoreWidth (type);
            xcopyOrdered (wire, number, width, field.isLittleEndian);
            fits = emit (wire, (int) width);
            break;
        }

        case X_FIELD_BOOL_TRUE_FALSE: case X_FIELD_BOOL_YES_NO: case X_FIELD_BOOL_ON_OFF:
            fits = emitText (xboolText (type, xread<juce::int32> (number) != 0));
            break;

        case X_FIELD_ASCII: case X_FIELD_QUOTED_ASCII: case X_FIELD_DOUBLE_QUOTED_ASCII:
        {
            const bool quoted = type != X_FIELD_ASCII;
            const juce::uint8 quote = type == X_FIELD_QUOTED_ASCII ? 0x27 : 0x22;

            if (field.isFixedWidth)
            {
                if (quoted && field.width >= 2)
                {
                    const int count = (int) juce::jmin (sourceLength, (unsigned) (field.width - 2));
                    fits = emit (&quote, 1) && emit (source, count) && emitZeros (field.width - 2 - count) && emit (&quote, 1);
                }
                else if (quoted)
                {
                    fits = emit (&quote, field.width);   // a one-byte quoted field holds the quote only
                }
                else
                {
                    const int count = (int) juce::jmin (sourceLength, (unsigned) field.width);
                    fits = emit (source, count) && emitZeros (field.width - count);
                }
            }
            else
            {
                fits = (! quoted || emit (&quote, 1)) && emit (source, (int) sourceLength) && (! quoted || emit (&quote, 1))
                    && (! field.writeTerminator || emit (&field.terminatorByte, 1));
            }
            break;
        }

        // Numbers as text end with the terminator a variable-width field asks for, as the
        // reader expects it: without it the message could not match its own frames.
        case X_FIELD_ASCII_HEX_BYTE:
            fits = emitText (juce::String::toHexString ((int) number[0]).paddedLeft ('0', 2))
                && (field.isFixedWidth || ! field.writeTerminator || emit (&field.terminatorByte, 1));
            break;

        case X_FIELD_ASCII_DOUBLE:
            fits = emitText (field.XformatNumberText (xread<double> (number)))
                && (field.isFixedWidth || ! field.writeTerminator || emit (&field.terminatorByte, 1));
            break;

        case X_FIELD_ASCII_INT32:
            fits = emitText (field.XformatNumberText ((juce::int64) xread<juce::int32> (number)))
                && (field.isFixedWidth || ! field.writeTerminator || emit (&field.terminatorByte, 1));
            break;

        case X_FIELD_KV_INT:
        {
            const auto v = xread<juce::int32> (number);
            const juce::uint8 wire[4] = { 0x12, (juce::uint8) ((v / 9216) % 96 + 32),
                                          (juce::uint8) ((v / 96) % 96 + 32), (juce::uint8) (v % 96 + 32) };
            fits = emit (wire, 4);
            break;
        }

        case X_FIELD_KV_BYTE: case X_FIELD_KV_DEVICE_ID:
        {
            const auto wire = (juce::uint8) (number[0] + 32);
            fits = emit (&wire, 1);
            break;
        }

        case X_FIELD_CHECKSUM:
            checksumField.position = position;
            checksumField.width = juce::jmax (0, field.width);
            checksumField.littleEndian = field.isLittleEndian;
            fits = emitZeros (checksumField.width);
            break;

        default:
            break;
    }

    frameLengths.setUnchecked (index, written);
    position += written;
    return fits;
}

const juce::uint8* XGenericMessage::XgenerateMessageBuffer (unsigned& length)
{
    length = 0;
    frameLength = 0;

    if (description == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGenericMessage::XgenerateMessageBuffer: Null messsage description");
        return nullptr;
    }

    Checksums sums;
    ChecksumField checksumField;
    int position = 0;

    for (int i = 0; i < description->fields.size(); ++i)
    {
        const auto& field = *description->fields.getUnchecked (i);
        const int start = position;

        if (! xwriteField (i, position, checksumField))
        {
            XLogger::Xlog (XLogLevelError, "XGenericMessage->XgenerateMessageBuffer: message "
                                           + juce::String (description->messageID) + " does not fit in "
                                           + juce::String (C_areaSize) + " bytes; not generated");
            frameLength = 0;
            return nullptr;
        }

        if (field.checksumIncluded)
            sums.xfeed (frame + start, position - start, field.checksumKind);
        else if (field.dataType == X_FIELD_CHECKSUM)
            sums.kind = field.checksumKind;
    }

    if (checksumField.position >= 0)
        xchecksumBytes (sums, checksumField.width, checksumField.littleEndian, frame + checksumField.position);

    frameLength = position;
    length = (unsigned) position;
    return frame;
}

//==============================================================================
// Matching a received frame
//==============================================================================

int XGenericMessage::xlastRequiredField() const
{
    int last = -1;

    for (int i = 0; i < description->fields.size(); ++i)
    {
        const auto& field = *description->fields.getUnchecked (i);

        if (field.isKey || field.isValue || field.dataType == X_FIELD_CHECKSUM)
            last = i;
    }

    return last;
}

/** Reads field index at position; answers the bytes consumed, or -1 when the frame ends inside
    the field. passed turns false when a defined value does not match. */
int XGenericMessage::xreadField (int index, const juce::uint8* data, int length, int position,
                                 ChecksumField& checksumField, bool& passed)
{
    const auto& field = *description->fields.getUnchecked (index);
    const int type = field.dataType;
    const int remaining = length - position;
    const juce::uint8* in = data + position;
    const bool checkDefined = field.hasDefinedValue && field.validate;
    const auto* defined = static_cast<const juce::uint8*> (field.definedValue.getData());
    const auto definedSize = (unsigned) field.definedValue.getSize();

    // A variable-width text runs to the terminator (consumed with READ_TERM) or the frame's end.
    auto textExtent = [&] (int& textLength) -> int
    {
        if (field.isFixedWidth)
        {
            textLength = field.width;
            return field.width <= remaining ? field.width : -1;
        }

        if (field.width == 0)
        {
            textLength = 0;
            return 0;
        }

        for (int i = 0; i < remaining; ++i)
        {
            if (in[i] == field.terminatorByte)
            {
                textLength = i;
                return field.readTerminator ? i + 1 : i;
            }
        }

        textLength = remaining;
        return remaining;
    };

    auto storeOwnOrDefined = [&] (const juce::uint8* received, unsigned receivedLength)
    {
        if (field.hasDefinedValue)
            xstoreValue (index, defined, definedSize);
        else
            xstoreValue (index, received, receivedLength);
    };

    auto sameNumber = [&] (const juce::uint8* value, unsigned width) -> bool
    {
        if (definedSize != width)
            return false;

        if (type == X_FIELD_DOUBLE || type == X_FIELD_ASCII_DOUBLE)
            return xread<double> (value) == xread<double> (defined);

        if (type == X_FIELD_FLOAT)
            return xread<float> (value) == xread<float> (defined);

        return std::memcmp (value, defined, width) == 0;
    };

    switch (type)
    {
        case X_FIELD_BINARY:
        {
            const int width = field.isFixedWidth ? field.width : remaining;

            if (width > remaining)
                return -1;

            if (checkDefined)
                for (int i = 0; i < width; ++i)
                    if (in[i] != ((unsigned) i < definedSize ? defined[i] : 0))
                        passed = false;

            storeOwnOrDefined (in, (unsigned) width);
            return width;
        }

        case X_FIELD_UINT8: case X_FIELD_INT8: case X_FIELD_UINT16: case X_FIELD_INT16:
        case X_FIELD_UINT32: case X_FIELD_INT32: case X_FIELD_UINT64: case X_FIELD_INT64:
        case X_FIELD_DOUBLE: case X_FIELD_FLOAT:
        {
            const auto width = xstoreWidth (type);

            if ((int) width > remaining)
                return -1;

            juce::uint8 value[8];
            xcopyOrdered (value, in, width, field.isLittleEndian);

            if (checkDefined && ! sameNumber (value, width))
                passed = false;

            storeOwnOrDefined (value, width);
            return (int) width;
        }

        case X_FIELD_BOOL_TRUE_FALSE: case X_FIELD_BOOL_YES_NO: case X_FIELD_BOOL_ON_OFF:
        case X_FIELD_ASCII_HEX_BYTE: case X_FIELD_ASCII_DOUBLE: case X_FIELD_ASCII_INT32:
        {
            int textLength = 0;
            const int consumed = textExtent (textLength);

            if (consumed < 0)
                return -1;

            const auto text = xtextOf (in, (unsigned) textLength);
            juce::uint8 value[8] {};
            unsigned width = xstoreWidth (type);

            if (type == X_FIELD_ASCII_HEX_BYTE)
                value[0] = (juce::uint8) text.getHexValue32();
            else if (type == X_FIELD_ASCII_DOUBLE)
            {
                const double number = XUtility::XparseDouble (text);
                std::memcpy (value, &number, 8);
            }
            else if (type == X_FIELD_ASCII_INT32)
            {
                const auto number = (juce::int32) text.getIntValue();
                std::memcpy (value, &number, 4);
            }
            else
            {
                const juce::int32 on = (text.equalsIgnoreCase ("TRUE") || text.equalsIgnoreCase ("YES")
                                        || text.equalsIgnoreCase ("ON")) ? 1 : 0;
                std::memcpy (value, &on, 4);
            }

            if (checkDefined && ! sameNumber (value, width))
                passed = false;

            storeOwnOrDefined (value, width);
            return consumed;
        }

        case X_FIELD_ASCII: case X_FIELD_QUOTED_ASCII: case X_FIELD_DOUBLE_QUOTED_ASCII:
        {
            int textLength = 0;
            const int consumed = textExtent (textLength);

            if (consumed < 0)
                return -1;

            if (checkDefined)
            {
                // Compared with the wire form the defined text would be sent in.
                juce::uint8 expected[C_areaSize];
                int expectedLength = 0;
                const bool quoted = type != X_FIELD_ASCII;
                const juce::uint8 quote = type == X_FIELD_QUOTED_ASCII ? 0x27 : 0x22;
                const int inner = field.isFixedWidth ? juce::jmax (0, field.width - (quoted ? 2 : 0))
                                                     : (int) juce::jmin (definedSize, (unsigned) C_areaSize - 2);

                if (quoted)
                    expected[expectedLength++] = quote;

                for (int i = 0; i < inner && expectedLength < C_areaSize - 1; ++i)
                    expected[expectedLength++] = (unsigned) i < definedSize ? defined[i] : 0;

                if (quoted && (! field.isFixedWidth || field.width >= 2))
                    expected[expectedLength++] = quote;

                if (field.isFixedWidth)
                    expectedLength = juce::jmin (expectedLength, field.width);

                if (expectedLength != textLength || std::memcmp (expected, in, (size_t) textLength) != 0)
                    passed = false;
            }

            storeOwnOrDefined (in, (unsigned) textLength);
            return consumed;
        }

        case X_FIELD_KV_INT:
        {
            if (remaining < 4)
                return -1;

            const juce::int32 value = ((juce::int32) in[1] * 96 + in[2]) * 96 + in[3] - 298016;

            if (checkDefined && ! sameNumber (reinterpret_cast<const juce::uint8*> (&value), 4))
                passed = false;

            storeOwnOrDefined (reinterpret_cast<const juce::uint8*> (&value), 4);
            return 4;
        }

        case X_FIELD_KV_BYTE: case X_FIELD_KV_DEVICE_ID:
        {
            if (remaining < 1)
                return -1;

            const auto value = (juce::uint8) (in[0] - 32);

            if (checkDefined && (definedSize < 1 || in[0] != (juce::uint8) (defined[0] + 32)))
                passed = false;

            storeOwnOrDefined (&value, 1);
            return 1;
        }

        case X_FIELD_CHECKSUM:
        {
            const int width = juce::jmax (0, field.width);

            if (width > remaining)
                return -1;

            checksumField.position = position;
            checksumField.width = width;
            checksumField.littleEndian = field.isLittleEndian;
            return width;
        }

        default:
            return 0;
    }
}

bool XGenericMessage::XinterpretMessageBuffer (const void* data, int length)
{
    if (description == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGenericMessage::XinterpretMessageBuffer: Null messsage description");
        return false;
    }

    xclearValues();

    const int lastRequired = xlastRequiredField();

    if (data == nullptr || length <= 0)
        return lastRequired < 0;   // nothing received: a match only for a message that needs nothing

    const auto* bytes = static_cast<const juce::uint8*> (data);
    Checksums sums;
    ChecksumField checksumField;
    int position = 0;
    bool passed = true;
    int index = 0;

    for (; index < description->fields.size() && position < length && passed; ++index)
    {
        const auto& field = *description->fields.getUnchecked (index);
        const int consumed = xreadField (index, bytes, length, position, checksumField, passed);

        if (consumed < 0)
            break;   // the frame ends inside this field

        frameLengths.setUnchecked (index, consumed);

        if (field.checksumIncluded)
            sums.xfeed (bytes + position, consumed, field.checksumKind);
        else if (field.dataType == X_FIELD_CHECKSUM)
            sums.kind = field.checksumKind;

        position += consumed;
    }

    if (! passed)
        return false;

    // A short frame matches only when it held every field up to the last key, value or checksum.
    if (index <= lastRequired)
        return false;

    if (checksumField.position >= 0 && checksumField.width > 0)
    {
        juce::uint8 expected[C_areaSize];
        xchecksumBytes (sums, checksumField.width, checksumField.littleEndian, expected);
        const auto* received = bytes + checksumField.position;

        switch (sums.kind)
        {
            case X_CHECKSUM_ADDITIVE: case X_CHECKSUM_CRC16:
                return std::memcmp (expected, received, (size_t) checksumField.width) == 0;
            case X_CHECKSUM_QV_QW: case X_CHECKSUM_XOR:
                return expected[0] == received[0];
            default:
                return true;
        }
    }

    return true;
}

//==============================================================================
// Reading a value and an identity out of a matched frame
//==============================================================================

void XGenericMessage::xreadDataValue (const juce::uint8* bytes, unsigned length, const XGenericFieldDescription& field,
                                      juce::var& result)
{
    const int type = field.dataType;
    const auto width = xstoreWidth (type);

    if (bytes == nullptr || (width > 0 && length < width))
        return;

    switch (type)
    {
        case X_FIELD_UINT8: case X_FIELD_ASCII_HEX_BYTE: case X_FIELD_KV_BYTE:
            result = (int) bytes[0]; break;
        case X_FIELD_INT8:
            result = (int) (juce::int8) bytes[0]; break;
        case X_FIELD_UINT16:
            result = (int) xread<juce::uint16> (bytes); break;
        case X_FIELD_INT16:
            result = (int) xread<juce::int16> (bytes); break;
        case X_FIELD_UINT32: case X_FIELD_INT32: case X_FIELD_BOOL_TRUE_FALSE: case X_FIELD_BOOL_YES_NO:
        case X_FIELD_BOOL_ON_OFF: case X_FIELD_ASCII_INT32: case X_FIELD_KV_INT:
            result = (int) xread<juce::int32> (bytes); break;
        case X_FIELD_UINT64: case X_FIELD_INT64:
            result = xread<juce::int64> (bytes); break;
        case X_FIELD_DOUBLE: case X_FIELD_ASCII_DOUBLE:
            result = xtruncate (xread<double> (bytes) * xpowerOfTen (field.decimals)); break;
        case X_FIELD_FLOAT:
            result = xtruncate ((double) xread<float> (bytes) * xpowerOfTen (field.decimals)); break;
        case X_FIELD_KV_DEVICE_ID:
            result = (int) bytes[0] + 1; break;

        case X_FIELD_ASCII: case X_FIELD_QUOTED_ASCII: case X_FIELD_DOUBLE_QUOTED_ASCII:
        {
            const auto text = xtextOf (bytes, length);

            if (field.stringLookupTable != nullptr)
            {
                int number = 0;
                result = field.stringLookupTable->XgetValueFromText (text, number) ? number : 0;
            }
            else
            {
                result = text;
            }
            break;
        }

        default:
            break;
    }
}

bool XGenericMessage::XreplaceParamIDKeyAttribute (XDSPGenericParameterID* parameter, QueltaGenericFieldDataType dataType,
                                                   unsigned keyIndex, const unsigned char* bytes, unsigned length)
{
    if (parameter == nullptr || bytes == nullptr)
        return false;

    const int index = (int) juce::jmin (keyIndex, (unsigned) std::numeric_limits<int>::max());

    if (dataType == X_FIELD_BINARY)
        return parameter->XreplaceKeyAttr (index, bytes, length);

    if (XGenericFieldDescription::XisStringType (dataType))
        return parameter->XreplaceKeyAttr (index, xtextOf (bytes, length));

    const int required = xattributeTypeFor (dataType);
    const auto width = xstoreWidth (dataType);

    if (required == X_INVALID || index >= parameter->XgetNumOfKeyAttr()
        || parameter->XgetKeyAttrType (index) != required || length < width)
        return false;

    if (dataType == X_FIELD_KV_DEVICE_ID)
    {
        const juce::int32 oneBased = (juce::int32) bytes[0] + 1;
        return parameter->XoverwriteKeyAttr (index, required, &oneBased, 4);
    }

    return parameter->XoverwriteKeyAttr (index, required, bytes, width);
}

bool XGenericMessage::XreadMessageProxyParam (XGenericProxyParamDescription* proxy, XDSPGenericParameterID* parameter,
                                              juce::var& value)
{
    if (description == nullptr || proxy == nullptr || parameter == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XGenericMessage::XreadMessageProxyParam: Null messsage description");
        return false;
    }

    const int fieldCount = description->fields.size();

    for (int i = 0; i < proxy->keyFields.size(); ++i)
    {
        const int f = proxy->keyFields.getUnchecked (i);
        const juce::uint8* bytes = nullptr;
        unsigned length = 0;
        int type = X_FIELD_UNKNOW_TYPE;

        if (f >= fieldCount)
            continue;

        if (f >= 0)
        {
            bytes = XgetFieldValue (f);
            length = XgetFieldValueLength (f);
            type = description->fields.getUnchecked (f)->dataType;
        }
        else
        {
            for (int h = 0; h < proxy->hardcodedKeyPositions.size(); ++h)
            {
                if (proxy->hardcodedKeyPositions.getUnchecked (h) == i && proxy->hardcodedWidths[h] != 0)
                {
                    const auto& block = proxy->hardcodedValues.getReference (h);
                    bytes = static_cast<const juce::uint8*> (block.getData());
                    length = (unsigned) juce::jmin ((size_t) juce::jmax (0, proxy->hardcodedWidths[h]), block.getSize());
                    type = proxy->hardcodedDataTypes[h];
                    break;
                }
            }
        }

        if (bytes != nullptr && length > 0)
            XreplaceParamIDKeyAttribute (parameter, (QueltaGenericFieldDataType) type, (unsigned) i, bytes, length);
    }

    const int v = proxy->valueField;

    if (juce::isPositiveAndBelow (v, fieldCount) && XgetFieldValue (v) != nullptr && XgetFieldValueLength (v) > 0)
    {
        xreadDataValue (XgetFieldValue (v), XgetFieldValueLength (v), *description->fields.getUnchecked (v), value);

        if (proxy->valueBitMask != 0)
            value = (((int) value) & (int) proxy->valueBitMask) >> juce::jmin (31, (int) proxy->valueBitShift);
    }

    return true;
}
