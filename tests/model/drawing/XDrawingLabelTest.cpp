#include "XDrawingTestSupport.h"

#include "model/core/XPropertyDataList.h"
#include "model/drawing/XDrawingLabelComponent.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XDrawingLabelComponent> xlabel (const juce::String& attributes)
    {
        return XreadDrawingItem<XDrawingLabelComponent> (112100, "<COMPONENT DEF_ID=\"112100\" " + attributes + "/>");
    }
}

TEST (DrawingLabel, TextComesFromLabelTextOrElseFromName)
{
    struct Case { const char* attributes; const char* text; };
    const Case cases[] {
        { "NAME=\"In 1\"", "In 1" },
        { "NAME=\"In 1\" LABEL_TEXT=\"Main\"", "Main" },
        { "NAME=\"In 1\" LABEL_TEXT=\"\"", "In 1" },
        { "", "" },
    };

    for (const auto& c : cases)
    {
        auto label = xlabel (c.attributes);
        EXPECT_EQ (label->labelText, c.text) << c.attributes;

        // Saved with its own attribute only: "NAME" is never written back.
        const auto saved = XwriteItem (*label);
        EXPECT_EQ (saved.find ("NAME="), std::string::npos) << saved;
        EXPECT_EQ (saved.find ("LABEL_TEXT=") != std::string::npos, juce::String (c.text).isNotEmpty()) << saved;
    }
}

TEST (DrawingLabel, TextsWithMarkupCharactersReadBackUnchanged)
{
    auto label = XmakeDrawingItem<XDrawingLabelComponent> (112100);
    label->labelText = "Tom & \"Jerry\" <1>";
    label->dynamicLabelText = "#o 'x'";
    const auto saved = XwriteItem (*label);
    EXPECT_NE (saved.find ("LABEL_TEXT=\"Tom &amp; &quot;Jerry&quot; &lt;1&gt;\""), std::string::npos) << saved;

    auto back = XreadDrawingItem<XDrawingLabelComponent> (112100, saved);
    EXPECT_EQ (back->labelText, label->labelText);
    EXPECT_EQ (back->dynamicLabelText, label->dynamicLabelText);
}

TEST (DrawingLabel, InitialiseEmptiesTheTextAndKeepsTheTemplate)
{
    auto label = xlabel ("LABEL_TEXT=\"x\" DYNAMIC_LABEL_TEXT=\"#i\"");
    label->XobjectInitialize();
    EXPECT_TRUE (label->labelText.isEmpty());
    EXPECT_EQ (label->dynamicLabelText, "#i");
}

TEST (DrawingLabel, RowThirtyThreeEditsTheTextAndMarksTheDocument)
{
    XItemOnPage<XDrawingLabelComponent> on (112100);
    juce::var text ("Stage");
    EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 33, text));
    EXPECT_EQ (on.item->labelText, "Stage");
    EXPECT_TRUE (on.XpageModified());

    // Stored and reported even when unchanged; the template has no row.
    on.XclearModified();
    EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 33, text));
    EXPECT_TRUE (on.XpageModified());

    XPropertyDataList list;
    on.item->XloadPropertyAttributes (list, true, true);
    EXPECT_EQ (list.XgetPropertyData ((QueltaPropertyID) 33)->value.toString(), "Stage");
}
