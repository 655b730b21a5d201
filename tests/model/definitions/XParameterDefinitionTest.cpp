#include "XDefinitionTestSupport.h"

#include "model/definitions/XParameterDefinition.h"

using namespace HVTest;

namespace
{
    template <typename Type = XDSPParameterDefinition>
    std::unique_ptr<Type> xparameter (const juce::String& attributes)
    {
        return XloadDefinition<Type> ("<DSP_PARAMETER " + attributes + "/>");
    }
}

TEST (XParameterDefinition, LoadsEveryFieldWithItsDefaults)
{
    unsigned int id = 99;
    auto bare = XloadDefinition<XCTLParameterDefinition> ("<CTL_PARAMETER NAME=\"Gain\"/>", &id);
    EXPECT_EQ (id, 0u) << "no ID is parameter number 0";
    EXPECT_EQ (bare->name, "Gain");
    EXPECT_EQ (bare->maximum, 1);
    EXPECT_EQ (bare->minimum, 0);
    EXPECT_EQ (bare->step, 1);
    EXPECT_EQ (bare->duplicatePolicy, XParameterDefinition::policyNone);
    EXPECT_EQ ((int) bare->defaultValue, 0);

    auto level = xparameter (R"(ID="0" NAME="Gain" VT="0" DEFAULT="-2000" D_MIN="-100000" D_MAX="15000" D_STEP="100" UNIT="dB"
                                 PRECISION="3" MODTYPE="5" DUPLICATE_POLICY="MODULE" MINI_CONTROL_TYPE="MINI_CONTROL_DIAL"
                                 NO_PRESET="TRUE" NON_CURRENT_VALUE_PARAM="TRUE" NOREAD="TRUE" THIRD_TYPE="2" THIRD_STRING_TYPE="5"
                                 THIRD_TOGGLE="TRUE" THIRD_INC="FASLE" LIMIT="TRUE" MIC_PRE_PARAM="TRUE")");
    EXPECT_EQ ((int) level->defaultValue, -2000);
    EXPECT_EQ (level->unit, "dB");
    EXPECT_EQ ((int) level->precision, 3);
    EXPECT_EQ ((int) level->moduleType, 5);
    EXPECT_EQ (level->duplicatePolicy, XParameterDefinition::policyModule);
    EXPECT_EQ (level->miniControlType, XDSPParameterDefinition::miniControlDial);
    EXPECT_EQ (level->displayFormat, "%.1f");
    EXPECT_TRUE (level->noPreset && level->notACurrentValue && level->noRead && level->limit && level->micPreamplifier);
    EXPECT_TRUE (level->thirdPartyToggle);
    EXPECT_FALSE (level->thirdPartyIncrement) << "\"FASLE\" is not TRUE";
    EXPECT_EQ ((int) level->thirdPartyType, 2);
    EXPECT_EQ ((int) level->thirdPartyStringType, 5);
    EXPECT_TRUE (level->choiceTexts.isEmpty()) << "a negative minimum gives no choice list";
}

TEST (XParameterDefinition, DefaultValuesFollowTheValueType)
{
    EXPECT_FALSE ((bool) xparameter (R"(VT="1" DEFAULT="TRUE")")->defaultValue) << "only \"1\" is true";
    EXPECT_TRUE ((bool) xparameter (R"(VT="1" DEFAULT="1")")->defaultValue);
    EXPECT_DOUBLE_EQ ((double) xparameter (R"(VT="2" DEFAULT="2.5")")->defaultValue, 2.5);
    EXPECT_EQ (xparameter (R"(VT="3" DEFAULT="text")")->defaultValue.toString(), "text");

    auto binary = xparameter (R"(VT="4" DEFAULT="0A0b")");
    ASSERT_NE (binary->defaultValue.getBinaryData(), nullptr);
    EXPECT_EQ (binary->defaultValue.getBinaryData()->toBase64Encoding(), juce::MemoryBlock ("\x0a\x0b", 2).toBase64Encoding());

    auto unknown = xparameter (R"(VT="9" DEFAULT="5")");
    EXPECT_EQ (unknown->valueType, 9);
    EXPECT_EQ ((int) unknown->defaultValue, 0);
    EXPECT_EQ ((int) xparameter<XAWDSPParameterDefinition> (R"(PRECISION="o")")->precision, 0);
}

TEST (XParameterDefinition, ValueNamesBuildTheChoicesOfTheRange)
{
    auto sparse = xparameter (R"(MAP_STR="TRUE" D_MIN="0" D_MAX="3" STR_0="Off" STR_2="Two")");
    EXPECT_EQ (sparse->choiceTexts, juce::StringArray ({ "Off", "", "Two", "" }));
    EXPECT_EQ (sparse->choiceIdentifiers, juce::Array<int> ({ 1, 2, 3, 4 }));
    EXPECT_EQ (sparse->valueNames.size(), 2u);
    EXPECT_EQ (sparse->XconvertRawValueToDisplayString (3), "3");
    EXPECT_EQ (sparse->XconvertRawValueToDisplayString (2), "Two");

    auto offset = xparameter (R"(MAP_STR="TRUE" D_MIN="2" D_MAX="5" STR_0="a" STR_1="b" STR_2="c" STR_3="d" STR_4="e" STR_5="f" STR_256="last")");
    EXPECT_EQ (offset->valueNames.size(), 7u);
    EXPECT_EQ (offset->choiceTexts, juce::StringArray ({ "c", "d", "e", "f" }));
    EXPECT_EQ (offset->choiceIdentifiers, juce::Array<int> ({ 3, 4, 5, 6 }));
    EXPECT_EQ (offset->XconvertRawValueToDisplayString (256), "last");
    EXPECT_EQ (offset->XconvertRawValueToDisplayString (257), "257");
    EXPECT_EQ (offset->XconvertRawValueToDisplayString (-1), "-1");
}

