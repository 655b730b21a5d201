#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The one-bit pictures that wall panels show (a Murvel panel's logo, the labels of its
    controls): rows of width / 8 bytes, the most significant bit leftmost, 1 for a dark pixel. A
    pixel is dark when its brightest colour component is below half; alpha does not count.

    Files are checked before they are decoded: at most 2 MiB, and a PNG, GIF or JPEG header that
    states a size within the bitmap, so a small file that claims a huge picture never makes the
    decoder allocate it. Static only; message thread.
*/
class XOneBitBitmap
{
public:
    static constexpr juce::int64 C_maxFileBytes = 2097152;

    /** The size a PNG, GIF or JPEG header states; false for any other or a truncated header. */
    static bool XreadImageHeaderSize (const juce::MemoryBlock& data, int& width, int& height);

    /** The width x height bitmap of an image, centred ((width - w) / 2, (height - h) / 2); the
        parts of a larger image beyond the bitmap are cut off. All zeros for an invalid image. */
    static juce::MemoryBlock XconvertImage (const juce::Image& image, int width, int height);

    /** The bitmap of an image file, or an empty block with the user's message: "Image File Not
        Found:" and the path (also for a path that is not absolute), "Image File larger than 2M
        image size limit, size =" and the size, "Image larger than max allow size : " with
        "<width> X <height>", or notAPicture for bytes that are no readable picture. */
    static juce::MemoryBlock XconvertFile (const juce::String& path, int width, int height,
                                           const juce::String& notAPicture, juce::String& message);

private:
    XOneBitBitmap() = delete;
};
