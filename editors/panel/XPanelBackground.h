#pragma once

#include "model/controls/image/XControlImageData.h"

#include <juce_graphics/juce_graphics.h>

class XBaseContainer;

/**
    The background of a control panel as its editor and its run-time display show it: the image
    decoded from the panel's image data (loaded first when the panel holds none or its image
    changed) and the colour chosen from the panel's colour name.

    An image whose PNG or JPEG header states a side over C_maxImageSide, or data in any
    other format, is not decoded: the panel then shows no image and a warning is logged.

    Message thread only.
*/
struct XPanelBackground
{
    static constexpr int C_maxImageSide = XControlImageData::C_maxImageSide;

    /** The image part. Without a control-panel container, or when the panel names no image,
        image becomes null. When the image data cannot be loaded image is left as it was and the
        answer is false; otherwise image is the decoded picture (null when it could not be
        decoded or is too large) and the answer is true. */
    static bool XupdateImage (XBaseContainer* container, juce::Image& image);

    /** The decoded picture, or a null image for unreadable, unknown or oversized data. Always
        decoded from the bytes given (never a cached picture of other bytes at that address). */
    static juce::Image XdecodeChecked (const juce::MemoryBlock& data);

    /** How the colour name is shown. */
    enum ColourUse
    {
        C_noColour,         ///< nothing is filled
        C_transparent,      ///< filled with transparent black
        C_namedColour       ///< filled with the named colour (transparent black when unknown)
    };

    /** The colour part: empty, exactly "transparentBlack", or an image present gives no fill;
        "transparentBlack", "transparentWhite" or "transparent" in any other case gives
        transparent black; any other name the toolkit's colour of that name, transparent black
        when it names none. */
    static ColourUse XchooseColour (const juce::String& colourName, bool hasImage, juce::uint32& colour);
};
