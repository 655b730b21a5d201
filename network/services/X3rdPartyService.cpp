#include "network/services/X3rdPartyService.h"

#include "foundation/XLogger.h"
#include "foundation/XThreadStop.h"

X3rdPartyService::X3rdPartyService()
    : XNetworkService ("3rd Party Network Service")
{
}

X3rdPartyService::~X3rdPartyService()
{
    XstopService();
}

void X3rdPartyService::run()
{
    stopRequested = false;

    try
    {
        // Nothing periodic: the proxies send through the clients on their own threads.
        while (! threadShouldExit() && ! stopRequested)
            wait (1000);
    }
    catch (...)
    {
        if (XThreadStop::XisThreadKill())
            throw;   // a thread being killed must unwind
        XLogger::Xlog (XLogLevelError, "X3rdPartyService->run: Exception detected! Skipping...");
    }
}

void X3rdPartyService::XaddDSPServiceListener (X3rdPartyDSPServiceListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void X3rdPartyService::XremoveDSPServiceListener (X3rdPartyDSPServiceListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

void X3rdPartyService::XnotifyDataUpdated (XDSP3rdPartyParameterID* parameter, juce::MemoryBlock& reply)
{
    juce::Array<X3rdPartyDSPServiceListener*> current;
    {
        const juce::ScopedLock scoped (listenerLock);
        current = listeners;
    }

    for (int i = current.size() - 1; i >= 0; --i)
        current.getUnchecked (i)->XDSP3rdPartyDataUpdated (parameter, reply);
}
