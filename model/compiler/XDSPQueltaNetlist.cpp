#include "model/compiler/XDSPQueltaNetlist.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "model/compiler/XDeviceImageBytes.h"
#include "model/compiler/XDeviceImageCacheFile.h"

#include <juce_cryptography/juce_cryptography.h>

namespace
{
    constexpr int C_offsetNumOfModule = 0;
    constexpr int C_offsetNumOfAudioIOBuffer = 2;
    constexpr int C_offsetNumOfIOPin = 4;
    constexpr int C_offsetNumOfIIR = 6;
    constexpr int C_offsetNumOfEQ = 8;
    constexpr int C_offsetNumOfBand = 10;
    constexpr int C_offsetNumOfInterCoreAudioBuffer = 14;
    constexpr int C_offsetNumOfFIR = 16;
    constexpr int C_offsetNumOfLogicIOBuffer = 20;
    constexpr int C_offsetSamplingRate = 23;
}

XDSPQueltaNetlist::XDSPQueltaNetlist() = default;

XDSPQueltaNetlist::~XDSPQueltaNetlist() = default;

//==============================================================================
// Buffer and headers
//==============================================================================

void XDSPQueltaNetlist::XinitializeNetlistHeader (juce::uint64 newDeviceID, juce::uint32 cores)
{
    deviceID = newDeviceID;
    numOfCores = juce::jmin (cores, C_maxNumOfCores);
    xzeroCoreHeaders();
}

void XDSPQueltaNetlist::xallocate (juce::uint32 cores, juce::uint32 tailSize)
{
    const auto blockSize = xgetBlockSize();
    const auto newProgramArea = juce::jmin (cores, C_maxNumOfCores) * blockSize;
    const auto newBufferSize = newProgramArea + tailSize;

    if (buffer != nullptr && newProgramArea == programAreaSize && newBufferSize == bufferSize)
        return;

    buffer.free();
    buffer.malloc (newBufferSize);
    std::memset (buffer.get(), 0xFF, newBufferSize);
    programAreaSize = newProgramArea;
    bufferSize = newBufferSize;

    for (juce::uint32 core = 0; core < C_maxNumOfCores; ++core)
    {
        const bool present = core < cores;
        coreHeader[core] = present ? buffer.get() + core * blockSize : nullptr;
        coreSizeWord[core] = present ? buffer.get() + (core + 1) * blockSize - 4 : nullptr;
    }
}

void XDSPQueltaNetlist::xzeroCoreHeaders()
{
    for (juce::uint32 core = 0; core < numOfCores && core < C_maxNumOfCores; ++core)
        if (coreHeader[core] != nullptr)
            std::memset (coreHeader[core], 0, C_coreHeaderSize);
}

