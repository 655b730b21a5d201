#include "gui/base/XOneBitBitmap.h"
#include "foundation/XUntrustedImage.h"

#include "foundation/text/XLiteral.h"

namespace
{
    constexpr int C_notFoundLiteral = 80;      // "Image File Not Found:"
    constexpr int C_overSizeLiteral = 81;      // "Image File larger than 2M image size limit, size ="
    constexpr int C_tooLargeLiteral = 476;     // "Image larger than max allow size : "
}

bool XOneBitBitmap::XreadImageHeaderSize (const juce::MemoryBlock& data, int& width, int& height)
{
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const auto size = data.getSize();
    auto be16 = [bytes] (size_t at) { return (int) ((bytes[at] << 8) | bytes[at + 1]); };

    // PNG: the signature, then the IHDR chunk with big-endian width and height.
    static const juce::uint8 pngSignature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

    if (size >= 24 && std::memcmp (bytes, pngSignature, sizeof (pngSignature)) == 0)
    {
        width = (int) juce::jmin<juce::uint32> (0x7fffffff, juce::ByteOrder::bigEndianInt (bytes + 16));
        height = (int) juce::jmin<juce::uint32> (0x7fffffff, juce::ByteOrder::bigEndianInt (bytes + 20));
        return true;
    }

    // GIF: the logical screen size, little-endian.
    if (size >= 10 && std::memcmp (bytes, "GIF8", 4) == 0)
    {
        width = bytes[6] | (bytes[7] << 8);
        height = bytes[8] | (bytes[9] << 8);
        return true;
    }

    // JPEG: the first start-of-frame segment.
    if (size >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8)
    {
        size_t at = 2;

        while (at + 9 < size)
        {
            if (bytes[at] != 0xff)
                return false;

            const auto marker = bytes[at + 1];

            if (marker == 0xff)
            {
                ++at;
                continue;
            }

            const auto length = (size_t) be16 (at + 2);

            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            {
                height = be16 (at + 5);
                width = be16 (at + 7);
                return true;
            }

            if (length < 2)
                return false;

            at += 2 + length;
        }
    }

    return false;
}

juce::MemoryBlock XOneBitBitmap::XconvertImage (const juce::Image& image, int width, int height)
{
    juce::MemoryBlock bitmap ((size_t) juce::jmax (0, width / 8 * height), true);
    auto* bits = static_cast<juce::uint8*> (bitmap.getData());
    const auto w = image.isValid() ? juce::jmin (image.getWidth(), width) : 0;
    const auto h = image.isValid() ? juce::jmin (image.getHeight(), height) : 0;
    const auto left = (width - w) / 2;
    const auto top = (height - h) / 2;

    if (w <= 0 || h <= 0)
        return bitmap;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            const auto brightest = juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue());

            if (brightest / 255.0 < 0.5)
            {
                const auto column = left + x, row = top + y;
                bits[row * (width / 8) + column / 8] |= (juce::uint8) (0x80 >> (column % 8));
            }
        }

    return bitmap;
}

juce::MemoryBlock XOneBitBitmap::XconvertFile (const juce::String& path, int width, int height,
                                               const juce::String& notAPicture, juce::String& message)
{
    message.clear();
    const juce::File file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();

    if (path.isEmpty() || file.getFullPathName().isEmpty() || ! file.existsAsFile())
    {
        message = XLiteral::XgetText (C_notFoundLiteral) + path;
        return {};
    }

    const auto size = file.getSize();

    if (size > C_maxFileBytes)
    {
        message = XLiteral::XgetText (C_overSizeLiteral) + juce::String (size);
        return {};
    }

    juce::MemoryBlock data;

    if (! file.loadFileAsData (data) || (juce::int64) data.getSize() > C_maxFileBytes)
    {
        message = XLiteral::XgetText (C_notFoundLiteral) + path;
        return {};
    }

    const auto tooLarge = XLiteral::XgetText (C_tooLargeLiteral) + juce::String (width) + " X " + juce::String (height);
    int statedWidth = 0, statedHeight = 0;

    if (! XreadImageHeaderSize (data, statedWidth, statedHeight))
    {
        message = notAPicture;
        return {};
    }

    if (statedWidth > width || statedHeight > height)
    {
        message = tooLarge;
        return {};
    }

    const auto image = XUntrustedImage::Xdecode (data);

    if (! image.isValid())
    {
        message = notAPicture;
        return {};
    }

    if (image.getWidth() > width || image.getHeight() > height)
    {
        message = tooLarge;
        return {};
    }

    return XconvertImage (image, width, height);
}
