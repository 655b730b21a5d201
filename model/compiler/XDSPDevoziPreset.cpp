#include "model/compiler/XDSPDevoziPreset.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/compiler/XDeviceImageBytes.h"
#include "model/compiler/XDeviceImageCacheFile.h"

XDSPDevoziPreset::XDSPDevoziPreset()
{
    blockSize = C_blockSize;
    initialBlockSize = C_headerSize;
}

XDSPDevoziPreset::~XDSPDevoziPreset() = default;

void XDSPDevoziPreset::XinitializePresetHeader (juce::uint64 newDeviceID)
{
    numOfPresets = C_maxNumOfPresets;
    blockSize = C_blockSize;
    XDSPQueltaPreset::XinitializePresetHeader (newDeviceID);
}

bool XDSPDevoziPreset::XenablePreset (juce::uint16 preset, const juce::String& name, bool noMute)
{
    if (! XDSPQueltaPreset::XenablePreset (preset, name, noMute))
        return false;

    auto* block = xensureBlock (preset, C_headerSize);
    XDeviceImageBytes::XwriteBigEndianShort (block, preset);
    XDeviceImageBytes::XwriteBigEndianInt (block + 2, 0);
    block[C_noMuteOffset] = noMute ? 0xFF : 0;
    XUtility::XfillCharArrayWithString (reinterpret_cast<char*> (block + C_nameOffset), 32, name);
    return true;
}

bool XDSPDevoziPreset::XhasPreset (juce::uint16 preset)
{
    return XDSPQueltaPreset::XhasPreset (preset) && filledSizes[preset] > 0;
}

juce::uint32 XDSPDevoziPreset::xgetFilledSize (juce::uint16 preset)
{
    return (preset < C_maxNumOfPresets ? filledSizes[preset] : 0) + C_headerSize;
}

bool XDSPDevoziPreset::XwriteNextPresetValue (juce::uint16 preset, const juce::String& target, int value)
{
    if (! xcheckPreset (preset, "XDSPDevoziPreset->XwriteNextPresetValue: Invalid preset ID:"))
        return false;

    if (blocks[preset] == nullptr)
        return false;

    const juce::String valueText (value);
    const auto filled = filledSizes[preset];
    const auto targetLength = target.getNumBytesAsUTF8();
    const auto valueLength = valueText.getNumBytesAsUTF8();
    const auto recordEnd = (juce::uint64) filled + targetLength + valueLength + 2;

    if (recordEnd > C_maxTextSize)
        return false;

    // Grow the text geometrically: a preset is written one record at a time. The record is a
    // numeric segment of the same form as those of the netlist's Parameter section.
    const auto allocated = (juce::uint64) blocks[preset]->getSize();
    const auto wanted = juce::jmax ((juce::uint64) C_headerSize + recordEnd, juce::jmin ((juce::uint64) C_blockSize, 2 * allocated));
    auto* block = xensureBlock (preset, (juce::uint32) wanted);
    int position = (int) filled;

    if (! XUtility::XaddNextNumericSegmentToBuffer (block + C_headerSize, (int) (blocks[preset]->getSize() - C_headerSize), position,
                                                    reinterpret_cast<const juce::uint8*> (target.toRawUTF8()), (int) targetLength,
                                                    reinterpret_cast<const juce::uint8*> (valueText.toRawUTF8()), (int) valueLength))
        return false;

    filledSizes[preset] = (juce::uint32) position;
    XDeviceImageBytes::XwriteBigEndianInt (block + 2, filledSizes[preset]);
    return true;
}

juce::String XDSPDevoziPreset::XgenerateHash (juce::uint16 preset)
{
    if (! xcheckPreset (preset, "XDSPDevoziPreset->XgenerateHash: Invalid preset ID:"))
        return {};

    if (blocks[preset] == nullptr || filledSizes[preset] == 0)
    {
        hashes[preset] = {};
        return {};
    }

    return xhashBlock (preset, C_hashOffset, xgetFilledSize (preset));
}

