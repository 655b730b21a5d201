#include "foundation/XUtility.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"

#include <climits>
#include <filesystem>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace
{
    constexpr juce::uint32 C_standardCRC32Polynomial = 0xEDB88320u;

    constexpr std::array<juce::uint32, 256> xbuildCRC32Table (juce::uint32 polynomial)
    {
        std::array<juce::uint32, 256> table {};

        for (juce::uint32 i = 0; i < 256; ++i)
        {
            auto entry = i;

            for (int bit = 0; bit < 8; ++bit)
                entry = (entry & 1u) != 0 ? (entry >> 1) ^ polynomial : entry >> 1;

            table[i] = entry;
        }

        return table;
    }

    // Evaluated by the compiler: a table that is wrong or not constant fails the build.
    static_assert (xbuildCRC32Table (C_standardCRC32Polynomial)[1] == 0x77073096u, "CRC-32 table");
    static_assert (xbuildCRC32Table (C_standardCRC32Polynomial)[255] == 0x2D02EF8Du, "CRC-32 table");

    // The tables of the eight-bytes-a-step form: table k advances a byte through k further
    // zero bytes, so eight bytes fold into the register with eight independent look-ups.
    constexpr std::array<std::array<juce::uint32, 256>, 8> xbuildCRC32SliceTables (juce::uint32 polynomial)
    {
        std::array<std::array<juce::uint32, 256>, 8> tables {};
        tables[0] = xbuildCRC32Table (polynomial);

        for (size_t k = 1; k < 8; ++k)
            for (size_t i = 0; i < 256; ++i)
                tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];

        return tables;
    }

    constexpr auto C_crcSliceTables = xbuildCRC32SliceTables (C_standardCRC32Polynomial);

    //==============================================================================
    template <typename HashType, HashType multiplier>
    HashType xhashDigestText (const void* data, int size)
    {
        auto digest = (data != nullptr && size > 0) ? juce::MD5 (data, (size_t) size)
                                                    : juce::MD5 ("", 0);
        auto text = digest.toHexString();

        // The text hash of juce::String, done here in unsigned arithmetic so that the value is
        // fixed by the digest alone (these numbers are stored as keys and change markers).
        HashType hash = 0;

        for (auto* c = text.toRawUTF8(); *c != 0; ++c)
            hash = (HashType) (hash * multiplier + (HashType) (juce::uint8) *c);

        return hash;
    }

    //==============================================================================
    // The Virentol image is ASCII hex; any non-hex character reads as 0, as XconvertHexToNum does.
    // Records need single nibbles, and this runs for every character of a 2 MiB image.
    inline juce::uint8 xhexNibble (juce::uint8 c) noexcept
    {
        if (c >= '0' && c <= '9')  return (juce::uint8) (c - '0');
        if (c >= 'A' && c <= 'F')  return (juce::uint8) (c - 'A' + 10);
        if (c >= 'a' && c <= 'f')  return (juce::uint8) (c - 'a' + 10);
        return 0;
    }

    inline juce::uint32 xhexByte (const juce::uint8* text) noexcept
    {
        return XUtility::XconvertHexToNum ((juce::juce_wchar) text[0], (juce::juce_wchar) text[1]);
    }

    constexpr char C_upperHexDigits[] = "0123456789ABCDEF";
    constexpr int C_virentolTrailerSize = 14;

    //==============================================================================
    // "/CTL" and "/D_B" targets carry zero-terminated text rather than a number.
    bool xhasZeroTerminatedDataPrefix (const juce::uint8* target, int targetLength) noexcept
    {
        return targetLength >= 4
                && (std::memcmp (target, XUtility::C_ctlTargetPrefix.toRawUTF8(), 4) == 0
                     || std::memcmp (target, XUtility::C_d_bTargetPrefix.toRawUTF8(), 4) == 0);
    }

    //==============================================================================
    bool xunzipEntryToMemory (const void* data, size_t size, const juce::String* entryName,
                              juce::MemoryBlock& output)
    {
        if (data == nullptr || size == 0)
            return false;

        try
        {
            juce::MemoryInputStream source (data, size, false);
            juce::ZipFile zip (source);

            auto index = entryName == nullptr ? 0 : zip.getIndexOfFileName (*entryName, false);
            auto* entry = zip.getEntry (index);

            if (entry == nullptr)
                return false;

            std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));

            if (stream == nullptr)
                return false;

            auto length = entry->uncompressedSize;

            if (length < 1 || length > XUtility::C_maxUnzippedEntrySize)
                return false;

            if ((juce::int64) output.getSize() < length)
                output.setSize ((size_t) length, false);

            // Decompressing streams may deliver less than asked for per call.
            auto* write = static_cast<char*> (output.getData());
            juce::int64 done = 0;

            while (done < length)
            {
                auto got = stream->read (write + done, (int) (length - done));

                if (got <= 0)
                    break;

                done += got;
            }

            return done == length;
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
    }

    //==============================================================================
    // Reads a file whole; false when it cannot be opened, is empty, is above the size limit or
    // cannot be read completely.
    bool xreadWholeFile (const juce::File& file, juce::MemoryBlock& contents)
    {
        if (! XUtility::XisRegularFile (file))
            return false;

        juce::FileInputStream stream (file);

        if (! stream.openedOk())
            return false;

        auto length = stream.getTotalLength();

        if (length <= 0 || length > XUtility::C_maxLoadedFileSize)
            return false;

        contents.setSize ((size_t) length, false);
        return stream.read (contents.getData(), (int) length) == (int) length;
    }
}

