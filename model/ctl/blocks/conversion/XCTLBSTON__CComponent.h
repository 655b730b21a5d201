#pragma once

#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

/** The text to numeric convertor (definition 800508): the number the input's text starts with,
    as an integer, a single or a double. */
class XCTLBSTON__CComponent : public XCTLConversionComponent
{
public:
    XCTLBSTON__CComponent() = default;
    ~XCTLBSTON__CComponent() override   { XcleanupProcessControl(); }

    /** The number the text of data (up to its first zero byte) starts with, by data type. */
    static double XparseNumber (const juce::MemoryBlock& data, int dataType);

protected:
    void xloadSettings() override;
    void xclearSettings() override;
    bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) override;
    bool xsetSetting (int parameter, const juce::String& valueText) override;

private:
    int dataType = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBSTON__CComponent)
};
