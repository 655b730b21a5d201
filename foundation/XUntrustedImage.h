#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Decodes pictures that come from outside the program: image files the user picks, image bytes
    carried in project files, a drawing's pictures.

    Two things stand between such bytes and the toolkit's decoders. A few kilobytes of PNG can
    state a picture of gigabytes, so the size the header states is read first and a side over
    the caller's bound is refused before anything is allocated. And the toolkit's PNG reader,
    and JPEG readers, built against the system's libpng and libjpeg, return from the libraries'
    error handlers where the libraries need them to jump away, and its GIF reader trusts every
    count in the file: a damaged picture then ends the program. PNG is therefore read through
    libpng's own guarded interface and JPEG through libjpeg with a handler that jumps; other
    formats, GIF among them, are refused (the program's image choosers offer PNG only).

    Stateless; any thread may call it.
*/
class XUntrustedImage
{
public:
    /** The longest side, in pixels, accepted unless the caller names another bound. */
    static constexpr int C_maxSide = 8192;

    /** The width and height a PNG or JPEG header states, read without decoding; false for any
        other format or a truncated header. */
    static bool XreadHeaderSize (const void* data, size_t size, int& width, int& height);
    static bool XreadHeaderSize (const juce::MemoryBlock& bytes, int& width, int& height)
    {
        return XreadHeaderSize (bytes.getData(), bytes.getSize(), width, height);
    }

    /** The decoded picture, or an invalid image when the bytes are no PNG or JPEG picture,
        state a side over maxSide, or do not decode. Never a cached picture: always decoded from
        the bytes given. */
    static juce::Image Xdecode (const void* data, size_t size, int maxSide = C_maxSide);
    static juce::Image Xdecode (const juce::MemoryBlock& bytes, int maxSide = C_maxSide);

private:
    XUntrustedImage() = delete;
};
