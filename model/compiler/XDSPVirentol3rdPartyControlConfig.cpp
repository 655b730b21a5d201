#include "model/compiler/XDSPVirentol3rdPartyControlConfig.h"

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
