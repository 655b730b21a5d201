#include "XDrawingTestSupport.h"

#include "model/core/XPropertyDataList.h"
#include "model/drawing/XDrawingWebBrowserComponent.h"

using namespace HVTest;

namespace
{
    struct Row { int id; bool value; bool readOnly; };

    std::vector<Row> xbuttonRows (XDrawingWebBrowserComponent& browser)
    {
        XPropertyDataList list;
        browser.XloadPropertyAttributes (list, true, true);
        std::vector<Row> rows;

        for (int id : { 151, 149, 150 })
        {
            const auto* entry = list.XgetPropertyData ((QueltaPropertyID) id);
            rows.push_back ({ id, (bool) entry->value, entry->readOnly });
        }

        return rows;
    }
}

TEST (DrawingWebBrowser, HidingTheMenuBarClearsItsButtons)
{
    XItemOnPage<XDrawingWebBrowserComponent> on (112105);
    juce::var yes (true), no (false);

    for (int id : { 148, 151, 149, 150 })
        EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) id, yes)) << id;

    for (const auto& row : xbuttonRows (*on.item))
    {
        EXPECT_TRUE (row.value) << row.id;
        EXPECT_FALSE (row.readOnly) << row.id;
    }

    EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 148, no));
    EXPECT_FALSE (on.item->reloadButton || on.item->backButton || on.item->forwardButton);
    EXPECT_EQ (XwriteItem (*on.item).find ("WEB_"), std::string::npos);
}

TEST (DrawingWebBrowser, ButtonRowsReadFalseAndLockedWhileTheMenuBarIsHidden)
{
    // Stored flags from a file without the menu bar: shown as false, not editable.
    auto browser = XreadDrawingItem<XDrawingWebBrowserComponent> (
        112105, "<COMPONENT DEF_ID=\"112105\" WEB_RELOAD=\"TRUE\" WEB_BACK=\"TRUE\"/>");

    for (const auto& row : xbuttonRows (*browser))
    {
        EXPECT_FALSE (row.value) << row.id;
        EXPECT_TRUE (row.readOnly) << row.id;
    }
}

TEST (DrawingWebBrowser, SettingAFlagToItsValueChangesNothing)
{
    XItemOnPage<XDrawingWebBrowserComponent> on (112105);
    juce::var no (false);

    for (int id : { 148, 149, 150, 151 })
    {
        EXPECT_FALSE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) id, no)) << id;
        EXPECT_FALSE (on.XpageModified()) << id;
    }

    juce::var url ("http://10.77.0.1/");
    EXPECT_TRUE (on.item->XupdatePropertyAttributes ((QueltaPropertyID) 147, url));
    EXPECT_TRUE (on.XpageModified());
    EXPECT_NE (XwriteItem (*on.item).find (" WEB_URL=\"http://10.77.0.1/\">"), std::string::npos) << "the address alone";
}
