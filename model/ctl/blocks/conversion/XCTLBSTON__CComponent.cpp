#include "model/ctl/blocks/conversion/XCTLBSTON__CComponent.h"

double XCTLBSTON__CComponent::XparseNumber (const juce::MemoryBlock& data, int dataType)
{
    // Each byte one character, up to the first zero byte.
    juce::String text;
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());

    for (size_t i = 0; i < data.getSize() && bytes[i] != 0; ++i)
        text += juce::String::charToString ((juce::juce_wchar) bytes[i]);

    switch (dataType)
    {
        case 0:
        case 1:
        case 2: return (double) XUtility::XparseInt (text);
        case 3: return (double) (float) text.getDoubleValue();
        case 4: return text.getDoubleValue();
        default: return 0.0;
    }
}

void XCTLBSTON__CComponent::xloadSettings()
{
    dataType = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
}

void XCTLBSTON__CComponent::xclearSettings()
{
    dataType = 0;
}

bool XCTLBSTON__CComponent::xconvertChannel (XCTLProcessStep& step, int channel, int in, int out)
{
    const auto value = step.XgetValue (in);

    if (value.getBinaryData() == nullptr)
        return false;

    const auto data = XbytesOf (value);
    xreadBytesInput (step, channel, data);
    const auto number = XparseNumber (data, dataType);
    xemit (step, channel, out, juce::var (number), XgeneralNumberText (number));
    return true;
}

bool XCTLBSTON__CComponent::xsetSetting (int parameter, const juce::String& valueText)
{
    if (parameter != 2)
        return false;

    dataType = XUtility::XparseInt (valueText);
    return true;
}
