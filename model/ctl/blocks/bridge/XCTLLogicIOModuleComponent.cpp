#include "model/ctl/blocks/bridge/XCTLLogicIOModuleComponent.h"
#include "foundation/XLogger.h"

bool XCTLLogicIOModuleComponent::XcheckDSPRange (XControlBaseComponent* control)
{
    if (control != nullptr)
        XLogger::Xlog (XLogLevelError, "XCTLLogicIOModuleComponent::XcheckDSPRange: control ranges are not available");

    return false;
}

bool XCTLLogicIOModuleComponent::XupdateDSPRange (XControlBaseComponent* control)
{
    if (control != nullptr)
        XLogger::Xlog (XLogLevelError, "XCTLLogicIOModuleComponent::XupdateDSPRange: control ranges are not available");

    return false;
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
