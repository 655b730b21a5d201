#include "XControlTestSupport.h"

#include "model/project/XProjectContainer.h"
#include "model/controls/XControlPropertyRows.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XSystemSetting.h"
#include "../support/XScriptedMessageBox.h"

using namespace HVTest;
using Row = XControlPropertyRows;

namespace
{
    juce::Array<int> xrows (const XPropertyDataList& list)
    {
        juce::Array<int> rows;

        for (int id = 0; id <= 210; ++id)
            if (auto* entry = list.XgetPropertyData ((QueltaPropertyID) id))
                if (entry->present)
                    rows.add (id);

        return rows;
    }

    bool xreadOnly (const XPropertyDataList& list, QueltaPropertyID id)
    {
        auto* entry = list.XgetPropertyData (id);
        return entry != nullptr && entry->present && entry->readOnly;
    }
}

class ControlProperties : public XControlFixture
{
protected:
    void TearDown() override
    {
        XSystemSetting::C_Singleton.SUPER_USER = false;
        XControlFixture::TearDown();
    }

    bool xedit (XControlBaseComponent& control, QueltaPropertyID id, juce::var value)
    {
        return control.XupdatePropertyAttributes (id, value);
    }

    std::unique_ptr<XProjectContainer> xproject()
    {
        XregisterModelClasses();
        return std::unique_ptr<XProjectContainer> (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
    }

    XScriptedMessageBox boxes;
};

TEST_F (ControlProperties, OutsideAProjectOnlyTheCommonRows)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
    XPropertyDataList list;
    control->XloadPropertyAttributes (list, true, true);
    const auto rows = xrows (list);

    for (int row : { 13, 14, 15, 16, 17, 18, 19 })
        EXPECT_FALSE (rows.contains (row)) << row;

    for (int row : { 23, 24, 25, 95 })
        EXPECT_TRUE (rows.contains (row)) << row;

    // The shown maximum comes down to the definition's, as display text.
    EXPECT_EQ (list.XgetPropertyData (Row::C_uiMax)->value.toString(), "10.0dB");
    EXPECT_EQ (list.XgetPropertyData (Row::C_uiStep)->value.toString(), "0.5dB");
    EXPECT_FALSE (xreadOnly (list, Row::C_uiMax));

    XPropertyDataList viewing;
    control->XloadPropertyAttributes (viewing, false, true);
    EXPECT_TRUE (xreadOnly (viewing, Row::C_uiMax));
}

TEST_F (ControlProperties, RangeEditsAreCheckedAgainstEachOther)
{
    auto control = XmakeControl (1);
    ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
    control->uiMax = 50;
    control->uiMin = -50;

    EXPECT_FALSE (xedit (*control, Row::C_uiMax, "5.0"));   // the current maximum: nothing
    EXPECT_TRUE (boxes.shown.empty());

    EXPECT_FALSE (xedit (*control, Row::C_uiMax, "-5.0"));  // equal to the minimum
    ASSERT_EQ (boxes.shown.size(), 1u);
    EXPECT_EQ (boxes.shown.back().message, "Max value cannot be smaller than the min value");

    EXPECT_FALSE (xedit (*control, Row::C_uiMin, "6"));
    EXPECT_EQ (boxes.shown.back().message, "Min value cannot be larger than the max value");

    EXPECT_FALSE (xedit (*control, Row::C_uiMax, "abc"));   // not a number: ignored silently
    EXPECT_EQ (boxes.shown.size(), 2u);

    EXPECT_TRUE (xedit (*control, Row::C_uiMax, "7.5"));
    EXPECT_EQ (control->uiMax, 75);
    EXPECT_TRUE (xedit (*control, Row::C_uiStep, "1"));
    EXPECT_EQ (control->uiStep, 10);
}

