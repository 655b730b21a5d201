#pragma once

#include "model/ctl/base/XCTLIOModuleComponent.h"

/**
    The numeric parameter bridge (definition 800001): its Control input, in the control's UI
    units, is mapped linearly onto the parameter's DSP range and the device's value is mapped
    back onto Read.

    The spans are worked out in doubles: the unset ranges (plus and minus 2147483647) span more
    than 32 bits. A range without span cannot be mapped, so nothing is written then.

    Message thread (editor, XML, compile); the run-time operations on engine threads.
*/
class XCTLNumericIOModuleComponent : public XCTLIOModuleComponent
{
public:
    XCTLNumericIOModuleComponent() = default;
    ~XCTLNumericIOModuleComponent() override   { XcleanupProcessControl(); }

    bool XcheckDSPRange (XControlBaseComponent* control) override;

    /** Adopts the control's range in its display units; the DSP maximum is the UI maximum when
        the control's maximum follows its module's input or output count. */
    bool XupdateDSPRange (XControlBaseComponent* control) override;

    void XinitializeProcessControl() override;

    /** The raw value of a UI value: DSP_MIN + trunc (DSP span * (x - UI_MIN) / UI span),
        saturated to 32 bits. False (raw untouched) when either span is 0 or x is not a number. */
    bool XconvertUIToDSP (double uiValue, int& raw) const noexcept;

    /** The UI value of a raw value; false when either span is 0 (the Read output then keeps
        what it had). */
    bool XconvertDSPToUI (int raw, double& uiValue) const noexcept;

    double lastValue = 0.0;

protected:
    void xwritePhase (XCTLProcessStep& step, const juce::var& input, int out) override;
    void xreadPhase (XCTLProcessStep& step, const juce::var& deviceValue, int out) override;

private:
    /** Writes the raw value of the last value to the device; nothing when it cannot be mapped. */
    void xwriteLastValue();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLNumericIOModuleComponent)
};
