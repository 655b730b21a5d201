#include "XDrawingTestSupport.h"

#include "model/drawing/XDrawingEllipseComponent.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingLineComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/drawing/XDrawingRectangleComponent.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"

using namespace HVTest;

namespace
{
    /** The item's DXF entities with the drawing origin at (100, 900), the handles from start. */
    juce::String xprint (XBaseObject& item, unsigned int& handle)
    {
        juce::MemoryOutputStream stream;
        juce::Point<int> origin (100, 900), extent;
        EXPECT_TRUE (item.XprintDXF (&stream, &origin, &extent, handle));
        return stream.toString();
    }

    int xcount (const juce::String& text, const juce::String& what)
    {
        int count = 0;

        for (int i = text.indexOf (what); i >= 0; i = text.indexOf (i + 1, what))
            ++count;

        return count;
    }

    juce::String xgroup (int code, const juce::String& value) { return "\n" + juce::String (code) + "\n" + value + "\n"; }

    template <typename ClassType>
    std::unique_ptr<ClassType> xplaced (int objectType)
    {
        auto item = XmakeDrawingItem<ClassType> (objectType);
        item->x = 10;
        item->y = 20;
        return item;
    }
}

TEST (DrawingDXF, HorizontalLineWithBothArrowsWritesTwoCentredTrianglesThenTheLine)
{
    auto line = xplaced<XDrawingLineComponent> (112103);
    line->lineType = 4;
    unsigned int handle = 10;
    const auto dxf = xprint (*line, handle);

    EXPECT_EQ (handle, 13u);
    EXPECT_EQ (xcount (dxf, "\n0\nHATCH"), 2);
    EXPECT_EQ (xcount (dxf, "\n0\nLINE"), 1);
    EXPECT_LT (dxf.lastIndexOf ("\n0\nHATCH"), dxf.indexOf ("\n0\nLINE"));

    // A fresh line is 60 x 20: top 880, middle 870; the arrows are 15 x 11 with their top at 875.
    // Left arrow: apex (110, 870), base from (125, 875) to (125, 864).
    EXPECT_TRUE (dxf.contains (xgroup (10, "110") + "20\n870" + xgroup (10, "125") + "20\n875" + xgroup (10, "125") + "20\n864")) << dxf;
    // Right arrow at 170 - 15: base from (155, 875) to (155, 864), apex (170, 870).
    EXPECT_TRUE (dxf.contains (xgroup (10, "155") + "20\n875" + xgroup (10, "170") + "20\n870" + xgroup (10, "155") + "20\n864")) << dxf;
    EXPECT_TRUE (dxf.endsWith ("\n10\n110\n20\n870\n11\n170\n21\n870")) << dxf;
}

TEST (DrawingDXF, EachLineTypeRunsAlongItsCourse)
{
    struct Case { int type; int x1, y1, x2, y2; int triangles; };
    const Case cases[] {
        { 1, 110, 870, 170, 870, 0 },  { 2, 110, 870, 170, 870, 1 },  { 3, 110, 870, 170, 870, 1 },
        { 5, 140, 880, 140, 860, 0 },  { 8, 140, 880, 140, 860, 0 },
        { 9, 110, 860, 170, 880, 0 },  { 12, 110, 860, 170, 880, 0 },
        { 13, 110, 880, 170, 860, 0 }, { 16, 110, 880, 170, 860, 0 },
        { 0, 110, 870, 170, 870, 0 },  { 99, 110, 870, 170, 870, 0 },   // edited files: the plain horizontal line
    };

    for (const auto& c : cases)
    {
        auto line = xplaced<XDrawingLineComponent> (112103);
        line->lineType = c.type;
        unsigned int handle = 1;
        const auto dxf = xprint (*line, handle);
        const auto expected = "\n10\n" + juce::String (c.x1) + "\n20\n" + juce::String (c.y1)
                              + "\n11\n" + juce::String (c.x2) + "\n21\n" + juce::String (c.y2);
        EXPECT_TRUE (dxf.endsWith (expected)) << c.type << dxf;
        EXPECT_EQ (xcount (dxf, "\n0\nHATCH"), c.triangles) << c.type;
    }
}

TEST (DrawingDXF, AHugeThicknessFromAFileGivesBoundedArrows)
{
    auto line = XreadDrawingItem<XDrawingLineComponent> (112103, "<COMPONENT DEF_ID=\"112103\" X=\"10\" Y=\"20\" WIDTH=\"60\" "
                                                                  "HEIGHT=\"20\" LINE_TYPE=\"2\" LINE_THICKNESS=\"99999999999\"/>");
    unsigned int handle = 1;
    const auto dxf = xprint (*line, handle);

    // 3000 + 10 high, centred on the middle (870): from 870 + 1505 down to 870 - 1505.
    EXPECT_TRUE (dxf.contains (xgroup (10, "110") + "20\n870" + xgroup (10, "125") + "20\n2375" + xgroup (10, "125") + "20\n-635")) << dxf;
}

