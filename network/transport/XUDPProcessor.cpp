#include "network/transport/XUDPProcessor.h"

#include "foundation/XLogger.h"
#include "network/transport/XUDPServer.h"
#include "foundation/XThreadStop.h"

XUDPProcessor::XUDPProcessor (XUDPServer& owner)
    : juce::Thread ("UDP Processor Thread"), server (owner)
{
}

XUDPProcessor::~XUDPProcessor()
{
    stopThread (XThreadStop::C_limitMs);
}

bool XUDPProcessor::XassignMessage (XNetworkProtocol newProtocol, const juce::uint8* data, juce::uint32 newLength,
                                    const juce::String& newSender)
{
    {
        const juce::ScopedLock scoped (lock);
        if (! active || busy)
            return false;
        busy = true;
        protocol = newProtocol;
        if (message.getSize() < newLength)
            message.setSize (newLength, false);
        if (newLength > 0)
            message.copyFrom (data, 0, newLength);
        length = newLength;
        sender = newSender;
    }
    notify();
    return true;
}

bool XUDPProcessor::XisBusy() const
{
    const juce::ScopedLock scoped (lock);
    return busy;
}

bool XUDPProcessor::XcheckIdle()
{
    {
        const juce::ScopedLock scoped (lock);
        if (active && busy)
            return false;
        if (active)
        {
            const bool stays = idleTime <= C_idleLimitMs;
            idleTime += 1000;
            if (stays)
                return false;
            active = false;
        }
        stopRequested = true;
    }
    notify();
    return true;
}

void XUDPProcessor::XstopProcessor()
{
    {
        const juce::ScopedLock scoped (lock);
        active = false;
        stopRequested = true;
    }
    notify();
}

void XUDPProcessor::run()
{
    {
        const juce::ScopedLock scoped (lock);
        stopRequested = false;
        if (! active)
            return;
    }

    unsigned char scratch = 0;
    while (! threadShouldExit())
    {
        bool hasMessage = false;
        {
            const juce::ScopedLock scoped (lock);
            if (stopRequested)
                break;
            hasMessage = active && busy && length > 0;
        }

        if (hasMessage)
        {
            try
            {
                XUDPServer::XsetCurrentSender (sender);
                // Called without virtual dispatch: a server deleted without XstopServer stops
                // its processors in its own destructor, after its type has changed to the base.
                server.XUDPServer::XincomingUDPMessageHandler (message, length, &scratch);
            }
            catch (...)
            {
                if (XThreadStop::XisThreadKill())
                    throw;   // a thread being killed must unwind
                XLogger::Xlog (XLogLevelError, "XUDPProcessor->run: Exception detected! Skipping message...");
            }
            {
                const juce::ScopedLock scoped (lock);
                length = 0;
                busy = false;
                idleTime = 0;
            }
            if (server.xtakeQueuedMessage (*this))
                continue;
        }

        // Every change of the fields above notifies (a message, the idle check, a stop, the
        // thread's stop), and a notify before the wait is kept: no time-out is needed.
        wait (-1);
    }
}
