#include "XDrawingTestSupport.h"

#include "model/core/XPropertyDataList.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingPageLogoutButtonComponent.h"
#include "model/drawing/XDrawingPanelLogoutButtonComponent.h"

#include <juce_graphics/juce_graphics.h>

using namespace HVTest;

namespace
{
    /** A small PNG, padded with zero bytes to the given size (decoders stop at its end). */
    juce::MemoryBlock xpng (size_t size = 0)
    {
        juce::Image image (juce::Image::ARGB, 2, 2, true);
        juce::MemoryOutputStream png;
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, png));
        auto block = png.getMemoryBlock();

        if (size > block.getSize())
            block.setSize (size, true);

        return block;
    }

    /** The two items that keep a picture, behind one face. */
    struct ImageHolder
    {
        int objectType;
        std::function<XDrawingImageData& (XBaseObject&)> picture;
        std::function<bool (XBaseObject&, const juce::String&, juce::String&)> load;

        juce::MemoryBlock& data (XBaseObject& o) const   { return picture (o).data; }
        juce::String& name (XBaseObject& o) const        { return picture (o).name; }
        bool& system (XBaseObject& o) const              { return picture (o).systemImage; }
    };

    template <typename ClassType>
    ImageHolder xholder (int objectType)
    {
        return { objectType,
                 [] (XBaseObject& o) -> XDrawingImageData& { return dynamic_cast<ClassType&> (o).image; },
                 [] (XBaseObject& o, const juce::String& n, juce::String& m) { return dynamic_cast<ClassType&> (o).XloadImageDataFromFile (n, m); } };
    }

    std::vector<ImageHolder> xholders()
    {
        return { xholder<XDrawingImageComponent> (112101), xholder<XDrawingPageButtonComponent> (112016) };
    }

    juce::String xelement (int objectType, const juce::String& attributes)
    {
        return "<COMPONENT DEF_ID=\"" + juce::String (objectType) + "\" BUTTON_TYPE=\"2\" " + attributes + "/>";
    }
}

TEST (DrawingImages, FileReaderTakesUpTo2MiBAndNamesWhatWentWrong)
{
    const auto folder = XmakeScratchFolder ("drawing-images");
    const auto exact = folder.getChildFile ("exact.png");
    const auto over = folder.getChildFile ("over.png");
    ASSERT_TRUE (exact.replaceWithData (xpng (2097152).getData(), 2097152));
    ASSERT_TRUE (over.replaceWithData (xpng (2097153).getData(), 2097153));

    for (const auto& holder : xholders())
    {
        auto item = XmakeDrawingItem<XBaseObject> (holder.objectType);
        juce::String message = "untouched";
        ASSERT_TRUE (holder.load (*item, exact.getFullPathName(), message));
        EXPECT_EQ (holder.data (*item).getSize(), 2097152u);
        EXPECT_EQ (message, "untouched");

        // Every failure names its cause and leaves the bytes as they were.
        struct Case { juce::String name; juce::String message; };
        const Case cases[] {
            { over.getFullPathName(), "Image File larger than 2M image size limit, size =2097153" },
            { folder.getFullPathName(), "Image File Not Found:" + folder.getFullPathName() },
            { "", "Image File Not Found:" },
            { folder.getChildFile ("missing.png").getFullPathName(), "Image File Not Found:" + folder.getChildFile ("missing.png").getFullPathName() },
        };

        for (const auto& c : cases)
        {
            EXPECT_FALSE (holder.load (*item, c.name, message)) << c.name;
            EXPECT_EQ (message, c.message);
            EXPECT_EQ (holder.data (*item).getSize(), 2097152u) << c.name;
        }
    }
}

TEST (DrawingImages, FileThatIsNoImageIsRefused)
{
    const auto folder = XmakeScratchFolder ("drawing-images-text");
    const auto text = folder.getChildFile ("notes.png");
    ASSERT_TRUE (text.replaceWithText ("not a picture"));

    auto image = XmakeDrawingItem<XDrawingImageComponent> (112101);
    juce::String message;
    EXPECT_FALSE (image->XloadImageDataFromFile (text.getFullPathName(), message));
    EXPECT_TRUE (message.startsWith ("Error opening image file :")) << message;
    EXPECT_TRUE (image->image.data.isEmpty());
}

