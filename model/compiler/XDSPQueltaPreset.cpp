#include "model/compiler/XDSPQueltaPreset.h"

#include "foundation/XLogger.h"
#include "model/compiler/XDeviceImageCacheFile.h"

#include <juce_cryptography/juce_cryptography.h>

XDSPQueltaPreset::XDSPQueltaPreset() = default;

XDSPQueltaPreset::~XDSPQueltaPreset() = default;

//==============================================================================
// Slots
//==============================================================================

bool XDSPQueltaPreset::xcheckPreset (juce::uint16 preset, const char* logText) const
{
    if (preset < numOfPresets && preset < C_maxNumOfPresets)
        return true;

    if (logText != nullptr)
        XLogger::Xlog (XLogLevelError, juce::String (logText) + juce::String (preset));

    return false;
}

const juce::MemoryBlock* XDSPQueltaPreset::xgetBlock (juce::uint16 preset) const noexcept
{
    return preset < C_maxNumOfPresets ? blocks[preset].get() : nullptr;
}

juce::uint8* XDSPQueltaPreset::xensureBlock (juce::uint16 preset, juce::uint32 bytes)
{
    bytes = juce::jmin (bytes, blockSize);
    auto& block = blocks[preset];

    if (block == nullptr)
        block = std::make_unique<juce::MemoryBlock>();

    const auto oldSize = (juce::uint32) block->getSize();

    if (oldSize < bytes)
    {
        block->setSize (bytes, false);
        std::memset (static_cast<juce::uint8*> (block->getData()) + oldSize, 0xFF, bytes - oldSize);
    }

    return static_cast<juce::uint8*> (block->getData());
}

void XDSPQueltaPreset::XinitializePresetHeader (juce::uint64 newDeviceID)
{
    deviceID = newDeviceID;

    for (juce::uint32 preset = 0; preset < numOfPresets && preset < C_maxNumOfPresets; ++preset)
    {
        hashes[preset] = {};

        if (blocks[preset] != nullptr)
            blocks[preset]->fillWith (0xFF);

        filledSizes[preset] = 0;
    }
}

bool XDSPQueltaPreset::XenablePreset (juce::uint16 preset, const juce::String&, bool)
{
    if (! xcheckPreset (preset, "XDSPQueltaPreset->XenablePreset: Invalid preset ID:"))
        return false;

    xensureBlock (preset, initialBlockSize);
    hashes[preset] = {};
    filledSizes[preset] = 0;
    return true;
}

bool XDSPQueltaPreset::XhasPreset (juce::uint16 preset)
{
    if (! xcheckPreset (preset, "XDSPQueltaPreset->XhasPreset: Invalid preset ID:"))
        return false;

    return blocks[preset] != nullptr;
}

bool XDSPQueltaPreset::XwriteNextPresetValue (juce::uint16, int)
{
    XLogger::Xlog (XLogLevelError, "XDSPQueltaPreset::XwriteNextPresetValue: Program error, should not be called");
    return false;
}

bool XDSPQueltaPreset::XwriteNextPresetValue (juce::uint16, const juce::String&, int)
{
    XLogger::Xlog (XLogLevelError, "XDSPQueltaPreset::XwriteNextPresetValue: Program error, should not be called");
    return false;
}

bool XDSPQueltaPreset::XwriteNextDisabledPresetValue (juce::uint16)
{
    XLogger::Xlog (XLogLevelError, "XDSPQueltaPreset::XwriteNextDisabledPresetValue: Program error, should not be called");
    return false;
}

void XDSPQueltaPreset::XupdatePresetDataSize (juce::uint16 preset, int size)
{
    if (! xcheckPreset (preset, "XDSPQueltaPreset->XupdatePresetDataSize: Invalid preset ID:"))
        return;

    // The size comes from a device; the hash and the send read filled-size bytes of the block.
    if (size < 0)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaPreset->XupdatePresetDataSize: Negative size refused:" + juce::String (size));
        return;
    }

    const auto limit = blockSize - 80;

    if ((juce::uint32) size > limit)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaPreset->XupdatePresetDataSize: Size cut to the block:" + juce::String (size));
        size = (int) limit;
    }

    filledSizes[preset] = (juce::uint32) size;

    if (blocks[preset] != nullptr)
        xensureBlock (preset, xgetFilledSize (preset));
}

void XDSPQueltaPreset::XclearPreset (juce::uint16 preset)
{
    if (! xcheckPreset (preset, "XDSPQueltaPreset->XclearPreset: Invalid preset ID:"))
        return;

    blocks[preset].reset();
    hashes[preset] = {};
    filledSizes[preset] = 0;
}

const juce::uint8* XDSPQueltaPreset::XgetFilledPresetBuffer (juce::uint16 preset, juce::uint32* length)
{
    if (! xcheckPreset (preset, "XDSPQueltaPreset->XgetFilledPresetBuffer: Invalid preset ID:"))
        return nullptr;

    if (blocks[preset] == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaPreset->XgetFilledPresetBuffer: Null buffer detected");
        return nullptr;
    }

    const auto filled = xgetFilledSize (preset);
    auto* data = xensureBlock (preset, filled);

    if (length != nullptr)
        *length = filled;

    return data;
}

juce::uint8* XDSPQueltaPreset::XgetEntirePresetBuffer (juce::uint16 preset, juce::uint32* length)
{
    if (! xcheckPreset (preset, "XDSPQueltaPreset->XgetEntirePresetBuffer: Invalid preset ID:"))
        return nullptr;

    if (blocks[preset] == nullptr)
        filledSizes[preset] = 0;

    auto* data = xensureBlock (preset, blockSize);

    if (length != nullptr)
        *length = blockSize;

    return data;
}

//==============================================================================
// Hashes
//==============================================================================

juce::String XDSPQueltaPreset::xhashBlock (juce::uint16 preset, int hashOffset, juce::uint32 count)
{
    auto* data = xensureBlock (preset, juce::jmax (count, (juce::uint32) (hashOffset + C_hashSize)));
    std::memset (data + hashOffset, 0xFF, C_hashSize);

    hashes[preset] = juce::MD5 (data, count).toHexString();
    std::memcpy (data + hashOffset, hashes[preset].toRawUTF8(), C_hashSize);
    return hashes[preset];
}

void XDSPQueltaPreset::XgenerateAllHash()
{
    for (juce::uint32 preset = 0; preset < numOfPresets && preset < C_maxNumOfPresets; ++preset)
        XgenerateHash ((juce::uint16) preset);
}

juce::String XDSPQueltaPreset::XgetHash (juce::uint16 preset)
{
    if (! xcheckPreset (preset, "XDSPQueltaPreset->XgetHash: Invalid preset ID:"))
        return {};

    return hashes[preset];
}

//==============================================================================
// Cache file
//==============================================================================

std::unique_ptr<juce::FileInputStream> XDSPQueltaPreset::xopenCacheFile (const char* className) const
{
    return XDeviceImageCacheFile::XopenCacheFile (deviceID, C_cacheFileSuffix, juce::String (className) + "->XloadFromCacheFile");
}
