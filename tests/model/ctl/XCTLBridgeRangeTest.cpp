#include "../controls/XControlTestSupport.h"

#include "model/ctl/blocks/bridge/XCTLBinaryIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLLogicIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLNumericIOModuleComponent.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"

using namespace HVTest;

namespace
{
    template <typename Bridge>
    std::unique_ptr<Bridge> xbridge()
    {
        auto bridge = std::make_unique<Bridge>();
        bridge->XobjectInitialize();
        return bridge;
    }

    struct Ranges { double uiMax, uiMin, uiStep; int dspMax, dspMin; };

    Ranges xrangesOf (const XCTLIOModuleComponent& bridge)
    {
        return { bridge.uiMaximum, bridge.uiMinimum, bridge.uiStep, bridge.dspMaximum, bridge.dspMinimum };
    }

    void xexpectRanges (const XCTLIOModuleComponent& bridge, const Ranges& expected, const std::string& label)
    {
        EXPECT_DOUBLE_EQ (bridge.uiMaximum, expected.uiMax) << label;
        EXPECT_DOUBLE_EQ (bridge.uiMinimum, expected.uiMin) << label;
        EXPECT_DOUBLE_EQ (bridge.uiStep, expected.uiStep) << label;
        EXPECT_EQ (bridge.dspMaximum, expected.dspMax) << label;
        EXPECT_EQ (bridge.dspMinimum, expected.dspMin) << label;
    }
}

class CTLBridgeRanges : public XControlFixture
{
protected:
    /** A control bound to parameter p of "Gains" (its definition cached). */
    std::unique_ptr<XControlBaseComponent> xownControl (int parameter)
    {
        auto control = XmakeControl (1);
        EXPECT_TRUE (control->XaddDSPParameter (XmakeOwnParameter ("Gains", parameter)));
        EXPECT_NE (control->parameterDefinition, nullptr);
        return control;
    }

    std::unique_ptr<XControlBaseComponent> xthirdPartyControl (int uiMin, int uiMax, int dspMin, int dspMax, int decimals = 0)
    {
        auto control = XmakeControl (2);
        control->uiMin = uiMin;
        control->uiMax = uiMax;
        control->dspParameters.add (XmakeThirdParty (dspMin, dspMax, decimals));
        control->XupdateDSPParameterCache();
        return control;
    }
};

TEST_F (CTLBridgeRanges, NoControlIsRefusedByEveryBridge)
{
    EXPECT_FALSE (xbridge<XCTLLogicIOModuleComponent>()->XcheckDSPRange (nullptr));
    EXPECT_FALSE (xbridge<XCTLLogicIOModuleComponent>()->XupdateDSPRange (nullptr));
    EXPECT_FALSE (xbridge<XCTLNumericIOModuleComponent>()->XcheckDSPRange (nullptr));
    EXPECT_FALSE (xbridge<XCTLNumericIOModuleComponent>()->XupdateDSPRange (nullptr));
    EXPECT_FALSE (xbridge<XCTLBinaryIOModuleComponent>()->XupdateDSPRange (nullptr));
}

TEST_F (CTLBridgeRanges, TheLogicBridgeTakesOnlyTwoStateParameters)
{
    // Range 0..1 suits; 0..2 and the unset range (which spans more than 32 bits) do not.
    auto twoState = xthirdPartyControl (0, 1, 0, 1);
    auto threeState = xthirdPartyControl (0, 2, 0, 2);
    auto unbound = XmakeControl (1);

    auto logic = xbridge<XCTLLogicIOModuleComponent>();
    EXPECT_TRUE (logic->XcheckDSPRange (twoState.get()));
    EXPECT_FALSE (logic->XcheckDSPRange (threeState.get()));
    EXPECT_FALSE (logic->XcheckDSPRange (unbound.get()));

    const auto before = xrangesOf (*logic);
    EXPECT_FALSE (logic->XupdateDSPRange (threeState.get()));
    xexpectRanges (*logic, before, "refused control changes nothing");

    twoState->uiStep = 1;
    ASSERT_TRUE (logic->XupdateDSPRange (twoState.get()));
    xexpectRanges (*logic, { 1.0, 0.0, 1.0, 1, 0 }, "own range, device ends");

    // Numeric and byte-stream bridges take any control.
    EXPECT_TRUE (xbridge<XCTLNumericIOModuleComponent>()->XcheckDSPRange (threeState.get()));
    EXPECT_TRUE (xbridge<XCTLBinaryIOModuleComponent>()->XcheckDSPRange (threeState.get()));
}

