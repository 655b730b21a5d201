#include "XDrawingTestSupport.h"

#include "model/core/XPropertyDataList.h"
#include "model/core/containers/XBaseContainer.h"
#include "model/drawing/XDrawingEllipseComponent.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingLineComponent.h"
#include "model/drawing/XDrawingPageLogoutButtonComponent.h"
#include "model/drawing/XDrawingPanelLogoutButtonComponent.h"
#include "model/drawing/XDrawingRectangleComponent.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"

#include <typeinfo>

using namespace HVTest;

namespace
{
    using Item = XDrawingComponent;

    struct Kind
    {
        int objectType;
        const std::type_info& type;
        int guiType, width, height;
        juce::uint32 paste;
        const char* ownAttributes;  // what a fresh item writes after the inherited attributes
    };

    const Kind C_kinds[] {
        { 112100, typeid (XDrawingLabelComponent), 501304, 60, 20, 0x1DB, "" },
        { 70010, typeid (XDrawingLabelComponent), 501304, 60, 20, 0x1DB, "" },
        { 112101, typeid (XDrawingImageComponent), 501305, 60, 60, 0xD9, " SYS=\"TRUE\"" },
        { 70015, typeid (XDrawingImageComponent), 501305, 60, 60, 0xD9, " SYS=\"TRUE\"" },
        { 112102, typeid (XDrawingRectangleComponent), 501311, 60, 60, 0x1DB, " LINE_THICKNESS=\"1\"" },
        { 70011, typeid (XDrawingRectangleComponent), 501311, 60, 60, 0x1DB, " LINE_THICKNESS=\"1\"" },
        { 112103, typeid (XDrawingLineComponent), 501314, 60, 20, 0x1DB, " LINE_THICKNESS=\"1\" LINE_TYPE=\"1\"" },
        { 70016, typeid (XDrawingLineComponent), 501314, 60, 20, 0x1DB, " LINE_THICKNESS=\"1\" LINE_TYPE=\"1\"" },
        { 112104, typeid (XDrawingEllipseComponent), 501315, 60, 40, 0x1DB, " LINE_THICKNESS=\"1\"" },
        { 70017, typeid (XDrawingEllipseComponent), 501315, 60, 40, 0x1DB, " LINE_THICKNESS=\"1\"" },
        { 112105, typeid (XDrawingWebBrowserComponent), 501316, 300, 200, 0xD9, "" },
        { 112016, typeid (XDrawingPageButtonComponent), 501307, 80, 40, 0xD9, " BUTTON_TYPE=\"1\" SYS=\"TRUE\"" },
        { 112022, typeid (XDrawingPageLogoutButtonComponent), 501323, 80, 40, 0xD9, " BUTTON_TYPE=\"1\" SYS=\"TRUE\"" },
        { 112023, typeid (XDrawingPanelLogoutButtonComponent), 501324, 80, 40, 0xD9, " BUTTON_TYPE=\"1\" SYS=\"TRUE\"" },
    };

    /** Every own attribute of each kind set away from its default, in the order items write them. */
    struct Full { int objectType; const char* attributes; };

    const Full C_full[] {
        { 112100, "LABEL_TEXT=\"A &amp; &quot;B&quot;\" DYNAMIC_LABEL_TEXT=\"Output #o\"" },
        { 112101, "IMAGE=\"logo.png\" IMAGE_DATA=\"3.PtNB\" SYS=\"TRUE\"" },
        { 112102, "LINE_THICKNESS=\"4\" FILL_AREA=\"TRUE\"" },
        { 112103, "LINE_THICKNESS=\"2\" LINE_TYPE=\"12\"" },
        { 112104, "LINE_THICKNESS=\"-3\" FILL_AREA=\"TRUE\"" },
        { 112105, "WEB_URL=\"http://10.77.0.1/a?b=1&amp;c=2\" WEB_MENU=\"TRUE\" WEB_RELOAD=\"TRUE\" WEB_BACK=\"TRUE\" WEB_FORWARD=\"TRUE\"" },
        { 112016, "BUTTON_TYPE=\"2\" PAGE_NAME=\"Zone &lt;2&gt;\" NAME=\"Go\" IMAGE=\"b.png\" IMAGE_DATA=\"3.PtNB\" SYS=\"TRUE\"" },
        { 112022, "BUTTON_TYPE=\"1\" PAGE_NAME=\"Home\" NAME=\"Bye\"" },
        { 112023, "BUTTON_TYPE=\"2\" NAME=\"Out\"" },
    };

    juce::String xelement (int objectType, const juce::String& attributes)
    {
        return "<COMPONENT DEF_ID=\"" + juce::String (objectType) + "\" X=\"10\" Y=\"20\" WIDTH=\"70\" HEIGHT=\"30\" "
               "COMP_COLOR=\"red\" BORDER_COLOR=\"blue\" TEXT_COLOR=\"white\" " + attributes + "/>";
    }

