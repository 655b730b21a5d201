#include "model/ctl/runtime/XCTLBlockRuntime.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XUtility.h"

#include <cmath>
#include <cstring>
#include <limits>

void XCTLBlockRuntime::Xbuild (XCTLCompilableComponent& block, int channelCount)
{
    Xclear();

    auto* definition = block.XgetDSPModuleDefinition();

    if (definition == nullptr)
        return;

    channelCount = juce::jlimit (0, 255, channelCount);
    const auto& name = block.XgetModuleDefinitionName();

    for (const auto& [number, parameter] : definition->parameters)
    {
        if (parameter == nullptr || parameter->moduleType != 9)
            continue;

        const bool perChannel = parameter->duplicatePolicy == XParameterDefinition::policyChannel
                             || parameter->duplicatePolicy == XParameterDefinition::policyChannelAux;
        const int first = perChannel ? 0 : 255;
        const int last = perChannel ? channelCount - 1 : 255;

        for (int channel = first; channel <= last; ++channel)
        {
            targets[xkey (number, channel)] = std::make_unique<juce::String> (
                XDSPQueltaParameterID::XgenerateProtocolTargetString (XDevoziProcessTypeCTL, name, (juce::uint16) block.componentID,
                                                                      9, (juce::uint8) channel, 0, (juce::uint8) number));
            remembered[xkey (number, channel)] = XcurrentValue (block, 9, channel, number, parameter->defaultValue);
        }
    }
}

void XCTLBlockRuntime::Xclear()
{
    targets.clear();
    remembered.clear();
}

juce::String* XCTLBlockRuntime::XgetTarget (int parameter, int channel)
{
    const auto found = targets.find (xkey (parameter, channel));
    return found != targets.end() ? found->second.get() : nullptr;
}

juce::var XCTLBlockRuntime::XgetRemembered (int parameter, int channel) const
{
    const auto found = remembered.find (xkey (parameter, channel));
    return found != remembered.end() ? found->second : juce::var();
}

void XCTLBlockRuntime::XsetRemembered (int parameter, int channel, const juce::var& value)
{
    remembered[xkey (parameter, channel)] = value;
}

bool XCTLBlockRuntime::XreadNumber (XCTLProcessStep& step, int bufferID, int parameter, int channel, double& value)
{
    if (! step.XisPresent (bufferID))
        return false;

    value = (double) step.XgetValue (bufferID);
    const auto before = XgetRemembered (parameter, channel);

    if (std::isnan (value) || before.isVoid() || (double) before != value)
        XreportValue (step, parameter, channel, juce::var (value));

    return true;
}

bool XCTLBlockRuntime::XreadStateChange (XCTLProcessStep& step, int bufferID, int parameter, int channel, bool& state)
{
    state = (bool) step.XgetValue (bufferID);

    if ((bool) XgetRemembered (parameter, channel) == state)
        return false;

    XreportValue (step, parameter, channel, juce::var (state));
    return true;
}

bool XCTLBlockRuntime::XreadOperands (XCTLProcessStep& step, const int* bufferIDs, int count, double* operands)
{
    operands[0] = 0.0;
    bool allPresent = XreadNumber (step, bufferIDs[0], 0, 255, operands[0]);
    bool anyUpdated = step.XisUpdated (bufferIDs[0]);

    for (int k = 1; k < count; ++k)
    {
        operands[k] = 0.0;

        if (! XreadNumber (step, bufferIDs[k], 1, k - 1, operands[k]))
        {
            allPresent = false;
            continue;
        }

        anyUpdated = anyUpdated || step.XisUpdated (bufferIDs[k]);
    }

    return allPresent && anyUpdated;
}

void XCTLBlockRuntime::XwriteOutput (XCTLProcessStep& step, int bufferID, int parameter, int channel, const juce::var& value)
{
    step.Xwrite (bufferID, value);
    XreportValue (step, parameter, channel, value);
}

void XCTLBlockRuntime::XreportValue (XCTLProcessStep& step, int parameter, int channel, const juce::var& value)
{
    XsetRemembered (parameter, channel, value);
    step.Xreport (XgetTarget (parameter, channel), XCTLProcessStep::XvalueText (value));
}

juce::var XCTLBlockRuntime::XreadByteInput (XCTLProcessStep& step, int bufferID, juce::MemoryBlock& last, bool refresh)
{
    const auto value = step.XgetValue (bufferID);
    auto* input = value.getBinaryData();

    if (! step.XisPresent (bufferID) || input == nullptr)
        return {};

    if (step.XisUpdated (bufferID) || ! XsameBytes (*input, last))
    {
        XcopyBytes (last, *input);
        step.Xreport (XgetTarget (0, 255), XUtility::XconvertVarDataValueToString (value, QueltaValueDataTypeBinary));
        return value;
    }

    return refresh ? value : juce::var();
}

void XCTLBlockRuntime::XwriteBytes (XCTLProcessStep& step, int bufferID, int parameter, int channel, const juce::MemoryBlock& bytes)
{
    const juce::var output (bytes);
    step.Xwrite (bufferID, output);
    step.Xreport (XgetTarget (parameter, channel), XUtility::XconvertVarDataValueToString (output, QueltaValueDataTypeBinary));
}

juce::var XCTLBlockRuntime::XcurrentValue (XCTLCompilableComponent& block, int moduleType, int channel, int parameter,
                                          const juce::var& fallback)
{
    juce::var value;

    if (block.XgetCurrentValue ((juce::uint8) moduleType, (juce::uint8) channel, 0, (juce::uint8) parameter, value))
        return value;

    return fallback;
}

juce::int64 XCTLBlockRuntime::XtruncateToInt64 (double value) noexcept
{
    if (std::isnan (value))
        return 0;

    // 2^63 is the first double above the range.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<juce::int64>::max();

    if (value <= -9223372036854775808.0)
        return std::numeric_limits<juce::int64>::min();

    return (juce::int64) std::trunc (value);
}

int XCTLBlockRuntime::XtruncateToInt32 (double value) noexcept
{
    if (std::isnan (value))
        return 0;

    return (int) juce::jlimit (-2147483648.0, 2147483647.0, std::trunc (value));
}

bool XCTLBlockRuntime::XsameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept
{
    return a.getSize() == b.getSize() && (a.getSize() == 0 || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}

void XCTLBlockRuntime::XcopyBytes (juce::MemoryBlock& target, const juce::MemoryBlock& source)
{
    if (source.getSize() == 0)
        target.reset();
    else
        target.replaceAll (source.getData(), source.getSize());
}
