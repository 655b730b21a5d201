#include "XProxyTestSupport.h"

#include "network/proxy/XDSPProxy.h"
#include "network/support/XNetworkTestSupport.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <set>
#include <vector>

using namespace HVTest;

namespace
{
    /** A clock whose time moves when the test says and by every sleep, which is recorded; a
        sleep of a held length waits until the test lets one sleeper go. */
    class XPacingClock : public XProxyClock
    {
    public:
        juce::int64 XgetMilliseconds() const override   { return now.load(); }

        void XsleepMilliseconds (int milliseconds) const override
        {
            std::unique_lock<std::mutex> guard (mutex);
            sleeps.push_back (milliseconds);

            if (held.count (milliseconds) != 0)
            {
                ++waiting[milliseconds];
                changed.notify_all();
                changed.wait (guard, [this] { return released > 0; });
                --released;
                --waiting[milliseconds];
            }

            now += milliseconds;
        }

        void Xhold (int milliseconds)       { const std::lock_guard<std::mutex> g (mutex); held.insert (milliseconds); }

        bool XwaitUntilHeld (int milliseconds)
        {
            std::unique_lock<std::mutex> guard (mutex);
            return changed.wait_for (guard, std::chrono::seconds (5), [&] { return waiting[milliseconds] > 0; });
        }

        /** Lets one held sleeper go. */
        void Xrelease()
        {
            const std::lock_guard<std::mutex> g (mutex);
            ++released;
            changed.notify_all();
        }

        /** Holds nothing any more and lets every sleeper go. */
        void XreleaseAll()
        {
            const std::lock_guard<std::mutex> g (mutex);
            held.clear();
            released += 100;
            changed.notify_all();
        }

        std::vector<int> Xsleeps() const    { const std::lock_guard<std::mutex> g (mutex); return sleeps; }

        mutable std::atomic<juce::int64> now { 1000000 };

    private:
        mutable std::mutex mutex;
        mutable std::condition_variable changed;
        mutable std::vector<int> sleeps;
        mutable std::map<int, int> waiting;
        mutable int released = 0;
        std::set<int> held;
    };

    /** A parameter proxy of a family that records what it sends and reads what the test sets. */
    class XRecordingFamilyProxy : public XDSPProxy
    {
    public:
        std::vector<juce::var> Xsent() const    { const std::lock_guard<std::mutex> g (mutex); return sent; }
        int XgetReads() const                   { return reads.load(); }

        std::atomic<bool> failSends { false };
        std::atomic<bool> holdFirstSend { false };
        std::atomic<int> sendsStarted { 0 };
        juce::WaitableEvent sendGate;
        XPacingClock* slowClock = nullptr;
        std::atomic<bool> readable { true };
        std::atomic<int> deviceValue { 77 };

    protected:
        bool xsendValue (const juce::var& value) override
        {
            // The first exchange may be held and then take 30 ms of the test's clock.
            if (sendsStarted++ == 0 && holdFirstSend.load())
            {
                sendGate.wait (5000);

                if (slowClock != nullptr)
                    slowClock->now += 30;
            }

            const std::lock_guard<std::mutex> g (mutex);
            sent.push_back (value);
            return ! failSends.load();
        }

        bool xreadValue (juce::var& value) override
        {
            ++reads;
            value = deviceValue.load();
            return true;
        }

        bool xcanRead() const override      { return readable.load(); }

    private:
        mutable std::mutex mutex;
        std::vector<juce::var> sent;
        std::atomic<int> reads { 0 };
    };

    struct XChangeCounter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override   { ++count; }
        int count = 0;
    };
}

class DSPProxyWrites : public XProxyFixture
{
protected:
    void SetUp() override
    {
        XProxyFixture::SetUp();
        proxy = new XRecordingFamilyProxy();
        proxy->XobjectInitialize();
        proxy->XsetClock (&clock);
        proxy->addChangeListener (&changes);
    }

    void TearDown() override
    {
        clock.XreleaseAll();
        proxy->sendGate.signal();
        XwaitIdle();
        proxy->removeChangeListener (&changes);
        proxy = nullptr;
        XProxyFixture::TearDown();
    }

    /** Waits until no command of the proxy runs any more. */
    bool XwaitIdle()
    {
        return XwaitFor ([this] { return proxy->useCount.load() == 0; });
    }

    /** Hands a value to the proxy as a turned control does. */
    bool Xturn (int v, bool force = false, int interval = -1)
    {
        juce::var value (v);
        return proxy->XupdateNetwork (value, force, interval);
    }

    XPacingClock clock;
    juce::ReferenceCountedObjectPtr<XRecordingFamilyProxy> proxy;
    XChangeCounter changes;
};

