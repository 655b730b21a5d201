#include "XControlTestSupport.h"

#include "support/XImageFixtures.h"
#include "model/controls/image/XControlImageData.h"
#include "model/support/XLogCapture.h"

#include <juce_graphics/juce_graphics.h>

using namespace HVTest;

namespace
{
    juce::MemoryBlock xencoded (juce::ImageFileFormat&& format, int width, int height)
    {
        juce::Image image (juce::Image::RGB, width, height, true);
        juce::MemoryOutputStream out;
        EXPECT_TRUE (format.writeImageToStream (image, out));
        return out.getMemoryBlock();
    }
}

class ControlImageData : public XControlFixture {};

TEST_F (ControlImageData, FilesAreKeptOnlyWhenTheyStateAndDecodeToAPictureOfBoundedSize)
{
    auto folder = XmakeScratchFolder ("image-files");
    // One white pixel: a two-colour table, then the image's compressed codes.
    const juce::uint8 gif[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                                ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';' };
    juce::MemoryBlock pngHeaderOnly (xencoded (juce::PNGImageFormat(), 4, 4).getData(), 33);

    struct Case { const char* name; juce::MemoryBlock bytes; bool kept; int width; const char* logged; };
    const Case cases[] = {
        { "small.png", xencoded (juce::PNGImageFormat(), 5, 4), true, 5, "" },
        { "small.jpg", xencoded (juce::JPEGImageFormat(), 6, 3), true, 6, "" },
        { "small.gif", juce::MemoryBlock (gif, sizeof (gif)), false, 0, "(not a PNG or JPEG picture)" },
        { "edge.png", XblackPNG (8192, 2), true, 8192, "" },
        { "huge.png", XblackPNG (20000, 20000), false, 0, "states 20000 x 20000 pixels, more than 8192 on a side" },
        { "wide.png", XblackPNG (8193, 1), false, 0, "states 8193 x 1 pixels" },
        { "header-only.png", pngHeaderOnly, false, 0, "(not a readable image)" },
        { "text.png", juce::MemoryBlock ("not a picture at all", 20), false, 0, "(not a PNG or JPEG picture)" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (folder.getChildFile (c.name).replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        XLogCapture log { "image-files" };
        juce::MemoryBlock kept ("earlier", 7);
        juce::String message;
        juce::Image decoded;

        EXPECT_EQ (XControlImageData::XreadImageFile (c.name, folder, kept, message, &decoded), c.kept) << c.name;

        if (c.kept)
        {
            EXPECT_EQ (kept, c.bytes) << c.name;
            ASSERT_TRUE (decoded.isValid()) << c.name;
            EXPECT_EQ (decoded.getWidth(), c.width) << c.name;
        }
        else
        {
            EXPECT_EQ (kept, juce::MemoryBlock ("earlier", 7)) << c.name;
            EXPECT_FALSE (decoded.isValid()) << c.name;
            EXPECT_EQ (message, juce::String ("Error opening image file :") + c.name) << c.name;
            EXPECT_TRUE (log.XgetText().contains (c.logged)) << c.name << ": " << log.XgetText();
        }
    }
}
