#pragma once

#include <juce_core/juce_core.h>

/**
    The images a panel shows, in the order the compile step added them, carried to the device
    proxy that uploads them. The image blocks are not owned: they belong to the control panel
    and its items, which keep the names returned for them.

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
    juce::String XsetNextImage (juce::MemoryBlock* image);

    int XgetNumImages() const noexcept                      { return images.size(); }
    juce::MemoryBlock* XgetImage (int index) const noexcept { return images[index]; }

    juce::uint64 deviceID = 0;

    static const char* const C_imageNamePrefix;   // "PanelImage_"

private:
    juce::Array<juce::MemoryBlock*> images;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XVirentolPanelImageConfig)
};