TEST_F (DSPProxyWrites, ValuesHandedDuringThePacingSleepSendOnlyTheLastOnce)
{
    ASSERT_TRUE (Xturn (1));
    ASSERT_TRUE (XwaitIdle());
    clock.now = proxy->XgetLastWriteTime() + 10;

    clock.Xhold (100);                          // the next write waits in its pacing sleep
    ASSERT_TRUE (Xturn (2));                    // A
    ASSERT_TRUE (clock.XwaitUntilHeld (100));
    ASSERT_TRUE (Xturn (3));                    // B
    ASSERT_TRUE (Xturn (4));                    // C
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::writePending);
    clock.XreleaseAll();
    ASSERT_TRUE (XwaitIdle());

    const auto sent = proxy->Xsent();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ ((int) sent[0], 1);
    EXPECT_EQ ((int) sent[1], 4);
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::idle);
}

TEST_F (DSPProxyWrites, ASecondWriteWithinTheSpacingSleepsTheWholeSpacing)
{
    // interval handed, what is stored, what a write 50 ms after the last one sleeps
    struct Case { int interval; int stored; int sleep; };
    const Case cases[] = { { -1, -1, 100 }, { 0, -1, 100 }, { 99, -1, 100 }, { 100, 100, 100 },
                           { 150, 150, 150 }, { 2000, 2000, 2000 }, { 2001, -1, 100 } };
    int value = 10;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.interval);
        ASSERT_TRUE (Xturn (++value, false, c.interval));
        ASSERT_TRUE (XwaitIdle());
        EXPECT_EQ (proxy->XgetWriteInterval(), c.stored);

        const auto before = clock.Xsleeps().size();
        clock.now = proxy->XgetLastWriteTime() + 50;
        ASSERT_TRUE (Xturn (++value, false, c.interval));
        ASSERT_TRUE (XwaitIdle());
        const auto sleeps = clock.Xsleeps();
        ASSERT_EQ (sleeps.size(), before + 2);
        EXPECT_EQ (sleeps[before], c.sleep) << "the full spacing, not the 50 ms left of it";
        EXPECT_EQ (sleeps[before + 1], XDSPProxy::C_pauseAfterWriteMs);
        clock.now += 5000;                      // the next case starts long after
    }
}

TEST_F (DSPProxyWrites, AFirstWriteAndOneAfterTheSpacingDoNotWait)
{
    ASSERT_TRUE (Xturn (1));
    ASSERT_TRUE (XwaitIdle());
    clock.now = proxy->XgetLastWriteTime() + 100;
    const auto second = clock.now.load();
    ASSERT_TRUE (Xturn (2));
    ASSERT_TRUE (XwaitIdle());
    EXPECT_EQ (clock.Xsleeps(), (std::vector<int> { 200, 200 }));
    EXPECT_EQ (proxy->XgetLastWriteTime(), second);
}

TEST_F (DSPProxyWrites, AWriteOverlappingASlowExchangeKeepsTheSpacingFromItsEnd)
{
    proxy->holdFirstSend = true;
    proxy->slowClock = &clock;
    clock.Xhold (XDSPProxy::C_pauseAfterWriteMs);
    ASSERT_TRUE (Xturn (1));
    ASSERT_TRUE (XwaitFor ([this] { return proxy->sendsStarted.load() == 1; }));

    // A value while the first is on the wire: a second processor paces itself (100 ms) and
    // waits for the exchange, which ends 30 ms late; it then waits the spacing from that end.
    ASSERT_TRUE (Xturn (2));
    ASSERT_TRUE (XwaitFor ([this] { return clock.Xsleeps().size() == 1; }));
    const auto exchangeEnd = clock.now.load() + 30;
    proxy->sendGate.signal();
    ASSERT_TRUE (XwaitFor ([this] { return proxy->Xsent().size() == 2; }));

    const auto sleeps = clock.Xsleeps();
    EXPECT_EQ (std::count (sleeps.begin(), sleeps.end(), 100), 2) << "the pacing sleep and the wait after the slow exchange";
    EXPECT_GE (proxy->XgetLastWriteTime() + 100, exchangeEnd);
    EXPECT_EQ ((int) proxy->Xsent()[1], 2);
}

TEST_F (DSPProxyWrites, AnUnchangedValueIsDroppedUnlessForced)
{
    ASSERT_TRUE (Xturn (5));
    ASSERT_TRUE (XwaitIdle());
    ASSERT_TRUE (Xturn (5));
    juce::var otherKind (5.0);
    ASSERT_TRUE (proxy->XupdateNetwork (otherKind, false));
    ASSERT_TRUE (XwaitIdle());
    EXPECT_EQ (proxy->Xsent().size(), 2u) << "5 and 5.0 differ in kind";

    ASSERT_TRUE (Xturn (7));
    ASSERT_TRUE (XwaitIdle());
    ASSERT_TRUE (Xturn (7, true));
    ASSERT_TRUE (XwaitIdle());
    EXPECT_EQ (proxy->Xsent().size(), 4u);
}

