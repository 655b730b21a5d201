#include "network/proxy/XProxyTestSupport.h"
#include "network/proxy/XBaseProxy.h"
#include "network/proxy/XProxyProcessor.h"
#include <thread>

using namespace HVTest;

namespace
{
    /** Handles command 50 with two arguments (records them); every other number goes to the
        base. Its hooks count, and a gate can hold a running command. */
    class XTestProxy : public XBaseProxy
    {
    public:
        using XBaseProxy::XperformRemoteCommand;

        ~XTestProxy() override
        {
            if (destroyed != nullptr)
                *destroyed = true;
        }

        bool XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2) override
        {
            if (command != 50)
                return XBaseProxy::XperformRemoteCommand (command, a1, a2);

            if (release != nullptr)
                release->wait (-1);

            const std::lock_guard<std::mutex> guard (mutex);
            received.add (a1.toString() + "+" + a2.toString());
            return true;
        }

        void XpreppareProxyObjectForAsyncProcessing() override  { ++prepared; }
        void XfinishProxyObjectForAsyncProcessing() override    { ++finished; }

        juce::StringArray XgetReceived()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return received;
        }

        std::atomic<int> prepared { 0 }, finished { 0 };
        juce::WaitableEvent* release = nullptr;
        std::atomic<bool>* destroyed = nullptr;

    private:
        std::mutex mutex;
        juce::StringArray received;
    };

    /** Waits (without sleeping for long) until the pool has no busy processor left. */
    void xwaitForPool (XProxyProcessorPool& pool)
    {
        for (int i = 0; i < 500; ++i)
        {
            bool busy = false;

            for (auto* p : { &pool })
                busy = p->XgetNumInUse() > 0;

            if (! busy)
                return;

            pool.XtimerCallback();
            juce::Thread::sleep (2);
        }
    }

    bool xcallWithCount (XBaseProxy& proxy, int mode, int command, int count)
    {
        const juce::var v[] = { 1, 2, 3, 4, 5, 6, 7, 8 };
        const auto m = (XProxyProcessingMode) mode;
        const auto c = (XProxyCommandType) command;

        switch (count)
        {
            case 0: return proxy.XprocessRemoteCommand (m, c);
            case 1: return proxy.XprocessRemoteCommand (m, c, v[0]);
            case 2: return proxy.XprocessRemoteCommand (m, c, v[0], v[1]);
            case 3: return proxy.XprocessRemoteCommand (m, c, v[0], v[1], v[2]);
            case 4: return proxy.XprocessRemoteCommand (m, c, v[0], v[1], v[2], v[3]);
            case 5: return proxy.XprocessRemoteCommand (m, c, v[0], v[1], v[2], v[3], v[4]);
            case 6: return proxy.XprocessRemoteCommand (m, c, v[0], v[1], v[2], v[3], v[4], v[5]);
            case 7: return proxy.XprocessRemoteCommand (m, c, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
            default: return proxy.XprocessRemoteCommand (m, c, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        }
    }

    class XBaseProxyTest : public XProxyFixture {};
}

// (mode, command, argument count): what the caller is told and which line the run logs.
TEST_F (XBaseProxyTest, RemoteCommandsRunByModeCommandAndArgumentCount)
{
    struct Case { int mode; int command; int count; bool answer; const char* logged; };
    const Case cases[] =
    {
        { 1, 50, 2, true,  nullptr },
        { 1, 50, 1, false, "unknown command with 1 argument :50" },          // the same number, another count
        { 1, 7, 0, false,  "unknown command with 0 argument :7" },
        { 1, 7, 8, false,  "unknown command with 8 argument :7" },
        { 0, 50, 2, true,  nullptr },
        { 0, 22, 3, true,  "unknown command with 3 argument :22" },          // handed over, fails on the thread
        { 2, 50, 2, false, "Invalid proxy command mode! command operation aborted!" },
        { -1, 50, 2, false, "Invalid proxy command mode! command operation aborted!" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + "/" + juce::String (c.command) + "/" + juce::String (c.count));
        XLogCapture capture ("case");
        XBaseProxy::Ptr proxy (new XTestProxy());

        EXPECT_EQ (xcallWithCount (*proxy, c.mode, c.command, c.count), c.answer);

        if (c.mode == 0)
            xwaitForPool (XProxyProcessorPool::XgetInstance());

        if (c.logged != nullptr)
            EXPECT_EQ (capture.Xcount (c.logged), 1) << capture.XgetText();
        else
            EXPECT_EQ (capture.Xcount ("XBaseProxy"), 0) << capture.XgetText();
    }
}

TEST_F (XBaseProxyTest, AnInvalidModeNeverCreatesThePool)
{
    XProxyProcessorPool::XdeleteInstance();
    XBaseProxy::Ptr proxy (new XTestProxy());

    EXPECT_FALSE (proxy->XprocessRemoteCommand ((XProxyProcessingMode) 2, (XProxyCommandType) 50));
    EXPECT_EQ (tick.XgetNumListeners(), 0);     // a pool would have registered with the tick
}

TEST_F (XBaseProxyTest, PooledCommandsGetCopiesOfTheirArgumentsAndBothHooks)
{
    auto* proxy = new XTestProxy();
    XBaseProxy::Ptr hold (proxy);

    EXPECT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingPooled, (XProxyCommandType) 50, "a", 7));
    xwaitForPool (XProxyProcessorPool::XgetInstance());

    EXPECT_EQ (proxy->XgetReceived(), juce::StringArray ("a+7"));
    EXPECT_EQ (proxy->prepared.load(), 1);
    EXPECT_EQ (proxy->finished.load(), 1);

    // Immediate mode never runs the hooks.
    EXPECT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, (XProxyCommandType) 50, "b", 8));
    EXPECT_EQ (proxy->prepared.load(), 1);
}

