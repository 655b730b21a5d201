#include "model/identities/panel/XVirentolPanelImageConfig.h"

const char* const XVirentolPanelImageConfig::C_imageNamePrefix = "PanelImage_";

XVirentolPanelImageConfig::XVirentolPanelImageConfig() = default;

XVirentolPanelImageConfig::~XVirentolPanelImageConfig()
{
    // The blocks stay with their creators; only the list goes.
    images.clear();
}

juce::String XVirentolPanelImageConfig::XsetNextImage (juce::MemoryBlock* image)
{
    images.add (image);
    return C_imageNamePrefix + juce::String (images.size());
}