TEST (DrawingDXF, AFilledEllipseHatchNamesTheOutlineWrittenAfterIt)
{
    auto ellipse = xplaced<XDrawingEllipseComponent> (112104);
    ellipse->fillArea = true;
    unsigned int handle = 50;
    const auto dxf = xprint (*ellipse, handle);

    EXPECT_EQ (handle, 52u);
    const int hatch = dxf.indexOf ("\n0\nHATCH\n5\n51\n");
    const int outline = dxf.indexOf ("\n0\nELLIPSE\n5\n50\n");
    ASSERT_GE (hatch, 0) << dxf;
    ASSERT_GT (outline, hatch) << dxf;
    EXPECT_TRUE (dxf.substring (hatch, outline).contains (xgroup (330, "50"))) << dxf;
    EXPECT_TRUE (dxf.substring (hatch, outline).contains (xgroup (420, "0"))) << "filled in the object colour";
    // 60 x 40 at (110, 880): centre (140, 860), major axis 30 along x, ratio 40 / 60.
    EXPECT_TRUE (dxf.contains ("\n10\n140.0\n20\n860.0")) << dxf;
    EXPECT_TRUE (dxf.contains ("\n11\n30.0\n21\n0.0")) << dxf;
    EXPECT_TRUE (dxf.contains ("\n40\n0.666667")) << dxf;

    ellipse->fillArea = false;
    handle = 50;
    const auto outlineOnly = xprint (*ellipse, handle);
    EXPECT_EQ (handle, 51u);
    EXPECT_FALSE (outlineOnly.contains ("HATCH"));
    EXPECT_TRUE (outlineOnly.startsWith ("\n0\nELLIPSE\n5\n50\n")) << outlineOnly;
}

TEST (DrawingDXF, TallEllipseTakesItsMajorAxisUpwards)
{
    auto ellipse = xplaced<XDrawingEllipseComponent> (112104);
    ellipse->width = 20;
    ellipse->height = 80;
    unsigned int handle = 1;
    const auto dxf = xprint (*ellipse, handle);
    EXPECT_TRUE (dxf.contains ("\n11\n0.0\n21\n40.0")) << dxf;
    EXPECT_TRUE (dxf.contains ("\n40\n0.25")) << dxf;
}

TEST (DrawingDXF, ColourNamesMatchTheTableInAnyCaseAndUnknownNamesAreWhite)
{
    struct Case { const char* name; const char* colour; };
    const Case cases[] { { "red", "16711680" }, { "RED", "16711680" }, { "rEd", "16711680" },
                         { "no such colour", "16777215" }, { "", "16777215" } };

    for (const auto& c : cases)
    {
        auto rectangle = xplaced<XDrawingRectangleComponent> (112102);
        rectangle->borderColour = c.name;
        unsigned int handle = 1;
        const auto dxf = xprint (*rectangle, handle);
        EXPECT_EQ (handle, 2u) << "an unfilled rectangle is its outline only";
        EXPECT_TRUE (dxf.startsWith ("\n0\nLWPOLYLINE")) << dxf;
        EXPECT_TRUE (dxf.contains (xgroup (420, c.colour))) << c.name << dxf;
        EXPECT_TRUE (dxf.contains (xgroup (90, "4"))) << "square corners";
    }
}

TEST (DrawingDXF, LabelIsAFilledRoundedBoxWithItsTextAtHalfTheFontSize)
{
    auto label = xplaced<XDrawingLabelComponent> (112100);
    label->labelText = "Zone 1";
    unsigned int handle = 1;
    const auto dxf = xprint (*label, handle);

    EXPECT_EQ (handle, 4u);
    EXPECT_TRUE (dxf.startsWith ("\n0\nHATCH")) << dxf;
    EXPECT_TRUE (dxf.contains (xgroup (420, "0"))) << "filled even in the default black";
    EXPECT_EQ (xcount (dxf, "\n0\nLWPOLYLINE"), 1);
    EXPECT_TRUE (dxf.contains (xgroup (90, "8"))) << "rounded corners";
    EXPECT_TRUE (dxf.contains ("\n40\n7.0\n")) << dxf;
    EXPECT_TRUE (dxf.contains ("\n71\n5\n")) << dxf;
    EXPECT_TRUE (dxf.contains ("Zone 1")) << dxf;
}

TEST (DrawingDXF, ButtonsAndBrowserDrawNothingAndAnImageWithoutPictureOnlyWarns)
{
    for (int objectType : { 112016, 112022, 112023, 112105 })
    {
        auto item = XmakeDrawingItem<XDrawingComponent> (objectType);
        unsigned int handle = 7;
        EXPECT_TRUE (xprint (*item, handle).isEmpty()) << objectType;
        EXPECT_EQ (handle, 7u);
    }

    // No bytes and no resource of that name: no image entity, one warning, the drawing goes on.
    XLogCapture log ("drawing-dxf-image");
    auto image = XmakeDrawingItem<XDrawingImageComponent> (112101);
    image->image.name = "/nowhere/missing.png";
    juce::MemoryOutputStream stream;
    juce::Point<int> origin (0, 0), extent;
    unsigned int handle = 1;
    EXPECT_TRUE (image->XprintDXF (&stream, &origin, &extent, handle));
    EXPECT_EQ (stream.getDataSize(), 0u);
    EXPECT_TRUE (log.XcontainsLine ("*WARNING* XDxfDocWriter::XwriteImage: Picture not found, no image written: /nowhere/missing.png"))
        << log.XgetText();
}