TEST_F (ControlProperties, ThirdPartyRowsAndTheirChecks)
{
    auto control = XmakeControl (2);
    auto* third = XmakeThirdParty (0, 100);
    third->port = 502;
    third->transport = 1;   // UDP
    control->dspParameters.add (third);
    control->XupdateDSPParameterCache();

    XPropertyDataList list;
    control->XloadPropertyAttributes (list, true, true);
    const auto rows = xrows (list);

    for (int row : { 138, 139, 140, 141, 143, 144, 145 })
        EXPECT_TRUE (rows.contains (row)) << row;

    EXPECT_FALSE (rows.contains (142));   // no keep-connected over UDP

    struct Case { QueltaPropertyID row; const char* value; bool accepted; const char* warning; };
    const Case cases[] = {
        { Row::C_deviceIP, "0.0.0.0", false, "Invalid IP address format. Please retry." },
        { Row::C_deviceIP, "10.0.0.256", false, "Invalid IP address format. Please retry." },
        { Row::C_deviceIP, "10.77.0.20", true, nullptr },
        { Row::C_port, "0", false, "Invalid TCP/UDP port: must be between 1 - 65535. Please retry." },
        { Row::C_port, "65536", false, "Invalid TCP/UDP port: must be between 1 - 65535. Please retry." },
        { Row::C_port, "502", false, nullptr },
        { Row::C_port, "65535", true, nullptr },
    };

    for (auto& c : cases)
    {
        const auto before = boxes.shown.size();
        juce::var value = c.row == Row::C_port ? juce::var (juce::String (c.value).getIntValue()) : juce::var (c.value);
        EXPECT_EQ (control->XupdatePropertyAttributes (c.row, value), c.accepted) << c.value;

        if (c.warning != nullptr)
        {
            ASSERT_EQ (boxes.shown.size(), before + 1) << c.value;
            EXPECT_EQ (boxes.shown.back().message, c.warning);
        }
        else
        {
            EXPECT_EQ (boxes.shown.size(), before) << c.value;
        }
    }

    EXPECT_EQ (third->port, 65535);
    EXPECT_EQ (third->deviceIP, "10.77.0.20");

    EXPECT_TRUE (xedit (*control, Row::C_decimals, 4));
    EXPECT_EQ (third->numOfDecimals, 3);
    EXPECT_FALSE (xedit (*control, Row::C_decimals, 6));

    control->displayRawValue = 1234;
    EXPECT_TRUE (xedit (*control, Row::C_displayUnit, "V"));
    EXPECT_EQ (control->displayString, "1.234V");
}

TEST_F (ControlProperties, GenericRowsFollowTheSuperUserSetting)
{
    auto project = xproject();
    ASSERT_NE (project, nullptr);
    auto control = XmakeControl (3);
    control->parent = project.get();
    control->XcreateInitialGenericControlParameter();

    XPropertyDataList plain;
    control->XloadPropertyAttributes (plain, false, false);
    auto rows = xrows (plain);

    for (int row : { 13, 144, 145, 163 })
        EXPECT_TRUE (rows.contains (row)) << row;

    for (int row : { 139, 143, 160, 161 })
        EXPECT_FALSE (rows.contains (row)) << row;

    EXPECT_TRUE (xreadOnly (plain, Row::C_decimals));
    EXPECT_TRUE (xreadOnly (plain, Row::C_description));

    XSystemSetting::C_Singleton.SUPER_USER = true;
    XPropertyDataList super;
    control->XloadPropertyAttributes (super, false, false);
    rows = xrows (super);

    for (int row : { 139, 143, 160, 161 })
        EXPECT_TRUE (rows.contains (row)) << row;

    EXPECT_FALSE (xreadOnly (super, Row::C_decimals));
    EXPECT_FALSE (xreadOnly (super, Row::C_description));
    control->parent = nullptr;
}

