#include "model/ctl/blocks/conversion/XCTLLTON___CComponent.h"

void XCTLLTON___CComponent::xloadSettings()
{
    onValue = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0.0);
    offValue = (double) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0.0);
}

void XCTLLTON___CComponent::xclearSettings()
{
    onValue = offValue = 0.0;
}

bool XCTLLTON___CComponent::xconvertChannel (XCTLProcessStep& step, int channel, int in, int out)
{
    const bool a = (bool) step.XgetValue (in);
    xreadStateInput (step, channel, a);
    const auto number = a ? onValue : offValue;
    xemit (step, channel, out, juce::var (number), XgeneralNumberText (number));
    return true;
}

bool XCTLLTON___CComponent::xsetSetting (int parameter, const juce::String& valueText)
{
    if (parameter == 2)
        onValue = valueText.getDoubleValue();
    else if (parameter == 3)
        offValue = valueText.getDoubleValue();
    else
        return false;

    return true;
}
