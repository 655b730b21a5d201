#include "network/transport/XTCPControllerClientConnection.h"

#include "foundation/XLogger.h"
#include "network/transport/XSocketIO.h"

XTCPControllerClientConnection::XTCPControllerClientConnection (const juce::String& remoteAddress, int remotePort,
                                                                bool idleClose, Delivery deliver)
    : juce::Thread ("TCP Controller Connection"), address (remoteAddress), port (remotePort),
      closeWhenIdle (idleClose), delivery (std::move (deliver))
{
}

XTCPControllerClientConnection::~XTCPControllerClientConnection()
{
    XsetReading (false);
    stopThread (2000);
    const juce::ScopedLock scoped (lock);
    socket.reset();
}

bool XTCPControllerClientConnection::XconnectConnection (int timeoutMs)
{
    auto fresh = std::make_unique<juce::StreamingSocket>();

    if (! fresh->connect (address, port, timeoutMs))
        return false;

    {
        const juce::ScopedLock scoped (lock);
        socket = std::move (fresh);
        idleTime = 0;
    }
    reading = true;
    return true;
}

bool XTCPControllerClientConnection::XsendMessage (const void* data, unsigned int length)
{
    const juce::ScopedLock scoped (lock);

    if (socket == nullptr || ! socket->isConnected())
        return false;

    for (int attempt = 0; attempt < 3; ++attempt)
        if (XSocketIO::XwriteAll (*socket, data, length, C_writeWaitMs))
            return true;

    return false;
}

bool XTCPControllerClientConnection::XisConnected() const
{
    const juce::ScopedLock scoped (lock);
    return socket != nullptr && socket->isConnected() && reading;
}

bool XTCPControllerClientConnection::XisReading() const
{
    return reading;
}

void XTCPControllerClientConnection::XsetReading (bool on)
{
    const juce::ScopedLock scoped (deliveryLock);
    reading = on;
}

int XTCPControllerClientConnection::XgetUseCount() const
{
    const juce::ScopedLock scoped (lock);
    return useCount;
}

void XTCPControllerClientConnection::XchangeUseCount (int delta)
{
    const juce::ScopedLock scoped (lock);
    useCount += delta;
}

bool XTCPControllerClientConnection::XaddIdleTime (int elapsedMs, int limitMs)
{
    {
        const juce::ScopedLock scoped (lock);

        if (useCount > 0 || ! reading || ! closeWhenIdle)
            return false;

        idleTime += elapsedMs;

        if (idleTime <= limitMs)
            return false;
    }

    XsetReading (false);
    return true;
}

void XTCPControllerClientConnection::XresetIdleTime()
{
    const juce::ScopedLock scoped (lock);
    idleTime = 0;
}

void XTCPControllerClientConnection::run()
{
    juce::HeapBlock<juce::uint8> buffer ((size_t) C_readSize);

    while (! threadShouldExit())
    {
        if (! reading)
        {
            wait (C_idleWaitMs);
            continue;
        }

        juce::StreamingSocket* current = nullptr;
        {
            const juce::ScopedLock scoped (lock);
            current = socket.get();
        }

        // The socket is only replaced or reset while reading is off or the thread has stopped.
        const int got = current != nullptr ? XSocketIO::XwaitAndRead (*current, buffer.get(), C_readSize, C_readWaitMs) : -1;

        if (got < 0)
        {
            XLogger::Xlog (XLogLevelDebug, "XTCPControllerClientConnection->run: connection to " + address + ":"
                                               + juce::String (port) + " closed");
            XsetReading (false);
            continue;
        }

        if (got == 0)
            continue;

        XresetIdleTime();
        const juce::ScopedLock scoped (deliveryLock);

        if (reading && delivery)
            delivery (address, port, buffer.get(), (unsigned int) got);
    }
}
