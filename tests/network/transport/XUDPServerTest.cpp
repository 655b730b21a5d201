#include "model/support/XLogCapture.h"
#include "foundation/XThreadStop.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XUDPDevoziServer.h"
#include "network/transport/XUDPIP232Server.h"
#include "network/transport/XUDPVirentolServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    /** Sends raw datagrams to a server on the loopback address. */
    struct XSender
    {
        juce::DatagramSocket socket { false };
        XSender() { socket.bindToPort (0, "127.0.0.1"); }
        void send (int port, const std::string& bytes) { socket.write ("127.0.0.1", port, bytes.data(), (int) bytes.size()); }
    };


    template <typename Server>
    std::unique_ptr<Server> xstartServer (HVTest::XRecordingListener& listener)
    {
        bool ok = false;
        auto server = std::make_unique<Server> (0, ok, "127.0.0.1");
        EXPECT_TRUE (ok);
        server->XaddListener (&listener);
        server->startThread();
        return server;
    }

    template <typename Server>
    void xstopServer (std::unique_ptr<Server>& server)
    {
        server->XstopServer();
        server->stopThread (XThreadStop::C_limitMs);
        server.reset();
    }

    struct XDroppingFilter : XMessageFilterListener
    {
        void XcheckMessageFilter (XNetworkProtocol, void* frame, unsigned int length, bool* drop) override
        {
            *drop = length > 25 && static_cast<const juce::uint8*> (frame)[25] == 0xDD;
        }
    };
}

TEST (XUDPVirentolServer, HandsOverWholeFramesOnlyAndAsksTheFilters)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("udp-virentol");
    HVTest::XRecordingListener listener;
    auto server = xstartServer<XUDPVirentolServer> (listener);
    XDroppingFilter filter;
    server->XaddMessageFilter (&filter);
    server->XsetFilterEnabled (true);
    XSender sender;

    auto good = HVTest::XmakeVirentolFrame (10);
    auto badStart = good;
    badStart[0] = (char) 0x84;
    auto oneShort = good.substr (0, good.size() - 1);
    auto filtered = good;
    filtered[25] = (char) 0xDD;
    auto withTail = good + "tail";

    for (const auto& datagram : { badStart, oneShort, filtered, good, withTail })
        sender.send (server->XgetPort(), datagram);

    ASSERT_TRUE (HVTest::XwaitFor ([&] { return listener.XgetNumMessages() == 2; }));
    juce::Thread::sleep (50);
    auto messages = listener.XgetMessages();
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0], good);
    EXPECT_EQ (messages[1], good);
    xstopServer (server);
    EXPECT_TRUE (log.XcontainsLine ("XUDPVirentolServer->run: Invalid Start Byte Read \"-124\". Ignore message."));
    EXPECT_TRUE (log.XcontainsLine ("shorter than expected message size \"30\""));
}

TEST (XUDPDevoziServer, FramesEachDatagramOnItsOwn)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XRecordingListener listener;
    auto server = xstartServer<XUDPDevoziServer> (listener);
    XSender sender;

    sender.send (server->XgetPort(), "noise\x1bOk \r\x1bSet /Dev/Mute:1\r");
    sender.send (server->XgetPort(), "\x1bHeartBeat /Sys/Ip:10.77");   // first half of a frame ...
    sender.send (server->XgetPort(), ".0.9\r");                        // ... never glued to this one
    sender.send (server->XgetPort(), "\x1bKeepAlive \r");

    ASSERT_TRUE (HVTest::XwaitFor ([&] { return listener.XgetNumMessages() == 3; }));
    juce::Thread::sleep (50);
    auto messages = listener.XgetMessages();
    std::sort (messages.begin(), messages.end());
    EXPECT_EQ (messages, (std::vector<std::string> { "\x1bKeepAlive \r", "\x1bOk \r", "\x1bSet /Dev/Mute:1\r" }));
    xstopServer (server);
}

TEST (XUDPIP232Server, OnlyThirtyFiveByteReplies)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XRecordingListener listener;
    auto server = xstartServer<XUDPIP232Server> (listener);
    XSender sender;
    sender.send (server->XgetPort(), std::string (34, 'a'));
    sender.send (server->XgetPort(), std::string (36, 'b'));
    sender.send (server->XgetPort(), std::string (35, 'c'));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return listener.XgetNumMessages() == 1; }));
    juce::Thread::sleep (50);
    EXPECT_EQ (listener.XgetMessages(), (std::vector<std::string> { std::string (35, 'c') }));
    xstopServer (server);
}

