#include "editors/panel/XPanelBackground.h"

#include "foundation/XLogger.h"
#include "model/controls/image/XControlImageData.h"
#include "model/panels/XControlPanelContainer.h"

juce::Image XPanelBackground::XdecodeChecked (const juce::MemoryBlock& data)
{
    int width = 0, height = 0;

    if (! XUntrustedImage::XreadHeaderSize (data, width, height))
    {
        XLogger::Xlog (XLogLevelWarning, "XPanelBackground: the background image is not a PNG or JPEG picture; no background shown");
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
    return XUntrustedImage::Xdecode (data, C_maxImageSide);
}

bool XPanelBackground::XupdateImage (XBaseContainer* container, juce::Image& image)
{
    auto* panel = dynamic_cast<XControlPanelContainer*> (container);

    if (panel == nullptr || panel->backgroundImageName.isEmpty())
    {
        image = {};
        return true;
    }

    // A picture just read from its file was decoded by the read's own check: shown as it is.
    juce::Image fresh;

    if (panel->backgroundImageData.isEmpty() || panel->imagePending)
    {
        juce::String message;

        if (! panel->XloadBackgroundImageDataFromImageName (message, &fresh))
            return false;
    }

    image = {};
    juce::ImageCache::releaseUnusedImages();
    image = fresh.isValid() ? std::move (fresh) : XdecodeChecked (panel->backgroundImageData);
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
