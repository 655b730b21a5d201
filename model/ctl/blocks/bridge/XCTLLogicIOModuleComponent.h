#pragma once

#include "model/ctl/base/XCTLIOModuleComponent.h"

/**
    The logic parameter bridge (definition 800000): its Control input sets a two-state device
    parameter (DSP_MAX for true, DSP_MIN for false) and the device's value leaves on Read.

    Message thread (editor, XML, compile); the run-time operations on engine threads, each step
    under the block lock.
*/
class XCTLLogicIOModuleComponent : public XCTLIOModuleComponent
{
public:
    XCTLLogicIOModuleComponent() = default;
    ~XCTLLogicIOModuleComponent() override   { XcleanupProcessControl(); }

    /** True when the control's raw DSP range spans exactly one step. */
    bool XcheckDSPRange (XControlBaseComponent* control) override;
    /** Adopts a two-state control's ranges (UI range narrowed to its definition, DSP range the
        control's raw DSP ends); false, nothing changed, for any other control. */
    bool XupdateDSPRange (XControlBaseComponent* control) override;

    void XinitializeProcessControl() override;

    /** The raw value the device gets for a state. */
    int XgetRawValue (bool state) const noexcept   { return state ? dspMaximum : dspMinimum; }

    bool lastState = false;

protected:
    void xwritePhase (XCTLProcessStep& step, const juce::var& input, int out) override;
    void xreadPhase (XCTLProcessStep& step, const juce::var& deviceValue, int out) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLLogicIOModuleComponent)
};
