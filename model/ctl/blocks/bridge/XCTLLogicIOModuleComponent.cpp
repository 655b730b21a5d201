#include "model/ctl/blocks/bridge/XCTLLogicIOModuleComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/ctl/runtime/XCTLProcessStep.h"
#include "network/proxy/XDSPProxy.h"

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

void XCTLLogicIOModuleComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                        juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);

    if (boundProxy == nullptr)
    {
        xfinishStep();
        return;
    }

    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    const auto in = inputBuffers[0];
    const auto out = outputBuffers[0];

    if (in >= 1 && step.XisPresent (in) && step.XisUpdated (in))
    {
        const bool state = (bool) step.XgetValue (in);

        if (state != lastState)
        {
            lastState = state;
            step.Xwrite (out, juce::var (state));
            step.Xreport (&valueTarget, XCTLProcessStep::XvalueText (juce::var (state)));
        }

        // Every update is written, repeats included: the proxy drops what the device already has.
        xwriteToDevice (juce::var (XgetRawValue (lastState)));
    }

    if (boundProxy->XisValueValid())
    {
        const bool state = xrawValueOf (boundProxy->XgetCurrentValue()) != dspMinimum;
        const bool changed = state != lastState;
        lastState = state;

        if (changed || ! step.XisPresent (out))
        {
            step.Xwrite (out, juce::var (state));
            step.Xreport (&valueTarget, XCTLProcessStep::XvalueText (juce::var (state)));
        }
        else
        {
            step.XwriteUnchanged (out, juce::var (state));
        }

        // A device value between the two ends is brought to one of them.
        xwriteToDevice (juce::var (XgetRawValue (state)));
    }

    xfinishStep();
}
