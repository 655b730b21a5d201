#include "XControlTestSupport.h"

#include "model/controls/dial/XControlDialComponent.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XUtility.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XControlDialComponent> xdial (int objectID = 112001)
    {
        XregisterModelClasses();
        return std::unique_ptr<XControlDialComponent> (
            dynamic_cast<XControlDialComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) objectID, nullptr, nullptr)));
    }

    std::unique_ptr<XControlDialComponent> xreadDial (const juce::String& xml)
    {
        auto dial = xdial();
        auto element = juce::parseXML (xml);
        EXPECT_TRUE (dial->XloadXML (element.get())) << xml;
        return dial;
    }

    std::string xwriteDial (XControlDialComponent& dial, bool passOn = false)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (dial.XupdateXML (&stream, true, false, passOn));
        return XwrittenBytes (stream);
    }
}

class ControlDial : public XControlFixture
{
protected:
    /** A dial on the level parameter (raw 0..255) with its own range 0..100 and a remap. */
    std::unique_ptr<XControlDialComponent> xremapped (double remapMin, double remapMax, int decimals)
    {
        auto dial = xdial();
        dial->uiMin = 0;
        dial->uiMax = 100;
        dial->ctlRemap = true;
        dial->remapMin = remapMin;
        dial->remapMax = remapMax;
        dial->remapDecimals = decimals;
        return dial;
    }
};

TEST_F (ControlDial, FactoryMakesADialWithItsDefaults)
{
    auto dial = xdial();
    ASSERT_NE (dial, nullptr);
    EXPECT_EQ (dial->dialType, 2);
    EXPECT_EQ (dial->width, 50);
    EXPECT_EQ (dial->height, 100);
    EXPECT_FALSE (dial->onlineAvailable);
    EXPECT_TRUE (dial->zuvovazTypeName.isEmpty());
}

TEST_F (ControlDial, KindFromDefinitionNameOnlyWithoutDialType)
{
    struct Case { const char* attributes; int kind; };
    const Case cases[] = {
        { "DEF_NAME=\"OptionDial\"", 7 },
        { "DEF_NAME=\"OptionDial\" DIAL_TYPE=\"3\"", 3 },
        { "DEF_NAME=\"Fancy\"", 0 },
        { "DEF_NAME=\"Dial\"", 1 },
    };

    for (auto& c : cases)
        EXPECT_EQ (xreadDial (juce::String ("<COMPONENT ") + c.attributes + "/>")->dialType, c.kind) << c.attributes;

    EXPECT_EQ (xwriteDial (*xreadDial ("<COMPONENT DEF_NAME=\"Fancy\"/>")).find ("DIAL_TYPE"), std::string::npos);
}

TEST_F (ControlDial, RemapReadingDefaultsAndLimits)
{
    EXPECT_FALSE (xreadDial ("<COMPONENT CTL_REMAP=\"true\"/>")->ctlRemap);

    auto on = xreadDial ("<COMPONENT CTL_REMAP=\"TRUE\"/>");
    EXPECT_TRUE (on->ctlRemap);
    EXPECT_EQ (on->remapMax, 1.0);
    EXPECT_EQ (on->remapMin, 0.0);

    EXPECT_EQ (xreadDial ("<COMPONENT CTL_REMAP=\"TRUE\" CTL_REMAP_DEC=\"-3\"/>")->remapDecimals, 0);
    EXPECT_EQ (xreadDial ("<COMPONENT CTL_REMAP=\"TRUE\" CTL_REMAP_DEC=\"400\"/>")->remapDecimals, 10);
}

TEST_F (ControlDial, RemappedTextAndConversions)
{
    auto dial = xremapped (0.0, 1.0, 2);
    dial->dspValue = 50;
    dial->showUnit = false;
    EXPECT_EQ (dial->XgetDisplayString(), "0.50");

    dial->showUnit = true;
    dial->remapUnit = "%";
    EXPECT_EQ (dial->XgetDisplayString(), "0.50%");

    auto tenths = xremapped (0.0, 10.0, 1);
    ASSERT_TRUE (tenths->XaddDSPParameter (XmakeOwnParameter ("Gains", 3)));   // raw 0..100
    EXPECT_EQ (tenths->XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (3.33), 33);   // truncated, not rounded

    // Switching the remap off shows the base text again.
    dial->ctlRemap = false;
    dial->displayString = "base";
    EXPECT_EQ (dial->XgetDisplayString(), "base");
}

TEST_F (ControlDial, EmptySpansShowTheMinimum)
{
    auto flatRaw = xremapped (2.0, 8.0, 1);
    flatRaw->uiMax = 0;   // raw span 0..0
    flatRaw->dspValue = 0;
    EXPECT_EQ (flatRaw->XgetDisplayString(), "2.0");

    auto flatRemap = xremapped (5.0, 5.0, 0);
    EXPECT_EQ (flatRemap->XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (5.0), 0);   // the raw minimum
}

