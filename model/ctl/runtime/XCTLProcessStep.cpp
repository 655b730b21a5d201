#include "model/ctl/runtime/XCTLProcessStep.h"

XCTLProcessStep::XCTLProcessStep (juce::var** valueTable, bool* presentFlags, bool* updatedFlags, int bufferCount,
                                  juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) noexcept
    : values (valueTable),
      present (presentFlags),
      updated (updatedFlags),
      size (bufferCount > 0 ? bufferCount : C_fullTableSize),
      targets (reportTargets),
      texts (reportTexts)
{
}

bool XCTLProcessStep::XisValid (int bufferID) const noexcept
{
    return values != nullptr && juce::isPositiveAndBelow (bufferID, size) && values[bufferID] != nullptr;
}

bool XCTLProcessStep::XisPresent (int bufferID) const noexcept
{
    return XisValid (bufferID) && present != nullptr && present[bufferID];
}

bool XCTLProcessStep::XisUpdated (int bufferID) const noexcept
{
    return XisValid (bufferID) && updated != nullptr && updated[bufferID];
}

juce::var XCTLProcessStep::XgetValue (int bufferID) const
{
    return XisValid (bufferID) ? *values[bufferID] : juce::var();
}

void XCTLProcessStep::Xwrite (int bufferID, const juce::var& value)
{
    if (! XisValid (bufferID))
        return;

    *values[bufferID] = value;

    if (present != nullptr)
        present[bufferID] = true;

    if (updated != nullptr)
        updated[bufferID] = true;
}

void XCTLProcessStep::XwriteUnchanged (int bufferID, const juce::var& value)
{
    if (! XisValid (bufferID))
        return;

    *values[bufferID] = value;

    if (present != nullptr)
        present[bufferID] = true;
}

void XCTLProcessStep::Xreport (juce::String* target, const juce::String& text)
{
    if (target == nullptr)
        return;

    targets.add (target);
    texts.add (text);
}

juce::String XCTLProcessStep::XvalueText (const juce::var& value)
{
    if (value.isBool())
        return (bool) value ? "1" : "0";

    if (value.isDouble())
        return juce::String ((double) value);

    return value.toString();
}
