#include "model/ctl/blocks/conversion/XCTLLTOB___CComponent.h"

void XCTLLTOB___CComponent::xloadSettings()
{
    onBytes = XbytesOf (XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, {}));
    offBytes = XbytesOf (XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, {}));
}

void XCTLLTOB___CComponent::xclearSettings()
{
    onBytes.reset();
    offBytes.reset();
}

bool XCTLLTOB___CComponent::xconvertChannel (XCTLProcessStep& step, int channel, int in, int out)
{
    const bool a = (bool) step.XgetValue (in);
    xreadStateInput (step, channel, a);
    const auto& bytes = a ? onBytes : offBytes;
    xemit (step, channel, out, juce::var (bytes), xhex (bytes));
    return true;
}

bool XCTLLTOB___CComponent::xsetSetting (int parameter, const juce::String& valueText)
{
    if (parameter != 2 && parameter != 3)
        return false;

    auto& bytes = parameter == 2 ? onBytes : offBytes;
    bytes.reset();
    bytes.loadFromHexString (valueText);
    return true;
}
