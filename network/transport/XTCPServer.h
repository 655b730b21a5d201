#pragma once

#include "network/transport/XNetworkProtocol.h"
#include "network/transport/XNetworkTimerListener.h"
#include "network/transport/XServerListener.h"
#include "network/transport/XServerProcessListener.h"
#include "network/transport/XTCPProcessor.h"
#include "network/transport/XWakeUpEvent.h"

#include <memory>

/**
    A thread ("TCP Server Thread :" and the port) that listens on one TCP port, accepts
    connections and serves each with its own processor thread of the protocol chosen at
    construction (Virentol frames, Devozi frames, control-logic bytes or 3rd-party lines). Every
    request goes to the server's XServerListener objects, last registered first; connections
    idle beyond the idle limit are closed on the network tick. Between connections the thread
    sleeps in one poll on the listening socket and a wake-up (stop, thread exit).

    Threads: the creator constructs, registers listeners and starts the thread; run on the
    server thread; XtimerCallback on the message thread; XstopServer and the two sends on the
    owner's thread. The server lock guards the processor list; processor threads never take it.
*/
class XTCPServer : public juce::Thread,
                   public XServerProcessListener,
                   public XNetworkTimerListener
{
public:
    /** Listens on port (0: any free port) on bindAddress (empty: all); ok tells whether
        listening succeeded (three attempts, 1 s apart, unless retryDelayMs says otherwise). */
    XTCPServer (int port, XNetworkProtocol protocol, bool& ok, const juce::String& bindAddress = {}, int retryDelayMs = 1000);
    ~XTCPServer() override;

    /** Stops and deletes every processor (the listeners are not told) and makes run leave. */
    void XstopServer();

    /** Writes bytes to the connection whose processor carries the connection ID; nothing when
        none does. */
    void XsendMessageToConnection (int connectionID, const void* data, unsigned int length);

    /** Writes bytes to every connected connection; a connection that cannot take them within
        the write wait is skipped. */
    void XsendMessageToAllConnections (const void* data, unsigned int length);

    void XaddListener (XServerListener* listener);
    void XremoveListener (XServerListener* listener);

    /** The port listened on (the system's choice for port 0); -1 when listening failed. */
    int XgetPort() const;
    int XgetNumProcessors() const;

    void run() override;
    void XtimerCallback() override;
    void XincomingTCPMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                     juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XincomingUDPMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override;

    /** Milliseconds of silence after which the tick closes a connection; 0 or less: never. */
    std::atomic<int> idleLimit { 10000 };

    /** Connections served at once; a connection accepted beyond it is closed at once (logged,
        rate-limited). 0 or less: no limit. */
    std::atomic<int> maxConnections { 0 };

protected:
    virtual XTCPProcessor* xcreateProcessor (juce::StreamingSocket* socket);
    virtual void xremoveProcessor (XTCPProcessor* processor);

private:
    void xstopAllProcessors();

    const int port;
    const XNetworkProtocol protocol;
    std::unique_ptr<juce::StreamingSocket> listeningSocket;
    std::atomic<bool> stopRequested { true };
    XWakeUpEvent wakeUp;                         // cuts the accept wait short

    juce::CriticalSection listenerLock;          // guards listeners
    juce::Array<XServerListener*> listeners;

    mutable juce::CriticalSection lock;          // guards processors
    juce::Array<XTCPProcessor*> processors;      // owned
    XLogRateLimiter refusalLog;
    // Any host of the LAN can make the accept loop turn: its lines are rate-limited too.
    XLogRateLimiter waitingLog, detectedLog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPServer)
};