//==============================================================================
// Hashes
//==============================================================================

juce::String XUtility::XgenerateFileHashCode (const juce::File& file)
{
    if (! XisRegularFile (file))
        return {};

    juce::FileInputStream stream (file);

    if (! stream.openedOk() || stream.getTotalLength() <= 0)
        return {};

    return juce::MD5 (stream).toHexString();
}

juce::uint32 XUtility::Xgenerate32BitHashForMemoryBlock (const juce::MemoryBlock& block)
{
    return Xgenerate32BitHashForMemoryBlock (block.getData(), (int) juce::jmin (block.getSize(), (size_t) INT_MAX));
}

juce::uint32 XUtility::Xgenerate32BitHashForMemoryBlock (const void* data, int size)
{
    return xhashDigestText<juce::uint32, 31u> (data, size);
}

juce::uint64 XUtility::Xgenerate64BitHashForMemoryBlock (const juce::MemoryBlock& block)
{
    return Xgenerate64BitHashForMemoryBlock (block.getData(), (int) juce::jmin (block.getSize(), (size_t) INT_MAX));
}

juce::uint64 XUtility::Xgenerate64BitHashForMemoryBlock (const void* data, int size)
{
    return xhashDigestText<juce::uint64, 101u> (data, size);
}

//==============================================================================
// CRC-32
//==============================================================================

const std::array<juce::uint32, 256> XUtility::C_crcLookupTable = xbuildCRC32Table (C_standardCRC32Polynomial);

void XUtility::XinitializeCRC32Table (juce::uint32 polynomial)
{
    // Only the zip/ISO-HDLC polynomial is in use; the firmware checks depend on it.
    jassert (polynomial == C_standardCRC32Polynomial);
    juce::ignoreUnused (polynomial);
}

juce::uint32 XUtility::XcalculateCRC32 (juce::uint32 crc, const juce::uint8* data, int size) noexcept
{
    if (data == nullptr)
        return crc;

    const auto& t = C_crcSliceTables;
    auto remaining = size > 0 ? (size_t) size : 0;

    // Eight bytes a step (little-endian loads, as the reflected register takes the first byte
    // lowest), then the rest a byte at a time; the result is the byte-wise one.
    for (; remaining >= 8; remaining -= 8, data += 8)
    {
        const auto low = crc ^ juce::ByteOrder::littleEndianInt (data);
        const auto high = juce::ByteOrder::littleEndianInt (data + 4);
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24]
              ^ t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }

    for (; remaining > 0; --remaining, ++data)
        crc = C_crcLookupTable[(crc ^ *data) & 0xFFu] ^ (crc >> 8);

    return crc;
}

//==============================================================================
// Zip
//==============================================================================

