#include "network/services/XNetworkService.h"

#include "foundation/XLogger.h"
#include "network/transport/XLogRateLimiter.h"

XNetworkService::XNetworkService (const juce::String& threadName)
    : juce::Thread (threadName)
{
}

XNetworkService::~XNetworkService()
{
    XstopService();
}

bool XNetworkService::XstopService (int timeoutMs)
{
    stopRequested = true;
    return stopThread (timeoutMs);
}

bool XNetworkService::XnotAvailable (const char* service, const char* operation)
{
    // Servers call some of these per datagram; a peer must not be able to fill the log.
    static XLogRateLimiter limiter;
    limiter.Xlog (XLogLevelWarning, juce::String (service) + "->" + operation + ": not available in this version");
    return false;
}
