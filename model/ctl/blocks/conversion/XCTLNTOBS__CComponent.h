#pragma once

#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

/** The numeric to text convertor (definition 800505): the input as decimal text with a fixed
    number of decimals, padded with blanks to a minimum width. Width (0 to 20) and decimals (0 to
    10) are clamped to their ranges and formatted by fixed code, never through a built format text. */
class XCTLNTOBS__CComponent : public XCTLConversionComponent
{
public:
    XCTLNTOBS__CComponent() = default;
    ~XCTLNTOBS__CComponent() override   { XcleanupProcessControl(); }

    /** The text bytes of value: decimals 0..10, width 0..20 (0: as wide as the number). */
    static juce::MemoryBlock XformatNumber (double value, int decimals, int width, bool leftJustify);

protected:
    void xloadSettings() override;
    void xclearSettings() override;
    bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) override;
    bool xsetSetting (int parameter, const juce::String& valueText) override;

private:
    int decimalPlaces = 0, outputWidth = 0;
    bool leftJustify = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNTOBS__CComponent)
};
