#include <gtest/gtest.h>

#include "foundation/export/XDxfDocWriter.h"

namespace
{
    std::string bytes (const juce::MemoryOutputStream& stream)
    {
        return std::string (static_cast<const char*> (stream.getData()), stream.getDataSize());
    }

    std::string lines (std::initializer_list<const char*> items)
    {
        std::string text;

        for (auto* item : items)
            text += std::string ("\n") + item;

        return text;
    }

    struct RefusingStream : juce::OutputStream
    {
        void flush() override {}
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return 0; }
        bool write (const void*, size_t) override { return false; }
    };
}

TEST (DxfWriter, SquareOutlineIsAClosedFourVertexPolylineWithoutColourForOpaqueBlack)
{
    juce::MemoryOutputStream stream;
    unsigned int handle = 7;
    EXPECT_TRUE (XDxfDocWriter::XwriteRectangle (&stream, handle, { 10, 100 }, 30, 20, 0, XDxfDocWriter::C_noColour));
    EXPECT_EQ (handle, 8u);
    EXPECT_EQ (bytes (stream), lines ({ "0", "LWPOLYLINE", "5", "7", "100", "AcDbEntity", "100", "AcDbPolyline",
                                        "90", "4", "70", "1", "10", "10", "20", "100", "10", "40", "20", "100",
                                        "10", "40", "20", "80", "10", "10", "20", "80" }));
}

TEST (DxfWriter, ColourGoesOutAsItsRGBPart)
{
    // An alpha byte in group 420 made readers draw another colour (LibreCAD: black), so only
    // the 24-bit RGB value is written.
    struct Case { unsigned int colour; const char* written; };
    const Case cases[] = { { 0x808080u, "8421504" }, { 0xFFC0C0C0u, "12632256" }, { 0xFF6060FFu, "6316287" }, { 0u, "0" } };

    for (const auto& c : cases)
    {
        juce::MemoryOutputStream stream;
        unsigned int handle = 1;
        XDxfDocWriter::XwriteLine (&stream, handle, { 0, 0 }, { 5, -5 }, c.colour);
        EXPECT_EQ (bytes (stream), lines ({ "0", "LINE", "5", "1", "100", "AcDbEntity", "420", c.written, "100", "AcDbLine",
                                            "10", "0", "20", "0", "11", "5", "21", "-5" }));
    }
}

TEST (DxfWriter, SquareFillIsASolidHatchWithoutBulges)
{
    juce::MemoryOutputStream stream;
    unsigned int handle = 3;
    EXPECT_TRUE (XDxfDocWriter::XwriteFillRectangle (&stream, handle, { 0, 10 }, 4, 2, 0, 0x123456));
    EXPECT_EQ (bytes (stream),
               lines ({ "0", "HATCH", "5", "3", "100", "AcDbEntity", "420", "1193046", "100", "AcDbHatch",
                        "10", "0", "20", "0", "30", "0", "210", "0", "220", "0", "230", "1", "2", "SOLID",
                        "70", "1", "71", "0", "91", "1", "92", "3", "72", "0", "73", "1", "93", "4",
                        "10", "0", "20", "10", "10", "4", "20", "10", "10", "4", "20", "8", "10", "0", "20", "8",
                        "97", "0", "75", "0", "76", "1", "98", "0" }));
}

TEST (DxfWriter, CornerRadiusIsLimitedToHalfTheShorterSide)
{
    juce::MemoryOutputStream stream;
    unsigned int handle = 1;
    XDxfDocWriter::XwriteRectangle (&stream, handle, { 0, 0 }, 40, 6, 5, XDxfDocWriter::C_noColour);
    const auto text = bytes (stream);
    EXPECT_NE (text.find (lines ({ "10", "37", "20", "0", "10", "3", "20", "0", "42", "0.414214", "10", "0", "20", "-3" })),
               std::string::npos)
        << text;
}

