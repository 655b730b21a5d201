#include "model/ctl/blocks/bridge/XCTLLogicIOModuleComponent.h"
#include "model/controls/XControlBaseComponent.h"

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

void XCTLLogicIOModuleComponent::XprocessControlModule (juce::var**, bool*, bool*, int, juce::Array<juce::String*>&,
                                                        juce::StringArray&)
{
    // The device side needs the parameter's proxy, which a driving engine attaches; without
    // one the step has nothing to write or read.
    const juce::ScopedLock lock (blockLock);
    xfinishStep();
}
