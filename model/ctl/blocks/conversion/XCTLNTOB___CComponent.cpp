#include "model/ctl/blocks/conversion/XCTLNTOB___CComponent.h"

#include "model/ctl/runtime/XCTLBitCast.h"

#include <algorithm>
#include <cmath>
#include <cstring>

juce::MemoryBlock XCTLNTOB___CComponent::XencodeNumber (double value, int dataType, bool swapBytes)
{
    juce::uint8 bytes[8] {};
    size_t size = 0;

    const auto integer = (juce::uint32) XCTLBlockRuntime::XtruncateToInt32 (value);

    switch (dataType)
    {
        case 0: size = 1; break;
        case 1: size = 2; break;
        case 2: size = 4; break;
        case 3: size = 4; break;
        case 4: size = 8; break;
        default: return {};
    }

    if (dataType <= 2)
    {
        for (size_t i = 0; i < size; ++i)
            bytes[i] = (juce::uint8) (integer >> (8 * i));
    }
    else if (dataType == 3)
    {
        const auto single = juce::ByteOrder::swapIfBigEndian (XCTLBitCast<juce::uint32> ((float) value));
        std::memcpy (bytes, &single, 4);
    }
    else
    {
        const auto wide = juce::ByteOrder::swapIfBigEndian (XCTLBitCast<juce::uint64> (value));
        std::memcpy (bytes, &wide, 8);
    }

    if (swapBytes)
        std::reverse (bytes, bytes + size);

    return juce::MemoryBlock (bytes, size);
}

void XCTLNTOB___CComponent::xloadSettings()
{
    dataType = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    swapBytes = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0) == 1;
}

void XCTLNTOB___CComponent::xclearSettings()
{
    dataType = 0;
    swapBytes = false;
}

bool XCTLNTOB___CComponent::xconvertChannel (XCTLProcessStep& step, int channel, int in, int out)
{
    const double x = (double) step.XgetValue (in);
    const auto before = runtime.XgetRemembered (0, channel);

    if (std::isnan (x) || before.isVoid() || std::isnan ((double) before) || (double) before != x)
    {
        runtime.XsetRemembered (0, channel, juce::var (x));
        step.Xreport (runtime.XgetTarget (0, channel), XgeneralNumberText (x));
    }

    const auto bytes = XencodeNumber (x, dataType, swapBytes);
    step.Xwrite (out, juce::var (bytes));
    step.Xreport (runtime.XgetTarget (1, channel), XUtility::XconvertVarDataValueToString (juce::var (bytes), QueltaValueDataTypeBinary));
    return true;
}

bool XCTLNTOB___CComponent::xsetSetting (int parameter, const juce::String& valueText)
{
    if (parameter == 2)
        dataType = XUtility::XparseInt (valueText);
    else if (parameter == 3)
        swapBytes = valueText == "1";
    else
        return false;

    return true;
}
