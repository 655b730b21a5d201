#include "XPanelTestSupport.h"

#include "model/controls/button/XControlButtonComponent.h"
#include "model/devices/QueltaResultStatus.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/drawing/XDrawingLabelComponent.h"
#include "model/drawing/XDrawingPageButtonComponent.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/panels/XExpandableControlPanelContainer.h"

using namespace HVTest;

namespace
{
    /** One of every drawing item, as a panel file holds them. */
    const char* const C_items =
        "<COMPONENT DEF_ID=\"112100\" X=\"10\" Y=\"10\" WIDTH=\"60\" HEIGHT=\"20\" DISPLAY_ORDER=\"0\" LABEL_TEXT=\"Hall &amp; Bar\"/>"
        "<COMPONENT DEF_ID=\"112101\" X=\"10\" Y=\"40\" WIDTH=\"60\" HEIGHT=\"60\" DISPLAY_ORDER=\"1\" IMAGE=\"logo.png\" IMAGE_DATA=\"3.PtNB\"/>"
        "<COMPONENT DEF_ID=\"112102\" X=\"80\" Y=\"10\" WIDTH=\"60\" HEIGHT=\"60\" DISPLAY_ORDER=\"2\" LINE_THICKNESS=\"2\" FILL_AREA=\"TRUE\"/>"
        "<COMPONENT DEF_ID=\"112103\" X=\"80\" Y=\"80\" WIDTH=\"60\" HEIGHT=\"20\" DISPLAY_ORDER=\"3\" LINE_THICKNESS=\"1\" LINE_TYPE=\"4\"/>"
        "<COMPONENT DEF_ID=\"112104\" X=\"150\" Y=\"10\" WIDTH=\"60\" HEIGHT=\"40\" DISPLAY_ORDER=\"4\" LINE_THICKNESS=\"1\"/>"
        "<COMPONENT DEF_ID=\"112105\" X=\"150\" Y=\"60\" WIDTH=\"300\" HEIGHT=\"200\" DISPLAY_ORDER=\"5\" WEB_URL=\"http://10.77.0.1/\" WEB_MENU=\"TRUE\"/>"
        "<COMPONENT DEF_ID=\"112016\" X=\"10\" Y=\"300\" WIDTH=\"80\" HEIGHT=\"40\" DISPLAY_ORDER=\"6\" BUTTON_TYPE=\"2\" PAGE_NAME=\"Bar\" IMAGE=\"next.png\" IMAGE_DATA=\"2.PtN\" SYS=\"TRUE\"/>"
        "<COMPONENT DEF_ID=\"112022\" X=\"100\" Y=\"300\" WIDTH=\"80\" HEIGHT=\"40\" DISPLAY_ORDER=\"7\" BUTTON_TYPE=\"1\" NAME=\"Out\"/>"
        "<COMPONENT DEF_ID=\"112023\" X=\"190\" Y=\"300\" WIDTH=\"80\" HEIGHT=\"40\" DISPLAY_ORDER=\"8\" BUTTON_TYPE=\"1\" NAME=\"Exit\"/>";

    std::unique_ptr<XControlPanelContainer> xpanel (int objectType, const juce::String& xml)
    {
        auto panel = XmakePanelObject<XControlPanelContainer> (objectType);
        EXPECT_NE (panel, nullptr);
        auto element = juce::parseXML (xml);
        EXPECT_NE (element, nullptr);
        EXPECT_TRUE (panel->XloadXML (element.get())) << xml;
        return panel;
    }

    template <typename ClassType>
    std::vector<ClassType*> xchildren (XBaseContainer& container)
    {
        std::vector<ClassType*> found;

        for (auto* child : container.XgetChildren())
            if (auto* typed = dynamic_cast<ClassType*> (child))
                found.push_back (typed);

        return found;
    }
}

