#include "model/compiler/XDSPQuelta3rdPartyControlConfig.h"

#include "foundation/XLogger.h"
#include "model/compiler/XDeviceImageCacheFile.h"

#include <juce_cryptography/juce_cryptography.h>

XDSPQuelta3rdPartyControlConfig::XDSPQuelta3rdPartyControlConfig() = default;
XDSPQuelta3rdPartyControlConfig::~XDSPQuelta3rdPartyControlConfig() = default;

void XDSPQuelta3rdPartyControlConfig::XinitializeBuffer()
{
    buffer.free();
    writePosition = 0;
    deviceID = 0;

    if (imageSize <= 0)
        return;

    buffer.malloc ((size_t) imageSize);
    std::memset (buffer.get(), 0xFF, (size_t) imageSize);
    buffer[0] = 0;
}

int XDSPQuelta3rdPartyControlConfig::XgetNumOfConfig()
{
    return (buffer != nullptr && imageSize > 0) ? (int) buffer[0] : 0;
}

juce::String XDSPQuelta3rdPartyControlConfig::XgenerateHash() const
{
    return (buffer != nullptr ? juce::MD5 (buffer.get(), (size_t) imageSize) : juce::MD5 (nullptr, 0)).toHexString();
}

bool XDSPQuelta3rdPartyControlConfig::XwriteToCacheFile()
{
    if (deviceID == 0)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQuelta3rdPartyControlConfig->XwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }

    return XDeviceImageCacheFile::XwriteCacheFile (XDeviceImageCacheFile::XgetCacheFile (deviceID, "_3rdParty.dat"),
                                                   buffer.get(), buffer != nullptr ? (size_t) imageSize : 0,
                                                   "XDSPQuelta3rdPartyControlConfig->XwriteToCacheFile",
                                                   "error removing old 3rd Party Config File:");
}
