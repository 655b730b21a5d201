#include "model/ctl/blocks/conversion/XCTLBTON___CComponent.h"

#include "model/ctl/runtime/XCTLBitCast.h"

#include <algorithm>
#include <cstring>

double XCTLBTON___CComponent::XdecodeNumber (const juce::MemoryBlock& data, int dataType, bool swapBytes)
{
    static constexpr size_t sizes[] = { 1, 2, 4, 4, 8 };

    if (! juce::isPositiveAndBelow (dataType, 5))
        return 0.0;

    const auto size = sizes[dataType];

    // Only bytes that are there are read.
    if (data.getSize() < size)
        return 0.0;

    juce::uint8 bytes[8] {};
    std::memcpy (bytes, data.getData(), size);

    if (swapBytes)
        std::reverse (bytes, bytes + size);

    juce::uint64 raw = 0;

    for (size_t i = 0; i < size; ++i)
        raw |= (juce::uint64) bytes[i] << (8 * i);

    switch (dataType)
    {
        case 0: return (double) (juce::int8) raw;
        case 1: return (double) (juce::int16) raw;
        case 2: return (double) (juce::int32) raw;
        case 3: return (double) XCTLBitCast<float> ((juce::uint32) raw);
        default: return XCTLBitCast<double> (raw);
    }
}

void XCTLBTON___CComponent::xloadSettings()
{
    swapBytes = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0) == 1;
    dataType = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0);

    // The inputs start as empty streams.
    for (int c = 0; c < juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount()); ++c)
        runtime.XsetRemembered (0, c, juce::var (juce::MemoryBlock()));
}

void XCTLBTON___CComponent::xclearSettings()
{
    swapBytes = false;
    dataType = 0;
}

bool XCTLBTON___CComponent::xconvertChannel (XCTLProcessStep& step, int channel, int in, int out)
{
    const auto value = step.XgetValue (in);

    if (value.getBinaryData() == nullptr)
        return false;

    const auto data = XbytesOf (value);

    if (! XCTLBlockRuntime::XsameBytes (XbytesOf (runtime.XgetRemembered (0, channel)), data))
    {
        runtime.XsetRemembered (0, channel, juce::var (data));
        step.Xreport (runtime.XgetTarget (0, channel), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
    }

    const auto number = XdecodeNumber (data, dataType, swapBytes);
    step.Xwrite (out, juce::var (number));
    runtime.XsetRemembered (1, channel, juce::var (number));
    step.Xreport (runtime.XgetTarget (1, channel), XgeneralNumberText (number));
    return true;
}

bool XCTLBTON___CComponent::xsetSetting (int parameter, const juce::String& valueText)
{
    if (parameter == 2)
        swapBytes = valueText == "1";
    else if (parameter == 3)
        dataType = XUtility::XparseInt (valueText);
    else
        return false;

    return true;
}
