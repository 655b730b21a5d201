#include "XControlTestSupport.h"

#include "model/controls/display/XControlLedComponent.h"
#include "model/controls/display/XControlMeterComponent.h"
#include "model/controls/panel/XControlCANButtonComponent.h"
#include "model/controls/panel/XControlMiniButtonComponent.h"
#include "foundation/text/XLabelText.h"
#include "model/controls/text/XControlCTLTextBoxComponent.h"
#include "model/controls/text/XControlCTLTextEditorComponent.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XUtility.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XControlBaseComponent> xmake (int objectID)
    {
        XregisterModelClasses();
        return std::unique_ptr<XControlBaseComponent> (
            dynamic_cast<XControlBaseComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) objectID, nullptr, nullptr)));
    }

    std::string xwrite (XControlBaseComponent& control, bool passOn = false)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (control.XupdateXML (&stream, true, false, passOn));
        return XwrittenBytes (stream);
    }

    template <typename ControlType = XControlBaseComponent>
    std::unique_ptr<ControlType> xread (int objectID, const juce::String& xml)
    {
        auto control = xmake (objectID);
        auto element = juce::parseXML (xml);
        EXPECT_NE (element, nullptr) << xml;
        EXPECT_TRUE (control->XloadXML (element.get())) << xml;
        return std::unique_ptr<ControlType> (dynamic_cast<ControlType*> (control.release()));
    }

    /** One object type of each control class built so far. */
    const int C_controlClasses[] = { 112005 /* button */, 112010 /* graph */, 112001 /* dial */, 112006 /* LED */, 112003 /* meter */, 113000 /* mini button */,
                                     113001 /* mini dial */, 113004 /* CAN button */, 113005 /* CAN dial */,
                                     113003 /* wall-panel entry */, 112012 /* preset button */, 112015 /* preset update */,
                                     116004 /* text box */, 116005 /* control-logic text box */, 116006 /* script editor */ };
}

class ControlClasses : public XControlFixture {};

TEST_F (ControlClasses, EveryClassSavedReopenedAndSavedAgainKeepsItsBytes)
{
    for (int objectID : C_controlClasses)
    {
        auto control = xmake (objectID);
        ASSERT_NE (control, nullptr) << objectID;
        ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 1)));
        control->controlDescription = "d";

        const auto first = xwrite (*control);
        EXPECT_EQ (first.find ("\n<COMPONENT"), 0u) << objectID;
        auto reread = xread (objectID, juce::String (first));
        EXPECT_EQ (xwrite (*reread), first) << objectID;
    }
}

TEST_F (ControlClasses, LedDefaultsAndAttributes)
{
    auto led = xread<XControlLedComponent> (112006, "<COMPONENT REVERSE=\"true\"/>");
    EXPECT_FALSE (led->reverse);

    auto fresh = xmake (112006);
    EXPECT_EQ (fresh->width, 70);
    EXPECT_EQ (fresh->height, 30);
    EXPECT_FALSE (fresh->onlineAvailable);

    const auto plain = xwrite (*led);
    for (auto* name : { "THRESHOLD", "LED_COLOR", "REVERSE" })
        EXPECT_EQ (plain.find (name), std::string::npos) << name;

    juce::var value (XUtility::C_defaultColourName);
    led->ledColour = "Red";
    EXPECT_TRUE (led->XupdatePropertyAttributes ((QueltaPropertyID) 30, value));
    EXPECT_TRUE (led->ledColour.isEmpty());

    value = 0;
    EXPECT_TRUE (led->XupdatePropertyAttributes ((QueltaPropertyID) 29, value));   // answered true even unchanged

    led->ledColour = "Re\"d";
    const auto quoted = xwrite (*led);
    EXPECT_NE (quoted.find (" LED_COLOR=\"Re&quot;d\""), std::string::npos);
    EXPECT_EQ (xread<XControlLedComponent> (112006, juce::String (quoted))->ledColour, "Re\"d");

    led->threshold = 5;
    led->displayRawValue = 5;
    EXPECT_TRUE (led->XisLit());
    led->reverse = true;
    EXPECT_FALSE (led->XisLit());
}

TEST_F (ControlClasses, MeterSegmentsAndKinds)
{
    struct Case { const char* attributes; int segments; int kind; };
    const Case cases[] = {
        { "NUM_LED=\"40\"", 32, 0 },
        { "NUM_LED=\"0\"", 0, 0 },
        { "", 16, 0 },
        { "DEF_NAME=\"HorizontalPeakMeter\"", 16, 4 },
        { "DEF_NAME=\"HorizontalPeakMeter\" METER_TYPE=\"2\"", 16, 2 },
        { "DEF_NAME=\"Meter\"", 16, 0 },
    };

    for (auto& c : cases)
    {
        auto meter = xread<XControlMeterComponent> (112003, juce::String ("<COMPONENT ") + c.attributes + "/>");
        EXPECT_EQ (meter->numOfLEDs, c.segments) << c.attributes;
        EXPECT_EQ (meter->meterType, c.kind) << c.attributes;
    }

    auto unknown = xread<XControlMeterComponent> (112003, "<COMPONENT DEF_NAME=\"Meter\"/>");
    const auto written = xwrite (*unknown);
    EXPECT_EQ (written.find ("METER_TYPE"), std::string::npos);
    EXPECT_EQ (written.find ("NUM_LED"), std::string::npos);

    unknown->maxLabel = "A & \"B\"";
    unknown->ledOffColour = "dark<grey>";
    const auto escaped = xwrite (*unknown);
    EXPECT_NE (escaped.find ("MAX_LABEL=\"A &amp; &quot;B&quot;\""), std::string::npos);
    EXPECT_NE (escaped.find ("LED_OFF_COLOR=\"dark&lt;grey&gt;\""), std::string::npos);

    auto clone = xmake (112003);
    unknown->XobjectClone (clone.get(), false);
    auto* meterClone = dynamic_cast<XControlMeterComponent*> (clone.get());
    EXPECT_EQ (meterClone->maxLabel, unknown->maxLabel);
    EXPECT_TRUE (meterClone->meterDefinitionName.isEmpty());

    juce::var same (meterClone->meterType);
    EXPECT_FALSE (meterClone->XupdatePropertyAttributes ((QueltaPropertyID) 87, same));
}

