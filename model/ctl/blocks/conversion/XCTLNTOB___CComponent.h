#pragma once

#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

/** The numeric to byte convertor (definition 800504): the input as an 8, 16 or 32-bit integer,
    a single or a double, least significant byte first unless swapped. */
class XCTLNTOB___CComponent : public XCTLConversionComponent
{
public:
    XCTLNTOB___CComponent() = default;
    ~XCTLNTOB___CComponent() override   { XcleanupProcessControl(); }

    /** The bytes of a number in one of the five formats; empty for any other format. Integers
        are truncated toward zero and saturated (NaN gives 0) before their low bytes are taken. */
    static juce::MemoryBlock XencodeNumber (double value, int dataType, bool swapBytes);

protected:
    void xloadSettings() override;
    void xclearSettings() override;
    bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) override;
    bool xsetSetting (int parameter, const juce::String& valueText) override;

private:
    int dataType = 0;
    bool swapBytes = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNTOB___CComponent)
};