TEST_F (ControlProperties, ControlListRemovesTheChosenEntry)
{
    auto project = xproject();
    auto control = XmakeControl (1);
    control->parent = project.get();

    for (int p : { 0, 1, 2 })
        ASSERT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", p)));

    XPropertyDataList list;
    control->XloadPropertyAttributes (list, true, true);
    ASSERT_NE (list.XgetPropertyData (Row::C_controlList), nullptr);
    EXPECT_EQ (list.XgetPropertyData (Row::C_controlList)->value.size(), 3);

    EXPECT_TRUE (xedit (*control, Row::C_controlList, 1));
    ASSERT_EQ (control->dspParameters.size(), 2);
    EXPECT_EQ ((int) control->dspParameters[1]->XgetDSPParamID(), 2);

    auto single = XmakeControl (1);
    ASSERT_TRUE (single->XaddDSPParameter (XmakeOwnParameter ("Gains", 0)));
    EXPECT_FALSE (xedit (*single, Row::C_controlList, 0));
    EXPECT_EQ (single->dspParameters.size(), 1);
    control->parent = nullptr;
}

TEST_F (ControlProperties, ANewLuaDriverControlNamesTheDefaultObjectAndTakesTheUIRangeAsItsRawRange)
{
    auto control = XmakeControl (1);
    control->uiMax = 80;
    control->uiMin = -20;
    control->XcreateInitialLuaDriverControlParameter();

    EXPECT_EQ (control->controlType, 4);
    ASSERT_EQ (control->dspParameters.size(), 1);
    auto* generic = dynamic_cast<XDSPGenericParameterID*> (control->dspParameters.getFirst());
    ASSERT_NE (generic, nullptr);
    ASSERT_EQ (generic->XgetNumOfKeyAttr(), 1);
    EXPECT_EQ (generic->XgetKeyAttrType (0), 12);
    EXPECT_EQ (generic->XgetKeyAttrValueText (0), "Default");
    EXPECT_EQ (generic->dspMax, 80);
    EXPECT_EQ (generic->dspMin, -20);
    EXPECT_TRUE (control->modified);
}

TEST_F (ControlProperties, TheLuaRawRangeFollowsTheUIRangeUnlessTheyWouldCross)
{
    // Raw max M and min m before; the UI range; the raw range after and whether it changed.
    struct Case { int max, min, uiMax, uiMin, newMax, newMin; bool changed; };
    const Case cases[] = {
        { 100, 0, 100, 0, 100, 0, false },
        { 100, 0, 50, 10, 50, 10, true },
        { 100, 0, 200, 150, 200, 150, true },
        { 100, 20, 10, 5, 100, 5, true },      // a UI maximum below the raw minimum is not taken
        { 100, 0, 50, 60, 50, 0, true },       // a UI minimum above the maximum in force is not taken
        { 100, 0, 100, 200, 100, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.max) + ".." + juce::String (c.min) + " with UI " + juce::String (c.uiMax) + ".." + juce::String (c.uiMin));
        auto control = XmakeControl (1);
        control->XcreateInitialLuaDriverControlParameter();
        auto* generic = dynamic_cast<XDSPGenericParameterID*> (control->dspParameters.getFirst());
        ASSERT_NE (generic, nullptr);
        generic->dspMax = c.max;
        generic->dspMin = c.min;
        control->uiMax = c.uiMax;
        control->uiMin = c.uiMin;
        control->modified = false;

        control->xupdateLuaControlParameterMaxMinFromUI();
        EXPECT_EQ (generic->dspMax, c.newMax);
        EXPECT_EQ (generic->dspMin, c.newMin);
        EXPECT_EQ (control->modified, c.changed);
    }
}