TEST_F (DSPProxyWrites, DeviceValuesAreIgnoredWhileTheUsersWriteIsPendingOrInFlight)
{
    ASSERT_TRUE (Xturn (1));
    ASSERT_TRUE (XwaitIdle());
    XpumpMessages();
    const int before = changes.count;
    clock.now = proxy->XgetLastWriteTime() + 10;

    // Pending: the processor waits in its pacing sleep.
    clock.Xhold (100);
    clock.Xhold (XDSPProxy::C_pauseAfterWriteMs);
    ASSERT_TRUE (Xturn (2));
    ASSERT_TRUE (clock.XwaitUntilHeld (100));
    proxy->XupdateUIObject (juce::var (99));
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 2);
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::writePending);

    // In flight: the processor waits in its pause after the send.
    clock.Xrelease();
    ASSERT_TRUE (clock.XwaitUntilHeld (XDSPProxy::C_pauseAfterWriteMs));
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::writeInFlight);
    proxy->XupdateUIObject (juce::var (98));
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 2);
    XpumpMessages();
    EXPECT_EQ (changes.count, before) << "no change message for an ignored value";

    clock.XreleaseAll();
    ASSERT_TRUE (XwaitIdle());
    XpumpMessages();
    EXPECT_EQ (changes.count, before + 1) << "one change message after the write and its pause";
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::idle);

    // Idle again: the device's value is taken, once.
    proxy->XupdateUIObject (juce::var (98));
    proxy->XupdateUIObject (juce::var (98));
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 98);
    XpumpMessages();
    EXPECT_EQ (changes.count, before + 2);
}

TEST_F (DSPProxyWrites, AFailedWriteReturnsToIdleAndReadsTheDevicesValueOnce)
{
    proxy->failSends = true;
    ASSERT_TRUE (Xturn (3));
    ASSERT_TRUE (XwaitFor ([this] { return proxy->XgetReads() == 1 && proxy->useCount.load() == 0; }));
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::idle);
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 77) << "the device's value replaces the one that failed";
    EXPECT_TRUE (proxy->XisSynchronized());

    // Not readable: back to idle only; a value from the device is taken afterwards.
    proxy->readable = false;
    ASSERT_TRUE (Xturn (4));
    ASSERT_TRUE (XwaitIdle());
    EXPECT_EQ (proxy->XgetReads(), 1);
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::idle);
    proxy->XupdateUIObject (juce::var (55));
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 55);
}

TEST_F (DSPProxyWrites, AProxyWithoutAFamilyFailsItsWriteAndSaysWhy)
{
    XDSPProxy::Ptr bare (new XDSPProxy());
    bare->XsetClock (&clock);
    juce::var value (1);
    ASSERT_TRUE (bare->XupdateNetwork (value, false));
    ASSERT_TRUE (XwaitFor ([&] { return bare->useCount.load() == 0 && bare->XgetWriteState() == QueltaDSPWriteState::idle; }));
    EXPECT_TRUE (log->XcontainsLine ("XDSPProxy->xDSPWrite: the parameter has no device family; writing is not available"));
}

TEST_F (DSPProxyWrites, GoingOfflineClearsTheValueFlagWithOneChangeMessage)
{
    proxy->XapplyPushedValue (juce::var (4));
    EXPECT_TRUE (proxy->XisOnline());
    EXPECT_TRUE (proxy->XisSynchronized());
    XpumpMessages();
    const int before = changes.count;

    EXPECT_TRUE (proxy->XsetProxyOnlineStatus (false));
    EXPECT_FALSE (proxy->XsetProxyOnlineStatus (false));
    EXPECT_FALSE (proxy->XisSynchronized());
    XpumpMessages();
    EXPECT_EQ (changes.count, before + 1);
}

TEST_F (DSPProxyWrites, OtherRemoteCommandsAreRefused)
{
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandRemoteReset));
    EXPECT_TRUE (log->XcontainsLine ("XDSPProxy->XperformRemoteCommand: DSPProxy does not support this calling method!"));
}

TEST_F (DSPProxyWrites, RemoteCommandsAreNeverQueuedOrRunThroughTheProxyBase)
{
    // Only the proxy's own write and read start its commands (they take the use first); the
    // base's command path, queued or at once, with any argument count, runs nothing.
    proxy->XsetCurrentValue (juce::var (5));
    const juce::var a (1);

    for (const auto mode : { XProxyProcessingImmediate, XProxyProcessingPooled })
    {
        SCOPED_TRACE ((int) mode);
        EXPECT_FALSE (proxy->XprocessRemoteCommand (mode, XProxyCommandReadDSPValue));
        EXPECT_FALSE (proxy->XprocessRemoteCommand (mode, XProxyCommandWriteDSPValue));
        EXPECT_FALSE (proxy->XprocessRemoteCommand (mode, XProxyCommandReadDSPValue, a));
        EXPECT_FALSE (proxy->XprocessRemoteCommand (mode, XProxyCommandWriteDSPValue, a, a, a, a, a, a, a, a));
    }

    juce::Thread::sleep (50);
    EXPECT_TRUE (XwaitIdle());
    EXPECT_EQ (proxy->XgetReads(), 0);
    EXPECT_TRUE (proxy->Xsent().empty());
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::idle);
    EXPECT_EQ (log->Xcount ("XDSPProxy->XprocessRemoteCommand: DSPProxy does not support this calling method!"), 8);
}
