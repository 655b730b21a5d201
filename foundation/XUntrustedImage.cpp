#include "foundation/XUntrustedImage.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace
{
    int xbigEndian16 (const juce::uint8* p) noexcept   { return (p[0] << 8) | p[1]; }

    juce::int64 xbigEndian32 (const juce::uint8* p) noexcept
    {
        return ((juce::int64) p[0] << 24) | ((juce::int64) p[1] << 16) | ((juce::int64) p[2] << 8) | p[3];
    }

    bool xisPNG (const void* data, size_t size) noexcept
    {
        static const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
        return size >= sizeof (signature) && std::memcmp (data, signature, sizeof (signature)) == 0;
    }

    /** libpng's simplified reader keeps its errors to itself: a damaged file makes it answer
        zero, never jump out of it. */
    juce::Image xdecodePNG (const void* data, size_t size, int maxSide)
    {
        png_image png {};
        png.version = PNG_IMAGE_VERSION;

        if (png_image_begin_read_from_memory (&png, data, size) == 0)
            return {};

        if (png.width == 0 || png.height == 0 || png.width > (png_uint_32) maxSide || png.height > (png_uint_32) maxSide)
        {
            png_image_free (&png);
            return {};
        }

        const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        png.format = PNG_FORMAT_BGRA;   // the byte order of the toolkit's ARGB pixels on this machine
        const auto width = (int) png.width, height = (int) png.height;
        juce::HeapBlock<juce::uint8> pixels ((size_t) width * (size_t) height * 4);

        if (png_image_finish_read (&png, nullptr, pixels.get(), width * 4, nullptr) == 0)
            return {};   // the reader freed its state itself

        juce::Image image (hasAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
        const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
        {
            const auto* source = pixels.get() + (size_t) y * (size_t) width * 4;
            auto* target = bitmap.getLinePointer (y);

            for (int x = 0; x < width; ++x, source += 4, target += bitmap.pixelStride)
            {
                if (hasAlpha)
                {
                    auto* pixel = reinterpret_cast<juce::PixelARGB*> (target);
                    pixel->setARGB (source[3], source[2], source[1], source[0]);
                    pixel->premultiply();
                }
                else
                {
                    reinterpret_cast<juce::PixelRGB*> (target)->setARGB (255, source[2], source[1], source[0]);
                }
            }
        }

        return image;
    }
}

namespace
{
    /** libjpeg's error handler must not return: it jumps back to the reading step that called
        into the library, which then answers false. */
    struct XJPEGReader
    {
        jpeg_decompress_struct info {};
        jpeg_error_mgr errors {};
        std::jmp_buf jump {};
        bool created = false;

        ~XJPEGReader()
        {
            if (created)
                jpeg_destroy_decompress (&info);
        }

        static void xerrorExit (j_common_ptr info)   { std::longjmp (static_cast<XJPEGReader*> (info->client_data)->jump, 1); }
        static void xoutputMessage (j_common_ptr)    {}
    };

    // The two steps below hold no object with a destructor: a jump out of libjpeg skips none.

    bool xreadJPEGHeader (XJPEGReader& reader, const void* data, size_t size)
    {
        reader.info.err = jpeg_std_error (&reader.errors);
        reader.errors.error_exit = XJPEGReader::xerrorExit;
        reader.errors.output_message = XJPEGReader::xoutputMessage;
        reader.info.client_data = &reader;

        if (setjmp (reader.jump) != 0)
            return false;

        jpeg_create_decompress (&reader.info);
        reader.created = true;
        jpeg_mem_src (&reader.info, static_cast<const unsigned char*> (data), (unsigned long) size);

        if (jpeg_read_header (&reader.info, TRUE) != JPEG_HEADER_OK)
            return false;

        reader.info.out_color_space = JCS_RGB;
        return true;
    }

    bool xreadJPEGPixels (XJPEGReader& reader, juce::uint8* row, const juce::Image::BitmapData& bitmap)
    {
        if (setjmp (reader.jump) != 0)
            return false;

        jpeg_start_decompress (&reader.info);

        if (reader.info.output_components != 3 || (int) reader.info.output_width != bitmap.width
            || (int) reader.info.output_height != bitmap.height)
            return false;

        while (reader.info.output_scanline < reader.info.output_height)
        {
            auto* target = bitmap.getLinePointer ((int) reader.info.output_scanline);
            JSAMPROW rows[] = { row };

            if (jpeg_read_scanlines (&reader.info, rows, 1) != 1)
                return false;

            for (int x = 0; x < bitmap.width; ++x, target += bitmap.pixelStride)
                reinterpret_cast<juce::PixelRGB*> (target)->setARGB (255, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        }

        jpeg_finish_decompress (&reader.info);
        return true;
    }

    juce::Image xdecodeJPEG (const void* data, size_t size, int maxSide)
    {
        XJPEGReader reader;

        if (! xreadJPEGHeader (reader, data, size))
            return {};

        const auto width = (int) reader.info.image_width, height = (int) reader.info.image_height;

        if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
            return {};

        juce::Image image (juce::Image::RGB, width, height, false);
        juce::HeapBlock<juce::uint8> row ((size_t) width * 3);
        const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

        return xreadJPEGPixels (reader, row.get(), bitmap) ? image : juce::Image();
    }
}

bool XUntrustedImage::XreadHeaderSize (const void* data, size_t size, int& width, int& height)
{
    const auto* p = static_cast<const juce::uint8*> (data);

    if (p == nullptr)
        return false;

    if (size >= 24 && xisPNG (p, size) && std::memcmp (p + 12, "IHDR", 4) == 0)
    {
        const auto w = xbigEndian32 (p + 16), h = xbigEndian32 (p + 20);

        if (w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max())
            return false;

        width = (int) w;
        height = (int) h;
        return true;
    }

    if (size < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;

    // Walk the JPEG segments up to the first start-of-frame marker.
    size_t at = 2;

    while (at + 4 <= size)
    {
        if (p[at] != 0xFF)
            return false;

        const auto marker = p[at + 1];

        if (marker == 0xFF)
        {
            ++at;
            continue;
        }

        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        {
            at += 2;
            continue;
        }

        const auto length = (size_t) xbigEndian16 (p + at + 2);

        if (length < 2)
            return false;

        const auto isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;

        if (isFrame)
        {
            if (at + 9 > size)
                return false;

            height = xbigEndian16 (p + at + 5);
            width = xbigEndian16 (p + at + 7);
            return true;
        }

        at += 2 + length;
    }

    return false;
}

juce::Image XUntrustedImage::Xdecode (const void* data, size_t size, int maxSide)
{
    if (data == nullptr || size == 0)
        return {};

    if (xisPNG (data, size))
        return xdecodePNG (data, size, maxSide);

    if (size >= 2 && static_cast<const juce::uint8*> (data)[0] == 0xFF && static_cast<const juce::uint8*> (data)[1] == 0xD8)
        return xdecodeJPEG (data, size, maxSide);

    return {};
}

juce::Image XUntrustedImage::Xdecode (const juce::MemoryBlock& bytes, int maxSide)
{
    return Xdecode (bytes.getData(), bytes.getSize(), maxSide);
}
