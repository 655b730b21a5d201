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

    juce::MemoryBlock heldData;

protected:
    void xwritePhase (XCTLProcessStep& step, const juce::var& input, int out) override;
    void xreadPhase (XCTLProcessStep& step, const juce::var& deviceValue, int out) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XCTLBinaryIOModuleComponent)
};
