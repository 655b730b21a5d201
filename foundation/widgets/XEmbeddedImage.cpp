#include "foundation/widgets/XEmbeddedImage.h"

#include "foundation/XLogger.h"

#include "HVBinaryData.h"

juce::Image XEmbeddedImage::XgetImage (const char* resourceName)
{
    if (resourceName == nullptr)
        return {};

    int size = 0;
    const auto* data = HVBinaryData::getNamedResource (resourceName, size);

    if (data == nullptr || size <= 0)
    {
        XLogger::Xlog (XLogLevelDebug, juce::String ("XEmbeddedImage::XgetImage: no image named ") + resourceName);
        return {};
    }

    return juce::ImageCache::getFromMemory (data, size);
}
