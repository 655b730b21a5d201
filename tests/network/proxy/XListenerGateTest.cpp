#include "network/proxy/XProxyTestSupport.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"

#include <thread>

using namespace HVTest;

namespace
{
    /** Records numbers from any thread, and whether each came on the message thread. */
    struct XCallRecord
    {
        void Xadd (int n)
        {
            const std::lock_guard<std::mutex> guard (mutex);
            numbers.add (n);
            offMessageThread += juce::MessageManager::getInstance()->isThisTheMessageThread() ? 0 : 1;
        }

        juce::Array<int> XgetNumbers()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return numbers;
        }

        std::mutex mutex;
        juce::Array<int> numbers;
        int offMessageThread = 0;
    };

    /** Pumps the message loop until the condition holds or thirty seconds have passed. */
    bool XpumpUntil (const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 30000;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            XpumpMessages (2);
        }

        return true;
    }
}

TEST (XListenerGate, CallsPostedFromAnotherThreadRunInOrderOnTheMessageThread)
{
    XListenerGate gate;
    XCallRecord record;
    int owner = 0;

    std::thread poster ([&]
    {
        for (int i = 0; i < 100; ++i)
            EXPECT_TRUE (gate.XpostLocked (&owner, [&record, i] { record.Xadd (i); }));
    });
    poster.join();

    // The poster did not wait for the message thread: nothing has run yet.
    EXPECT_TRUE (record.XgetNumbers().isEmpty());

    XpumpMessages (20);

    juce::Array<int> expected;
    for (int i = 0; i < 100; ++i)
        expected.add (i);

    EXPECT_EQ (record.XgetNumbers(), expected);
    EXPECT_EQ (record.offMessageThread, 0);
}

TEST (XListenerGate, ALockedCallRunsAfterTheCallsStillQueued)
{
    XListenerGate gate;
    XCallRecord record;
    int owner = 0;

    std::thread poster ([&]
    {
        gate.XpostLocked (&owner, [&record] { record.Xadd (1); });
        gate.XpostLocked (&owner, [&record] { record.Xadd (2); });
    });
    poster.join();

    // On the message thread both kinds run at once, the queue first.
    gate.XrunLocked ([&record] { record.Xadd (3); });
    gate.XpostLocked (&owner, [&record] { record.Xadd (4); });

    EXPECT_EQ (record.XgetNumbers(), juce::Array<int> ({ 1, 2, 3, 4 }));
}

TEST (XListenerGate, AFullQueueMakesThePosterWaitWithoutLosingTheOrder)
{
    XListenerGate gate;
    std::atomic<int> calls { 0 }, outOfOrder { 0 };
    std::atomic<bool> finished { false };
    int owner = 0;
    const int total = (int) XListenerGate::C_maxQueuedCalls + 3;

    std::thread poster ([&]
    {
        for (int i = 0; i < total; ++i)
            gate.XpostLocked (&owner, [&calls, &outOfOrder, i] { outOfOrder += calls++ == i ? 0 : 1; });

        finished = true;
    });

    // The calls beyond the bound need the message thread's lock, which the loop grants.
    const bool done = XpumpUntil ([&] { return finished.load(); });
    poster.join();
    XpumpMessages (20);

    EXPECT_TRUE (done);
    EXPECT_EQ (calls.load(), total);
    EXPECT_EQ (outOfOrder.load(), 0);
}

TEST (XListenerGate, DroppedOwnersAndAClosedGateRunNothingMore)
{
    XListenerGate gate;
    XCallRecord record;
    int going = 0, staying = 0;

    std::thread poster ([&]
    {
        gate.XpostLocked (&going, [&record] { record.Xadd (1); });
        gate.XpostLocked (&staying, [&record] { record.Xadd (2); });
        gate.XpostLocked (&going, [&record] { record.Xadd (3); });
    });
    poster.join();

    gate.XdropPosted (&going);
    XpumpMessages (20);
    EXPECT_EQ (record.XgetNumbers(), juce::Array<int> ({ 2 }));

    std::thread late ([&] { gate.XpostLocked (&staying, [&record] { record.Xadd (4); }); });
    late.join();
    gate.XsetClosed (true);
    EXPECT_FALSE (gate.XpostLocked (&staying, [&record] { record.Xadd (5); }));
    XpumpMessages (20);

    EXPECT_EQ (record.XgetNumbers(), juce::Array<int> ({ 2 }));
}

