#include "model/compiler/XDSPQuelta3rdPartyControlConfig.h"

XDSPQuelta3rdPartyControlConfig::XDSPQuelta3rdPartyControlConfig() = default;
XDSPQuelta3rdPartyControlConfig::~XDSPQuelta3rdPartyControlConfig() = default;

void XDSPQuelta3rdPartyControlConfig::XinitializeBuffer()
{
    buffer.free();
    writePosition = 0;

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
