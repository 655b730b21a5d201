#include "model/ctl/blocks/bridge/XCTLLogicIOModuleComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/ctl/runtime/XCTLProcessStep.h"

bool XCTLLogicIOModuleComponent::XcheckDSPRange (XControlBaseComponent* control)
{
    return control != nullptr && xisTwoStateRange (*control);
}

bool XCTLLogicIOModuleComponent::XupdateDSPRange (XControlBaseComponent* control)
{
    if (control == nullptr || ! xisTwoStateRange (*control))
        return false;

    int maximum = 0, minimum = 0, step = 0;
    xadoptedRawRange (*control, maximum, minimum, step);
    uiMaximum = maximum;
    uiMinimum = minimum;
    uiStep = step;
    dspMaximum = control->XgetDSPMaxValue();
    dspMinimum = control->XgetDSPMinValue();
    return true;
}

void XCTLLogicIOModuleComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    juce::var value;
    XgetCurrentValue (9, 255, 0, 0, value);
    valueTarget = xbuildValueTarget();
    lastState = (bool) value;
    updatePending = true;
}

void XCTLLogicIOModuleComponent::xwritePhase (XCTLProcessStep& step, const juce::var& input, int out)
{
    const bool state = (bool) input;

    if (state != lastState)
    {
        lastState = state;
        step.Xwrite (out, juce::var (state));
        step.Xreport (&valueTarget, XCTLProcessStep::XvalueText (juce::var (state)));
    }

    // Every update is written, repeats included: the proxy drops what the device already has.
    xwriteToDevice (juce::var (XgetRawValue (lastState)));
}

void XCTLLogicIOModuleComponent::xreadPhase (XCTLProcessStep& step, const juce::var& deviceValue, int out)
{
    const bool state = xrawValueOf (deviceValue) != dspMinimum;
    const bool changed = state != lastState;
    lastState = state;
    xpublishRead (step, out, juce::var (state), changed, XCTLProcessStep::XvalueText (juce::var (state)));

    // A device value between the two ends is brought to one of them.
    xwriteToDevice (juce::var (XgetRawValue (state)));
}