void XDSPQueltaNetlist::xsetHeaderField (const char* setter, juce::uint32 core, int offset, int width, juce::uint32 value)
{
    if (core >= numOfCores || core >= C_maxNumOfCores || coreHeader[core] == nullptr)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XDSPQueltaNetlist::") + setter + ": Invalid core number :" + juce::String (core));
        return;
    }

    XDeviceImageBytes::XwriteBigEndian (coreHeader[core] + offset, width, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfModule (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfModule", core, C_offsetNumOfModule, 2, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfAudioIOBuffer (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfAudioIOBuffer", core, C_offsetNumOfAudioIOBuffer, 2, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfIOPin (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfIOPin", core, C_offsetNumOfIOPin, 2, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfIIR (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfIIR", core, C_offsetNumOfIIR, 2, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfEQ (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfEQ", core, C_offsetNumOfEQ, 2, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfBand (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfBand", core, C_offsetNumOfBand, 2, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfInterCoreAudioBuffer (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfInterCoreAudioBuffer", core, C_offsetNumOfInterCoreAudioBuffer, 2, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfFIR (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfFIR", core, C_offsetNumOfFIR, 4, value);
}

void XDSPQueltaNetlist::XsetHeaderNumOfLogicIOBuffer (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderNumOfLogicIOBuffer", core, C_offsetNumOfLogicIOBuffer, 2, value);
}

void XDSPQueltaNetlist::XsetHeaderSamplingRate (juce::uint32 core, juce::uint32 value)
{
    xsetHeaderField ("XsetHeaderSamplingRate", core, C_offsetSamplingRate, 1, value);
}

//==============================================================================
// Program words
//==============================================================================

void XDSPQueltaNetlist::XwriteBinaryDataArray (juce::uint32 core, juce::uint16 word)
{
    if (numOfCores == 0)
        return;

    if (core >= numOfCores || core >= C_maxNumOfCores || coreHeader[core] == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist::XwriteBinaryDataArray: Invalid core number :" + juce::String (core));
        return;
    }

    // The bound is the whole program area, not the core's own block: the compilation keeps each
    // core below its size word. The buffer always reaches beyond the program area, so even a
    // second core's block cannot write outside it.
    const auto limit = (juce::uint16) programAreaSize;
    auto& position = writePosition[core];

    if ((juce::uint32) position + 2 < limit)
    {
        XDeviceImageBytes::XwriteBigEndian (coreHeader[core] + position, 2, word);
        position = (juce::uint16) (position + 2);
    }
    else
    {
        position = limit;
    }
}

juce::uint16 XDSPQueltaNetlist::XgetNetlistPos (juce::uint32 core)
{
    if (core >= numOfCores || core >= C_maxNumOfCores)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist::XgetNetlistPos: Invalid core number :" + juce::String (core));
        return 0;
    }

    return writePosition[core];
}

void XDSPQueltaNetlist::XupdateNetlistSize()
{
    for (juce::uint32 core = 0; core < numOfCores && core < C_maxNumOfCores; ++core)
    {
        if (coreSizeWord[core] == nullptr)
            continue;

        XDeviceImageBytes::XwriteBigEndian (coreSizeWord[core], 2, writePosition[core]);
        XDeviceImageBytes::XwriteBigEndian (coreSizeWord[core] + 2, 2, 0);
    }
}

//==============================================================================
// Look-ups rebuilt from an image
//==============================================================================

juce::uint16 XDSPQueltaNetlist::xgetModuleLimit() const noexcept
{
    juce::uint16 total = 0;

    for (juce::uint32 core = 0; core < numOfCores && core < C_maxNumOfCores; ++core)
        total = (juce::uint16) (total + moduleCount[core]);

    return juce::jmin ((juce::uint16) (numOfCores * maxNumOfModulePerCore), total);
}

void XDSPQueltaNetlist::XUpdateCacheFromBuffer (juce::uint32 size)
{
    // The size comes from a device or a file; everything that sends or caches the image reads
    // netlist-size bytes of the buffer, so it can never be allowed past the buffer's end.
    if (size > bufferSize)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist->XUpdateCacheFromBuffer: Size larger than buffer, cut to buffer size:"
                                           + juce::String (size));
        size = bufferSize;
    }

    netlistSize = size;
    moduleNameByPermID.clear();
    dynamicIDByPermID.clear();

    for (juce::uint32 core = 0; core < C_maxNumOfCores; ++core)
        moduleCount[core] = (core < numOfCores && coreHeader[core] != nullptr)
                                ? juce::ByteOrder::bigEndianShort (coreHeader[core]) : (juce::uint16) 0;

    if (permIDSection == nullptr || dynamicIDSection == nullptr)
        return;

    // Three entries more than the module count are read, as the devices do; every section that
    // follows the perm IDs in both layouts is large enough for them.
    const int last = xgetModuleLimit() + 2;

    for (int k = 0; k <= last; ++k)
    {
        const int permID = juce::ByteOrder::bigEndianShort (permIDSection + 2 * k);

        if (! dynamicIDByPermID.contains (permID))
            dynamicIDByPermID.set (permID, juce::ByteOrder::bigEndianShort (dynamicIDSection + 2 * k));
    }
}

//==============================================================================
// Hash and cache file
//==============================================================================

juce::String XDSPQueltaNetlist::XgenerateHash()
{
    hash = (buffer != nullptr ? juce::MD5 (buffer.get(), programAreaSize) : juce::MD5 (nullptr, 0)).toHexString();
    return hash;
}

