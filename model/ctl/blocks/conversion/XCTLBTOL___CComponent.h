#pragma once

#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

/** The byte to logic convertor (definition 800506): true exactly when the input has the bytes of
    the constant. */
class XCTLBTOL___CComponent : public XCTLConversionComponent
{
public:
    XCTLBTOL___CComponent() = default;
    ~XCTLBTOL___CComponent() override   { XcleanupProcessControl(); }


protected:
    void xloadSettings() override;
    void xclearSettings() override;
    bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) override;
    bool xsetSetting (int parameter, const juce::String& valueText) override;

private:
    juce::MemoryBlock byteConstant;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBTOL___CComponent)
};
