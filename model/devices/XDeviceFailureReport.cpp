#include "model/devices/XDeviceFailureReport.h"
#include "foundation/text/XLiteral.h"

bool XDeviceFailureReport::XreportFailure (QueltaResultStatus& status, juce::String& message, int messageLengthBefore, const char* code)
{
    status = QueltaResultStatusError;

    if (message.length() <= messageLengthBefore)
        message << XLiteral::XgetText (C_internalErrorMessage) << code << "\n";

    return false;
}

bool XDeviceFailureReport::XreportUnsupportedModules (QueltaResultStatus& status, juce::String& message, const juce::String& deviceName,
                                                      const juce::String& moduleList)
{
    message << XLiteral::XgetText (C_unsupportedModulesMessage) << "\"" << deviceName << "\"\n\n" << moduleList
            << XLiteral::XgetText (C_removeModulesMessage) << "\n";
    XraiseResultStatus (status, QueltaResultStatusError);
    return false;
}
