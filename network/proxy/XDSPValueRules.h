#pragma once

#include <juce_core/juce_core.h>

/**
    How the parameter proxies compare and copy the values that pass through them. The kinds of
    value and the byte strings belong to the model (its DSP values and the control-logic
    run-time), so the model implements this and installs it when its classes are registered
    (XregisterModelClasses); the proxies only ask.

    Without installed rules a proxy logs that value rules are not available, treats every value
    as changed (it is sent again rather than dropped) and copies values as juce::var copies them.

    Threads: any. Installed once on the message thread before any proxy runs.
*/
class XDSPValueRules
{
public:
    virtual ~XDSPValueRules() = default;

    /** Whether a and b are of the same kind and equal (byte blocks byte for byte). */
    virtual bool XisSameValue (const juce::var& a, const juce::var& b) const = 0;

    /** A copy that shares nothing with the value (byte blocks copied deeply). */
    virtual juce::var XcopyValue (const juce::var& value) const = 0;

    /** The installed rules (not owned; null uninstalls). */
    static void XsetInstance (const XDSPValueRules* rules) noexcept;
    static const XDSPValueRules* XgetInstance() noexcept;
};