TEST (DxfWriter, TextReferencePointFollowsTheAlignment)
{
    struct Case { QueltaDXFStringAlignment alignment; const char* x; };
    const Case cases[] = { { QueltaDXFStringAlignmentMiddleLeft, "100" },
                           { QueltaDXFStringAlignmentMiddleCentre, "125" },
                           { QueltaDXFStringAlignmentMiddleRight, "151" } };

    for (const auto& c : cases)
    {
        juce::MemoryOutputStream stream;
        unsigned int handle = 9;
        EXPECT_TRUE (XDxfDocWriter::XwriteString (&stream, handle, "Hi", { 100, 50 }, 51, 15, 5.0f, c.alignment, 0xFFFFFF));
        EXPECT_EQ (handle, 10u);
        EXPECT_EQ (bytes (stream), lines ({ "0", "MTEXT", "5", "9", "100", "AcDbEntity", "420", "16777215", "100", "AcDbMText",
                                            "10", c.x, "20", "43", "40", "5.0", "41", "51", "71",
                                            juce::String ((int) c.alignment).toRawUTF8(), "1", "Hi" }));
    }
}

TEST (DxfWriter, TextCannotBreakTheFileOrBecomeFormatting)
{
    EXPECT_EQ (XDxfDocWriter::XencodeMText (juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x82\xac")), "Caf\\U+00E9 \\U+20AC");
    EXPECT_EQ (XDxfDocWriter::XencodeMText ("a\r\nb\tc"), "a\\Pbc");
    EXPECT_EQ (XDxfDocWriter::XencodeMText ("x\\y {z}"), "x\\\\y \\{z\\}");

    // The escape takes four hex digits: a character above U+FFFF would read as another one.
    EXPECT_EQ (XDxfDocWriter::XencodeMText (juce::String::fromUTF8 ("a\xf0\x9f\x98\x80" "b")), "a?b");

    // Long contents are split into chunks that never cut an escape in two.
    juce::String longText;

    for (int i = 0; i < 100; ++i)
        longText << juce::String::fromUTF8 ("ab\xc3\xa9");

    juce::MemoryOutputStream stream;
    unsigned int handle = 1;
    EXPECT_TRUE (XDxfDocWriter::XwriteString (&stream, handle, longText, { 0, 0 }, 10, 10, 1.0f,
                                              QueltaDXFStringAlignmentMiddleLeft, XDxfDocWriter::C_noColour));

    juce::StringArray items;
    items.addLines (juce::String::fromUTF8 (static_cast<const char*> (stream.getData()), (int) stream.getDataSize()));
    juce::String rejoined;

    // The content groups follow the alignment group (71) in code/value pairs.
    int chunks = 0;

    for (int i = items.indexOf ("71") + 2; i + 1 < items.size(); i += 2)
    {
        EXPECT_TRUE (items[i] == "3" || items[i] == "1") << items[i];
        EXPECT_LE (items[i + 1].length(), XDxfDocWriter::C_maxGroupTextLength);
        EXPECT_FALSE (items[i + 1].endsWith ("\\")) << "a chunk ends inside an escape";

        if (const int lastCode = items[i + 1].lastIndexOf ("\\U+"); lastCode >= 0)
            EXPECT_GE (items[i + 1].length() - lastCode, 7) << "a chunk cuts a character code";
        rejoined << items[i + 1];
        ++chunks;
    }

    EXPECT_GT (chunks, 1);

    EXPECT_EQ (rejoined, XDxfDocWriter::XencodeMText (longText));
}

TEST (DxfWriter, FailedWritesAreReported)
{
    RefusingStream refusing;
    unsigned int handle = 1;
    EXPECT_FALSE (XDxfDocWriter::XwriteRectangle (&refusing, handle, {}, 1, 1, 0, 0));
    EXPECT_FALSE (XDxfDocWriter::XwriteString (nullptr, handle, "x", {}, 1, 1, 1.0f, QueltaDXFStringAlignmentMiddleLeft, 0));
    EXPECT_FALSE (XDxfDocWriter::XwriteInt (nullptr, 1));
}

TEST (DxfWriter, NumbersAreWrittenPlainly)
{
    juce::MemoryOutputStream stream;
    XDxfDocWriter::XwriteDouble (&stream, 7.0);
    XDxfDocWriter::XwriteDouble (&stream, 22.5);
    XDxfDocWriter::XwriteDouble (&stream, -0.0);
    XDxfDocWriter::XwriteDouble (&stream, std::numeric_limits<double>::quiet_NaN());
    XDxfDocWriter::XwriteInt (&stream, -12);
    EXPECT_EQ (bytes (stream), lines ({ "7.0", "22.5", "0.0", "0.0", "-12" }));
}