TEST (PanelDrawingItems, EveryPanelKindKeepsItsDrawingItemsThroughSaveAndOpen)
{
    struct Kind { int objectType; const char* element; };
    const Kind kinds[] { { 130003, "PC_PANEL" }, { 130009, "TOUCH_PANEL" }, { 130015, "WEB_PANEL" },
                         { 130027, "LUA_PANEL" }, { 130020, "DEVOZI_PANEL" } };

    for (const auto& kind : kinds)
    {
        auto first = xpanel (kind.objectType, juce::String ("<") + kind.element + " NAME=\"Page\">" + C_items + "</" + kind.element + ">");
        ASSERT_EQ (first->XgetChildren().size(), 9) << kind.element;
        const auto saved = XwriteObjectAsSaved (*first);

        auto element = XparseElement (saved);
        ASSERT_NE (element, nullptr) << saved;
        auto second = XmakePanelObject<XControlPanelContainer> (kind.objectType);
        ASSERT_TRUE (second->XloadXML (element.get()));
        EXPECT_EQ (XwriteObjectAsSaved (*second), saved) << kind.element;
        EXPECT_NE (saved.find ("LABEL_TEXT=\"Hall &amp; Bar\""), std::string::npos) << saved;
    }
}

TEST (PanelDrawingItems, ImageListTakesImagesButtonsAndPageButtonsInChildOrder)
{
    const juce::String controlButton { "<COMPONENT DEF_ID=\"112005\" BUTTON_TYPE=\"7\" BUTTON_IMG_NAME=\"off.png\" BUTTON_IMG_DATA=\"3.PtNB\">"
                                       "<DSP_CONTROL MN=\"M\" C=\"0\" P=\"1\"/></COMPONENT>" };
    const juce::String emptyImage { "<COMPONENT DEF_ID=\"112101\" IMAGE=\"lost.png\"/>" };
    auto panel = xpanel (130009, "<TOUCH_PANEL NAME=\"P\">" + juce::String (C_items) + controlButton + emptyImage + "</TOUCH_PANEL>");

    XVirentolPanelImageConfig::Ptr config = new XVirentolPanelImageConfig();
    auto status = QueltaResultStatusOkay;
    juce::String message;
    panel->XgenerateImageList (config.get(), status, message);

    const auto images = xchildren<XDrawingImageComponent> (*panel);
    const auto pageButtons = xchildren<XDrawingPageButtonComponent> (*panel);
    const auto buttons = xchildren<XControlButtonComponent> (*panel);
    ASSERT_EQ (images.size(), 2u);
    ASSERT_EQ (buttons.size(), 1u);

    // The page button with an image, then the two logout buttons: an image without a name
    // hands its (empty) data over as well, as the panel does for the control button's on-state
    // image (the sixth).
    EXPECT_EQ (images[0]->image.name, "PanelImage_1");
    EXPECT_TRUE (images[0]->image.systemImage);
    EXPECT_EQ (pageButtons[0]->image.name, "PanelImage_2");
    EXPECT_EQ (buttons[0]->buttonImageName, "PanelImage_5");
    EXPECT_EQ (images[1]->image.name, "lost.png");
    EXPECT_FALSE (images[1]->image.systemImage);
    EXPECT_EQ (config->XgetNumImages(), 6);
    EXPECT_EQ (config->XgetImage (0)->getSize(), 3u);
    EXPECT_EQ (config->XgetImage (1)->getSize(), 2u);
    EXPECT_EQ (status, QueltaResultStatusWarning);
    EXPECT_EQ (message, "Empty Image detected. Image name: lost.png\n");
}

