#include "model/compiler/XDSPQueltaSchematic.h"

#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "model/compiler/XDeviceImageCacheFile.h"

#include <juce_cryptography/juce_cryptography.h>

const juce::String XDSPQueltaSchematic::C_modNameTag { "mod_name" };
const juce::String XDSPQueltaSchematic::C_classIDTag { "classID" };
const juce::String XDSPQueltaSchematic::C_IDTag { "ID" };
const juce::String XDSPQueltaSchematic::C_ctrlListTag { "ctrlList" };
const juce::String XDSPQueltaSchematic::C_ctrlNameTag { "ctrl_name" };
const juce::String XDSPQueltaSchematic::C_ctrlHandleTag { "handle" };
const juce::String XDSPQueltaSchematic::C_ctrlMaskTag { "mask" };
const juce::String XDSPQueltaSchematic::C_ctrlSizeTag { "size" };

XDSPQueltaSchematic::XDSPQueltaSchematic() = default;

XDSPQueltaSchematic::~XDSPQueltaSchematic() = default;

void XDSPQueltaSchematic::XsetDeviceID (juce::uint64 newDeviceID, const juce::String& newProjectID, juce::uint16 newPowerOnPreset)
{
    deviceID = newDeviceID;
    projectID = newProjectID;
    powerOnPreset = newPowerOnPreset;
}

void XDSPQueltaSchematic::XsetProjectGroupID (const juce::Array<juce::uint64>& groupIDs)
{
    if (&groupIDs != &projectGroupIDs)
        projectGroupIDs = groupIDs;
}

juce::uint8* XDSPQueltaSchematic::XcreateSchematicBuffer (juce::uint32 size)
{
    buffer.free();
    buffer.malloc (juce::jmax ((juce::uint32) 1, size));
    bufferSize = size;
    return buffer.get();
}

juce::String XDSPQueltaSchematic::XgenerateHash()
{
    // The digest of no bytes is still a digest; the hasher must not be handed a null pointer.
    static const char noBytes = 0;
    hash = (buffer != nullptr && bufferSize > 0 ? juce::MD5 (buffer.get(), bufferSize) : juce::MD5 (&noBytes, 0)).toHexString();
    return hash;
}

bool XDSPQueltaSchematic::XwriteToCacheFile()
{
    if (deviceID == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaSchematic->XwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }

    return XDeviceImageCacheFile::XwriteCacheFile (XDeviceImageCacheFile::XgetCacheFile (deviceID, C_cacheFileSuffix),
                                                   buffer.get(), buffer != nullptr ? bufferSize : 0,
                                                   "XDSPQueltaSchematic->XwriteToCacheFile", "error removing old netlist File:");
}

bool XDSPQueltaSchematic::XloadFromCacheFile()
{
    auto stream = XDeviceImageCacheFile::XopenCacheFile (deviceID, C_cacheFileSuffix, "XDSPQueltaSchematic->XloadFromCacheFile");
    return stream != nullptr && xloadFromStream (*stream, stream->getTotalLength(), stream->getFile().getFullPathName());
}

bool XDSPQueltaSchematic::xloadFromStream (juce::InputStream& stream, juce::int64 length, const juce::String& sourceName)
{
    if (length < 0 || length > XUtility::C_maxLoadedFileSize)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaSchematic->XloadFromCacheFile: File too large:" + sourceName);
        return false;
    }

    juce::HeapBlock<juce::uint8> data ((size_t) juce::jmax ((juce::int64) 1, length));

    if (length > 0 && stream.read (data.get(), (int) length) != (int) length)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaSchematic->XloadFromCacheFile: Cannot read the whole file:" + sourceName);
        return false;
    }

    buffer.swapWith (data);
    bufferSize = (juce::uint32) length;
    return true;
}
