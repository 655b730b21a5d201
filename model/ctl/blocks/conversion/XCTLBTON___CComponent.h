#pragma once

#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

/** The byte to numeric convertor (definition 800507): the first bytes of the input read as an 8,
    16 or 32-bit integer, a single or a double. Only bytes that are present are read: a short
    input gives 0, and an empty one affects its own channel alone. */
class XCTLBTON___CComponent : public XCTLConversionComponent
{
public:
    XCTLBTON___CComponent() = default;
    ~XCTLBTON___CComponent() override   { XcleanupProcessControl(); }

    /** The number the leading bytes of data hold in one of the five formats; 0 when the data
        are shorter than the format or the format is unknown. */
    static double XdecodeNumber (const juce::MemoryBlock& data, int dataType, bool swapBytes);

protected:
    void xloadSettings() override;
    void xclearSettings() override;
    bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) override;
    bool xsetSetting (int parameter, const juce::String& valueText) override;

private:
    bool swapBytes = false;
    int dataType = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBTON___CComponent)
};
