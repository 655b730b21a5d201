#include "network/proxy/XProxyProcessor.h"
#include "foundation/XLogger.h"
#include "foundation/XThreadStop.h"

XProxyProcessor::XProxyProcessor() : juce::Thread ("Proxy_Processor")
{
}

XProxyProcessor::~XProxyProcessor()
{
    for (auto& argument : arguments)
        argument = juce::var();

    stopThread (XThreadStop::C_limitMs);
}

void XProxyProcessor::XsetCommand (XBaseProxy* newProxy, XProxyCommandType newCommand, const juce::var* newArguments,
                                   int count)
{
    proxy = newProxy;
    command = newCommand;

    for (int i = 0; i < juce::jmin (count, XBaseProxy::C_maxArguments); ++i)
        arguments[i] = newArguments[i];

    argumentCount = count;
    hasFollowUp = false;
}

void XProxyProcessor::XsetFollowUpCommand (XProxyCommandType next)
{
    followUp = next;
    hasFollowUp = true;
}

XBaseProxy::Ptr XProxyProcessor::XreleaseProxy()
{
    XBaseProxy::Ptr released;
    std::swap (released, proxy);
    return released;
}

void XProxyProcessor::run()
{
    busy = true;

    if (proxy != nullptr)
    {
        proxy->XpreppareProxyObjectForAsyncProcessing();

        if (juce::isPositiveAndNotGreaterThan (argumentCount, XBaseProxy::C_maxArguments))
        {
            juce::var copies[XBaseProxy::C_maxArguments];

            for (int i = 0; i < argumentCount; ++i)
                copies[i] = arguments[i];

            const bool done = proxy->XperformRemoteCommandWithArguments (command, copies, argumentCount);

            // The follow-up depends on the first command's effect (a reset that makes a new
            // clock take hold): it goes only after the first has finished, and only when it worked.
            if (hasFollowUp && done)
                proxy->XperformRemoteCommand (followUp);
            else if (hasFollowUp)
                XLogger::Xlog (XLogLevelWarning, "XProxyProcessor->run: command " + juce::String ((int) command)
                                                     + " failed, command " + juce::String ((int) followUp) + " not sent");
        }
        else
        {
            XLogger::Xlog (XLogLevelError, "XProxyProcessor->run: Invalid number of argument :"
                                               + juce::String (argumentCount) + " Operation Skipped");
        }

        proxy->XfinishProxyObjectForAsyncProcessing();
    }

    busy = false;
}
