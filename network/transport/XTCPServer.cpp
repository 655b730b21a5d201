#include "network/transport/XTCPServer.h"

#include "foundation/XLogger.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XTCPControllerProcessor.h"
#include "network/transport/XTCPDevozi3rdPartyControlProcessor.h"
#include "network/transport/XTCPDevoziProcessor.h"
#include "network/transport/XTCPVirentolProcessor.h"
#include "foundation/XThreadStop.h"

XTCPServer::XTCPServer (int serverPort, XNetworkProtocol serverProtocol, bool& ok, const juce::String& bindAddress, int retryDelayMs)
    : juce::Thread ("TCP Server Thread :" + juce::String (serverPort)), port (serverPort), protocol (serverProtocol)
{
    const auto portText = juce::String (serverPort);
    XLogger::Xlog (XLogLevelError, "XTCPServer->XTCPServer: In New XTCPServer before new Streaming Socket port : " + portText);
    listeningSocket = std::make_unique<juce::StreamingSocket>();
    XLogger::Xlog (XLogLevelError, "XTCPServer->XTCPServer: Trying to Listen on Port : " + portText);

    ok = false;
    for (int retry = 3; retry >= 1 && ! ok; --retry)
    {
        ok = listeningSocket->createListener (serverPort, bindAddress);
        if (ok)
        {
            XLogger::Xlog (XLogLevelError, "XTCPServer->XTCPServer: Port listen successful on Port : " + portText);
            break;
        }
        XLogger::Xlog (XLogLevelError, "XTCPServer->XTCPServer: ****** Listen failed on Port : " + portText
                                       + "  retry count : " + juce::String (retry));
        listeningSocket->close();
        if (retry > 1)
            juce::Thread::sleep (retryDelayMs);
    }
    XLogger::Xlog (XLogLevelError, "XTCPServer->XTCPServer: Server setup completed on Port : " + portText
                                   + (ok ? "  SUCCESSFUL" : " *** FAILED ***"));
    addListener (&wakeUp);
}

XTCPServer::~XTCPServer()
{
    stopRequested = true;
    stopThread (XThreadStop::C_limitMs);
    removeListener (&wakeUp);
    xstopAllProcessors();
    if (auto* tick = XNetworkTimerManager::XgetExistingInstance())
        tick->XremoveTimerListener (this);
}

int XTCPServer::XgetPort() const
{
    return listeningSocket != nullptr && listeningSocket->isConnected() ? listeningSocket->getBoundPort() : -1;
}

int XTCPServer::XgetNumProcessors() const
{
    const juce::ScopedLock scoped (lock);
    return processors.size();
}

