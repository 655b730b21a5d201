#include "XControlTestSupport.h"

#include "network/protocols/generic/XGenericValueTable.h"

using namespace HVTest;

class ControlConversion : public XControlFixture
{
protected:
    std::unique_ptr<XControlBaseComponent> xownControl (int parameter)
    {
        auto control = XmakeControl (1);
        EXPECT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", parameter)));
        return control;
    }

    std::unique_ptr<XControlBaseComponent> xthirdPartyControl (int uiMin, int uiMax, int dspMin, int dspMax, int decimals = 0)
    {
        auto control = XmakeControl (2);
        control->uiMin = uiMin;
        control->uiMax = uiMax;
        auto* parameter = XmakeThirdParty (dspMin, dspMax, decimals);
        control->dspParameters.add (parameter);
        control->XupdateDSPParameterCache();
        return control;
    }
};

TEST_F (ControlConversion, OwnStepSnapsInsideTheRangeAndPassesTheEnds)
{
    struct Case { int uiStep; int in; int out; };
    const Case cases[] = {
        { XControlBaseComponent::C_notSetStep, 13, 10 },   // definition step 5
        { XControlBaseComponent::C_notSetStep, 100, 100 },
        { XControlBaseComponent::C_notSetStep, 101, 101 }, // beyond the end: not clamped
        { XControlBaseComponent::C_notSetStep, 0, 0 },
        { XControlBaseComponent::C_notSetStep, -97, -100 },
        { 3, 13, 10 },                                     // the larger of 3 and 5
        { 10, 13, 10 },
        { 10, 27, 20 },
    };

    auto control = xownControl (0);

    for (auto& c : cases)
    {
        control->uiStep = c.uiStep;
        EXPECT_EQ (control->xsnapToStep (c.in), c.out) << "step " << c.uiStep << " in " << c.in;
    }
}

TEST_F (ControlConversion, ThirdPartyRangeMapsLinearlyTruncatingTowardZero)
{
    auto control = xthirdPartyControl (0, 100, 0, 255);
    EXPECT_EQ (control->xconvertUIRawToRaw (50), 127);
    EXPECT_EQ (control->xconvertRawToUIRaw (128), 50);

    auto wide = xthirdPartyControl (-100, 100, 0, 255);
    EXPECT_EQ (wide->xconvertUIRawToRaw (-99), 1);
}

TEST_F (ControlConversion, EqualRangeEndsGiveTheMinimumInsteadOfDividingByZero)
{
    auto control = xthirdPartyControl (5, 5, 0, 255);
    EXPECT_EQ (control->xconvertUIRawToRaw (5), 0);

    auto flat = xthirdPartyControl (0, 100, 7, 7);
    EXPECT_EQ (flat->xconvertRawToUIRaw (7), 0);
    EXPECT_EQ (XControlBaseComponent::XlinearMap (std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()),
               std::numeric_limits<int>::max());
}

TEST_F (ControlConversion, DisplayDoublesRoundAsSpecified)
{
    auto control = xownControl (0);          // precision 1
    EXPECT_EQ (control->XconvertDisplayDoubleToDisplayRawValue (2.45), 25);
    EXPECT_DOUBLE_EQ (control->XconvertDisplayRawValueToDisplayDouble (-25), -2.5);   // D = 1

    auto coarse = xownControl (5);           // precision 1, step 10: no decimal left
    EXPECT_DOUBLE_EQ (coarse->XconvertDisplayRawValueToDisplayDouble (-25), -3.0);     // half away from zero

    auto level = xownControl (1);            // precision 0
    EXPECT_EQ (level->XconvertDisplayDoubleToDisplayRawValue (-2.5), level->displayRawValue);   // out of 0..255
    EXPECT_EQ (level->XconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck (-2.5), -2);
}

TEST_F (ControlConversion, ThirdPartyFourDecimalsShowTheIntegerWhileTheValueIsScaled)
{
    auto control = xthirdPartyControl (0, 100000, 0, 100000, 4);
    control->xupdateObjectDSPValue (juce::var (12345));
    EXPECT_EQ (control->displayString, "12345");
    EXPECT_DOUBLE_EQ (control->displayValue, 1.2345);
}

TEST_F (ControlConversion, UnitAlwaysInValueTextsButOnlyWithShowUnitInTheDisplayString)
{
    auto control = xownControl (0);
    control->showUnit = false;
    EXPECT_TRUE (control->XgetDSPDisplayStringFromDSPValue (50).endsWith ("dB"));

    control->dspValue = 50;
    control->xforceUpdateDisplayString();
    EXPECT_FALSE (control->displayString.endsWith ("dB"));

    control->showUnit = true;
    control->xforceUpdateDisplayString();
    EXPECT_EQ (control->displayString, "5.0dB");
}

TEST_F (ControlConversion, DynamicNamesReplaceOnlyNonEmptyEntries)
{
    auto control = xownControl (2);
    control->hasDynName = true;
    control->dynDisplayNames = juce::StringArray ({ "", "Word" });

    EXPECT_EQ (control->XgetDSPDisplayStringFromDSPValue (1), "Word");
    EXPECT_EQ (control->XgetDSPDisplayStringFromDSPValue (0), "Off");
    EXPECT_EQ (control->XgetDSPDisplayStringFromDSPValue (2), "High");
}

TEST_F (ControlConversion, DisplayToRawLeavesTheValueOutsideTheRange)
{
    auto control = xownControl (0);
    control->dspValue = 20;
    EXPECT_EQ ((int) control->XconvertDisplayDoubleToDSPRawValue (3.0), 30);
    EXPECT_EQ ((int) control->XconvertDisplayDoubleToDSPRawValue (11.0), 30);   // 110 is beyond 100
}

TEST_F (ControlConversion, NumberTextsDoNotDependOnTheLocale)
{
    const char* previous = std::setlocale (LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";

    if (std::setlocale (LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma-decimal locale installed";

    auto control = xthirdPartyControl (0, 1000, 0, 1000, 2);
    control->xupdateObjectDSPValue (juce::var (1234));
    std::setlocale (LC_NUMERIC, saved.c_str());
    EXPECT_EQ (control->displayString, "12.34");
}

TEST_F (ControlConversion, GenericValueTableMapsBeforeTheLinearRange)
{
    auto element = juce::parseXML ("<VALUE_TABLE TABLE_ID=\"1\"><ENTRY DSP=\"100\" UI=\"1\" DS=\"Low\"/>"
                                   "<ENTRY DSP=\"200\" UI=\"2\" DS=\"High\"/></VALUE_TABLE>");
    XGenericValueTable table;
    table.XloadXML (element.get());

    auto control = XmakeControl (3);
    control->XcreateInitialGenericControlParameter();
    control->uiMin = 0;
    control->uiMax = 10;
    control->genericParameter->dspMin = 0;
    control->genericParameter->dspMax = 1000;

    EXPECT_EQ (control->xconvertUIRawToRaw (5), 500);   // no table: linear
    control->genericParameter->valueTable = &table;
    EXPECT_EQ (control->xconvertUIRawToRaw (2), 200);
    EXPECT_EQ (control->xconvertUIRawToRaw (5), 500);   // not in the table: linear
    EXPECT_EQ (control->xconvertRawToUIRaw (100), 1);

    control->xupdateObjectDSPValue (juce::var (200));
    EXPECT_EQ (control->displayRawValue, 2);
    EXPECT_EQ (control->displayString, "High");
    EXPECT_EQ (control->XgetDSPDisplayStringFromDSPValue (100), "Low");
}