juce::String XDSPDevoziPreset::XgetPresetName (juce::uint16 preset)
{
    if (! xcheckPreset (preset, "XDSPDevoziPreset->XgetPresetName: Invalid preset ID:"))
        return {};

    const auto* block = xgetBlock (preset);

    if (block == nullptr || block->getSize() < (size_t) C_hashOffset)
        return {};

    return XUtility::XcreateStringFromCharArray (block->begin() + C_nameOffset, 32);
}

//==============================================================================
// Cache file
//==============================================================================

bool XDSPDevoziPreset::XwriteToCacheFile()
{
    if (deviceID == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDSPDevoziPreset->XwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }

    return XDeviceImageCacheFile::XwriteCacheFile (
        XDeviceImageCacheFile::XgetCacheFile (deviceID, C_cacheFileSuffix),
        [this] (juce::OutputStream& stream)
        {
            for (juce::uint32 preset = 0; preset < numOfPresets && preset < C_maxNumOfPresets; ++preset)
            {
                const auto* block = blocks[preset].get();

                if (block == nullptr || block->getSize() < C_headerSize)
                    continue;

                const auto* data = static_cast<const juce::uint8*> (block->getData());
                const auto length = juce::ByteOrder::bigEndianInt (data + 2);

                if (juce::ByteOrder::bigEndianShort (data) != preset || length == 0)
                    continue;

                // A header read from a device may claim more text than the block holds; such a
                // block cannot be written whole, and a cut one would not load as it was.
                if (length > C_maxTextSize || (juce::uint64) C_headerSize + length > block->getSize())
                {
                    XLogger::Xlog (XLogLevelError, "XDSPDevoziPreset->XwriteToCacheFile: Text length beyond the block, preset left out:"
                                                       + juce::String (preset));
                    continue;
                }

                if (! stream.write (data, C_headerSize + length))
                    return false;
            }

            return true;
        },
        "XDSPDevoziPreset->XwriteToCacheFile", "error removing old preset File:");
}

bool XDSPDevoziPreset::XloadFromCacheFile()
{
    auto stream = xopenCacheFile ("XDSPDevoziPreset");
    return stream != nullptr && xloadFromStream (*stream);
}

bool XDSPDevoziPreset::xloadFromStream (juce::InputStream& stream)
{
    juce::uint8 header[C_headerSize];

    while (stream.read (header, (int) C_headerSize) == (int) C_headerSize)
    {
        const auto preset = juce::ByteOrder::bigEndianShort (header);
        const auto length = juce::ByteOrder::bigEndianInt (header + 2);

        // A length beyond the cap cannot be trusted to find the next header: stop here.
        if (length > C_maxTextSize)
        {
            XLogger::Xlog (XLogLevelError, "XDSPDevoziPreset->XloadFromCacheFile: Invalid data segment size, loading stops:" + juce::String (length));
            break;
        }

        if (preset >= numOfPresets || preset >= C_maxNumOfPresets)
        {
            XLogger::Xlog (XLogLevelError, "XDSPDevoziPreset->XloadFromCacheFile: Invalid preset ID, data segment skipped:" + juce::String (preset));

            const auto remaining = stream.getNumBytesRemaining();

            if (remaining >= 0 && remaining < (juce::int64) length)
                break;

            stream.skipNextBytes (length);

            continue;
        }

        auto block = std::make_unique<juce::MemoryBlock> ((size_t) (C_headerSize + length));
        std::memcpy (block->getData(), header, C_headerSize);

        if (length > 0 && stream.read (static_cast<juce::uint8*> (block->getData()) + C_headerSize, (int) length) != (int) length)
        {
            XLogger::Xlog (XLogLevelError, "Cannot read in full data segment of size :" + juce::String (length));
            break;
        }

        blocks[preset] = std::move (block);
        filledSizes[preset] = length;
        XgenerateHash (preset);
    }

    return true;
}
