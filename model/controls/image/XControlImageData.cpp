#include "model/controls/image/XControlImageData.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"

#include <juce_graphics/juce_graphics.h>

#include "HVBinaryData.h"

bool XControlImageData::XreadImageFile (const juce::String& name, const juce::File& projectFolder, juce::MemoryBlock& bytes,
                                        juce::String& message, juce::Image* decoded)
{
    const auto file = name.isEmpty() ? juce::File()
                                     : (juce::File::isAbsolutePath (name) ? juce::File (name) : projectFolder.getChildFile (name));

    if (name.isEmpty() || file == juce::File() || ! file.existsAsFile())
    {
        message = XLiteral::XgetText (80) + name;
        XLogger::Xlog (XLogLevelError, "XControlImageData::XreadImageFile: " + message);
        return false;
    }

    const auto size = file.getSize();

    if (size > C_maxImageBytes)
    {
        message = XLiteral::XgetText (81) + juce::String (size);
        XLogger::Xlog (XLogLevelError, "XControlImageData::XreadImageFile: " + message);
        return false;
    }

    juce::MemoryBlock content;
    int width = 0, height = 0;

    if (! file.loadFileAsData (content)
        || ! XUntrustedImage::XreadHeaderSize (content, width, height))
    {
        message = XLiteral::XgetText (82) + name;
        XLogger::Xlog (XLogLevelError, "XControlImageData::XreadImageFile: " + message + " (not a PNG or JPEG picture)");
        return false;
    }

    // The stated size is checked before anything is decoded: the decoder would allocate it.
    if (width <= 0 || height <= 0 || width > C_maxImageSide || height > C_maxImageSide)
    {
        message = XLiteral::XgetText (82) + name;
        XLogger::Xlog (XLogLevelError, "XControlImageData::XreadImageFile: " + message + " (states " + juce::String (width)
                                           + " x " + juce::String (height) + " pixels, more than "
                                           + juce::String (C_maxImageSide) + " on a side)");
        return false;
    }

    // The bytes travel to panels and web pages: only what decodes as an image is kept.
    auto picture = XUntrustedImage::Xdecode (content, C_maxImageSide);

    if (! picture.isValid())
    {
        message = XLiteral::XgetText (82) + name;
        XLogger::Xlog (XLogLevelError, "XControlImageData::XreadImageFile: " + message + " (not a readable image)");
        return false;
    }

    bytes = std::move (content);

    if (decoded != nullptr)
        *decoded = std::move (picture);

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

    // The toolkit fills bytes the characters do not cover with zeros: a text shorter than its
    // count claims is damaged, not an image.
    const auto numCharacters = (juce::int64) (text.length() - dot - 1);

    if (countText.isEmpty() || ! countText.containsOnly ("0123456789") || count > C_maxImageBytes
        || numCharacters > (C_maxImageBytes * 4) / 3 + 4 || numCharacters < (count * 8 + 5) / 6)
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

bool XControlImageData::XisEmbeddedResource (const juce::String& name)
{
    int size = 0;
    return name.isNotEmpty() && HVBinaryData::getNamedResource (name.toRawUTF8(), size) != nullptr;
}

bool XControlImageData::XisBareName (const juce::String& name)
{
    return name.isNotEmpty() && ! name.containsAnyOf ("/\\:") && name != "." && name != "..";
}

juce::String XControlImageData::XbareImageNameFromFile (const juce::String& name, const char* owner)
{
    if (name.isEmpty() || XisBareName (name))
        return name;

    const auto bare = name.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    XLogger::Xlog (XLogLevelWarning, juce::String (owner) + "::XloadXMLAttribute: Image path reduced to its name: " + bare);
    return XisBareName (bare) ? bare : juce::String();
}
