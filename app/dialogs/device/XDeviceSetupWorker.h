#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <juce_events/juce_events.h>

/**
    Runs a screen's device requests away from the message thread, one at a time and in order,
    and hands each result back on the message thread. A request that waits for the device's
    reply (a set over the control connection may wait tens of seconds, a command run at once
    gives its own result) must not freeze the window while it waits.

    The result call is dropped when the worker is deleted before it arrives (the screen went
    away). While a request runs or waits, XisBusy is true: screens disable the buttons that
    would start another.

    The thread starts with the first request. Deleting the worker drops the waiting requests and
    waits for the one in progress (bounded by the request's own timeout); it never kills it.

    The requests use the network's services and clients, so the worker is one of the network's
    workers (XNetworkStop::XaddWorker): the network's stop drops its waiting requests (their
    results never arrive) and waits for the one in progress before anything it uses goes. A
    request that waits must give up when the network is closing (XNetworkStop).

    XrunRequest, XisBusy and the destructor: message thread. The requests: the worker's thread.
*/
class XDeviceSetupWorker
{
public:
    using XRequest = std::function<bool()>;
    using XResult = std::function<void (bool)>;

    /** onIdle, when given, runs on the message thread each time the last request ended. */
    explicit XDeviceSetupWorker (std::function<void()> onIdle = {});
    ~XDeviceSetupWorker();

    /** Queues request; result (may be empty) later hears its answer on the message thread.
        keep (the device's proxy) stays referenced until the result was delivered, so the
        proxy outlives the request and is released on the message thread. */
    void XrunRequest (juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> keep,
                      XRequest request, XResult result);

    /** True while a request runs or waits. */
    bool XisBusy() const noexcept       { return pending > 0; }

    /** Waits (message thread, dispatching messages) until no request is left or timeoutMs
        passed; true when idle. For tests and the shutdown of a screen. */
    bool XwaitUntilIdle (int timeoutMs);

private:
    struct XAlive { bool alive = true; };

    void xrun();

    /** Drops the waiting requests and joins the thread; a later request starts a new one. */
    void xendWork();

    std::shared_ptr<XAlive> alive { std::make_shared<XAlive>() };
    std::function<void()> onIdle;
    int pending = 0;

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<std::function<void()>> queue;        // under queueLock
    bool stopping = false;                          // under queueLock
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupWorker)
};
