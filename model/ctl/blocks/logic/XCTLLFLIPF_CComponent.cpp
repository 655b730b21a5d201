#include "model/ctl/blocks/logic/XCTLLFLIPF_CComponent.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

void XCTLLFLIPF_CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();
    runtime.Xbuild (*this, 1);

    // The state is kept by the device (module type 5), so its target text is its own.
    stateTarget = XDSPQueltaParameterID::XgenerateProtocolTargetString (XDevoziProcessTypeCTL, XgetModuleDefinitionName(),
                                                                        (juce::uint16) componentID, 5, 255, 0, 4);
    state = (bool) XCTLBlockRuntime::XcurrentValue (*this, 5, 255, 4, false);
    updatePending = true;
}

void XCTLLFLIPF_CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    runtime.Xclear();
    stateTarget.clear();
    state = false;
}

void XCTLLFLIPF_CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);

    // Set, Reset, Trigger in this order, each on a change of its input.
    for (int input = 0; input < juce::jmin (3, XgetRecordedInputCount()); ++input)
    {
        const auto in = inputBuffers[(size_t) input];

        if (! step.XisPresent (in) || ! step.XisUpdated (in))
            continue;

        const bool a = (bool) step.XgetValue (in);

        if (a == (bool) runtime.XgetRemembered (input, 255))
            continue;

        if (a)
        {
            state = input == 0 ? true : (input == 1 ? false : ! state);
            step.Xreport (&stateTarget, state ? "1" : "0");
            step.Xwrite (outputBuffers[0], juce::var (state));
        }

        runtime.XreportValue (step, input, 255, juce::var (a));
    }

    updatePending = false;
}

void XCTLLFLIPF_CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (parameter != 4 || (channel != 255 && channel >= 3))
        return;

    state = XUtility::XparseInt (valueText) == 1;
    updatePending = true;
}
