#include "model/ctl/blocks/conversion/XCTLBTOL___CComponent.h"

void XCTLBTOL___CComponent::xloadSettings()
{
    byteConstant = XbytesOf (XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, {}));
}

void XCTLBTOL___CComponent::xclearSettings()
{
    byteConstant.reset();
}

bool XCTLBTOL___CComponent::xconvertChannel (XCTLProcessStep& step, int channel, int in, int out)
{
    const auto value = step.XgetValue (in);

    if (value.getBinaryData() == nullptr)
        return false;

    const auto data = XbytesOf (value);
    xreadBytesInput (step, channel, data);
    const bool equal = XCTLBlockRuntime::XsameBytes (data, byteConstant);
    xemit (step, channel, out, juce::var (equal), equal ? "1" : "0");
    return true;
}

bool XCTLBTOL___CComponent::xsetSetting (int parameter, const juce::String& valueText)
{
    if (parameter != 2)
        return false;

    byteConstant.reset();
    byteConstant.loadFromHexString (valueText);
    return true;
}