TEST (XUDPServer, NoProcessorStartsOnceTheServerIsStopped)
{
    // A datagram the server thread was framing while the owner stopped the server must not
    // start a processor that nobody stops before the server is deleted: it would call into the
    // server while it is being destroyed. A flood keeps the thread framing at every stop.
    HV_REQUIRE_ISOLATED_NETWORK();
    for (int round = 0; round < 5; ++round)
    {
        HVTest::XRecordingListener listener;
        auto server = xstartServer<XUDPDevoziServer> (listener);
        const int port = server->XgetPort();
        std::atomic<bool> sending { true };
        std::thread flood ([&]
        {
            XSender sender;
            for (int i = 0; i < 100000 && sending; ++i)
                sender.send (port, "\x1bSet /Dev/Mute:1\r");
        });
        ASSERT_TRUE (HVTest::XwaitFor ([&] { return server->XgetHandedOverCount() > 50; }));

        server->XstopServer();
        server->stopThread (XThreadStop::C_limitMs);
        sending = false;
        flood.join();

        EXPECT_EQ (server->XgetNumProcessors(), 0) << "round " << round;
        server.reset();
    }
}

TEST (XUDPServer, PoolIsBoundedCountsDropsAndRetiresIdleProcessors)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XRecordingListener listener;
    juce::WaitableEvent release (true);
    listener.beforeRecord = [&] { release.wait (5000); };
    auto server = xstartServer<XUDPDevoziServer> (listener);
    // Whatever fails below, the processors are released before the server goes.
    struct XReleaseOnExit { juce::WaitableEvent& event; ~XReleaseOnExit() { event.signal(); } } releaseOnExit { release };
    XSender sender;

    // Paced, so that the kernel's receive buffer never overflows: every drop is the pool's.
    const int sent = XUDPServer::C_maxProcessors + (int) XUDPServer::C_maxQueued + 44;
    for (int i = 0; i < sent; ++i)
    {
        sender.send (server->XgetPort(), "\x1bSet /Dev/Mute:" + std::to_string (i) + "\r");
        if (i % 20 == 19)
            juce::Thread::sleep (2);
    }
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return server->XgetHandedOverCount() + server->XgetDroppedCount() >= sent; }));
    EXPECT_EQ (server->XgetNumProcessors(), XUDPServer::C_maxProcessors);
    EXPECT_EQ (server->XgetHandedOverCount(), (juce::int64) (XUDPServer::C_maxProcessors + XUDPServer::C_maxQueued));
    EXPECT_EQ (server->XgetDroppedCount(), (juce::int64) (sent - XUDPServer::C_maxProcessors - (int) XUDPServer::C_maxQueued));

    release.signal();
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return (juce::int64) listener.XgetNumMessages() == server->XgetHandedOverCount(); }));

    // About ten idle seconds of ticks retire every processor. A processor that has just handed
    // over its last message may count as idle one tick later on a loaded machine, so ticks go
    // on (bounded) until all are gone.
    for (int tick = 0; tick < 11; ++tick)
        server->XtimerCallback();
    EXPECT_TRUE (HVTest::XwaitFor ([&] { server->XtimerCallback(); return server->XgetNumProcessors() == 0; }));

    // And the server still answers.
    sender.send (server->XgetPort(), "\x1bOk \r");
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return (juce::int64) listener.XgetNumMessages() == server->XgetHandedOverCount(); }));
    xstopServer (server);
}

TEST (XUDPServer, AThousandAnnouncementsWithinASecondAreAllHandedOver)
{
    // A site of a thousand Virentol devices announcing within one second, to listeners that take
    // 10 ms a frame (four processors keep up with 400 frames a second): the frames wait in the
    // queue, and none is dropped.
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XRecordingListener listener;
    listener.beforeRecord = [] { juce::Thread::sleep (10); };
    auto server = xstartServer<XUDPVirentolServer> (listener);
    XSender sender;

    const int devices = 1000;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < devices; ++i)
    {
        // A frame of the size of a device's information: start byte, length, body, end byte.
        std::string frame (400, (char) (i & 0x7F));
        frame[0] = 0x04;
        frame[1] = (char) ((frame.size() - 2) >> 8);
        frame[2] = (char) ((frame.size() - 2) & 0xFF);
        frame.back() = 0x05;
        sender.send (server->XgetPort(), frame);
        if (i % 2 == 1)
            juce::Thread::sleep (1);
    }
    const auto sendingMs = juce::Time::getMillisecondCounterHiRes() - start;

    ASSERT_TRUE (HVTest::XwaitFor ([&] { return (int) listener.XgetNumMessages() == devices; }, 60000))
        << listener.XgetNumMessages() << " of " << devices << " frames handled, " << server->XgetDroppedCount()
        << " dropped; sent in " << sendingMs << " ms";
    EXPECT_EQ (server->XgetDroppedCount(), 0);
    EXPECT_EQ (server->XgetHandedOverCount(), devices);
    xstopServer (server);
}

