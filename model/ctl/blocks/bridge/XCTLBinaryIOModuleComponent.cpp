#include "model/ctl/blocks/bridge/XCTLBinaryIOModuleComponent.h"
#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "model/ctl/runtime/XCTLProcessStep.h"
#include "network/proxy/XDSPProxy.h"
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

void XCTLBinaryIOModuleComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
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
        const auto input = step.XgetValue (in);

        // Every update is forwarded and reported, equal to the held data or not: a byte stream
        // is a message, and the same message twice is two messages.
        if (auto* bytes = input.getBinaryData())
        {
            XCTLBlockRuntime::XcopyBytes (heldData, *bytes);
            step.Xwrite (out, juce::var (heldData));
            step.Xreport (&valueTarget, XUtility::XconvertVarDataValueToString (input, QueltaValueDataTypeBinary));
            xwriteToDevice (juce::var (heldData));
        }
    }

    if (boundProxy->XisValueValid())
    {
        const auto read = boundProxy->XgetCurrentValue();

        if (auto* bytes = read.getBinaryData())
        {
            const bool changed = ! XCTLBlockRuntime::XsameBytes (*bytes, heldData);
            XCTLBlockRuntime::XcopyBytes (heldData, *bytes);

            if (changed || ! step.XisPresent (out))
            {
                step.Xwrite (out, juce::var (heldData));
                step.Xreport (&valueTarget, XUtility::XconvertVarDataValueToString (read, QueltaValueDataTypeBinary));
            }
            else
            {
                step.XwriteUnchanged (out, juce::var (heldData));
            }
        }
    }

    xfinishStep();
}
