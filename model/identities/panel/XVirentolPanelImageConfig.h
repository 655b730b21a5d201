#pragma once

#include <juce_core/juce_core.h>

/**
    The images a panel shows, in the order the compile step added them, carried to the device
    proxy that uploads them. Each image is a copy: the proxy reads the list on its own thread
    while the user may go on editing the panel the images came from.

    Reference-counted; filled on the message thread, read by the proxy's thread afterwards.
*/
class XVirentolPanelImageConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<XVirentolPanelImageConfig>;

    XVirentolPanelImageConfig();
    ~XVirentolPanelImageConfig() override;

    /** Appends an image and answers its name: "PanelImage_" and its number in the list (the
        first is 1). */
    juce::String XsetNextImage (const juce::MemoryBlock& image);

    int XgetNumImages() const noexcept                      { return images.size(); }
    juce::MemoryBlock* XgetImage (int index) const noexcept { return images[index]; }

    juce::uint64 deviceID = 0;

    static const char* const C_imageNamePrefix;   // "PanelImage_"

private:
    juce::OwnedArray<juce::MemoryBlock> images;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPanelImageConfig)
};
