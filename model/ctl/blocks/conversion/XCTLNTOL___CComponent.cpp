#include "model/ctl/blocks/conversion/XCTLNTOL___CComponent.h"

#include <cmath>

void XCTLNTOL___CComponent::xloadSettings()
{
    compareOperator = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    compareConstant = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0.0);
}

void XCTLNTOL___CComponent::xclearSettings()
{
    compareOperator = 0;
    compareConstant = 0.0;
}

bool XCTLNTOL___CComponent::xconvertChannel (XCTLProcessStep& step, int channel, int in, int out)
{
    const double x = (double) step.XgetValue (in);
    const auto before = runtime.XgetRemembered (0, channel);

    if (std::isnan (x) || before.isVoid() || std::isnan ((double) before) || (double) before != x)
    {
        runtime.XsetRemembered (0, channel, juce::var (x));
        step.Xreport (runtime.XgetTarget (0, channel), juce::String (x, 3));
    }

    // Thousandths, truncated; beyond the 64-bit range the values saturate.
    const auto k = XCTLBlockRuntime::XtruncateToInt64 (compareConstant * 1000.0);
    const auto v = XCTLBlockRuntime::XtruncateToInt64 (x * 1000.0);
    bool result = false;

    switch (compareOperator)
    {
        case 0: result = v == k; break;
        case 1: result = v != k; break;
        case 2: result = v > k; break;
        case 3: result = v >= k; break;
        case 4: result = v < k; break;
        case 5: result = v <= k; break;
        default: break;
    }

    runtime.XwriteOutput (step, out, 1, channel, juce::var (result));
    return true;
}

bool XCTLNTOL___CComponent::xsetSetting (int parameter, const juce::String& valueText)
{
    if (parameter == 2)
        compareOperator = XUtility::XparseInt (valueText);
    else if (parameter == 3)
        compareConstant = valueText.getDoubleValue();
    else
        return false;

    return true;
}
