#pragma once

#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

/** The numeric to logic convertor (definition 800503): true when the input compares with the
    constant by the chosen operator, at a resolution of one thousandth. */
class XCTLNTOL___CComponent : public XCTLConversionComponent
{
public:
    XCTLNTOL___CComponent() = default;
    ~XCTLNTOL___CComponent() override   { XcleanupProcessControl(); }


protected:
    void xloadSettings() override;
    void xclearSettings() override;
    bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) override;
    bool xsetSetting (int parameter, const juce::String& valueText) override;

private:
    int compareOperator = 0;
    double compareConstant = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNTOL___CComponent)
};
