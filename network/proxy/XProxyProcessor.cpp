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

            proxy->XperformRemoteCommandWithArguments (command, copies, argumentCount);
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