    /** What the item writes after its inherited attributes (they end with the text colour). */
    std::string xownAttributes (const std::string& element)
    {
        const auto colour = element.find (" TEXT_COLOR=\"");
        const auto start = element.find ('"', element.find ('"', colour) + 1) + 1;
        return element.substr (start, element.find ('>') - start);
    }
}

TEST (DrawingItems, FactoryMakesEachKindUnderEveryIDWithItsDefaults)
{
    for (const auto& kind : C_kinds)
    {
        auto item = XmakeDrawingItem<Item> (kind.objectType);
        ASSERT_NE (item, nullptr) << kind.objectType;
        EXPECT_TRUE (typeid (*item) == kind.type) << kind.objectType;
        EXPECT_EQ ((int) item->guiObjectID, kind.guiType) << kind.objectType;
        EXPECT_EQ (item->width, kind.width) << kind.objectType;
        EXPECT_EQ (item->height, kind.height) << kind.objectType;
        EXPECT_EQ (item->pasteTargets, kind.paste) << kind.objectType;

        const auto saved = XwriteItem (*item);
        EXPECT_EQ (saved.rfind ("\n<COMPONENT DEF_ID=\"" + std::to_string (kind.objectType) + "\"", 0), 0u) << saved;
        EXPECT_EQ (saved.substr (saved.size() - 14), ">\n</COMPONENT>") << saved;
        EXPECT_EQ (xownAttributes (saved), kind.ownAttributes) << kind.objectType;
    }
}

TEST (DrawingItems, EveryOwnAttributeSurvivesLoadAndSaveAndTheSecondSaveKeepsTheBytes)
{
    for (const auto& full : C_full)
    {
        auto first = XreadDrawingItem<Item> (full.objectType, xelement (full.objectType, full.attributes));
        ASSERT_NE (first, nullptr) << full.objectType;
        const auto saved = XwriteItem (*first);
        EXPECT_EQ (xownAttributes (saved), " " + std::string (full.attributes)) << saved;

        auto second = XreadDrawingItem<Item> (full.objectType, saved);
        EXPECT_EQ (XwriteItem (*second), saved) << full.objectType;
    }
}

TEST (DrawingItems, MissingOrMisspeltAttributesGiveTheDefaults)
{
    auto line = XreadDrawingItem<XDrawingLineComponent> (112103, "<COMPONENT DEF_ID=\"112103\"/>");
    EXPECT_EQ (line->lineType, 1);
    EXPECT_EQ (line->lineThickness, 1);

    // Only the exact "TRUE" sets a flag, and names match with their case.
    auto ellipse = XreadDrawingItem<XDrawingEllipseComponent> (112104, "<COMPONENT DEF_ID=\"112104\" FILL_AREA=\"true\" line_thickness=\"5\"/>");
    EXPECT_FALSE (ellipse->fillArea);
    EXPECT_EQ (ellipse->lineThickness, 1);
    EXPECT_EQ (xownAttributes (XwriteItem (*ellipse)), " LINE_THICKNESS=\"1\"");

    auto thick = XreadDrawingItem<XDrawingRectangleComponent> (112102, "<COMPONENT DEF_ID=\"112102\" LINE_THICKNESS=\"7px\"/>");
    EXPECT_EQ (thick->lineThickness, 7);
}

TEST (DrawingItems, ACloneCarriesTheWholeItemAndAWrongTargetIsLogged)
{
    for (const auto& full : C_full)
    {
        auto source = XreadDrawingItem<Item> (full.objectType, xelement (full.objectType, full.attributes));
        auto target = XmakeDrawingItem<Item> (full.objectType);
        source->XobjectClone (target.get(), true);
        EXPECT_EQ (XwriteItem (*target), XwriteItem (*source)) << full.objectType;

        // Cloning into itself changes nothing (the image bytes stay put).
        const auto before = XwriteItem (*source);
        source->XobjectClone (source.get(), true);
        EXPECT_EQ (XwriteItem (*source), before) << full.objectType;
    }

    struct Wrong { int from, to; const char* line; };
    const Wrong wrongs[] {
        { 112100, 112102, "XDrawingLabelComponent::XobjectClone: Invalid object type!" },
        { 112101, 112100, "XDrawingImageComponent::XobjectClone: Invalid object type!" },
        { 112102, 112104, "XDrawingRectangleComponent::XobjectClone: Invalid object type!" },
        { 112103, 112100, "XDrawingLineComponent::XobjectClone: Invalid object type!" },
        { 112104, 112102, "XDrawingEllipseComponent::XobjectClone: Invalid object type!" },
        { 112105, 112100, "XDrawingWebBrowserComponent::XobjectClone: Invalid object type!" },
        { 112016, 112101, "XDrawingPageButtonComponent::XobjectClone: Invalid object type!" },
    };

    for (const auto& wrong : wrongs)
    {
        XLogCapture log ("drawing-clone");
        auto source = XmakeDrawingItem<Item> (wrong.from);
        auto target = XmakeDrawingItem<Item> (wrong.to);
        source->x = 40;
        source->XobjectClone (target.get(), true);
        EXPECT_TRUE (log.XcontainsLine (wrong.line)) << wrong.line;
        EXPECT_EQ (target->x, 40) << "the shared part is still copied";
    }
}

