#pragma once

#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"

/**
    The slider (definition 800701): passes its input on and keeps the matching position (0 at the
    range high value, 1000 at the range low value); a position set from a panel drives the output.

    Run-time operations on the engine's threads, under the block lock.
*/
class XCTLUISLID_CComponent : public XCTLCompilableComponent
{
public:
    XCTLUISLID_CComponent() = default;
    ~XCTLUISLID_CComponent() override   { XcleanupProcessControl(); }

    void XinitializeProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;
    void XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                        juce::String& valueText) override;

    /** The position of a value between high (0) and low (1000), cut toward zero. */
    static int XpositionOf (double value, double high, double low) noexcept;

protected:
    /** The radio button drives its output from a set position only after a refresh. */
    bool positionNeedsRefresh = false;

private:
    XCTLBlockRuntime runtime;
    double rangeHigh = 0.0, rangeLow = 0.0;
    int position = 0;
    bool uiOnly = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLUISLID_CComponent)
};