void XTCPServer::XaddListener (XServerListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void XTCPServer::XremoveListener (XServerListener* listener)
{
    const juce::ScopedLock scoped (listenerLock);
    listeners.removeAllInstancesOf (listener);
}

void XTCPServer::run()
{
    auto* tick = XNetworkTimerManager::XgetInstance();
    // A server whose listening failed has nothing to wait on: it ends instead of spinning.
    if (listeningSocket == nullptr || ! listeningSocket->isConnected())
    {
        XLogger::Xlog (XLogLevelError, "XTCPServer->run: Not able to run TCP Server Thread on port " + juce::String (port));
        return;
    }
    stopRequested = false;
    XLogger::Xlog (XLogLevelError, "XTCPServer->run: starting TCP Server processing for port " + juce::String (port));
    if (tick != nullptr)
        tick->XaddTimerListener (this);

    while (! threadShouldExit() && ! stopRequested)
    {
        try
        {
            waitingLog.Xlog (XLogLevelError, "XTCPServer->run: waiting for new connection from port " + juce::String (port));

            // A stop or the thread's exit signal wakes the wait, so it needs no time-out.
            const int ready = wakeUp.XwaitForReading (listeningSocket->getRawSocketHandle(), -1);
            if (ready < 0)
                wait (20);     // a failing socket must not make the thread spin
            if (ready != 1)
                continue;
            std::unique_ptr<juce::StreamingSocket> accepted (listeningSocket->waitForNextConnection());
            detectedLog.Xlog (XLogLevelError, "XTCPServer->run: detected new connection from port " + juce::String (port));
            if (accepted == nullptr)
                continue;
            if (stopRequested)
                break;
            if (auto* processor = xcreateProcessor (accepted.release()))
                processor->startThread();
        }
        catch (...)
        {
            if (XThreadStop::XisThreadKill())
                throw;   // a thread being killed must unwind
            XLogger::Xlog (XLogLevelError, "XTCPServer->run: Exception detected! Skipping message...");
        }
    }

    if (tick != nullptr && XNetworkTimerManager::XgetExistingInstance() == tick)
        tick->XremoveTimerListener (this);
    XLogger::Xlog (XLogLevelError, "XTCPServer->run: Stopped TCP Server Thread on port " + juce::String (port));
}

XTCPProcessor* XTCPServer::xcreateProcessor (juce::StreamingSocket* socket)
{
    {
        // A connection accepted while the server stops is not served.
        const juce::ScopedLock scoped (lock);
        if (stopRequested)
        {
            delete socket;
            return nullptr;
        }
        const int limit = maxConnections;
        if (limit > 0 && processors.size() >= limit)
        {
            delete socket;
            refusalLog.Xlog (XLogLevelError, "XTCPServer->xcreateProcessor: " + juce::String (limit)
                                                 + " connections served on port " + juce::String (port)
                                                 + "; new connection closed");
            return nullptr;
        }
    }
    XTCPProcessor* processor = nullptr;
    switch (protocol)
    {
        case XNetworkProtocolDevozi:                 processor = new XTCPDevoziProcessor (socket, this); break;
        case XNetworkProtocolController:             processor = new XTCPControllerProcessor (socket, this); break;
        case XNetworkProtocolDevozi3rdPartyControl:  processor = new XTCPDevozi3rdPartyControlProcessor (socket, this); break;
        case XNetworkProtocolVirentol:
        case XNetworkProtocolIP232:
        default:                                     processor = new XTCPVirentolProcessor (socket, this); break;
    }
    {
        const juce::ScopedLock scoped (lock);
        if (stopRequested)
        {
            delete processor;
            return nullptr;
        }
        processors.add (processor);
    }
    const juce::ScopedLock scoped (listenerLock);
    for (int i = listeners.size() - 1; i >= 0; i = juce::jmin (i, listeners.size()) - 1)
        listeners.getUnchecked (i)->XtcpConnectionCreatedHandler (processor, processor->XgetPort());
    return processor;
}

void XTCPServer::xremoveProcessor (XTCPProcessor* processor)
{
    if (processor == nullptr)
        return;
    XLogger::Xlog (XLogLevelDebug, "XTCPServer->xremoveProcessor: Removing processor from TCP Server");
    {
        const juce::ScopedLock scoped (lock);
        processors.removeAllInstancesOf (processor);
    }
    {
        const juce::ScopedLock scoped (listenerLock);
        for (int i = listeners.size() - 1; i >= 0; i = juce::jmin (i, listeners.size()) - 1)
            listeners.getUnchecked (i)->XtcpConnectionRemovedHandler (processor, processor->XgetPort());
    }
    XNetworkThreadCleanupManager::XgetInstance()->XaddThreadToCleanup (processor);
}

void XTCPServer::XtimerCallback()
{
    // Without an idle limit connections are never closed for silence, but those whose peer has
    // gone are still retired.
    const int limit = idleLimit;
    juce::Array<XTCPProcessor*> finished;
    {
        const juce::ScopedLock scoped (lock);
        for (auto* processor : processors)
            if (limit > 0 ? processor->XcheckAndCloseIdleProcessor (limit) : processor->XisStopped())
                finished.add (processor);
    }
    for (auto* processor : finished)
        xremoveProcessor (processor);
}

void XTCPServer::XstopServer()
{
    if (listeningSocket == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XTCPServer->XstopServer: No socket to stop on port " + juce::String (port));
        return;
    }
    {
        const juce::ScopedLock scoped (lock);
        xstopAllProcessors();
        stopRequested = true;
    }
    wakeUp.Xsignal();
}

void XTCPServer::xstopAllProcessors()
{
    // A processor is always stopped before it is deleted: its thread calls its own virtual
    // operations until then.
    const juce::ScopedLock scoped (lock);
    for (auto* processor : processors)
    {
        processor->XstopProcessor();
        processor->stopThread (XThreadStop::C_limitMs);
        delete processor;
    }
    processors.clear();
}

void XTCPServer::XsendMessageToConnection (int connectionID, const void* data, unsigned int length)
{
    const juce::ScopedLock scoped (lock);
    for (auto* processor : processors)
    {
        if (processor->XgetConnectionID() == connectionID)
        {
            processor->XwriteToPeer (data, length);
            return;
        }
    }
}

void XTCPServer::XsendMessageToAllConnections (const void* data, unsigned int length)
{
    if (listeningSocket == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XTCPServer->XsendMessageToAllConnections: No socket to send on port " + juce::String (port));
        return;
    }
    const juce::ScopedLock scoped (lock);
    for (auto* processor : processors)
        if (! processor->XisStopped())
            processor->XwriteToPeer (data, length);
}

void XTCPServer::XincomingTCPMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch)
{
    // Called on processor threads: listeners run concurrently, outside the lock.
    juce::Array<XServerListener*> current;
    {
        const juce::ScopedLock scoped (listenerLock);
        current = listeners;
    }
    for (int i = current.size() - 1; i >= 0; --i)
        current.getUnchecked (i)->XtcpMessageHandler (connectionID, request, requestLength, reply, replyLength, scratch);
}

void XTCPServer::XincomingUDPMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*)
{
    XLogger::Xlog (XLogLevelError, "XTCPServer->XincomingUDPMessageHandler: Unexpected UDP message");
}