TEST (DrawingItems, PasteWordsAdmitThemOnlyIntoTheirDocuments)
{
    struct Case { int item; int container; bool accepted; };
    const Case cases[] {
        { 112103, 130004, false },   // line: mini panel
        { 112103, 130023, false },   // line: wall panel
        { 112103, 130005, true },    // line: DSP schematic
        { 112103, 130009, true },    // line: touch panel
        { 112100, 130005, true },    // label: DSP schematic
        { 112101, 130005, false },   // image: DSP schematic
        { 112101, 130015, true },    // image: web panel
        { 112105, 130024, false },   // web browser: CAN panel
        { 112016, 130020, true },    // page button: Devozi panel
    };

    XregisterModelClasses();

    for (const auto& c : cases)
    {
        auto item = XmakeDrawingItem<Item> (c.item);
        std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) c.container, nullptr, nullptr));
        auto* container = dynamic_cast<XBaseContainer*> (made.get());
        ASSERT_NE (container, nullptr) << c.container;
        EXPECT_EQ (container->XallowComponentPaste (item->pasteTargets), c.accepted) << c.item << " into " << c.container;
    }
}

TEST (DrawingItems, OwnRowsAreEditableOnlyWhenTheRequestAndTheItemAllowIt)
{
    struct Case { int objectType; int row; };
    const Case cases[] { { 112100, 33 }, { 112101, 31 }, { 112102, 72 }, { 112103, 89 }, { 112104, 71 },
                         { 112105, 147 }, { 112016, 85 } };

    for (const auto& c : cases)
    {
        auto item = XmakeDrawingItem<Item> (c.objectType);

        for (int variant = 0; variant < 4; ++variant)
        {
            const bool editing = variant != 1, dragAndDrop = variant != 2;
            item->nonEditable = variant == 3;
            XPropertyDataList list;
            item->XloadPropertyAttributes (list, editing, dragAndDrop);
            const auto* row = list.XgetPropertyData ((QueltaPropertyID) c.row);
            ASSERT_NE (row, nullptr);
            ASSERT_TRUE (row->present) << c.objectType << " row " << c.row;
            EXPECT_EQ (row->readOnly, variant != 0) << c.objectType << " variant " << variant;
        }

        juce::var anything (5);
        EXPECT_FALSE (item->XupdatePropertyAttributes ((QueltaPropertyID) 199, anything)) << c.objectType;
    }
}

TEST (DrawingItems, ShapeRowsStoreTheirValues)
{
    auto line = XmakeDrawingItem<XDrawingLineComponent> (112103);
    juce::var type (8), thickness (6);
    EXPECT_TRUE (line->XupdatePropertyAttributes ((QueltaPropertyID) 89, type));
    EXPECT_TRUE (line->XupdatePropertyAttributes ((QueltaPropertyID) 71, thickness));
    EXPECT_EQ (line->lineType, 8);
    EXPECT_EQ (line->lineThickness, 6);

    XPropertyDataList list;
    line->XloadPropertyAttributes (list, true, true);
    const auto* row = list.XgetPropertyData ((QueltaPropertyID) 89);
    ASSERT_EQ (row->choiceTexts.size(), 16);
    EXPECT_EQ (row->choiceTexts[7], "Vertical with arrows");
    EXPECT_EQ (list.XgetPropertyData ((QueltaPropertyID) 71)->choiceTexts.size(), 10);

    auto ellipse = XmakeDrawingItem<XDrawingEllipseComponent> (112104);
    juce::var fill (true);
    EXPECT_TRUE (ellipse->XupdatePropertyAttributes ((QueltaPropertyID) 72, fill));
    EXPECT_TRUE (ellipse->fillArea);
    EXPECT_EQ (xownAttributes (XwriteItem (*ellipse)), " LINE_THICKNESS=\"1\" FILL_AREA=\"TRUE\"");
}

TEST (DrawingItems, AFailedWriteFailsTheSave)
{
    // A stream that refuses every write: the first failed write ends the save.
    struct XRefusingStream : juce::OutputStream
    {
        void flush() override {}
        bool setPosition (juce::int64) override { return false; }
        juce::int64 getPosition() override { return 0; }
        bool write (const void*, size_t) override { return false; }
    };

    for (const auto& kind : C_kinds)
    {
        auto item = XmakeDrawingItem<Item> (kind.objectType);
        XRefusingStream stream;
        EXPECT_FALSE (item->XupdateXML (&stream, true, false, false)) << kind.objectType;
    }
}
