#include "model/support/XLogCapture.h"
#include "foundation/XThreadStop.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/support/XNetworkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    struct XCountingListener : XNetworkTimerListener
    {
        std::function<void()> onTick;
        int calls = 0;
        std::vector<int>* order = nullptr;
        int id = 0;

        void XtimerCallback() override
        {
            ++calls;
            if (order != nullptr)
                order->push_back (id);
            if (onTick)
                onTick();
        }
    };

    /** Records its own deletion. */
    struct XRecordedThread : juce::Thread
    {
        XRecordedThread (std::vector<int>& log, std::mutex& mutex, int id) : juce::Thread ("recorded"), log (log), mutex (mutex), id (id) {}
        ~XRecordedThread() override
        {
            stopThread (XThreadStop::C_limitMs);
            const std::lock_guard<std::mutex> guard (mutex);
            log.push_back (id);
        }
        void run() override
        {
            while (! threadShouldExit())
                wait (10);
        }
        std::vector<int>& log;
        std::mutex& mutex;
        int id;
    };
}

TEST (XNetworkTimerManager, CallsListenersLastRegisteredFirstAndSurvivesRemovalDuringTheTick)
{
    XNetworkTimerManager tick;
    tick.xsetRunningForTesting();
    std::vector<int> order;
    XCountingListener a, b, c;
    a.id = 1; b.id = 2; c.id = 3;
    a.order = b.order = c.order = &order;
    tick.XaddTimerListener (&a);
    tick.XaddTimerListener (&b);
    tick.XaddTimerListener (&b);
    tick.XaddTimerListener (nullptr);
    tick.XaddTimerListener (&c);
    EXPECT_EQ (tick.XgetNumListeners(), 3);

    // c removes itself, b removes c's neighbour a before it is reached.
    c.onTick = [&] { tick.XremoveTimerListener (&c); };
    tick.timerCallback();
    EXPECT_EQ (order, (std::vector<int> { 3, 2, 1 }));
    EXPECT_EQ (c.calls, 1);

    order.clear();
    b.onTick = [&] { tick.XremoveTimerListener (&b); tick.XremoveTimerListener (&a); };
    tick.timerCallback();
    EXPECT_EQ (order, (std::vector<int> { 2 }));
    EXPECT_EQ (tick.XgetNumListeners(), 0);

    XCountingListener stranger;
    tick.XremoveTimerListener (&stranger);
    EXPECT_EQ (tick.XgetNumListeners(), 0);
}

TEST (XNetworkTimerManager, WatchdogRestartsASilentTickOnceAtTheFifthWait)
{
    HVTest::XLogCapture log ("tick-watchdog");
    XNetworkTimerManager tick;
    tick.xsetRunningForTesting();
    tick.timerCallback();   // countdown 4000
    for (int wait = 1; wait <= 4; ++wait)
        EXPECT_FALSE (tick.xwatchdogStep()) << wait;
    EXPECT_TRUE (tick.xwatchdogStep());
    EXPECT_EQ (log.Xcount ("***** Detected failed timer, need to restart timer"), 1);

    // Regular ticks keep it quiet.
    for (int second = 0; second < 20; ++second)
    {
        tick.timerCallback();
        EXPECT_FALSE (tick.xwatchdogStep());
    }
    tick.stopTimer();
}

TEST (XNetworkThreadCleanupManager, StopsAndDeletesInHandOverOrderSkippingNull)
{
    std::vector<int> deleted;
    std::mutex mutex;
    auto* a = new XRecordedThread (deleted, mutex, 1);
    auto* b = new XRecordedThread (deleted, mutex, 2);
    a->startThread();
    b->startThread();

    auto* manager = XNetworkThreadCleanupManager::XgetInstance();
    ASSERT_EQ (manager, XNetworkThreadCleanupManager::XgetInstance());
    manager->XaddThreadToCleanup (a);
    manager->XaddThreadToCleanup (nullptr);
    manager->XaddThreadToCleanup (b);
    ASSERT_TRUE (HVTest::XwaitFor ([&]
    {
        if (manager->XgetNumPending() != 0)
            return false;

        const std::lock_guard<std::mutex> guard (mutex);    // the clean-up thread appends under it
        return deleted.size() == 2;
    }));
    const std::lock_guard<std::mutex> guard (mutex);
    EXPECT_EQ (deleted, (std::vector<int> { 1, 2 }));
}

TEST (XNetworkTimerManager, SharedTickIsGoneForGoodAfterShutdown)
{
    // Objects destroyed late in shutdown must not create a new tick.
    auto* tick = XNetworkTimerManager::XgetInstance();
    ASSERT_NE (tick, nullptr);
    EXPECT_EQ (tick, XNetworkTimerManager::XgetInstance());
    XNetworkTimerManager::XdeleteInstance();
    EXPECT_EQ (XNetworkTimerManager::XgetInstance(), nullptr);
    EXPECT_EQ (XNetworkTimerManager::XgetExistingInstance(), nullptr);
}
