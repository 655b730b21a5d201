#pragma once

#include "foundation/XLogger.h"
#include "network/transport/XLogRateLimiter.h"
#include "network/transport/XMessageFilterListener.h"
#include "network/transport/XNetworkTimerListener.h"
#include "network/transport/XServerListener.h"
#include "network/transport/XServerProcessListener.h"
#include "network/transport/XWakeUpEvent.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class XUDPProcessor;

/**
    A thread ("UDP Server Thread :" and the port) bound to one UDP port that reads datagrams,
    frames each on its own (the subclasses' xhandleDatagram) and hands every frame to a bounded
    pool of XUDPProcessor threads, which call the server's XServerListener objects.

    The pool has at most C_maxProcessors threads and a queue of at most C_maxQueued frames
    waiting for them (enough for a site of a thousand devices announcing within a second); a
    frame that finds the queue full is dropped, counted and logged (rate-limited), so a flood
    costs bounded memory and threads. A queued frame wakes one idle processor (the last to fall
    idle, so the others stay asleep and retire), or starts a new one while the pool has room;
    a busy processor takes the next frame without sleeping, and nothing is woken for nothing. The server thread sleeps in one poll on the socket and a wake-up (stop, thread
    exit) with no time-out, and empties the socket each time it wakes; the socket's receive
    buffer is asked for C_receiveBufferBytes to hold a burst while the thread hands frames over.
    The socket allows other programs to bind the same port (SO_REUSEADDR); the server also sends
    datagrams from it, so that replies come back here.

    Threads: the creator constructs, registers listeners and filters and starts the thread;
    run on the server thread; XtimerCallback on the network tick; XsendMessage from any thread;
    XstopServer and deletion on the owner's thread. The pool lock guards the processors, the
    idle list and the queue; no processor is woken or stopped under it.
*/
class XUDPServer : public juce::Thread,
                   public XServerProcessListener,
                   public XNetworkTimerListener
{
public:
    /** Binds the port (0: any free port) on bindAddress (empty: all local addresses); ok tells
        whether the server can run. */
    XUDPServer (const juce::String& className, int port, bool& ok, const juce::String& bindAddress = {});
    ~XUDPServer() override;

    /** Stops and deletes every processor (waiting for each) and makes run leave its loop. The
        owner then stops the thread and deletes the server. */
    void XstopServer();

    /** Sends one datagram of at most 2048 bytes from the server's socket; true when every byte
        went out (a length of 0 answers true). */
    bool XsendMessage (const juce::String& ip, int port, const void* data, unsigned int length);

    void XaddListener (XServerListener* listener);
    void XremoveListener (XServerListener* listener);
    void XaddMessageFilter (XMessageFilterListener* filter);
    void XremoveMessageFilter (XMessageFilterListener* filter);
    void XsetFilterEnabled (bool enabled)      { filterEnabled = enabled; }

    /** The port the socket is bound to (the system's choice for port 0); -1 without socket. */
    int XgetPort() const;

    int XgetNumProcessors() const;

    /** Processors asleep on the idle list. */
    int XgetNumIdleProcessors() const;

    /** How often the pool's processors came out of their sleep, summed over those alive. */
    juce::int64 XgetProcessorWakeUps() const;

    /** The address the datagram being handled on this thread came from (empty when unknown):
        listeners use it to accept a device's datagrams only from the device's own address. */
    static const juce::String& XgetCurrentSender() noexcept;
    static void XsetCurrentSender (const juce::String& address);

    /** The server whose datagram is being handled on this thread (null outside a listener
        call): a listener that asks the sender something sends from it, so that the answer comes
        back to the port that hears the family. */
    static XUDPServer* XgetCurrentServer() noexcept;

    juce::int64 XgetDroppedCount() const       { return dropped.load(); }
    juce::int64 XgetHandedOverCount() const    { return handedOver.load(); }

    void XtimerCallback() override;
    void XincomingTCPMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*, unsigned char*) override;
    void XincomingUDPMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;

    void run() override;

    struct XQueuedMessage
    {
        XNetworkProtocol protocol = XNetworkProtocolVirentol;
        juce::MemoryBlock bytes;
        juce::String sender;
    };

    enum class XTaken { frame, none, stopped };

    /** A processor's next frame: moved into frame (frame); none queued (none: the processor is
        then on the idle list and waits for its wake-up); or the server stops (stopped). */
    XTaken xtakeFrame (XUDPProcessor& processor, XQueuedMessage& frame);

    static constexpr int C_maxDatagramSize = 2048;
    static constexpr int C_maxProcessors = 4;
    static constexpr size_t C_maxQueued = 4096;
    static constexpr int C_waitMs = 20;
    static constexpr int C_receiveBufferBytes = 2 * 1024 * 1024;

protected:
    /** Frames one datagram of length bytes from sender and hands the frames over. */
    virtual void xhandleDatagram (const juce::uint8* data, int length) = 0;

    /** Largest datagram the subclass reads. */
    virtual int xgetReadSize() const           { return C_maxDatagramSize; }

    /** Queues one frame and wakes an idle processor or starts one; drops the frame when the
        queue is full. */
    void xassignProcessor (XNetworkProtocol protocol, const juce::uint8* data, juce::uint32 length);

    /** True when a filter asks to drop the frame (only while filtering is on). */
    bool xfilterDrops (XNetworkProtocol protocol, const juce::uint8* data, juce::uint32 length);

    /** Logs a line a peer can provoke, rate-limited. */
    void xlogFromPeer (XLogLevel level, const juce::String& text);

    /** On the server thread, inside xhandleDatagram: the address the datagram came from. */
    const juce::String& xgetDatagramSender() const noexcept   { return currentSender; }

    const juce::String className;
    const int port;
    std::unique_ptr<juce::DatagramSocket> socket;
    std::atomic<bool> stopRequested { true };
    std::atomic<bool> filterEnabled { false };

private:
    /** Marks the server stopped, empties the queue and the idle list, wakes the server thread
        and stops and deletes every processor, waiting for each. */
    void xstopProcessors();

    /** Reads one datagram without waiting: its length, -1 when the socket holds none, -2 on
        an error. Sets currentSender. */
    int xreadDatagram (juce::uint8* buffer, int size);

    juce::String currentSender;     // the server thread's: sender of the datagram being framed
    XWakeUpEvent wakeUp;            // cuts the server thread's wait short (stop, thread exit)

    juce::CriticalSection listenerLock;                       // guards listeners and filters
    juce::Array<XServerListener*> listeners;
    juce::Array<XMessageFilterListener*> filters;

    mutable std::mutex lock;                                  // the pool lock: processors, idle list, queue
    juce::Array<XUDPProcessor*> processors;                   // owned
    std::vector<XUDPProcessor*> idle;                         // asleep, the last to fall idle at the back
    std::deque<XQueuedMessage> queue;

    juce::CriticalSection sendLock;
    std::atomic<juce::int64> dropped { 0 };
    std::atomic<juce::int64> handedOver { 0 };
    XLogRateLimiter dropLog, peerLog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUDPServer)
};
