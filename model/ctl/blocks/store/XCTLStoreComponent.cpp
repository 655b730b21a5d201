#include "model/ctl/blocks/store/XCTLStoreComponent.h"
#include "model/ctl/runtime/XCTLValueKind.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

void XCTLStoreComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();

    kind = XCTLValueKind::XofBlock (*this, kind);

    const auto channels = juce::jmin (XgetRecordedInputCount(), XgetRecordedOutputCount());
    runtime.Xbuild (*this, channels);

    for (int c = 0; c < channels; ++c)
    {
        storedTargets.add (new juce::String (XDSPQueltaParameterID::XgenerateProtocolTargetString (
            XDevoziProcessTypeCTL, XgetModuleDefinitionName(), (juce::uint16) componentID, 5, (juce::uint8) c, 0, 2)));
        lastInputs.push_back (XCTLValueKind::XasKind (kind, XCTLBlockRuntime::XcurrentValue (*this, 9, c, 0, {})));
        storedValues.push_back (XCTLValueKind::XfromStored (kind, XCTLBlockRuntime::XcurrentValue (*this, 5, c, 2, {})));
    }

    updatePending = true;
}

void XCTLStoreComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    lastInputs.clear();
    storedValues.clear();
    storedTargets.clear();
}

juce::var XCTLStoreComponent::XgetStoredValue (int channel) const
{
    const juce::ScopedLock lock (blockLock);
    return juce::isPositiveAndBelow (channel, (int) storedValues.size()) ? storedValues[(size_t) channel] : juce::var();
}

void XCTLStoreComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    for (size_t c = 0; c < storedValues.size(); ++c)
    {
        juce::var value;

        if (! XCTLValueKind::XreadWritten (kind, step, inputBuffers[c], value))
            continue;

        if (! XCTLValueKind::Xdiffers (kind, value, lastInputs[c]))
            continue;

        const auto text = XCTLValueKind::Xtext (kind, value);
        lastInputs[c] = value;
        step.Xreport (runtime.XgetTarget (0, (int) c), text);
        storedValues[c] = value;
        step.Xreport (storedTargets[(int) c], text);
        step.Xwrite (outputBuffers[c], value);
    }

    updatePending = false;
}

void XCTLStoreComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                        juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 2 || channel >= storedValues.size())
        return;

    storedValues[channel] = XCTLValueKind::XfromText (kind, valueText);
    updatePending = true;
}
