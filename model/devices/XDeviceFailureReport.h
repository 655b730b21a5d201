#pragma once

#include <juce_core/juce_core.h>

#include "model/devices/QueltaResultStatus.h"

/**
    How a device's compile or push reports a failure the user must see: the status becomes an
    error, and when the failing step left no message of its own the user still reads one, the
    internal-error text with the step's code. The project compile and the going-online step
    show only the message text, so a failure without one would look like success.

    Message thread only.

    @see XBaseDevice::XcompileDevice
*/
class XDeviceFailureReport
{
public:
    /** Sets status to 2; appends message 71, code and a line feed when message is no longer
        than it was before the failing step (messageLengthBefore). Answers false, the answer
        of the failed step. */
    static bool XreportFailure (QueltaResultStatus& status, juce::String& message, int messageLengthBefore, const char* code);

    /** A design with modules the target cannot run: appends message 125, the quoted device
        name, two line feeds, the module list the check wrote (moduleList), message 126 and a
        line feed, and sets status to 2. The messages of devices compiled before stay, as they
        do for every other compile failure. Answers false. */
    static bool XreportUnsupportedModules (QueltaResultStatus& status, juce::String& message, const juce::String& deviceName,
                                           const juce::String& moduleList);

    static constexpr const char* C_compileCode = "COM0001";
    static constexpr const char* C_pushCode = "PSH0001";
    static constexpr int C_internalErrorMessage = 71;
    static constexpr int C_unsupportedModulesMessage = 125;
    static constexpr int C_removeModulesMessage = 126;

private:
    XDeviceFailureReport() = delete;
};
