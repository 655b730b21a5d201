#include "model/devices/XDeviceFailureReport.h"
#include "foundation/text/XLiteral.h"

bool XDeviceFailureReport::XreportFailure (QueltaResultStatus& status, juce::String& message, int messageLengthBefore, const char* code)
{
    status = QueltaResultStatusError;

    if (message.length() <= messageLengthBefore)
        message << XLiteral::XgetText (C_internalErrorMessage) << code << "\n";

    return false;
}
