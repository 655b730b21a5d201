#include "model/ctl/blocks/bridge/XCTLBinaryIOModuleComponent.h"

void XCTLBinaryIOModuleComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    valueTarget = xbuildValueTarget();
    heldData.reset();
    updatePending = true;
}

void XCTLBinaryIOModuleComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    heldData.reset();
}

void XCTLBinaryIOModuleComponent::XprocessControlModule (juce::var**, bool*, bool*, int, juce::Array<juce::String*>&,
                                                         juce::StringArray&)
{
    const juce::ScopedLock lock (blockLock);
    xfinishStep();
}
