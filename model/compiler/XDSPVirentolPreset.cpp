#include "model/compiler/XDSPVirentolPreset.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/compiler/XDeviceImageBytes.h"
#include "model/compiler/XDeviceImageCacheFile.h"

XDSPVirentolPreset::XDSPVirentolPreset()
{
    blockSize = C_blockSize;
    initialBlockSize = C_blockSize;
}

XDSPVirentolPreset::~XDSPVirentolPreset() = default;

void XDSPVirentolPreset::XinitializePresetHeader (juce::uint64 newDeviceID)
{
    numOfPresets = C_numOfCompiledPresets;
    blockSize = C_blockSize;
    XDSPQueltaPreset::XinitializePresetHeader (newDeviceID);
}

bool XDSPVirentolPreset::XenablePreset (juce::uint16 preset, const juce::String& name, bool noMute)
{
    if (! XDSPQueltaPreset::XenablePreset (preset, name, noMute))
        return false;

    auto* block = xensureBlock (preset, blockSize);
    block[0] = 0;
    XUtility::XfillCharArrayWithString (reinterpret_cast<char*> (block + C_nameOffset), 32, name);
    block[C_noMuteOffset] = noMute ? 0xFF : 0;
    return true;
}

bool XDSPVirentolPreset::XhasPreset (juce::uint16 preset)
{
    return XDSPQueltaPreset::XhasPreset (preset) && blocks[preset]->getSize() > 0
            && static_cast<const juce::uint8*> (blocks[preset]->getData())[0] == 0;
}

juce::uint8* XDSPVirentolPreset::xgetWritableBlock (juce::uint16 preset)
{
    if (! xcheckPreset (preset, nullptr) || blocks[preset] == nullptr)
        return nullptr;

    return xensureBlock (preset, blockSize);
}

bool XDSPVirentolPreset::XwriteNextPresetValue (juce::uint16 preset, int value)
{
    auto* block = xgetWritableBlock (preset);

    if (block == nullptr)
        return false;

    const auto i = filledSizes[preset];

    if (i >= C_maxNumOfValues)
        return false;

    block[C_valueEnableOffset + i] = 0;
    XDeviceImageBytes::XwriteBigEndianInt (block + C_valueOffset + 4 * i, (juce::uint32) value);
    filledSizes[preset] = i + 1;
    return true;
}

bool XDSPVirentolPreset::XwriteNextDisabledPresetValue (juce::uint16 preset)
{
    if (xgetWritableBlock (preset) == nullptr || filledSizes[preset] >= C_maxNumOfValues)
        return false;

    ++filledSizes[preset];
    return true;
}

juce::uint32 XDSPVirentolPreset::xgetFilledSize (juce::uint16)
{
    return blockSize;
}

juce::String XDSPVirentolPreset::XgenerateHash (juce::uint16 preset)
{
    if (! xcheckPreset (preset, "XDSPVirentolPreset->XgenerateHash: Invalid preset ID:"))
        return {};

    if (blocks[preset] == nullptr)
    {
        hashes[preset] = {};
        return {};
    }

    return xhashBlock (preset, C_hashOffset, blockSize);
}

juce::String XDSPVirentolPreset::XgetPresetName (juce::uint16 preset)
{
    if (! xcheckPreset (preset, "XDSPVirentolPreset->XgetPresetName: Invalid preset ID:"))
        return {};

    const auto* block = xgetBlock (preset);

    if (block == nullptr || block->getSize() < (size_t) C_hashOffset || block->begin()[0] == (char) 0xFF)
        return {};

    return XUtility::XcreateStringFromCharArray (block->begin() + C_nameOffset, 32);
}

//==============================================================================
// Cache file
//==============================================================================

bool XDSPVirentolPreset::XwriteToCacheFile()
{
    if (deviceID == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDSPVirentolPreset->XwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }

    return XDeviceImageCacheFile::XwriteCacheFile (
        XDeviceImageCacheFile::XgetCacheFile (deviceID, C_cacheFileSuffix),
        [this] (juce::OutputStream& stream)
        {
            juce::HeapBlock<juce::uint8> empty (blockSize);
            std::memset (empty.get(), 0xFF, blockSize);

            for (juce::uint32 preset = 0; preset < numOfPresets && preset < C_maxNumOfPresets; ++preset)
            {
                const auto* data = blocks[preset] != nullptr ? xensureBlock ((juce::uint16) preset, blockSize) : empty.get();

                if (! stream.write (data, blockSize))
                    return false;
            }

            return true;
        },
        "XDSPVirentolPreset->XwriteToCacheFile", "error removing old preset File:");
}

bool XDSPVirentolPreset::XloadFromCacheFile()
{
    auto stream = xopenCacheFile ("XDSPVirentolPreset");
    return stream != nullptr && xloadFromStream (*stream);
}

bool XDSPVirentolPreset::xloadFromStream (juce::InputStream& stream)
{
    juce::HeapBlock<juce::uint8> data (blockSize);

    for (juce::uint32 preset = 0; preset < numOfPresets && preset < C_maxNumOfPresets; ++preset)
    {
        const auto read = stream.read (data.get(), (int) blockSize);

        if (read == (int) blockSize && data[0] == 0)
        {
            blocks[preset] = std::make_unique<juce::MemoryBlock> (data.get(), blockSize);
            continue;
        }

        if (read > 0 && read < (int) blockSize)
            XLogger::Xlog (XLogLevelError, "XDSPVirentolPreset->XloadFromCacheFile: File ends inside the block of preset:" + juce::String (preset));

        blocks[preset].reset();
    }

    return true;
}