//==============================================================================
namespace
{
    /** Notes, for each announced proxy, whether it was online when its listeners heard of it. */
    class XOnlineAtAnnouncement : public XProxyListener
    {
    public:
        void XproxyAddedHandler (XBaseProxy* p) override
        {
            events.add (juce::String ("added ") + (p->XisProxyOnline() ? "online" : "offline"));
        }

        void XproxyRemovedHandler (XBaseProxy*) override   { events.add ("removed"); }
        void XproxyUpdatedHandler (XBaseProxy*) override   { events.add ("updated"); }
        juce::StringArray events;
    };

    /** The proxy fixture with the real message-thread gate. */
    class XPostedAnnouncementTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            XListenerGate::XsetDefault (nullptr);
            virentol.XaddProxyAddedListener (&listener);
            virentol.XaddProxyRemovedListener (&listener);
            virentol.XaddProxyAddedListener (&XPhysicalDeviceManager::XgetInstance());
            virentol.XaddProxyRemovedListener (&XPhysicalDeviceManager::XgetInstance());
            XPhysicalDeviceManager::XgetInstance().XsetWriteDeviceList (false);
        }

        XOnlineAtAnnouncement listener;
        XVirentolDeviceProxyManager virentol;
    };
}

TEST_F (XPostedAnnouncementTest, ADeviceGoesOnlineOnlyAfterItsListenersHeardOfIt)
{
    // Information, then a heartbeat, from a service thread before the message thread runs.
    std::thread service ([this]
    {
        auto identity = XmakeVirentol (501);
        virentol.XDeviceInfoReceived (501, identity.get(), false);
        virentol.XDeviceHeartBeatReceived (501, 0);
    });
    service.join();

    auto proxy = virentol.XgetDeviceProxy (501);
    ASSERT_NE (proxy, nullptr);
    EXPECT_FALSE (proxy->XisProxyOnline());
    EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetDevice (501), nullptr);

    XpumpMessages (20);

    EXPECT_EQ (listener.events, juce::StringArray ({ "added offline" }));
    EXPECT_TRUE (proxy->XisProxyOnline());
    EXPECT_NE (XPhysicalDeviceManager::XgetInstance().XgetDevice (501), nullptr);
    EXPECT_EQ (log->Xcount ("Go ONLINE"), 1);
    EXPECT_EQ (log->Xcount ("Go OFFLINE"), 0);
}

TEST_F (XPostedAnnouncementTest, TheUsersRemovalWaitsForAQueuedAnnouncement)
{
    std::thread service ([this]
    {
        auto identity = XmakeVirentol (502);
        virentol.XDeviceInfoReceived (502, identity.get(), false);
    });
    service.join();

    // On the message thread before the queue ran: the listeners hear of the device first.
    EXPECT_TRUE (virentol.XremoveOfflineProxy (502));
    XpumpMessages (20);

    EXPECT_EQ (listener.events, juce::StringArray ({ "added offline", "removed" }));
    EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetNumDevices(), 0);
    EXPECT_EQ (virentol.XgetNumProxies(), 0);
}

TEST_F (XPostedAnnouncementTest, AManagerGoneBeforeTheMessageThreadRanLeavesNothingQueued)
{
    XRecordingProxyListener recorder;

    {
        XVirentolDeviceProxyManager shortLived;
        shortLived.XaddProxyAddedListener (&recorder);

        std::thread service ([&shortLived, this]
        {
            auto identity = XmakeVirentol (503);
            shortLived.XDeviceInfoReceived (503, identity.get(), true);
        });
        service.join();
    }

    XpumpMessages (20);
    EXPECT_TRUE (recorder.XgetEvents().isEmpty());
}