TEST (DrawingImages, DataTravelsInTheFileUnlessTheNameIsAResource)
{
    for (const auto& holder : xholders())
    {
        auto item = XmakeDrawingItem<XBaseObject> (holder.objectType);
        const auto bytes = xpng();
        holder.data (*item) = bytes;

        holder.name (*item) = "Mini_D1_png";   // an embedded resource: found again by its name
        EXPECT_EQ (XwriteItem (*item).find ("IMAGE_DATA"), std::string::npos);

        holder.name (*item) = "logo.png";
        const auto saved = XwriteItem (*item);
        EXPECT_NE (saved.find ("IMAGE=\"logo.png\""), std::string::npos) << saved;
        EXPECT_NE (saved.find ("IMAGE_DATA=\"" + std::to_string (bytes.getSize()) + "."), std::string::npos) << saved;

        auto back = XreadDrawingItem<XBaseObject> (holder.objectType, saved);
        EXPECT_EQ (holder.data (*back), bytes) << holder.objectType;
    }
}

TEST (DrawingImages, HostileImageAttributesLoseTheImageButNeverTheItem)
{
    XLogCapture log ("drawing-images-hostile");
    const auto huge = juce::String ("99999999999.") + juce::String::repeatedString ("A", 64);

    struct Case { juce::String attributes; const char* name; size_t bytes; };
    const Case cases[] {
        { "IMAGE=\"../../etc/passwd\" IMAGE_DATA=\"" + huge + "\"", "passwd", 0 },
        { "IMAGE=\"C:\\pics\\logo.png\"", "logo.png", 0 },
        { "IMAGE=\"..\"", "", 0 },
        { "IMAGE=\"/\"", "", 0 },
        { "IMAGE_DATA=\"-3.PtNB\"", "", 0 },
        { "IMAGE_DATA=\"3.\"", "", 0 },
        { "IMAGE_DATA=\"iVBORw0KGgo=\"", "", 0 },             // RFC 4648 text: no count, not ours
        { "IMAGE=\"ok.png\" IMAGE_DATA=\"3.PtNB\"", "ok.png", 3 },
    };

    for (const auto& holder : xholders())
    {
        for (const auto& c : cases)
        {
            auto item = XreadDrawingItem<XBaseObject> (holder.objectType, xelement (holder.objectType, c.attributes));
            ASSERT_NE (item, nullptr);
            EXPECT_EQ (holder.name (*item), c.name) << c.attributes;
            EXPECT_EQ (holder.data (*item).getSize(), c.bytes) << c.attributes;
        }
    }

    EXPECT_TRUE (log.XcontainsLine ("Image data refused"));
    EXPECT_TRUE (log.XcontainsLine ("Image path reduced to its name: passwd"));
}

TEST (DrawingImages, SystemImageFlagIsWrittenOnlyWhenSet)
{
    for (const auto& holder : xholders())
    {
        auto fresh = XmakeDrawingItem<XBaseObject> (holder.objectType);
        EXPECT_TRUE (holder.system (*fresh));
        EXPECT_NE (XwriteItem (*fresh).find ("SYS=\"TRUE\""), std::string::npos);

        auto loaded = XreadDrawingItem<XBaseObject> (holder.objectType, xelement (holder.objectType, ""));
        EXPECT_FALSE (holder.system (*loaded));
        EXPECT_EQ (XwriteItem (*loaded).find ("SYS="), std::string::npos);
    }
}

TEST (DrawingImages, ClearingTheImageNameDropsTheImageItemsData)
{
    XItemOnPage<XDrawingImageComponent> on (112101);
    on.item->image.data = xpng();

    juce::var name ("b.png");
    EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 31, name));
    EXPECT_TRUE (on.item->image.reload);
    EXPECT_FALSE (on.item->image.data.isEmpty());
    EXPECT_TRUE (on.XpageModified());

    juce::var none ("");
    EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 31, none));
    EXPECT_FALSE (on.item->image.reload);
    EXPECT_TRUE (on.item->image.data.isEmpty());
    const auto saved = XwriteItem (*on.item);
    EXPECT_EQ (saved.find ("IMAGE"), std::string::npos) << saved;
}

