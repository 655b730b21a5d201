#include "model/controls/image/XControlImageData.h"
#include "foundation/XLogger.h"

#include <juce_graphics/juce_graphics.h>

bool XControlImageData::XreadImageFile (const juce::String& name, const juce::File& projectFolder, juce::MemoryBlock& bytes)
{
    if (name.isEmpty())
        return false;

    const auto file = juce::File::isAbsolutePath (name) ? juce::File (name) : projectFolder.getChildFile (name);

    if (! file.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, "XControlImageData::XreadImageFile: Image file not found: " + file.getFullPathName());
        return false;
    }

    if (file.getSize() > C_maxImageBytes)
    {
        XLogger::Xlog (XLogLevelError, "XControlImageData::XreadImageFile: Image file larger than "
                                       + juce::String (C_maxImageBytes) + " bytes: " + file.getFullPathName());
        return false;
    }

    juce::MemoryBlock content;

    if (! file.loadFileAsData (content) || ! juce::ImageFileFormat::loadFrom (content.getData(), content.getSize()).isValid())
    {
        XLogger::Xlog (XLogLevelError, "XControlImageData::XreadImageFile: Not an image: " + file.getFullPathName());
        return false;
    }

    bytes = std::move (content);
    return true;
}

bool XControlImageData::XreadBase64 (const juce::String& text, juce::MemoryBlock& bytes, const char* owner)
{
    const int dot = text.indexOfChar ('.');

    if (dot < 0)
        return true;

    // The count before the full stop sizes the block: check it before anything is allocated.
    const auto countText = text.substring (0, dot).trim();
    const auto count = countText.getLargeIntValue();

    if (countText.isEmpty() || ! countText.containsOnly ("0123456789") || count > C_maxImageBytes
        || (juce::int64) (text.length() - dot - 1) > (C_maxImageBytes * 4) / 3 + 4)
    {
        XLogger::Xlog (XLogLevelError, juce::String (owner) + "::XloadXMLAttribute: Image data refused (over "
                                       + juce::String (C_maxImageBytes) + " bytes or malformed)");
        return false;
    }

    juce::MemoryBlock decoded;

    if (! decoded.fromBase64Encoding (text))
    {
        XLogger::Xlog (XLogLevelError, juce::String (owner) + "::XloadXMLAttribute: Image data does not decode");
        return false;
    }

    bytes = std::move (decoded);
    return true;
}
