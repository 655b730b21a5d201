#include "network/transport/XTCPControllerClientConnection.h"

#include "foundation/XLogger.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XSocketIO.h"
#include "foundation/XThreadStop.h"

XTCPControllerClientConnection::XTCPControllerClientConnection (const juce::String& remoteAddress, int remotePort)
    : juce::Thread ("TCP_Controller_" + remoteAddress + ":" + juce::String (remotePort)),
      link (remoteAddress, remotePort)
{
    link.logName = "XTCPControllerClientConnection";
    link.idleClose = true;
    addListener (&wakeUp);
}

XTCPControllerClientConnection::~XTCPControllerClientConnection()
{
    exitRequested = true;
    stopThread (XNetworkThreadCleanupManager::C_stopLimitMs);
    removeListener (&wakeUp);
    link.XcloseConnection();
}

bool XTCPControllerClientConnection::XconnectConnection (int timeoutMs)
{
    if (! link.XconnectConnection (timeoutMs))
    {
        exitRequested = true;
        return false;
    }

    exitRequested = false;
    return true;
}

bool XTCPControllerClientConnection::XsendMessage (const void* data, juce::uint32 length)
{
    const juce::ScopedLock scoped (link.socketLock);
    const auto* before = link.socket.get();
    const bool sent = link.XsendMessage (data, length);

    // A reconnect between attempts, or a close, changed the socket the reader waits on.
    if (link.socket.get() != before)
        wakeUp.Xsignal();

    return sent;
}

void XTCPControllerClientConnection::XcloseConnection()
{
    {
        const juce::ScopedLock scoped (link.socketLock);
        exitRequested = true;
        link.XcloseConnection();
    }
    wakeUp.Xsignal();
}

bool XTCPControllerClientConnection::XisConnected() const
{
    const juce::ScopedLock scoped (link.socketLock);
    return link.XisActive() && link.socket != nullptr && link.socket->isConnected();
}

void XTCPControllerClientConnection::XaddListener (XGenericProtocolListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XTCPControllerClientConnection::XremoveListener (XGenericProtocolListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

int XTCPControllerClientConnection::xreadOnce (juce::uint8* buffer)
{
    const juce::ScopedLock scoped (link.socketLock);

    if (exitRequested || ! link.XisActive() || link.socket == nullptr || ! link.socket->isConnected())
        return 0;

    try
    {
        const int got = XSocketIO::XreadAvailable (*link.socket, buffer, C_readSize);

        // Traffic keeps a close-when-idle connection open.
        if (got > 0)
            link.idleTime = 0;

        return got;
    }
    catch (...)
    {
        if (XThreadStop::XisThreadKill())
            throw;   // a thread being killed must unwind
        XLogger::Xlog (XLogLevelError, "XTCPControllerClientConnection::xreadNextIPFramingMessage: Exception detected! Skipping message...");
        return 0;
    }
}

void XTCPControllerClientConnection::xdeliver (const juce::uint8* data, int length)
{
    // Each listener gets its own copy of the bytes and of the address.
    juce::HeapBlock<juce::uint8> copy ((size_t) length);
    const juce::ScopedLock scoped (listenerLock);

    for (int i = listeners.size() - 1; i >= 0; i = juce::jmin (i, listeners.size()) - 1)
    {
        auto address = link.XgetAddress();
        std::memcpy (copy.get(), data, (size_t) length);
        listeners.getUnchecked (i)->XgenericMessageHandler (X_TRANSPORT_TCP, address, link.XgetPort(), copy.get(),
                                                            (unsigned int) length);
    }
}

void XTCPControllerClientConnection::run()
{
    {
        const juce::ScopedLock scoped (link.socketLock);

        if (link.socket == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XTCPControllerClientConnection->run: Not able to run background processing Thread on TCP port "
                                               + juce::String (link.XgetPort()));
            return;
        }
    }

    juce::HeapBlock<juce::uint8> buffer ((size_t) C_readSize);

    while (! threadShouldExit() && ! exitRequested)
    {
        try
        {
            int handle = -1;
            {
                const juce::ScopedLock scoped (link.socketLock);

                if (link.XisActive() && link.socket != nullptr && link.socket->isConnected())
                    handle = link.socket->getRawSocketHandle();
            }

            // Sleeps until bytes arrive, or a close, a reconnect or a stop signals the wake-up.
            if (wakeUp.XwaitForReading (handle, -1) != 1)
            {
                wakeUp.Xclear();
                continue;
            }

            link.XchangeUseCount (1);
            const int got = xreadOnce (buffer.get());

            if (got > 0)
                xdeliver (buffer.get(), got);

            link.XchangeUseCount (-1);

            if (got < 0)
            {
                // The peer closed: nothing more can arrive, and a write would go nowhere.
                XLogger::Xlog (XLogLevelDebug, "XTCPControllerClientConnection->run: connection to " + link.XgetAddress() + ":"
                                                   + juce::String (link.XgetPort()) + " closed by the peer");
                link.XcloseConnection();
                continue;
            }

            // Also after a pass that read nothing, so a socket that stays readable cannot spin.
            if (! exitRequested)
                wakeUp.Xwait (C_passPauseMs);
        }
        catch (...)
        {
            if (XThreadStop::XisThreadKill())
                throw;   // a thread being killed must unwind
            XLogger::Xlog (XLogLevelError, "XTCPControllerClientConnection->run: Exception detected! Skipping message...");
        }
    }
}
