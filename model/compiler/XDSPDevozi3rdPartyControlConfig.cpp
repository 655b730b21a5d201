#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"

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
