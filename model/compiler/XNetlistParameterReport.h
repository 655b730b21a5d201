#pragma once

#include <juce_core/juce_core.h>

/**
    What a compile tells the user when a writer of netlist parameter entries answered false: the
    parameter count over its limit, else the meter count over its limit, else an internal error
    with the code of the place that failed. One log line under the caller's name and the user
    text (message table, current language) appended to the message.

    Used by the DSP schematic compile and the control-logic compile. Message thread.
*/
class XNetlistParameterReport
{
public:
    /** logPrefix is "<Class>::<operation>: "; logCountSeparator stands between the log line's
        text and the count (the control-logic compile logs "Count is: 16386", the DSP compile
        "Count is:16386"); code is the internal-error code ("SCH0005"). */
    static void XappendFailure (const juce::String& logPrefix, const char* logCountSeparator,
                                juce::uint32 parameterCount, juce::uint32 parameterLimit,
                                juce::uint32 meterCount, juce::uint32 meterLimit, const char* code, juce::String& message);

private:
    XNetlistParameterReport() = delete;
};
