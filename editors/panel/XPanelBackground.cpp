#include "editors/panel/XPanelBackground.h"

#include "foundation/XLogger.h"
#include "gui/controls/XControlImageCheck.h"
#include "model/panels/XControlPanelContainer.h"

namespace
{
    /** A GIF's logical screen size, little-endian after the six signature bytes. */
    bool xreadGIFSize (const juce::MemoryBlock& data, int& width, int& height)
    {
        const auto* bytes = static_cast<const juce::uint8*> (data.getData());

        if (data.getSize() < 10 || std::memcmp (bytes, "GIF8", 4) != 0)
            return false;

        width = bytes[6] | (bytes[7] << 8);
        height = bytes[8] | (bytes[9] << 8);
        return true;
    }
}

juce::Image XPanelBackground::XdecodeChecked (const juce::MemoryBlock& data)
{
    int width = 0, height = 0;

    if (! XControlImageCheck::XreadHeaderSize (data, width, height) && ! xreadGIFSize (data, width, height))
    {
        XLogger::Xlog (XLogLevelWarning, "XPanelBackground: the background image is not a PNG, JPEG or GIF picture; no background shown");
        return {};
    }

    if (width <= 0 || height <= 0 || width > C_maxImageSide || height > C_maxImageSide)
    {
        XLogger::Xlog (XLogLevelWarning, "XPanelBackground: the background image states " + juce::String (width) + " x "
                                             + juce::String (height) + " pixels, more than "
                                             + juce::String (C_maxImageSide) + " on a side; no background shown");
        return {};
    }

    // Not through the toolkit's image cache: it keys pictures by the address of their bytes, and
    // a panel's new image data may sit where an old, still shown one did.
    return juce::ImageFileFormat::loadFrom (data.getData(), data.getSize());
}

bool XPanelBackground::XupdateImage (XBaseContainer* container, juce::Image& image)
{
    auto* panel = dynamic_cast<XControlPanelContainer*> (container);

    if (panel == nullptr || panel->backgroundImageName.isEmpty())
    {
        image = {};
        return true;
    }

    if (panel->backgroundImageData.isEmpty() || panel->imagePending)
    {
        juce::String message;

        if (! panel->XloadBackgroundImageDataFromImageName (message))
            return false;
    }

    image = {};
    juce::ImageCache::releaseUnusedImages();
    image = XdecodeChecked (panel->backgroundImageData);
    return true;
}

XPanelBackground::ColourUse XPanelBackground::XchooseColour (const juce::String& colourName, bool hasImage, juce::uint32& colour)
{
    if (colourName.isEmpty() || colourName == "transparentBlack" || hasImage)
        return C_noColour;

    if (colourName.equalsIgnoreCase ("transparentBlack") || colourName.equalsIgnoreCase ("transparentWhite")
        || colourName.equalsIgnoreCase ("transparent"))
    {
        colour = juce::Colours::transparentBlack.getARGB();
        return C_transparent;
    }

    colour = juce::Colours::findColourForName (colourName, juce::Colours::transparentBlack).getARGB();
    return C_namedColour;
}
