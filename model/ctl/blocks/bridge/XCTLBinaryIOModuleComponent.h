#pragma once

#include "model/ctl/base/XCTLIOModuleComponent.h"

/**
    The byte-stream parameter bridge (definition 800006): bytes on its Control input go to the
    device parameter unchanged and the device's bytes leave on Read.

    Message thread (editor, XML, compile); the run-time operations on engine threads.
*/
class XCTLBinaryIOModuleComponent : public XCTLIOModuleComponent
{
public:
    XCTLBinaryIOModuleComponent() = default;
    ~XCTLBinaryIOModuleComponent() override   { XcleanupProcessControl(); }

    /** Any control suits a byte-stream bridge; none is taken as no control. */
    bool XcheckDSPRange (XControlBaseComponent* control) override   { return control != nullptr; }
    bool XupdateDSPRange (XControlBaseComponent* control) override  { return control != nullptr; }

    void XinitializeProcessControl() override;
    void XcleanupProcessControl() override;
    void XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) override;

    juce::String valueTarget;
    juce::MemoryBlock heldData;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBinaryIOModuleComponent)
};
