#include "model/identities/panel/XVirentolPanelImageConfig.h"

const char* const XVirentolPanelImageConfig::C_imageNamePrefix = "PanelImage_";

XVirentolPanelImageConfig::XVirentolPanelImageConfig() = default;

XVirentolPanelImageConfig::~XVirentolPanelImageConfig() = default;

juce::String XVirentolPanelImageConfig::XsetNextImage (const juce::MemoryBlock& image)
{
    // replaceAll, not the copy constructor: an empty block's copy would memcpy from null.
    auto* copy = images.add (new juce::MemoryBlock());
    copy->replaceAll (image.getData(), image.getSize());
    return C_imageNamePrefix + juce::String (images.size());
}