juce::StringArray XUtility::XgetZipFileNames (const juce::File& zipFile)
{
    juce::StringArray names;

    if (! XisRegularFile (zipFile))
        return names;

    juce::FileInputStream stream (zipFile);

    if (! stream.openedOk())
        return names;

    try
    {
        juce::ZipFile zip (stream);

        for (int i = 0; i < zip.getNumEntries(); ++i)
            if (auto* entry = zip.getEntry (i))
                names.add (entry->filename);
    }
    catch (const std::bad_alloc&)
    {
        names.clear();
    }

    return names;
}

bool XUtility::XisZipData (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;

    try
    {
        juce::MemoryInputStream source (data, size, false);
        juce::ZipFile zip (source);
        return zip.getNumEntries() > 0;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

bool XUtility::XunzipMemoryToMemory (const void* data, size_t size, juce::MemoryBlock& output)
{
    return xunzipEntryToMemory (data, size, nullptr, output);
}

bool XUtility::XunzipIndividualFileMemoryToMemory (const void* data, size_t size,
                                                   const juce::String& entryName,
                                                   juce::MemoryBlock& output)
{
    return xunzipEntryToMemory (data, size, &entryName, output);
}

//==============================================================================
// Virentol USB firmware image
//==============================================================================

bool XUtility::XgetVirentolFirmwareInfo (const juce::uint8* image, juce::uint32 imageLength,
                                         juce::uint32& recordCount, juce::uint32& recordLength,
                                         juce::uint32& firstValue, juce::uint32& secondValue)
{
    if (image == nullptr || imageLength < (juce::uint32) C_virentolTrailerSize || imageLength > C_virentolImageMaxSize)
        return false;

    auto* trailer = image + imageLength - C_virentolTrailerSize;

    recordCount  = (xhexByte (trailer) << 8) | xhexByte (trailer + 2);
    recordLength = (xhexByte (trailer + 4) << 8) | xhexByte (trailer + 6);
    firstValue   = xhexByte (trailer + 8);
    secondValue  = xhexByte (trailer + 10);
    return true;
}

bool XUtility::XinsertModelStringIntoVirentolFirmware (juce::uint8* image, juce::uint32 imageLength,
                                                       juce::uint32 recordCount, juce::uint32 recordLength,
                                                       const juce::String& firstText,
                                                       const juce::String& secondText)
{
    // The record count and length come from the image's own trailer, so they are checked
    // against the image before anything is read: all records must lie before the trailer.
    if (image == nullptr || imageLength < (juce::uint32) C_virentolTrailerSize
         || imageLength > C_virentolImageMaxSize || recordLength < 4)
        return false;

    auto recordArea = (juce::uint64) recordCount * recordLength;

    if (recordArea > (juce::uint64) (imageLength - C_virentolTrailerSize))
        return false;

    // D data bytes per record; count * D < count * L, so the binary form always has room.
    const auto dataBytes = (size_t) (recordLength - 2) / 2;

    std::vector<juce::uint8> binary;

    try
    {
        binary.assign (C_virentolImageMaxSize, 0);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    // Character 2j is the low nibble of byte j, character 2j+1 the high nibble of byte D-1-j.
    for (size_t k = 0; k < recordCount; ++k)
    {
        const auto* record = image + k * recordLength;
        auto* bytes = binary.data() + k * dataBytes;

        for (size_t j = 0; j < dataBytes; ++j)
        {
            bytes[j] = (juce::uint8) (bytes[j] | xhexNibble (record[2 * j]));
            bytes[dataBytes - 1 - j] = (juce::uint8) (bytes[dataBytes - 1 - j] | (xhexNibble (record[2 * j + 1]) << 4));
        }
    }

    auto copyText = [&binary] (const juce::String& text, size_t offset)
    {
        // As many leading bytes as the text has characters: the whole text for ASCII model names.
        auto byteCount = juce::jmin ((size_t) text.length(), text.getNumBytesAsUTF8(), binary.size() - offset);
        std::memcpy (binary.data() + offset, text.toRawUTF8(), byteCount);
    };

    copyText (firstText, (size_t) C_virentolModelTextOffset1);
    copyText (secondText, (size_t) C_virentolModelTextOffset2);

    for (size_t k = 0; k < recordCount; ++k)
    {
        auto* record = image + k * recordLength;
        const auto* bytes = binary.data() + k * dataBytes;
        unsigned int checksum = 0;

        for (size_t j = 0; j < dataBytes; ++j)
        {
            auto low  = (juce::uint8) C_upperHexDigits[bytes[j] & 0x0F];
            auto high = (juce::uint8) C_upperHexDigits[bytes[dataBytes - 1 - j] >> 4];
            record[2 * j] = low;
            record[2 * j + 1] = high;
            checksum += low + high;
        }

        record[2 * dataBytes]     = (juce::uint8) C_upperHexDigits[(checksum >> 4) & 0x0F];
        record[2 * dataBytes + 1] = (juce::uint8) C_upperHexDigits[checksum & 0x0F];
    }

    return true;
}

//==============================================================================
// Target/data pair buffers
//==============================================================================

bool XUtility::XobtainNextTargetDataPairFromBuffer (const juce::uint8* buffer, int bufferSize, int& position,
                                                    const juce::uint8*& target, int& targetLength,
                                                    const juce::uint8*& data, int& dataLength)
{
    target = nullptr;
    targetLength = 0;
    data = nullptr;
    dataLength = 0;

    if (buffer == nullptr || position < 0 || position >= bufferSize || buffer[position] != '/')
        return false;

    int colon = position + 1;

    for (;; ++colon)
    {
        if (colon >= bufferSize || buffer[colon] == ';' || buffer[colon] == '\r')
            return false;

        if (buffer[colon] == ':')
            break;
    }

    const auto* segmentTarget = buffer + position;
    const int segmentTargetLength = colon - position;
    const int dataStart = colon + 1;
    int dataEnd = dataStart;
    int nextPosition = 0;

    if (xhasZeroTerminatedDataPrefix (segmentTarget, segmentTargetLength))
    {
        // Text data: runs to a zero byte; the buffer's last byte always ends it.
        if (colon == bufferSize - 1)
            return false;

        while (dataEnd < bufferSize - 1 && buffer[dataEnd] != 0)
            ++dataEnd;

        nextPosition = dataEnd + 1;

        if (nextPosition < bufferSize && buffer[nextPosition] == ';')
            ++nextPosition;
    }
    else
    {
        for (;; ++dataEnd)
        {
            if (dataEnd >= bufferSize)
                return false;

            if (buffer[dataEnd] == ';' || buffer[dataEnd] == '\r')
                break;
        }

        // Stay on the closing carriage return so that the next call ends the loop.
        nextPosition = buffer[dataEnd] == ';' ? dataEnd + 1 : dataEnd;
    }

    target = segmentTarget;
    targetLength = segmentTargetLength;
    dataLength = dataEnd - dataStart;
    data = dataLength > 0 ? buffer + dataStart : nullptr;
    position = nextPosition;
    return true;
}

bool XUtility::XaddNextNumericSegmentToBuffer (juce::uint8* buffer, int bufferSize, int& position,
                                               const juce::uint8* target, int targetLength,
                                               const juce::uint8* data, int dataLength)
{
    if (buffer == nullptr || position < 0 || targetLength < 0 || dataLength < 0
         || (target == nullptr && targetLength > 0) || (data == nullptr && dataLength > 0))
        return false;

    if ((juce::int64) bufferSize < (juce::int64) position + targetLength + dataLength + 2)
        return false;

    if (target != nullptr && xhasZeroTerminatedDataPrefix (target, targetLength))
        XLogger::Xlog (XLogLevelError, juce::String ("Detected writing numeric data to CTL and D_B target. Warning this can cause error !!!!"));

    if (position != 0)
        buffer[position - 1] = ';';

    auto* write = buffer + position;

    if (targetLength > 0)
        std::memcpy (write, target, (size_t) targetLength);

    write += targetLength;
    *write++ = ':';

    if (dataLength > 0)
        std::memcpy (write, data, (size_t) dataLength);

    write += dataLength;
    *write++ = '\r';

    position += targetLength + dataLength + 2;
    return true;
}

//==============================================================================
// Files
//==============================================================================

bool XUtility::XloadFIRCoefficientFromFile (const juce::File& file, juce::MemoryBlock& coefficients,
                                            int maxTaps, juce::String& errorText)
{
    if (! file.existsAsFile())
    {
        errorText = XLiteral::XgetText (401) + file.getFullPathName();
        return false;
    }

    // The largest filter takes 4,096 values; even written out at full length with comments
    // between them they fill far less than this. A larger file is not read at all.
    if (file.getSize() > C_maxCoefficientFileSize)
    {
        XLogger::Xlog (XLogLevelWarning, "XUtility::XloadFIRCoefficientFromFile: " + file.getFullPathName() + " holds "
                                             + juce::String (file.getSize()) + " bytes, more than a coefficient file can; not read");
        errorText = XLiteral::XgetText (401) + file.getFullPathName();
        return false;
    }

    juce::MemoryBlock contents;
    bool readOk = false;

    try
    {
        readOk = xreadWholeFile (file, contents);
    }
    catch (const std::bad_alloc&)
    {
        readOk = false;
    }

    if (! readOk)
    {
        errorText = XLiteral::XgetText (402);
        return false;
    }

    const auto* text = static_cast<const juce::uint8*> (contents.getData());
    const auto size = contents.getSize();

    auto isNumberStart = [] (juce::uint8 c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; };
    auto isDelimiter   = [] (juce::uint8 c) { return c == '\n' || c == '\r' || c == ' ' || c == ','; };

    // Only as many values as fit the filter are kept; the rest are only counted for the message.
    const auto keepLimit = (size_t) juce::jmax (0, maxTaps);
    std::vector<float> values;
    size_t count = 0;
    std::string number;

    for (size_t i = 0; i < size;)
    {
        if (! isNumberStart (text[i]))
        {
            ++i;
            continue;
        }

        auto end = i;
        bool discarded = false;

        while (end < size && ! isDelimiter (text[end]))
        {
            if (text[end] >= 0x80)
            {
                discarded = true;
                break;
            }

            ++end;
        }

        if (discarded)
        {
            i = end + 1;
            continue;
        }

        // Sign (a "-0" stays negative), fraction and exponent; reading stops at the first
        // character that cannot continue the number.
        number.assign (reinterpret_cast<const char*> (text + i), end - i);
        // A single-precision coefficient: larger magnitudes are clamped, since converting them
        // would be undefined.
        const auto parsed = XparseDouble (number.c_str());
        const auto value = std::abs (parsed) > (double) std::numeric_limits<float>::max()
                               ? std::copysign (std::numeric_limits<float>::max(), (float) (parsed < 0 ? -1 : 1))
                               : (float) parsed;

        if (count < keepLimit)
            values.push_back (value);

        ++count;
        i = end;
    }

    if (count == 0)
    {
        errorText = XLiteral::XgetText (402);
        return false;
    }

    if (count > keepLimit)
    {
        errorText = XLiteral::XgetText (403) + juce::String ((juce::int64) count) + XLiteral::XgetText (404);
        return false;
    }

    coefficients.reset();

    for (auto value : values)
    {
        juce::uint32 bits = 0;
        std::memcpy (&bits, &value, sizeof (bits));
        bits = juce::ByteOrder::swapIfLittleEndian (bits);
        coefficients.append (&bits, sizeof (bits));
    }

    return true;
}

bool XUtility::XloadDataFromFile (const juce::String& path, std::unique_ptr<juce::uint8[]>& data,
                                  juce::uint32& size)
{
    data.reset();
    size = 0;

    if (! juce::File::isAbsolutePath (path))
        return false;

    juce::File file (path);

    if (! XisRegularFile (file))
        return false;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return false;

    auto length = stream.getTotalLength();

    if (length <= 0 || length > C_maxLoadedFileSize)
        return false;

    std::unique_ptr<juce::uint8[]> bytes (new (std::nothrow) juce::uint8[(size_t) length]);

    if (bytes == nullptr || stream.read (bytes.get(), (int) length) != (int) length)
        return false;

    data = std::move (bytes);
    size = (juce::uint32) length;
    return true;
}

bool XUtility::XisRegularFile (const juce::File& file)
{
    std::error_code error;
    return file.getFullPathName().isNotEmpty()
        && std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error);
}
