#pragma once

#include <juce_graphics/juce_graphics.h>

class XDrawingImageData;

/**
    Finds and decodes the picture of an image item or an image page button. The bytes normally
    travel in the project; when there are none, or the user has just named another picture,
    the named file (a name just chosen anywhere, a name from a project file only inside the
    application data folder) or the embedded resource of that name is read into the model.
    Only PNG or JPEG bytes whose header states at most 4096 x 4096 pixels are decoded; anything
    else ends in the placeholder picture "BlankImage_png".

    Message thread only.

    @see XGUIDrawingImageComponent, XGUIDrawingPageButtonComponent, XControlImageCheck
*/
class XDrawingImageResolver
{
public:
    static constexpr juce::int64 C_maxImageFileBytes = 2097152;

    /** The item's picture from its model data, fetching the bytes first when they are missing
        or asked for again; the placeholder when nothing acceptable is found (the reload flag
        then stays set, so the next refresh tries again). Logs once per item (warned) when
        bytes were found but are not an acceptable picture. */
    static juce::Image XresolvePicture (XDrawingImageData& picture, bool& warned, const char* owner);

    /** The first picture of a new item: the named file of the application data folder (at
        most 2 MiB), else the resource of exactly that name, else the placeholder (with a
        warning when the file was too large). */
    static juce::Image XinitialPicture (const juce::String& name, const char* owner);

    /** The placeholder picture (invalid when even that resource is missing). */
    static juce::Image XplaceholderPicture();

private:
    static bool xfetchBytes (XDrawingImageData& picture);
    static bool xfileIsAcceptable (const juce::File& file);

    XDrawingImageResolver() = delete;
};