TEST_F (XBaseProxyTest, OnlineStatusAnswersTrueOnlyWhenItChanges)
{
    XBaseProxy::Ptr proxy (new XTestProxy());
    EXPECT_TRUE (proxy->XsetProxyOnlineStatus (true));
    EXPECT_FALSE (proxy->XsetProxyOnlineStatus (true));
    EXPECT_TRUE (proxy->XsetProxyOnlineStatus (false));
}

TEST_F (XBaseProxyTest, ProxiesAreNeverCloned)
{
    XBaseProxy::Ptr proxy (new XTestProxy());
    XBaseProxy::Ptr other (new XTestProxy());
    proxy->XobjectClone (other.get(), false);
    EXPECT_TRUE (log->XcontainsLine ("XBaseProxy::XobjectClone: Does NOT support object clone for Proxy!"));
}

TEST_F (XBaseProxyTest, ActionTextsAreTheFortyTwoLetters)
{
    EXPECT_EQ (XBaseProxy::C_actionText[0], "a");
    EXPECT_EQ (XBaseProxy::C_actionText[25], "z");
    EXPECT_EQ (XBaseProxy::C_actionText[26], "A");
    EXPECT_EQ (XBaseProxy::C_actionText[40], "O");
    EXPECT_EQ (XBaseProxy::C_actionText[41], "P");
}

//==============================================================================
TEST_F (XBaseProxyTest, ProcessorsAreReusedAfterTheNextTickFirstIdleFirst)
{
    auto& pool = XProxyProcessorPool::XgetInstance();
    auto* first = pool.XgetProcessor();
    auto* second = pool.XgetProcessor();
    EXPECT_NE (first, second);

    first->startThread();
    second->startThread();
    first->waitForThreadToExit (5000);
    second->waitForThreadToExit (5000);

    // Finished, but reusable only once a tick has seen them finished.
    EXPECT_EQ (pool.XgetNumIdle(), 0);
    Xtick();
    ASSERT_EQ (pool.XgetNumIdle(), 2);

    const auto idle = pool.XgetIdleProcessors();
    auto* third = pool.XgetProcessor();
    auto* fourth = pool.XgetProcessor();
    EXPECT_EQ (third, idle[0]);
    EXPECT_EQ (fourth, idle[1]);
    EXPECT_EQ (pool.XgetNumIdle(), 0);

    third->startThread();
    fourth->startThread();
}

TEST_F (XBaseProxyTest, AnIdleProcessorIsDeletedAtTheThirtiethTickAndNotBefore)
{
    auto& pool = XProxyProcessorPool::XgetInstance();
    auto* processor = pool.XgetProcessor();
    processor->startThread();
    processor->waitForThreadToExit (5000);

    Xtick();                            // tick T: finished -> idle
    ASSERT_EQ (pool.XgetNumIdle(), 1);

    Xtick (29);                         // T+1 .. T+29
    EXPECT_EQ (pool.XgetNumIdle(), 1);

    Xtick();                            // T+30
    EXPECT_EQ (pool.XgetNumIdle(), 0);
    EXPECT_EQ (pool.XgetNumInUse(), 0);
}

TEST_F (XBaseProxyTest, AnArgumentCountAboveEightIsRefusedButBothHooksRun)
{
    auto* proxy = new XTestProxy();
    XBaseProxy::Ptr hold (proxy);
    auto& pool = XProxyProcessorPool::XgetInstance();

    const juce::var nine[9];
    auto* processor = pool.XgetProcessor();
    processor->XsetCommand (proxy, (XProxyCommandType) 50, nine, 9);
    processor->startThread();
    processor->waitForThreadToExit (5000);

    EXPECT_TRUE (log->XcontainsLine ("XProxyProcessor->run: Invalid number of argument :9 Operation Skipped"));
    EXPECT_EQ (proxy->prepared.load(), 1);
    EXPECT_EQ (proxy->finished.load(), 1);
    EXPECT_TRUE (proxy->XgetReceived().isEmpty());
}