TEST (XUDPServer, AFrameWakesOneIdleProcessorAndNoOther)
{
    // Four processors asleep; each of a run of frames, sent one at a time, must wake exactly one
    // of them (a broadcast to the idle ones would wake all four for each frame).
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XRecordingListener listener;
    juce::WaitableEvent release (true);
    listener.beforeRecord = [&] { release.wait (5000); };
    auto server = xstartServer<XUDPDevoziServer> (listener);
    struct XReleaseOnExit { juce::WaitableEvent& event; ~XReleaseOnExit() { event.signal(); } } releaseOnExit { release };
    XSender sender;

    // Held listeners make the pool grow to its bound (frames that wait behind the held ones
    // start more processors); released, every processor falls asleep.
    int held = 0;
    while (held < 50 && server->XgetNumProcessors() < XUDPServer::C_maxProcessors)
    {
        sender.send (server->XgetPort(), "\x1bSet /Dev/Mute:" + std::to_string (held++) + "\r");
        HVTest::XwaitFor ([&] { return server->XgetHandedOverCount() == held; });
        juce::Thread::sleep (5);
    }
    ASSERT_EQ (server->XgetNumProcessors(), XUDPServer::C_maxProcessors);
    release.signal();
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return (int) listener.XgetNumMessages() == held
                                                && server->XgetNumIdleProcessors() == XUDPServer::C_maxProcessors; }));
    const auto wakeUpsBefore = server->XgetProcessorWakeUps();

    const int frames = 20;
    for (int i = 0; i < frames; ++i)
    {
        sender.send (server->XgetPort(), "\x1bOk \r");
        ASSERT_TRUE (HVTest::XwaitFor ([&] { return (int) listener.XgetNumMessages() == held + i + 1
                                                    && server->XgetNumIdleProcessors() == XUDPServer::C_maxProcessors; }))
            << "frame " << i;
    }
    EXPECT_EQ (server->XgetProcessorWakeUps() - wakeUpsBefore, frames);
    EXPECT_EQ (server->XgetNumProcessors(), XUDPServer::C_maxProcessors);
    xstopServer (server);
}

TEST (XUDPServer, StopsAtOnceWithoutTraffic)
{
    // The server and its processors sleep without a time-out: the stop itself must wake them.
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XRecordingListener listener;
    auto server = xstartServer<XUDPDevoziServer> (listener);
    XSender sender;
    sender.send (server->XgetPort(), "\x1bOk \r");
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return listener.XgetNumMessages() == 1; }));
    ASSERT_EQ (server->XgetNumProcessors(), 1);

    server->XstopServer();
    EXPECT_TRUE (server->stopThread (XThreadStop::C_limitMs));
    EXPECT_EQ (server->XgetNumProcessors(), 0);
    server.reset();
}

TEST (XUDPServer, SendLimits)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("udp-send");
    HVTest::XRecordingListener listener, peerListener;
    auto server = xstartServer<XUDPDevoziServer> (listener);
    auto peer = xstartServer<XUDPDevoziServer> (peerListener);
    std::string big (2049, 'x');
    EXPECT_FALSE (server->XsendMessage ("127.0.0.1", peer->XgetPort(), big.data(), 2049));
    EXPECT_TRUE (log.XcontainsLine ("XUDPServer->XsendMessage: Message size \"2049\" exceed system maximum of \"2048\""));
    EXPECT_TRUE (server->XsendMessage ("127.0.0.1", peer->XgetPort(), big.data(), 0));
    std::string frame = "\x1b" "Ok \r";
    EXPECT_TRUE (server->XsendMessage ("127.0.0.1", peer->XgetPort(), frame.data(), (unsigned int) frame.size()));
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return peerListener.XgetNumMessages() == 1; }));
    xstopServer (server);
    xstopServer (peer);
}

TEST (XUDPServer, PortThatCannotBeBoundLeavesTheServerWithoutSocket)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("udp-bind");
    bool ok = true;
    XUDPDevoziServer server (0, ok, "10.99.99.99");   // not an address of this machine
    EXPECT_FALSE (ok);
    EXPECT_EQ (server.XgetPort(), -1);
    server.XstopServer();
    EXPECT_TRUE (log.XcontainsLine ("Cannot create datagram and bind to port 0. Abort!"));
    EXPECT_TRUE (log.XcontainsLine ("XUDPServer->XstopServer: No socket to stop on port 0"));
}
