#include "foundation/XUntrustedImage.h"
#include "support/XImageFixtures.h"

#include <gtest/gtest.h>

using namespace HVTest;

namespace
{
    juce::MemoryBlock xencode (juce::ImageFileFormat&& format, const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE (format.writeImageToStream (image, out));
        return out.getMemoryBlock();
    }

    juce::Image xpicture (juce::Image::PixelFormat format, int width, int height)
    {
        juce::Image image (format, width, height, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::transparentBlack);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, width / 2, height);
        g.setColour (juce::Colours::blue.withAlpha (0.5f));
        g.fillRect (width / 2, 0, width - width / 2, height / 2);
        return image;
    }

    // One white pixel: a two-colour table, then the image's compressed codes.
    const juce::uint8 C_gif[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                                  ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';' };
}

TEST (UntrustedImage, DecodesPNGAndJPEGAsTheToolkitDoesAndRefusesGIF)
{
    // The same pixels as the toolkit's reader gives for well-formed files.
    const auto pngBytes = xencode (juce::PNGImageFormat(), xpicture (juce::Image::ARGB, 9, 6));
    const auto png = XUntrustedImage::Xdecode (pngBytes);
    const auto toolkitPNG = juce::ImageFileFormat::loadFrom (pngBytes.getData(), pngBytes.getSize());
    ASSERT_TRUE (png.isValid());
    EXPECT_TRUE (png.hasAlphaChannel());
    EXPECT_EQ (png.getBounds(), toolkitPNG.getBounds());

    for (auto point : { juce::Point<int> (1, 1), juce::Point<int> (7, 1), juce::Point<int> (7, 5) })
        EXPECT_EQ (png.getPixelAt (point.x, point.y).toString(), toolkitPNG.getPixelAt (point.x, point.y).toString()) << point.toString();

    const auto rgb = XUntrustedImage::Xdecode (xencode (juce::PNGImageFormat(), xpicture (juce::Image::RGB, 5, 5)));
    ASSERT_TRUE (rgb.isValid());
    EXPECT_FALSE (rgb.hasAlphaChannel());
    EXPECT_EQ (rgb.getPixelAt (1, 1), juce::Colours::red);

    const auto jpegBytes = xencode (juce::JPEGImageFormat(), xpicture (juce::Image::RGB, 16, 8));
    const auto jpeg = XUntrustedImage::Xdecode (jpegBytes);
    const auto toolkitJPEG = juce::ImageFileFormat::loadFrom (jpegBytes.getData(), jpegBytes.getSize());
    ASSERT_TRUE (jpeg.isValid());
    EXPECT_FALSE (jpeg.hasAlphaChannel());
    EXPECT_EQ (jpeg.getBounds(), toolkitJPEG.getBounds());

    for (auto point : { juce::Point<int> (1, 1), juce::Point<int> (14, 1), juce::Point<int> (14, 6) })
        EXPECT_EQ (jpeg.getPixelAt (point.x, point.y), toolkitJPEG.getPixelAt (point.x, point.y)) << point.toString();

    // The toolkit's GIF reader trusts every count in a file (under the undefined-behaviour
    // sanitizer it reads outside its buffer even on this well-formed one-pixel picture).
    EXPECT_FALSE (XUntrustedImage::Xdecode (C_gif, sizeof (C_gif)).isValid());
}

TEST (UntrustedImage, StatedSizesOverTheBoundAreRefusedBeforeDecoding)
{
    EXPECT_TRUE (XUntrustedImage::Xdecode (XblackPNG (8192, 1)).isValid());
    EXPECT_FALSE (XUntrustedImage::Xdecode (XblackPNG (8193, 1)).isValid());
    EXPECT_FALSE (XUntrustedImage::Xdecode (XblackPNG (20000, 20000)).isValid());   // gigabytes once decoded
    EXPECT_FALSE (XUntrustedImage::Xdecode (XblackPNG (40, 40), 32).isValid());
    EXPECT_FALSE (XUntrustedImage::Xdecode (xencode (juce::JPEGImageFormat(), xpicture (juce::Image::RGB, 40, 8)), 32).isValid());
    EXPECT_FALSE (XUntrustedImage::Xdecode (nullptr, 0).isValid());
    EXPECT_FALSE (XUntrustedImage::Xdecode ("not a picture", 13).isValid());
}

TEST (UntrustedImage, DamagedPicturesGiveNoImageAndNoCrash)
{
    // Every cut of each picture and a spread of flipped bytes: the toolkit's own PNG and JPEG
    // readers ended the program on files cut short.
    const juce::MemoryBlock sources[] = {
        xencode (juce::PNGImageFormat(), xpicture (juce::Image::ARGB, 24, 12)),
        xencode (juce::JPEGImageFormat(), xpicture (juce::Image::RGB, 24, 12)),
    };

    int decoded = 0, cases = 0;

    for (const auto& source : sources)
    {
        for (size_t cut = 0; cut < source.getSize(); ++cut, ++cases)
            decoded += XUntrustedImage::Xdecode (source.getData(), cut).isValid() ? 1 : 0;

        juce::Random random (source.getSize());

        for (int i = 0; i < 400; ++i, ++cases)
        {
            auto damaged = source;
            auto* bytes = static_cast<juce::uint8*> (damaged.getData());

            for (int flips = 1 + random.nextInt (3); --flips >= 0;)
                bytes[random.nextInt ((int) damaged.getSize())] ^= (juce::uint8) (1 + random.nextInt (255));

            decoded += XUntrustedImage::Xdecode (damaged).isValid() ? 1 : 0;
        }
    }

    // Some damage leaves a picture that still decodes (a flipped pixel); the point is reaching here.
    EXPECT_LT (decoded, cases);
}

TEST (UntrustedImage, PNGAndJPEGHeadersAreReadWithoutDecoding)
{
    int width = 0, height = 0;
    ASSERT_TRUE (XUntrustedImage::XreadHeaderSize (xencode (juce::JPEGImageFormat(), xpicture (juce::Image::RGB, 17, 9)), width, height));
    EXPECT_EQ (width, 17);
    EXPECT_EQ (height, 9);

    ASSERT_TRUE (XUntrustedImage::XreadHeaderSize (XblackPNG (30000, 3), width, height));
    EXPECT_EQ (width, 30000);
    EXPECT_FALSE (XUntrustedImage::XreadHeaderSize (C_gif, sizeof (C_gif), width, height));
    EXPECT_FALSE (XUntrustedImage::XreadHeaderSize (XblackPNG (4, 4).getData(), 20, width, height));
}
