#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"
#include "foundation/XLogger.h"

XDSPVirentol3rdPartyControlConfig::XDSPVirentol3rdPartyControlConfig()
{
    maxNumOfConfig = C_maxNumOfConfig;
    imageSize = C_imageSize;
    XDSPVirentol3rdPartyControlConfig::XinitializeBuffer();
}

XDSPVirentol3rdPartyControlConfig::~XDSPVirentol3rdPartyControlConfig() = default;

void XDSPVirentol3rdPartyControlConfig::XinitializeBuffer()
{
    XDSPQuelta3rdPartyControlConfig::XinitializeBuffer();
}

bool XDSPVirentol3rdPartyControlConfig::XwriteVirentolNextConfigValue (const juce::uint8* record, int size)
{
    if (buffer == nullptr || record == nullptr)
        return false;

    const int count = buffer[0];

    if (count >= maxNumOfConfig)
    {
        XLogger::Xlog (XLogLevelError, "XDSPVirentol3rdPartyControlConfig->XwriteVirentolNextConfigValue: reached max number of "
                                       "3rd Party control config :" + juce::String (maxNumOfConfig));
        return false;
    }

    std::memcpy (buffer.get() + 1 + C_recordSize * count, record, (size_t) juce::jlimit (0, C_recordSize, size));
    buffer[0] = (juce::uint8) (count + 1);
    writePosition = 1 + C_recordSize * (count + 1);
    return true;
}
