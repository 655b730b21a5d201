#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <functional>
#include <map>

/**
    The device-information reads waiting for a thread, queued per address, and the choice of the
    read that runs next, so that hosts that accept a connection and never answer (each read there
    waits out the whole reply time) cannot hold every thread:
    - an address with nothing running, whose last read was answered, is served first, the one
      served longest ago before the others;
    - a read at an address that already has one running, or whose last read went unanswered, is
      a shared read: at most sharedLimit of them run at once, so the other threads stay free for
      addresses that answer;
    - an address holds at most C_maxPendingPerAddress waiting reads (a few addresses cannot fill
      the service's bound on waiting reads).
    The addresses whose last read went unanswered are remembered up to C_maxRememberedFailures
    (the oldest forgotten first); an answer clears one.

    Not thread-safe: the owner guards it with its own lock.
*/
class XFairReadQueue
{
public:
    /** A read; answers true when the address answered. */
    using XRead = std::function<bool()>;

    explicit XFairReadQueue (int sharedLimit);

    /** Queues the read; false (dropped) when the address holds enough waiting reads already. */
    bool XaddRead (const juce::String& address, XRead read);

    struct XTaken
    {
        juce::String address;
        XRead read;
        bool shared = false;
    };

    /** Takes the read that runs next and counts it running; false when none may run now (the
        waiting ones are shared reads and the shared ones running are at the limit). */
    bool XtakeNext (XTaken& taken);

    /** A taken read ended; answered: whether its address answered. */
    void XfinishRead (const XTaken& taken, bool answered);

    /** Forgets the waiting reads (the running ones still end with XfinishRead). */
    void XdropWaiting();

    int XgetNumWaiting() const noexcept     { return numWaiting; }
    int XgetNumSharedRunning() const noexcept { return sharedRunning; }
    bool XisUnanswering (const juce::String& address) const   { return unanswered.count (address) != 0; }

    static constexpr int C_maxPendingPerAddress = 4;
    static constexpr int C_maxRememberedFailures = 1024;

private:
    struct XAddress
    {
        std::deque<XRead> waiting;
        int running = 0;
        juce::int64 lastServed = 0;     // 0: never
    };

    void xforgetIfIdle (std::map<juce::String, XAddress>::iterator it);

    const int sharedLimit;
    std::map<juce::String, XAddress> addresses;
    std::map<juce::String, juce::int64> unanswered;     // address -> when marked (its order number)
    std::deque<std::pair<juce::String, juce::int64>> unansweredOrder;
    juce::int64 served = 0, marks = 0;
    int numWaiting = 0, sharedRunning = 0;
};
