#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The images the program carries inside itself, looked up by their resource name ("file.png"
    stored as "file_png"). Decoded images are cached, so buttons that share an image share its
    pixels.

    Message thread (the image cache is not meant for worker threads).
*/
class XEmbeddedImage
{
public:
    /** The decoded image, or an invalid image when no resource has that name or it does not
        decode; a null name gives an invalid image too. */
    static juce::Image XgetImage (const char* resourceName);

private:
    XEmbeddedImage() = delete;
};
