#include "model/ctl/blocks/lua/XCTLULUA___CComponent.h"
#include "model/ctl/runtime/XCTLProcessStep.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

juce::StringArray XCTLULUA___CComponent::XgetPinKeys (bool inputs) const
{
    static const std::pair<QueltaIOType, const char*> kinds[] = {
        { QueltaIOTypeControllerLogic, "_Logic" },
        { QueltaIOTypeControllerNumeric, "_Numeric" },
        { QueltaIOTypeControllerByteStream, "_Binary" }
    };

    juce::StringArray keys;

    for (const auto& [type, suffix] : kinds)
    {
        const auto count = juce::jlimit (0, C_maxUserPoints, inputs ? numUserIn[type] : numUserOut[type]);

        for (int i = 0; i < count; ++i)
            keys.add (juce::String (keys.size() + 1) + suffix);
    }

    return keys;
}

//==============================================================================
// Run-time contract

void XCTLULUA___CComponent::XinitializeProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    XcleanupProcessControl();

    inputKeys = XgetPinKeys (true);
    outputKeys = XgetPinKeys (false);

    for (const auto& key : inputKeys)
        inputCopies.add (key.endsWith ("_Logic") ? juce::var (false)
                                                 : key.endsWith ("_Numeric") ? juce::var (0.0) : juce::var (juce::MemoryBlock()));

    const auto& name = XgetModuleDefinitionName();
    scriptErrorTarget = XDSPQueltaParameterID::XgenerateProtocolTargetString (XDevoziProcessTypeCTL, name, (juce::uint16) componentID, 9, 255, 0, 1);
    debugLogTarget = XDSPQueltaParameterID::XgenerateProtocolTargetString (XDevoziProcessTypeCTL, name, (juce::uint16) componentID, 9, 255, 0, 2);

    juce::var body;
    XgetCurrentValue (0, 255, 0, 0, body);
    script = body.toString().replace ("\\r", "\r");
    updatePending = true;
}

void XCTLULUA___CComponent::XcleanupProcessControl()
{
    const juce::ScopedLock lock (blockLock);
    inputCopies.clear();
    inputKeys.clear();
    outputKeys.clear();
    script.clear();
    debugLog.clear();
    scriptError = false;
}

juce::String XCTLULUA___CComponent::XgetScript() const
{
    const juce::ScopedLock lock (blockLock);
    return script;
}

juce::var XCTLULUA___CComponent::XgetInputCopy (int index) const
{
    const juce::ScopedLock lock (blockLock);
    return inputCopies[index];
}

void XCTLULUA___CComponent::XprocessControlModule (juce::var** values, bool* present, bool* updated, int bufferCount,
                                                   juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts)
{
    const juce::ScopedLock lock (blockLock);
    XCTLProcessStep step (values, present, updated, bufferCount, reportTargets, reportTexts);
    bool anyNew = false;

    for (int k = 0; k < juce::jmin (inputCopies.size(), (int) inputBuffers.size()); ++k)
    {
        const auto in = inputBuffers[(size_t) k];

        if (! step.XisUpdated (in))
            continue;

        const auto value = step.XgetValue (in);
        const auto& key = inputKeys[k];

        if (key.endsWith ("_Logic"))
            inputCopies.set (k, juce::var ((bool) value));
        else if (key.endsWith ("_Numeric"))
            inputCopies.set (k, juce::var ((double) value));
        else if (auto* bytes = value.getBinaryData())
            inputCopies.set (k, juce::var (*bytes));
        else
            continue;

        anyNew = true;
    }

    if (anyNew)
    {
        if (scriptError)
        {
            scriptError = false;
            step.Xreport (&scriptErrorTarget, "0");
        }

        if (debugLog.isNotEmpty())
        {
            debugLog.clear();
            step.Xreport (&debugLogTarget, debugLog);
        }
    }

    updatePending = false;
}

void XCTLULUA___CComponent::XupdateModuleParamFromNetwork (juce::uint8 channel, juce::uint8, juce::uint8 parameter,
                                                           juce::String& valueText)
{
    const juce::ScopedLock lock (blockLock);

    if (channel != 255 || parameter != 0)
        return;

    script = valueText.replace ("\\r", "\r");
    updatePending = true;
}