TEST_F (CTLBridgeRanges, TheNumericBridgeNarrowsToTheDefinitionInDisplayUnits)
{
    // "gain": -100..100 raw, step 5, precision 1 (tenths).
    struct Case { int uiMax, uiMin, uiStep; Ranges expected; const char* label; };
    const Case cases[] = {
        { XControlBaseComponent::C_notSetMax, XControlBaseComponent::C_notSetMin, XControlBaseComponent::C_notSetStep,
          { 10.0, -10.0, 0.5, 100, -100 }, "unset control range: the definition's" },
        { 50, -200, 20, { 5.0, -10.0, 2.0, 100, -100 }, "narrower maximum, wider minimum, coarser step" },
        { 50, -200, 2, { 5.0, -10.0, 0.5, 100, -100 }, "a step finer than the definition's" },
    };

    for (const auto& c : cases)
    {
        auto control = xownControl (0);
        control->uiMax = c.uiMax;
        control->uiMin = c.uiMin;
        control->uiStep = c.uiStep;

        auto numeric = xbridge<XCTLNumericIOModuleComponent>();
        ASSERT_TRUE (numeric->XupdateDSPRange (control.get())) << c.label;
        xexpectRanges (*numeric, c.expected, c.label);
    }
}

TEST_F (CTLBridgeRanges, ADynamicMaximumIsACountNotARawValue)
{
    auto control = xthirdPartyControl (1, 8, 0, 1000);
    control->uiStep = 1;
    auto numeric = xbridge<XCTLNumericIOModuleComponent>();

    ASSERT_TRUE (numeric->XupdateDSPRange (control.get()));
    xexpectRanges (*numeric, { 8.0, 1.0, 1.0, 1000, 0 }, "device range");

    control->dynInputMax = true;
    ASSERT_TRUE (numeric->XupdateDSPRange (control.get()));
    xexpectRanges (*numeric, { 8.0, 1.0, 1.0, 8, 0 }, "input count");
}

TEST_F (CTLBridgeRanges, TheByteStreamBridgeAdoptsNothing)
{
    auto control = xownControl (1);
    auto binary = xbridge<XCTLBinaryIOModuleComponent>();
    const auto before = xrangesOf (*binary);
    EXPECT_TRUE (binary->XupdateDSPRange (control.get()));
    xexpectRanges (*binary, before, "unchanged");
}

TEST_F (CTLBridgeRanges, ADroppedControlBecomesTheBridgeOfItsValueKind)
{
    struct Case { int dspMin, dspMax; int objectType; };
    const Case cases[] = {
        { 0, 1, 800000 },     // two states: logic
        { 0, 2, 800001 },     // numeric
        { -5, -4, 800000 },
    };

    for (const auto& c : cases)
    {
        auto control = xthirdPartyControl (c.dspMin, c.dspMax, c.dspMin, c.dspMax);
        control->dspParameters.getFirst()->XsetParameterDescriptionName ("Level");
        auto bridge = XCTLIOModuleComponent::XcreateBridgeForControl (*control, nullptr);
        ASSERT_NE (bridge, nullptr) << c.dspMax;
        EXPECT_EQ ((int) bridge->objectID, c.objectType) << c.dspMax;
        EXPECT_EQ (bridge->dspMaximum, c.dspMax);
        EXPECT_EQ (bridge->dspMinimum, c.dspMin);
        EXPECT_EQ (bridge->name, "Device Element");

        // A copy of the identity, not the control's own.
        auto* bound = bridge->XgetBoundParameter();
        ASSERT_NE (bound, nullptr);
        EXPECT_NE (bound, control->dspParameters.getFirst());
        EXPECT_EQ (bound->XgetParameterDescriptionName(), control->XgetFirstControlParamDescriptionName());
    }

    // Byte data of the maker's parameter takes the byte-stream bridge.
    auto bytes = xownControl (1);
    bytes->parameterDefinition->valueType = QueltaValueDataTypeBinary;
    auto binary = XCTLIOModuleComponent::XcreateBridgeForControl (*bytes, nullptr);
    ASSERT_NE (binary, nullptr);
    EXPECT_EQ ((int) binary->objectID, 800006);
    EXPECT_NE (binary->XgetBoundParameter(), nullptr);

    // Two bound parameters, or none: no bridge.
    auto twice = xthirdPartyControl (0, 1, 0, 1);
    twice->dspParameters.add (XmakeThirdParty (0, 1));
    EXPECT_EQ (XCTLIOModuleComponent::XcreateBridgeForControl (*twice, nullptr), nullptr);
    auto unbound = XmakeControl (1);
    EXPECT_EQ (XCTLIOModuleComponent::XcreateBridgeForControl (*unbound, nullptr), nullptr);
}