//==============================================================================
TEST (DrawingPageButtons, AMissingTypeIsATextButton)
{
    auto button = XreadDrawingItem<XDrawingPageButtonComponent> (112016, "<COMPONENT DEF_ID=\"112016\" NAME=\"Go\"/>");
    EXPECT_EQ (button->buttonType, 1);
    EXPECT_EQ (button->buttonLabel, "Go");
}

TEST (DrawingPageButtons, TypeRowSwapsTheLabelRowForTheImageRow)
{
    XItemOnPage<XDrawingPageButtonComponent> on (112016);
    on.item->buttonLabel = "Next";

    const auto rows = [&on]
    {
        XPropertyDataList list;
        on.item->XloadPropertyAttributes (list, true, true);
        std::vector<int> present;

        for (int row : { 85, 21, 83, 84 })
            if (list.XgetPropertyData ((QueltaPropertyID) row)->present)
                present.push_back (row);

        return present;
    };

    EXPECT_EQ (rows(), (std::vector<int> { 85, 21, 83 }));

    juce::var same (1);
    EXPECT_FALSE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 85, same));
    EXPECT_FALSE (on.XpageModified());

    juce::var image (2);
    EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 85, image));
    EXPECT_TRUE (on.XpageModified());
    EXPECT_EQ (rows(), (std::vector<int> { 85, 21, 84 }));
    EXPECT_NE (XwriteItem (*on.item).find ("NAME=\"Next\""), std::string::npos) << "the label stays and is saved";

    juce::var odd (7);
    EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 85, odd));
    EXPECT_EQ (rows(), (std::vector<int> { 85, 21 }));
}

TEST (DrawingPageButtons, TextRowsAndTheImageNameAreStored)
{
    XItemOnPage<XDrawingPageButtonComponent> on (112016);
    on.item->image.data = xpng();

    struct Case { int row; const char* text; };
    const Case cases[] { { 21, "Zone B" }, { 83, "To B" }, { 84, "b.png" }, { 84, "" } };

    for (const auto& c : cases)
    {
        on.XclearModified();
        juce::var value (c.text);
        EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) c.row, value)) << c.row;
        EXPECT_TRUE (on.XpageModified()) << c.row;
    }

    EXPECT_EQ (on.item->pageName, "Zone B");
    EXPECT_EQ (on.item->buttonLabel, "To B");
    EXPECT_TRUE (on.item->image.name.isEmpty());
    EXPECT_TRUE (on.item->image.reload);
    EXPECT_FALSE (on.item->image.data.isEmpty()) << "unlike the image item, an emptied name keeps the data";
}

TEST (DrawingPageButtons, LogoutButtonsHideTheScreenNameButKeepAPageNameFromTheFile)
{
    for (int objectType : { 112022, 112023 })
    {
        auto button = XreadDrawingItem<XDrawingPageButtonComponent> (objectType, "<COMPONENT DEF_ID=\"" + juce::String (objectType)
                                                                                   + "\" PAGE_NAME=\"Home\"/>");
        XPropertyDataList list;
        button->XloadPropertyAttributes (list, true, true);
        EXPECT_FALSE (list.XgetPropertyData ((QueltaPropertyID) 21)->present) << objectType;
        EXPECT_TRUE (list.XgetPropertyData ((QueltaPropertyID) 85)->present) << objectType;
        EXPECT_NE (XwriteItem (*button).find ("PAGE_NAME=\"Home\""), std::string::npos) << objectType;
    }
}

TEST (DrawingPageButtons, ACopiedImageButtonKeepsItsImage)
{
    auto button = XmakeDrawingItem<XDrawingPageButtonComponent> (112016);
    button->buttonType = 2;
    button->image.name = "b.png";
    button->image.data = xpng();
    button->image.systemImage = false;
    button->image.reload = true;

    auto copy = XmakeDrawingItem<XDrawingPageButtonComponent> (112016);
    button->XobjectClone (copy.get(), true);
    EXPECT_EQ (copy->buttonType, 2);
    EXPECT_EQ (copy->image.name, "b.png");
    EXPECT_EQ (copy->image.data, button->image.data);
    EXPECT_FALSE (copy->image.systemImage);
    EXPECT_TRUE (copy->image.reload);
}
