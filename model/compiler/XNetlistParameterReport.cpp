#include "model/compiler/XNetlistParameterReport.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLiteral.h"

namespace
{
    constexpr int C_parameterCountText = 65;
    constexpr int C_meterCountText = 66;
    constexpr int C_internalErrorText = 71;
    constexpr int C_maximumText = 164;
}

void XNetlistParameterReport::XappendFailure (const juce::String& logPrefix, const char* logCountSeparator,
                                              juce::uint32 parameterCount, juce::uint32 parameterLimit,
                                              juce::uint32 meterCount, juce::uint32 meterLimit, const char* code, juce::String& message)
{
    auto report = [&] (const char* logText, int text, juce::uint32 count, juce::uint32 limit)
    {
        XLogger::Xlog (XLogLevelError, logPrefix + logText + logCountSeparator + juce::String (count));
        message << XLiteral::XgetText (text) << juce::String (count) << "\n"
                << XLiteral::XgetText (C_maximumText) << juce::String (limit) << "\n";
    };

    if (parameterCount > parameterLimit)
    {
        report ("Parameter count exceed system limit. Count is:", C_parameterCountText, parameterCount, parameterLimit);
    }
    else if (meterCount > meterLimit)
    {
        report ("Meter count exceed system limit. Count is:", C_meterCountText, meterCount, meterLimit);
    }
    else
    {
        XLogger::Xlog (XLogLevelError, logPrefix + "Unknown compile error!");
        message << XLiteral::XgetText (C_internalErrorText) << code << "\n";
    }
}
