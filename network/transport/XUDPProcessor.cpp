#include "network/transport/XUDPProcessor.h"

#include "foundation/XLogger.h"
#include "network/transport/XUDPServer.h"
#include "foundation/XThreadStop.h"

XUDPProcessor::XUDPProcessor (XUDPServer& owner)
    : juce::Thread ("UDP Processor Thread"), server (owner)
{
    addListener (this);
}

XUDPProcessor::~XUDPProcessor()
{
    XstopProcessor();
    stopThread (XThreadStop::C_limitMs);
    removeListener (this);
}

void XUDPProcessor::Xwake()
{
    {
        const std::lock_guard<std::mutex> scoped (lock);
        woken = true;
    }
    // Outside the lock, so that the woken thread does not wake only to wait for it.
    wakeUp.notify_one();
}

void XUDPProcessor::XstopProcessor()
{
    {
        const std::lock_guard<std::mutex> scoped (lock);
        stopRequested = true;
    }
    wakeUp.notify_one();
}

void XUDPProcessor::exitSignalSent()
{
    {
        // Taken so that the exit signal cannot fall between the waiting thread's check and its sleep.
        const std::lock_guard<std::mutex> scoped (lock);
    }
    wakeUp.notify_one();
}

bool XUDPProcessor::xwaitForWork()
{
    std::unique_lock<std::mutex> scoped (lock);
    while (! woken && ! stopRequested && ! threadShouldExit())
    {
        wakeUp.wait (scoped);
        ++wakeUps;
    }
    woken = false;
    return ! stopRequested && ! threadShouldExit();
}

void XUDPProcessor::run()
{
    XUDPServer::XQueuedMessage frame;
    // Listeners are handed a block of at least the largest datagram, as they always were.
    juce::MemoryBlock message ((size_t) XUDPServer::C_maxDatagramSize);
    unsigned char scratch = 0;

    for (;;)
    {
        {
            // A stopped processor never asks its server again (a retired one may outlive it).
            const std::lock_guard<std::mutex> scoped (lock);
            if (stopRequested || threadShouldExit())
                return;
        }

        const auto taken = server.xtakeFrame (*this, frame);
        if (taken == XUDPServer::XTaken::stopped)
            return;
        if (taken == XUDPServer::XTaken::none)
        {
            // Now on the idle list: the server wakes this processor for its next frame.
            if (! xwaitForWork())
                return;
            continue;
        }

        const auto length = (juce::uint32) frame.bytes.getSize();
        if (message.getSize() < length)
            message.setSize (length, false);
        if (length > 0)
            message.copyFrom (frame.bytes.getData(), 0, length);

        try
        {
            XUDPServer::XsetCurrentSender (frame.sender);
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
    }
}