TEST (XParameterDefinition, ShortPlainRangesBecomeChoices)
{
    struct RangeCase { const char* attributes; int count; };
    const RangeCase cases[] =
    {
        { R"(D_MIN="0" D_MAX="19" D_STEP="1")", 20 },
        { R"(D_MIN="0" D_MAX="20" D_STEP="1")", 0 },
        { R"(D_MIN="0" D_MAX="19" D_STEP="1" PRECISION="1")", 0 },
        { R"(D_MIN="-1" D_MAX="10" D_STEP="1")", 0 },
        { R"(D_MIN="0" D_MAX="10" D_STEP="0")", 0 },
        { R"(D_MIN="5" D_MAX="4" D_STEP="1")", 0 },
        { R"(D_MIN="0" D_MAX="100" D_STEP="10")", 11 },
        { R"(D_MIN="2147483640" D_MAX="2147483647" D_STEP="5")", 2 },
    };

    for (auto& c : cases)
        EXPECT_EQ (xparameter (c.attributes)->choiceTexts.size(), c.count) << c.attributes;

    auto tens = xparameter (R"(D_MIN="0" D_MAX="100" D_STEP="10")");
    EXPECT_EQ (tens->choiceTexts[1], "10");
    EXPECT_EQ (tens->choiceIdentifiers[10], 101);
}

TEST (XParameterDefinition, DisplayDecimalsComeFromPrecisionAndStep)
{
    struct FormatCase { int precision; int step; const char* format; };
    const FormatCase cases[] =
    {
        { 3, 1, "%.3f" }, { 3, 10, "%.2f" }, { 3, 100, "%.1f" }, { 3, 1000, "%.0f" },
        { 2, 100, "%.0f" }, { 0, 1, "%.0f" }, { 0, 0, "%.0f" }, { 4, 10, "%.3f" },
        { 4, 1, "%.4f" }, { 12, 1, "%.9f" }, { 65535, 1, "%.9f" },
    };

    for (auto& c : cases)
    {
        auto parameter = xparameter ("PRECISION=\"" + juce::String (c.precision) + "\" D_STEP=\"" + juce::String (c.step) + "\"");
        EXPECT_EQ (parameter->displayFormat, c.format) << c.precision << " / " << c.step;
    }

    // A huge precision never breaks the conversions.
    auto extreme = xparameter (R"(PRECISION="65535" D_STEP="1")");
    EXPECT_EQ (extreme->XconvertRawValueToDisplayString (5), "0.000000000");
}

TEST (XParameterDefinition, RawValuesConvertToTextAndRoundedValues)
{
    auto gain = xparameter (R"(PRECISION="3" D_STEP="100")");
    EXPECT_EQ (gain->XconvertRawValueToDisplayString (-12345), "-12.3");
    EXPECT_DOUBLE_EQ (gain->XconvertDSPtoDoubleDisplayValueWithCorrectDecimal (1250), 1.3);
    EXPECT_DOUBLE_EQ (gain->XconvertDSPtoDoubleDisplayValueWithCorrectDecimal (-1250), -1.3);
    EXPECT_DOUBLE_EQ (gain->XconvertDSPtoDoubleDisplayValueWithCorrectDecimal (1249), 1.2);

    EXPECT_EQ (xparameter (R"(PRECISION="0")")->XconvertRawValueToDisplayString (7), "7");

    auto half = xparameter (R"(PRECISION="1" D_STEP="10")");
    EXPECT_DOUBLE_EQ (half->XconvertDSPtoDoubleDisplayValueWithCorrectDecimal (5), 1.0);
    EXPECT_DOUBLE_EQ (half->XconvertDSPtoDoubleDisplayValueWithCorrectDecimal (-5), -1.0);
}

TEST (XParameterDefinition, PolicyAndMiniControlTextsMustMatchExactly)
{
    const char* policies[] = { "NONE", "MODULE", "CHANNEL", "AUX", "AUX_CHNL0", "CHANNEL_AUX" };

    for (int p = 0; p < 6; ++p)
        EXPECT_EQ (xparameter (juce::String ("DUPLICATE_POLICY=\"") + policies[p] + "\"")->duplicatePolicy, p);

    EXPECT_EQ (xparameter (R"(DUPLICATE_POLICY="module")")->duplicatePolicy, 0);
    EXPECT_EQ (xparameter (R"(MINI_CONTROL_TYPE="MINI_CONTROL_BUTTON")")->miniControlType, 2);
    EXPECT_EQ (xparameter (R"(MINI_CONTROL_TYPE="MINI_CONTROL_DIAL_BUTTON")")->miniControlType, 3);
    EXPECT_EQ (xparameter (R"(MINI_CONTROL_TYPE="dial")")->miniControlType, 0);
    EXPECT_EQ (xparameter<XAWDSPParameterDefinition> (R"(HANDLE="trimGain" OFFSET="4")")->handle, "trimGain");
}
