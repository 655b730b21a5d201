#include "model/ctl/blocks/conversion/XCTLNTOBS__CComponent.h"
#include "foundation/XLogger.h"

#include <cmath>

namespace
{
    constexpr int C_maxDecimals = 10;
    constexpr int C_maxWidth = 20;
}

juce::MemoryBlock XCTLNTOBS__CComponent::XformatNumber (double value, int decimals, int width, bool leftJustify)
{
    decimals = juce::jlimit (0, C_maxDecimals, decimals);
    width = juce::jlimit (0, C_maxWidth, width);

    // Fixed notation in the classic locale; non-finite values as the C library writes them.
    juce::String text;

    if (std::isnan (value))
        text = std::signbit (value) ? "-nan" : "nan";
    else if (std::isinf (value))
        text = value < 0 ? "-inf" : "inf";
    else
    {
        char buffer[400] {};
        std::snprintf (buffer, sizeof (buffer), "%.*f", decimals, value);
        text = juce::String (buffer);

        // A comma-decimal locale would change the separator; the device reads a point.
        text = text.replaceCharacter (',', '.');
    }

    const auto padding = juce::jmax (0, width - text.length());
    text = leftJustify ? text + juce::String::repeatedString (" ", padding)
                       : juce::String::repeatedString (" ", padding) + text;

    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void XCTLNTOBS__CComponent::xloadSettings()
{
    const auto decimals = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 2, 0);
    const auto width = (int) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 3, 0);
    decimalPlaces = juce::jlimit (0, C_maxDecimals, decimals);
    outputWidth = juce::jlimit (0, C_maxWidth, width);

    if (decimalPlaces != decimals || outputWidth != width)
        XLogger::Xlog (XLogLevelWarning, "XCTLNTOBS__CComponent::XinitializeProcessControl: width or decimals of block "
                                             + name + " out of range; clamped");

    leftJustify = (bool) XCTLBlockRuntime::XcurrentValue (*this, 0, 255, 4, false);
}

void XCTLNTOBS__CComponent::xclearSettings()
{
    decimalPlaces = outputWidth = 0;
    leftJustify = false;
}

bool XCTLNTOBS__CComponent::xconvertChannel (XCTLProcessStep& step, int channel, int in, int out)
{
    const double x = (double) step.XgetValue (in);
    xreadNumberInput (step, channel, x, XgeneralNumberText (x));
    const auto bytes = XformatNumber (x, decimalPlaces, outputWidth, leftJustify);
    xemit (step, channel, out, juce::var (bytes), xhex (bytes));
    return true;
}

bool XCTLNTOBS__CComponent::xsetSetting (int parameter, const juce::String& valueText)
{
    switch (parameter)
    {
        case 2: decimalPlaces = juce::jlimit (0, C_maxDecimals, XUtility::XparseInt (valueText)); return true;
        case 3: outputWidth = juce::jlimit (0, C_maxWidth, XUtility::XparseInt (valueText)); return true;
        case 4: leftJustify = XUtility::XparseInt (valueText) == 1; return true;
        default: return false;
    }
}
