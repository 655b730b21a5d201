#pragma once

#include "model/ctl/blocks/conversion/XCTLConversionComponent.h"

/** The logic to numeric convertor (definition 800501): the on value for a true input, the off
    value for a false one. */
class XCTLLTON___CComponent : public XCTLConversionComponent
{
public:
    XCTLLTON___CComponent() = default;
    ~XCTLLTON___CComponent() override   { XcleanupProcessControl(); }


protected:
    void xloadSettings() override;
    void xclearSettings() override;
    bool xconvertChannel (XCTLProcessStep& step, int channel, int in, int out) override;
    bool xsetSetting (int parameter, const juce::String& valueText) override;

private:
    double onValue = 0.0, offValue = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLTON___CComponent)
};