TEST (PanelDrawingItems, ExpandedLabelsShowTheirTemplateWithTheChannel)
{
    struct Case
    {
        const char* attributes;
        int inputs, outputs, bands;
        juce::StringArray outputNames;
        std::vector<juce::String> texts;
    };

    const auto geq = [] (std::initializer_list<int> entries)
    {
        std::vector<juce::String> texts;

        for (int entry : entries)
            texts.push_back (XDSPModuleComponent::C_GEQFrequencyLabelString[entry]);

        return texts;
    };

    const Case cases[] {
        { "PER_OUTPUT=\"TRUE\" DYNAMIC_LABEL_TEXT=\"Output #o\"", 0, 4, 0, {}, { "Output 1", "Output 2", "Output 3", "Output 4" } },
        { "PER_OUTPUT=\"TRUE\" DYNAMIC_LABEL_TEXT=\"Output #o\"", 0, 4, 0, { "L", "", "R" }, { "L", "Output 2", "R", "Output 4" } },
        { "PER_INPUT=\"TRUE\" DYNAMIC_LABEL_TEXT=\"#i\"", 3, 0, 0, {}, { "1", "2", "3" } },
        { "PER_FREQUENCY=\"TRUE\" DYNAMIC_LABEL_TEXT=\"Band #f\"", 0, 0, 2, {}, { "Band 1", "Band 2" } },
        { "PER_FREQUENCY=\"TRUE\" DYNAMIC_LABEL_TEXT=\"#GEQFrequency\"", 0, 0, 10, {}, geq ({ 2, 5, 8, 11, 14, 17, 20, 23, 26, 29 }) },
        { "PER_FREQUENCY=\"TRUE\" DYNAMIC_LABEL_TEXT=\"#GEQFrequency\"", 0, 0, 3, {}, geq ({ 0, 0, 0 }) },
        { "PER_OUTPUT=\"TRUE\" LABEL_TEXT=\"Same\"", 0, 3, 0, {}, { "Same", "Same", "Same" } },
    };

    for (const auto& c : cases)
    {
        auto page = XmakePanelObject<XExpandableControlPanelContainer> (130021);
        auto element = juce::parseXML ("<EXPANABLE_PANEL NAME=\"P\"><COMPONENT DEF_ID=\"112100\" X=\"10\" Y=\"10\" WIDTH=\"40\" HEIGHT=\"20\" "
                                       + juce::String (c.attributes) + "/></EXPANABLE_PANEL>");
        ASSERT_TRUE (page->XloadXML (element.get()));

        juce::Array<XCompilableComponent*> none;
        page->XexpandMultiChannelControlElements (c.inputs, c.outputs, c.bands, 0, nullptr,
                                                  c.outputNames.isEmpty() ? nullptr : &c.outputNames, 0, 0, none);

        const auto labels = xchildren<XDrawingLabelComponent> (*page);
        ASSERT_EQ (labels.size(), c.texts.size()) << c.attributes;

        for (size_t n = 0; n < labels.size(); ++n)
        {
            EXPECT_EQ (labels[n]->labelText, c.texts[n]) << c.attributes << " copy " << n;
            EXPECT_EQ (labels[n]->dynamicLabelText, element->getChildElement (0)->getStringAttribute ("DYNAMIC_LABEL_TEXT"));
        }
    }
}

TEST (PanelDrawingItems, ExpandingAgainStartsFromTheTemplate)
{
    auto page = XmakePanelObject<XExpandableControlPanelContainer> (130021);
    auto element = juce::parseXML ("<EXPANABLE_PANEL NAME=\"P\"><COMPONENT DEF_ID=\"112100\" PER_OUTPUT=\"TRUE\" "
                                   "DYNAMIC_LABEL_TEXT=\"Out #o\"/></EXPANABLE_PANEL>");
    ASSERT_TRUE (page->XloadXML (element.get()));
    juce::Array<XCompilableComponent*> none;
    const juce::StringArray names { "Left", "Right" };

    page->XexpandMultiChannelControlElements (0, 2, 0, 0, nullptr, &names, 0, 0, none);
    ASSERT_EQ (xchildren<XDrawingLabelComponent> (*page)[0]->labelText, "Left");

    page->XexpandMultiChannelControlElements (0, 3, 0, 0, nullptr, nullptr, 0, 0, none);
    const auto labels = xchildren<XDrawingLabelComponent> (*page);
    ASSERT_EQ (labels.size(), 3u);
    EXPECT_EQ (labels[0]->labelText, "Out 1");
    EXPECT_EQ (labels[2]->labelText, "Out 3");
}
