#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XPanelCacheFile.h"

#include <juce_cryptography/juce_cryptography.h>

const char* const XVirentolPanelConfig::C_cacheFileSuffix = "_Panel.xml";

XVirentolPanelConfig::XVirentolPanelConfig() = default;

XVirentolPanelConfig::~XVirentolPanelConfig() = default;

juce::uint8* XVirentolPanelConfig::XcreatePanelConfigBuffer (juce::uint32 length)
{
    configBuffer.calloc (juce::jmax ((juce::uint32) 1, length));
    configLength = length;
    return configBuffer.get();
}

juce::uint8* XVirentolPanelConfig::XcreatePanelGenericProtocolBuffer (juce::uint32 length)
{
    protocolBuffer.calloc (juce::jmax ((juce::uint32) 1, length));
    protocolLength = length;
    return protocolBuffer.get();
}

juce::String XVirentolPanelConfig::XgenerateHash()
{
    hash = (configBuffer != nullptr && configLength > 0) ? juce::MD5 (configBuffer.get(), configLength).toHexString()
                                                         : juce::MD5 ("", 0).toHexString();
    return hash;
}

bool XVirentolPanelConfig::XwriteToCacheFile()
{
    return XPanelCacheFile::XwriteCacheFile (deviceID, C_cacheFileSuffix, configBuffer.get(),
                                             configBuffer != nullptr ? configLength : 0,
                                             "XVirentolPanelConfig->XwriteToCacheFile");
}

juce::File XVirentolPanelConfig::XgetCacheFile() const
{
    return XPanelCacheFile::XgetCacheFile (deviceID, C_cacheFileSuffix);
}