bool XDSPQueltaNetlist::XwriteToCacheFile()
{
    if (deviceID == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist->XwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }

    const auto size = juce::jmin (netlistSize, bufferSize);
    return XDeviceImageCacheFile::XwriteCacheFile (XDeviceImageCacheFile::XgetCacheFile (deviceID, C_cacheFileSuffix),
                                                   buffer.get(), size, "XDSPQueltaNetlist->XwriteToCacheFile",
                                                   "error removing old netlist File:");
}

bool XDSPQueltaNetlist::XloadFromCacheFile()
{
    auto stream = XDeviceImageCacheFile::XopenCacheFile (deviceID, C_cacheFileSuffix, "XDSPQueltaNetlist->XloadFromCacheFile");
    return stream != nullptr && xloadFromStream (*stream, stream->getTotalLength(), stream->getFile().getFullPathName());
}

bool XDSPQueltaNetlist::XloadFromMemoryBuffer (const void* data, size_t length)
{
    if (deviceID == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist->XloadFromMemoryBuffer: Cannot load, device ID 0");
        return false;
    }

    if (buffer != nullptr)
        XreAllocateMemory (numOfCores);

    if (data == nullptr || buffer == nullptr || length < (size_t) programAreaSize || length > (size_t) bufferSize)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist->XloadFromMemoryBuffer: data less than netlist size or larger than buffer.");
        return false;
    }

    juce::MemoryInputStream stream (data, length, false);

    if (! xloadFromStream (stream, (juce::int64) length, "memory"))
        return false;

    // Each core goes on writing where the image's size word says it ended, never past a block.
    const auto limit = (juce::uint32) juce::jmin ((juce::uint32) 0xFFFF, xgetBlockSize() > 0 ? xgetBlockSize() : programAreaSize);

    for (juce::uint32 core = 0; core < juce::jmin (numOfCores, C_maxNumOfCores); ++core)
        if (coreSizeWord[core] != nullptr)
            writePosition[core] = (juce::uint16) juce::jmin ((juce::uint32) juce::ByteOrder::bigEndianShort (coreSizeWord[core]), limit);

    return true;
}

bool XDSPQueltaNetlist::xloadFromStream (juce::InputStream& stream, juce::int64 length, const juce::String& sourceName)
{
    if (buffer == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist->XloadFromCacheFile: Image not initialized for a device:" + sourceName);
        return false;
    }

    XreAllocateMemory (numOfCores);

    if (length < (juce::int64) programAreaSize || length > (juce::int64) bufferSize)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist->XloadFromCacheFile: File data less than netlist size or larger than buffer. Invalid netlist file"
                                           + sourceName);
        return false;
    }

    // Read aside first: a file that ends early must not leave a half-replaced image.
    juce::HeapBlock<juce::uint8> data ((size_t) juce::jmax ((juce::int64) 1, length));

    if (stream.read (data.get(), (int) length) != (int) length)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist->XloadFromCacheFile: Cannot read the whole file:" + sourceName);
        return false;
    }

    std::memcpy (buffer.get(), data.get(), (size_t) length);
    XUpdateCacheFromBuffer ((juce::uint32) length);
    return true;
}

//==============================================================================
// Debug dump
//==============================================================================

void XDSPQueltaNetlist::xappendDebugText (juce::String& out, const juce::String& text)
{
    out << text.replace ("\n", "\r\n");
}

juce::String XDSPQueltaNetlist::xformatHexLine (int offset, const juce::uint8* b)
{
    char line[96];
    std::snprintf (line, sizeof (line),
                   "%06d: %02x %02x %02x %02x  %02x %02x %02x %02x    %02x %02x %02x %02x  %02x %02x %02x %02x",
                   offset, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7],
                   b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return line;
}

void XDSPQueltaNetlist::xwriteDebugFile (const juce::String& text)
{
    const auto file = XSystemSetting::XgetApplicationDataFolder().getChildFile (C_debugFileName);

    if (! file.replaceWithText (text, false, false, nullptr))
        XLogger::Xlog (XLogLevelError, "XDSPQueltaNetlist->XdumpParamSection: Cannot write file:" + file.getFullPathName());
}