TEST_F (XBaseProxyTest, AProxyDroppedWhileItsCommandRunsLivesUntilTheTickAfterTheCommand)
{
    std::atomic<bool> destroyed { false };
    juce::WaitableEvent release;
    auto* proxy = new XTestProxy();
    proxy->release = &release;
    proxy->destroyed = &destroyed;

    {
        XBaseProxy::Ptr managerHold (proxy);
        ASSERT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingPooled, (XProxyCommandType) 50, 1, 2));
    }   // the manager lets go while the command waits

    EXPECT_FALSE (destroyed.load());
    Xtick();
    EXPECT_FALSE (destroyed.load());    // still running

    release.signal();
    auto& pool = XProxyProcessorPool::XgetInstance();

    for (int i = 0; i < 500 && pool.XgetNumInUse() > 0; ++i)
    {
        Xtick();
        juce::Thread::sleep (2);
    }

    EXPECT_TRUE (destroyed.load());
}

TEST_F (XBaseProxyTest, DeletingThePoolWaitsForARunningCommand)
{
    juce::WaitableEvent release;
    auto* proxy = new XTestProxy();
    proxy->release = &release;
    XBaseProxy::Ptr hold (proxy);

    ASSERT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingPooled, (XProxyCommandType) 50, 3, 4));

    std::thread releaser ([&release] { juce::Thread::sleep (50); release.signal(); });
    XProxyProcessorPool::XdeleteInstance();

    EXPECT_EQ (proxy->XgetReceived(), juce::StringArray ("3+4"));
    releaser.join();
}

// A tick listener that asks for the pool (as the parameter registry's periodic read does) while
// another thread makes and deletes the pool: neither may wait for the other's lock. Under the
// thread sanitizer an inverted lock order is reported even when the run happens not to hang.
TEST_F (XBaseProxyTest, ThePoolIsMadeFromATickWhileAnotherThreadMakesAndDeletesIt)
{
    struct XAsker : public XProxyTickListener
    {
        void XtimerCallback() override      { XProxyProcessorPool::XgetInstance(); ++asked; }
        int asked = 0;
    } asker;

    tick.XaddTickListener (&asker);
    constexpr int rounds = 200;

    std::thread other ([]
    {
        for (int i = 0; i < rounds; ++i)
        {
            XProxyProcessorPool::XgetInstance();
            XProxyProcessorPool::XdeleteInstance();
        }
    });

    for (int i = 0; i < rounds; ++i)
    {
        Xtick();
        XProxyProcessorPool::XdeleteInstance();
    }

    other.join();
    tick.XremoveTickListener (&asker);
    EXPECT_EQ (asker.asked, rounds);
    EXPECT_EQ (tick.XgetNumListeners(), 0);
}

// Two commands handed over in order: the second runs only after the first has finished (however
// slow) and only when it worked, else the log says it was not sent; a processor handed out
// again for a plain command carries no follow-up over from an earlier pair.
TEST_F (XBaseProxyTest, CommandsInOrderRunTheSecondOnlyAfterTheFirstWorked)
{
    struct XOrderProxy : public XBaseProxy
    {
        using XBaseProxy::XperformRemoteCommand;

        bool XperformRemoteCommand (XProxyCommandType command) override
        {
            if (command == XProxyCommandSyncDeviceClock)
                juce::Thread::sleep (100);

            const std::lock_guard<std::mutex> guard (mutex);
            sent.add (juce::String ((int) command));
            return command != XProxyCommandSetDNS;
        }

        juce::String xsent()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return sent.joinIntoString (",");
        }

        std::mutex mutex;
        juce::StringArray sent;
    };

    auto& pool = XProxyProcessorPool::XgetInstance();
    const struct { XProxyCommandType first; const char* expected; bool refusedLine; } rows[] = {
        { XProxyCommandSyncDeviceClock, "25,0", false },
        { XProxyCommandSetDNS,          "26",   true },
    };

    for (const auto& row : rows)
    {
        XLogCapture capture ("in-order", XLogLevelWarning);
        auto* proxy = new XOrderProxy();
        XBaseProxy::Ptr hold (proxy);
        EXPECT_TRUE (proxy->XprocessRemoteCommandsInOrder (row.first, XProxyCommandRemoteReset));
        xwaitForPool (pool);
        EXPECT_EQ (proxy->xsent(), juce::String (row.expected));
        EXPECT_EQ (capture.XcontainsLine ("command 26 failed, command 0 not sent"), row.refusedLine);
    }

    ASSERT_GT (pool.XgetNumIdle(), 0);
    auto* proxy = new XOrderProxy();
    XBaseProxy::Ptr hold (proxy);
    EXPECT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandSyncDeviceClock));
    xwaitForPool (pool);
    EXPECT_EQ (proxy->xsent(), "25");
}
