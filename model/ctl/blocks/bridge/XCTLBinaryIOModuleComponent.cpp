#include "model/ctl/blocks/bridge/XCTLBinaryIOModuleComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "model/ctl/runtime/XCTLProcessStep.h"
#include "foundation/XUtility.h"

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

void XCTLBinaryIOModuleComponent::xwritePhase (XCTLProcessStep& step, const juce::var& input, int out)
{
    auto* bytes = input.getBinaryData();

    if (bytes == nullptr)
        return;

    // Every update is forwarded and reported, equal to the held data or not: a byte stream is
    // a message, and the same message twice is two messages.
    XCTLBlockRuntime::XcopyBytes (heldData, *bytes);
    step.Xwrite (out, juce::var (heldData));
    step.Xreport (&valueTarget, XUtility::XconvertVarDataValueToString (input, QueltaValueDataTypeBinary));
    xwriteToDevice (juce::var (heldData));
}

void XCTLBinaryIOModuleComponent::xreadPhase (XCTLProcessStep& step, const juce::var& deviceValue, int out)
{
    auto* bytes = deviceValue.getBinaryData();

    if (bytes == nullptr)
        return;

    // Nothing is written back: the bytes came from the device.
    const bool changed = ! XCTLBlockRuntime::XsameBytes (*bytes, heldData);
    XCTLBlockRuntime::XcopyBytes (heldData, *bytes);
    xpublishRead (step, out, juce::var (heldData), changed,
                  XUtility::XconvertVarDataValueToString (deviceValue, QueltaValueDataTypeBinary));
}
