#pragma once

#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

/** The logic to byte convertor (definition 800502): the on bytes for a true input, the off bytes
    for a false one. */
class XCTLLTOB___CComponent : public XCTLConversionComponent
{
public:
    XCTLLTOB___CComponent() = default;
    ~XCTLLTOB___CComponent() override   { XcleanupProcessControl(); }


protected:
    void xloadSettings() override;
    void xclearSettings() override;
    bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) override;
    bool xsetSetting (int parameter, const juce::String& valueText) override;

private:
    juce::MemoryBlock onBytes, offBytes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLTOB___CComponent)
};