TEST_F (ControlClasses, MiniButtonAttributesAndBehaviour)
{
    auto button = xread<XControlMiniButtonComponent> (113000, "<COMPONENT CONTROLLER_ID=\"300\" AS_ACTION=\"true\"/>");
    EXPECT_EQ (button->controllerID, 44);   // low 8 bits of 300
    EXPECT_FALSE (button->actAsAction);

    auto plain = xwrite (*button);
    EXPECT_EQ (plain.find ("REVERSE"), std::string::npos);
    EXPECT_EQ (plain.find ("AS_ACTION"), std::string::npos);

    button->reverse = 1;
    button->actAsAction = true;
    const auto both = xwrite (*button);
    EXPECT_NE (both.find ("\"  REVERSE=\"1\"  AS_ACTION=\"TRUE\""), std::string::npos) << both;
    EXPECT_EQ (xwrite (*xread (113000, juce::String (both))), both);

    // Switching behaviour sets the action value and marks the panel modified.
    auto toggle = xmake (113000);
    auto* mini = dynamic_cast<XControlMiniButtonComponent*> (toggle.get());
    ASSERT_TRUE (mini->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));   // raw minimum -100
    mini->uiMin = -500;
    juce::var choice (XLabelText::XgetText (780));
    EXPECT_TRUE (mini->XupdatePropertyAttributes ((QueltaPropertyID) 28, choice));
    EXPECT_TRUE (mini->actAsAction);
    EXPECT_EQ (mini->targetValue, -100);
    EXPECT_FALSE (mini->XupdatePropertyAttributes ((QueltaPropertyID) 28, choice));   // no change

    choice = XLabelText::XgetText (781);
    EXPECT_TRUE (mini->XupdatePropertyAttributes ((QueltaPropertyID) 28, choice));
    EXPECT_EQ (mini->targetValue, -1);

    XPropertyDataList list;
    mini->XloadPropertyAttributes (list, true, true);
    for (int row : { 23, 24, 25, 95, 26, 27 })
        EXPECT_FALSE (list.XgetPropertyData ((QueltaPropertyID) row)->present) << row;
    EXPECT_TRUE (list.XgetPropertyData ((QueltaPropertyID) 33)->present);

    mini->controllerID = 4;
    mini->miniLabel = "L";
    mini->reverse = 1;
    mini->XobjectInitialize();
    EXPECT_EQ (mini->reverse, 0);
    EXPECT_EQ (mini->controllerID, 4);
    EXPECT_EQ (mini->miniLabel, "L");
}

TEST_F (ControlClasses, CANControlReadsOnlyItsOwnNumber)
{
    auto can = xread<XControlCANControlComponent> (113004, "<COMPONENT CONTROLLER_ID=\"5\" MINI_LABEL=\"x\"/>");
    EXPECT_EQ (can->canControlID, 0);
    auto numbered = xread<XControlCANControlComponent> (113005, "<COMPONENT CONTROL_ID=\"7\"/>");
    EXPECT_EQ (numbered->canControlID, 7);
    EXPECT_NE (xwrite (*numbered).find (" CONTROL_ID=\"7\""), std::string::npos);
}

TEST_F (ControlClasses, TextControlsWriteOnlyWhatDiffersFromTheDefaults)
{
    auto editor = xread<XControlCTLTextEditorComponent> (116006, "<COMPONENT/>");
    EXPECT_FALSE (editor->loadFromFile);
    EXPECT_TRUE (dynamic_cast<XControlCTLTextEditorComponent*> (xmake (116006).get())->loadFromFile);
    EXPECT_FALSE (xread<XControlCTLTextEditorComponent> (116006, "<COMPONENT LOAD_FILE=\"true\"/>")->loadFromFile);
    EXPECT_TRUE (xread<XControlCTLTextEditorComponent> (116006, "<COMPONENT LOAD_FILE=\"TRUE\"/>")->loadFromFile);

    auto box = xmake (116005);
    const auto plain = xwrite (*box);
    for (auto* name : { "TEXT_VT", "HEX_CONV", "MAX_ASCII" })
        EXPECT_EQ (plain.find (name), std::string::npos) << name;

    dynamic_cast<XControlCTLTextBoxComponent*> (box.get())->maxAscii = 0;
    EXPECT_NE (xwrite (*box).find (" MAX_ASCII=\"0\""), std::string::npos);
    EXPECT_EQ (xread<XControlCTLTextBoxComponent> (116005, "<COMPONENT TEXT_VT=\"x\"/>")->maxAscii, -1);
}