TEST_F (ControlDial, CloneKeepsRemapButNotTheDefinitionName)
{
    auto dial = xremapped (0.0, 100.0, 1);
    dial->zuvovazTypeName = "Dial";
    dial->knobColor = "Red";
    auto copy = xdial();
    dial->XobjectClone (copy.get(), false);
    EXPECT_TRUE (copy->ctlRemap);
    EXPECT_EQ (copy->remapMax, 100.0);
    EXPECT_EQ (copy->knobColor, "Red");
    EXPECT_TRUE (copy->zuvovazTypeName.isEmpty());
}

TEST_F (ControlDial, WritingAndReadingKeepTheBytes)
{
    auto dial = xremapped (0.0, 100.0, 1);
    dial->remapUnit = "%";
    dial->maxLabel = "Max & more";
    dial->noTextInput = true;
    dial->zuvovazTypeName = "VerticalSlider";

    const auto written = xwriteDial (*dial, true);
    EXPECT_NE (written.find (" DIAL_TYPE=\"2\" MAX_LABEL=\"Max &amp; more\" NO_TEXT_INPUT=\"TRUE\" CTL_REMAP=\"TRUE\""
                             " CTL_REMAP_MAX=\"100\" CTL_REMAP_MIN=\"0\" CTL_REMAP_DEC=\"1\" CTL_REMAP_UNIT=\"%\""
                             " DEF_NAME=\"VerticalSlider\""), std::string::npos) << written;
    EXPECT_EQ (xwriteDial (*xreadDial (juce::String (written)), true), written);

    EXPECT_EQ (xwriteDial (*dial, false).find ("DEF_NAME"), std::string::npos);

    dial->ctlRemap = false;
    EXPECT_EQ (xwriteDial (*dial).find ("CTL_REMAP"), std::string::npos);
}

TEST_F (ControlDial, PropertyRowsOfTheDial)
{
    auto dial = xremapped (0.0, 1.0, 0);
    juce::var value ("0.5");
    EXPECT_TRUE (dial->XupdatePropertyAttributes ((QueltaPropertyID) 169, value));
    EXPECT_EQ (dial->remapMax, 0.5);
    value = "-1";
    EXPECT_FALSE (dial->XupdatePropertyAttributes ((QueltaPropertyID) 169, value));
    EXPECT_EQ (dial->remapMax, 0.5);

    value = 3;
    EXPECT_TRUE (dial->XupdatePropertyAttributes ((QueltaPropertyID) 171, value));
    EXPECT_EQ (dial->remapDecimals, 2);

    value = XUtility::C_defaultColourName;
    dial->knobColor = "Red";
    EXPECT_TRUE (dial->XupdatePropertyAttributes ((QueltaPropertyID) 93, value));
    EXPECT_TRUE (dial->knobColor.isEmpty());
    EXPECT_EQ (xwriteDial (*dial).find ("KNOB_COLOR"), std::string::npos);

    XPropertyDataList list;
    dial->XloadPropertyAttributes (list, true, true);
    EXPECT_TRUE (list.XgetPropertyData ((QueltaPropertyID) 169)->present);
    EXPECT_FALSE (list.XgetPropertyData ((QueltaPropertyID) 23)->present);   // removed while remapped
}

TEST_F (ControlDial, RadioGroupOffersEveryStepFromTheTop)
{
    auto dial = xdial();
    dial->dialType = 12;
    ASSERT_TRUE (dial->XaddDSPParameter (XmakeOwnParameter ("Gains", 2)));   // value names Off, Low, High
    dial->parameterDefinition->maximum = 4;
    dial->parameterDefinition->step = 2;

    XPropertyDataList list;
    dial->XloadPropertyAttributes (list, true, true);
    auto* row = list.XgetPropertyData ((QueltaPropertyID) 27);
    ASSERT_NE (row, nullptr);
    ASSERT_TRUE (row->present);
    EXPECT_EQ (row->choiceTexts, juce::StringArray ({ "4 (4)", "High (2)", "Off (0)" }));
    EXPECT_EQ (row->choiceValues, juce::Array<int> ({ 5, 3, 1 }));

    juce::var chosen ("High (2)");
    EXPECT_TRUE (dial->XupdatePropertyAttributes ((QueltaPropertyID) 27, chosen));
    EXPECT_EQ (dial->targetValue, 2);
}

TEST_F (ControlDial, DialRoadOnFakesSnapsAndWritesEveryDevice)
{
    XFakeProxyRegistry registry;
    auto dial = xdial();
    dial->toAllDevices = true;
    dial->allDeviceIDs = { 1, 2, 3 };
    dial->allDSPTypes = { 1, 1, 1 };
    ASSERT_TRUE (dial->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
    dial->xexpandToAllDeviceDSPParameterList (dynamic_cast<XDSPQueltaParameterID*> (dial->dspParameters.getFirst()));
    dial->XupdateDSPParameterCache();
    ASSERT_TRUE (dial->xremapAllDSPProxy());

    dial->XupdateNetworkDSPValue (13);
    ASSERT_EQ (registry.proxies.size(), 3u);

    for (auto& entry : registry.proxies)
    {
        ASSERT_EQ (entry.second->writes.size(), 1u);
        EXPECT_EQ ((int) entry.second->writes[0].value, 10);
    }
}
