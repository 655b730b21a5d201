#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

class XUDPServer;

/**
    One worker of a UDP server's pool ("UDP Processor Thread"): takes frames from its server's
    queue and hands each, on its own thread, to the server's listeners. With the queue empty it
    goes on the server's list of idle processors and sleeps on a wake-up of its own (no periodic
    wake-up): a queued frame wakes one idle processor, the last to fall idle, and no other.
    Retired by the server's tick after about 10 s without work.

    Threads: run on its own thread; Xwake and XstopProcessor from the server thread, the tick
    and the owner (never under the processor's lock). A processor that is stopped never calls
    into its server again, so a retired one may end after its server is gone.
*/
class XUDPProcessor : public juce::Thread,
                      private juce::Thread::Listener
{
public:
    explicit XUDPProcessor (XUDPServer& server);
    ~XUDPProcessor() override;

    /** Wakes the processor to look at the queue (the server took it off its idle list). */
    void Xwake();

    /** Marks the processor stopped and wakes its thread, which then ends. */
    void XstopProcessor();

    /** How often the thread came out of its sleep (a wake for a frame, a stop, or none at
        all): a frame should cost one. */
    juce::int64 XgetWakeUps() const noexcept     { return wakeUps.load(); }

    void run() override;

    static constexpr int C_idleLimitMs = 9000;

    // The server's bookkeeping, under the server's pool lock.
    int idleTime = 0;

private:
    void exitSignalSent() override;

    /** Sleeps until woken or stopped; false when stopped. */
    bool xwaitForWork();

    XUDPServer& server;
    std::mutex lock;                    // guards woken and stopRequested
    std::condition_variable wakeUp;
    bool woken = false;
    bool stopRequested = false;
    std::atomic<juce::int64> wakeUps { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUDPProcessor)
};