TEST_F (ControlProperties, LuaDriverRowsAndTheObjectNameEdit)
{
    auto control = XmakeControl (1);
    control->XcreateInitialLuaDriverControlParameter();

    XPropertyDataList viewing;
    control->XloadPropertyAttributes (viewing, false, false);
    auto rows = xrows (viewing);

    for (int row : { 144, 145, 161, 163, 202 })
    {
        EXPECT_TRUE (rows.contains (row)) << row;
        EXPECT_TRUE (xreadOnly (viewing, (QueltaPropertyID) row)) << row;
    }

    for (int row : { 13, 19, 139, 143, 160 })
        EXPECT_FALSE (rows.contains (row)) << row;

    EXPECT_EQ (viewing.XgetPropertyData (Row::C_luaObjectName)->value.toString(), "Default");

    // Inside a project, and while the panel is edited.
    auto project = xproject();
    control->parent = project.get();
    XPropertyDataList editing;
    control->XloadPropertyAttributes (editing, true, true);
    EXPECT_TRUE (xrows (editing).contains (13));
    EXPECT_EQ (editing.XgetPropertyData (Row::C_deviceName)->value.toString(), "");

    for (int row : { 144, 145, 161, 163, 202 })
        EXPECT_FALSE (xreadOnly (editing, (QueltaPropertyID) row)) << row;

    EXPECT_TRUE (xedit (*control, Row::C_luaObjectName, "Fader 1"));
    auto* generic = dynamic_cast<XDSPGenericParameterID*> (control->dspParameters.getFirst());
    EXPECT_EQ (generic->XgetKeyAttrValueText (0), "Fader 1");

    // A first key that is not a text: no name to show, none to replace.
    generic->XclearData();
    generic->XaddKeyAttr ((juce::int32) 5);
    XPropertyDataList numeric;
    control->XloadPropertyAttributes (numeric, true, true);
    EXPECT_EQ (numeric.XgetPropertyData (Row::C_luaObjectName)->value.toString(), "Unknown object name");
    EXPECT_FALSE (xedit (*control, Row::C_luaObjectName, "Fader 2"));

    // Two objects: the list of bound objects instead of the single-object rows.
    control->dspParameters.add (new XDSPGenericParameterID());
    XPropertyDataList two;
    control->XloadPropertyAttributes (two, false, false);
    rows = xrows (two);

    for (int row : { 144, 145, 19 })
        EXPECT_TRUE (rows.contains (row)) << row;

    for (int row : { 13, 161, 163, 202 })
        EXPECT_FALSE (rows.contains (row)) << row;

    EXPECT_TRUE (xreadOnly (two, Row::C_decimals));
    control->parent = nullptr;
}

TEST_F (ControlProperties, APresetButtonShowsItsOneParameterRowByRow)
{
    auto project = xproject();
    XregisterModelClasses();
    std::unique_ptr<XControlBaseComponent> button (
        dynamic_cast<XControlBaseComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 112012, project.get(), nullptr)));
    ASSERT_NE (button, nullptr);
    auto plain = XmakeControl (1);
    plain->parent = project.get();

    for (auto* control : { button.get(), plain.get() })
    {
        control->controlType = 1;
        control->dspParameters.add (XmakeOwnParameter ("Gains", 2, 0, 4, 1));
        control->XupdateDSPParameterCache();
    }

    XPropertyDataList list;
    button->XloadPropertyAttributes (list, true, true);
    auto rows = xrows (list);

    for (int row : { 13, 14, 15, 16, 17, 18 })
    {
        EXPECT_TRUE (rows.contains (row)) << row;
        EXPECT_TRUE (xreadOnly (list, (QueltaPropertyID) row)) << row;
    }

    EXPECT_FALSE (rows.contains (19));
    EXPECT_EQ ((int) list.XgetPropertyData (Row::C_moduleType)->value, 3);
    EXPECT_EQ ((int) list.XgetPropertyData (Row::C_channel)->value, 5);
    EXPECT_EQ ((int) list.XgetPropertyData (Row::C_aux)->value, 2);
    EXPECT_TRUE (list.XgetPropertyData (Row::C_parameterName)->value.toString().endsWith (" (2)"));
    EXPECT_TRUE (list.XgetPropertyData (Row::C_moduleName)->value.toString().endsWith (" (7)"));

    // Any other control lists its parameters instead.
    XPropertyDataList other;
    plain->XloadPropertyAttributes (other, true, true);
    rows = xrows (other);
    EXPECT_TRUE (rows.contains (19));

    for (int row : { 13, 14, 17, 18 })
        EXPECT_FALSE (rows.contains (row)) << row;

    plain->parent = nullptr;
    button.reset();
}
