#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/compiler/XDeviceImageBytes.h"
#include "foundation/XLogger.h"

XDSPDevozi3rdPartyControlConfig::XDSPDevozi3rdPartyControlConfig()
{
    maxNumOfConfig = C_maxNumOfConfig;
    imageSize = C_imageSize;
    XDSPDevozi3rdPartyControlConfig::XinitializeBuffer();
}

XDSPDevozi3rdPartyControlConfig::~XDSPDevozi3rdPartyControlConfig() = default;

void XDSPDevozi3rdPartyControlConfig::XinitializeBuffer()
{
    XDSPQuelta3rdPartyControlConfig::XinitializeBuffer();

    if (buffer != nullptr)
        buffer[1] = 0;
}

int XDSPDevozi3rdPartyControlConfig::XgetNumOfConfig()
{
    return buffer != nullptr ? (int) juce::ByteOrder::bigEndianShort (buffer.get()) : 0;
}

bool XDSPDevozi3rdPartyControlConfig::XwriteDevoziNextConfigValue (const juce::uint8* record, int size)
{
    if (buffer == nullptr || record == nullptr)
        return false;

    const int count = XgetNumOfConfig();

    if (count >= maxNumOfConfig)
    {
        XLogger::Xlog (XLogLevelError, "XDSPDevozi3rdPartyControlConfig->XwriteDevoziNextConfigValue: reached max number of "
                                       "3rd Party control config :" + juce::String (maxNumOfConfig));
        return false;
    }

    std::memcpy (buffer.get() + 2 + C_recordSize * count, record, (size_t) juce::jlimit (0, C_recordSize, size));
    XDeviceImageBytes::XwriteBigEndian (buffer.get(), 2, (juce::uint32) (count + 1));
    writePosition = 2 + C_recordSize * (count + 1);
    return true;
}
