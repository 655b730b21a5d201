#include "model/support/XLogCapture.h"
#include "foundation/XThreadStop.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XTCPServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    const std::string C_keepAlive = "\x1bKeepAlive \r";
    constexpr juce::uint64 C_deviceID = 0x0200DE000047ull;

    /** A control port that records each request frame and answers from a script. */
    struct XControlDevice
    {
        HVTest::XRecordingListener listener;
        std::unique_ptr<XTCPServer> server;

        XControlDevice()
        {
            bool ok = false;
            server = std::make_unique<XTCPServer> (0, XNetworkProtocolDevozi, ok, "127.0.0.1", 10);
            EXPECT_TRUE (ok);
            server->XaddListener (&listener);
            server->startThread();
        }
        ~XControlDevice()
        {
            server->XstopServer();
            server->stopThread (XThreadStop::C_limitMs);
        }
        int port() const   { return server->XgetPort(); }
    };

    struct XRecordingFrames : XDevoziProtocolListener
    {
        void XdevoziMessageHandler (juce::uint64 id, juce::String& address, int, juce::MemoryBlock& frame, juce::uint32 length) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            frames.emplace_back (static_cast<const char*> (frame.getData()), length);
            ids.push_back (id);
            addresses.push_back (address);
        }
        size_t count() { const std::lock_guard<std::mutex> g (mutex); return frames.size(); }
        std::mutex mutex;
        std::vector<std::string> frames;
        std::vector<juce::uint64> ids;
        std::vector<juce::String> addresses;
    };

    int xrequest (XTCPDevoziClient& client, int port, const std::string& request, std::string& reply)
    {
        juce::MemoryBlock block;
        juce::uint32 length = 0;
        const int got = client.XsendMessageAndGetReply (C_deviceID, "127.0.0.1", port, false, request.data(), (juce::uint32) request.size(),
                                                        block, length);
        reply = got > 0 ? std::string (static_cast<const char*> (block.getData()), length) : std::string();
        return got;
    }
}

TEST (XTCPDevoziClient, ARequestGetsTheNextFrameAndABusyDeviceIsAskedAgainABoundedNumberOfTimes)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XControlDevice device;
    std::atomic<int> busyLeft { 1 };
    device.listener.replyFor = [&] (const std::string& request) -> std::string
    {
        if (request == C_keepAlive)
            return "\x1bOk \r";
        return busyLeft-- > 0 ? "\x1b" "Error /Int/Error:10\r" : "stray\x1bOk /Dev/Mute:1\r";
    };
    XTCPDevoziClient client;
    client.busyRetryDelayMs = 20;
    client.XstartClient (nullptr, 0, false);

    std::string reply;
    const std::string get = "\x1bGet /Dev/Mute:\r";
    ASSERT_GT (xrequest (client, device.port(), get, reply), 0);
    EXPECT_EQ (reply, "\x1bOk /Dev/Mute:1\r");
    auto messages = device.listener.XgetMessages();
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0], get);
    EXPECT_EQ (messages[1], get);

    // Always busy: three asks, then a failure rather than an endless loop.
    HVTest::XLogCapture log ("devozibusy");
    busyLeft = 1000;
    EXPECT_EQ (xrequest (client, device.port(), get, reply), -1);
    EXPECT_EQ (device.listener.XgetMessages().size(), 2u + XTCPDevoziClient::C_maxBusyTries);
    EXPECT_TRUE (log.XcontainsLine ("still busy. Giving up"));

    // Anything else is not busy: "Error" with another code is a reply like any other.
    device.listener.replyFor = [] (const std::string&) { return std::string ("\x1b" "Error /Int/Error:1\r"); };
    EXPECT_GT (xrequest (client, device.port(), get, reply), 0);
    EXPECT_EQ (reply, "\x1b" "Error /Int/Error:1\r");
    client.XstopClient();
}

TEST (XTCPDevoziClient, TwoThreadsTakeTurnsOnOneControlConnection)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XControlDevice device;
    device.listener.replyFor = [] (const std::string& request) { return "\x1bOk " + request.substr (5, request.size() - 6) + "\r"; };
    XTCPDevoziClient client;
    client.XstartClient (nullptr, 0, false);
    std::vector<std::string> replies (40);
    auto worker = [&] (int first)
    {
        for (int i = first; i < first + 20; ++i)
            xrequest (client, device.port(), "\x1bGet /Dev/X" + std::to_string (i) + ":\r", replies[(size_t) i]);
    };
    std::thread a (worker, 0), b (worker, 20);
    a.join();
    b.join();
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ (replies[(size_t) i], "\x1bOk /Dev/X" + std::to_string (i) + ":\r") << i;
    EXPECT_EQ (device.listener.XgetCreated(), 1);
    client.XstopClient();
}

TEST (XTCPDevoziClient, ReleasingADevicesConnectionsToAnAddressEndsEveryPortOfItThereAndNoOtherDevices)
{
    // What a device that got its former address back leaves behind at the address it had moved to.
    HV_REQUIRE_ISOLATED_NETWORK();
    XControlDevice control, update;
    for (auto* device : { &control, &update })
        device->listener.replyFor = [] (const std::string&) { return std::string ("\x1bOk /Dev/Mute:1\r"); };
    XTCPDevoziClient client;
    client.XstartClient (nullptr, 0, false);
    constexpr juce::uint64 C_otherID = C_deviceID + 1;
    std::string reply;
    const std::string get = "\x1bGet /Dev/Mute:\r";
    ASSERT_GT (xrequest (client, control.port(), get, reply), 0);
    ASSERT_GT (xrequest (client, update.port(), get, reply), 0);
    juce::MemoryBlock block;
    juce::uint32 length = 0;
    ASSERT_GT (client.XsendMessageAndGetReply (C_otherID, "127.0.0.1", control.port(), false, get.data(), (juce::uint32) get.size(), block, length), 0);

    EXPECT_EQ (client.XreleaseConnectionsTo (C_deviceID, "10.77.0.99"), 0) << "the device holds nothing there";
    EXPECT_EQ (client.XreleaseConnectionsTo (C_deviceID, "127.0.0.1"), 2);
    EXPECT_FALSE (client.XcheckTCPConnectionActive (C_deviceID, "127.0.0.1", control.port()));
    EXPECT_FALSE (client.XcheckTCPConnectionActive (C_deviceID, "127.0.0.1", update.port()));
    EXPECT_TRUE (client.XcheckTCPConnectionActive (C_otherID, "127.0.0.1", control.port()));
    EXPECT_EQ (client.XreleaseConnectionsTo (C_deviceID, "127.0.0.1"), 0) << "let go once";
    client.XstopClient();
}

TEST (XTCPDevoziClient, AFailedConnectRefusesTheDeviceThereUntilTheTickOrItsOwnerEndsTheRefusal)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("devozi-refusal", XLogLevelWarning);
    int port = 0;
    {
        XControlDevice gone;
        port = gone.port();
    }
    XTCPDevoziClient client;
    client.XstartClient (nullptr, 0, false);
    constexpr juce::uint64 C_otherID = C_deviceID + 1;
    const auto connects = [&] { return log.Xcount ("Cannot form connection to remore host 127.0.0.1:" + juce::String (port)); };
    const std::string get = "\x1bGet /Dev/Mute:\r";
    std::string reply;
    const auto other = [&]
    {
        juce::MemoryBlock block;
        juce::uint32 length = 0;
        return client.XsendMessageAndGetReply (C_otherID, "127.0.0.1", port, false, get.data(), (juce::uint32) get.size(), block, length);
    };

    // Nothing listens: the first request tries, the next ones of that device there are refused
    // without a try; another device at the same address tries once for itself.
    EXPECT_EQ (xrequest (client, port, get, reply), -1);
    EXPECT_EQ (xrequest (client, port, get, reply), -1);
    EXPECT_EQ (other(), -1);
    EXPECT_EQ (other(), -1);
    EXPECT_EQ (connects(), 2) << log.XgetText();

    // Its owner ends the device's refusal there (once): the next request tries again, the other
    // device stays refused.
    EXPECT_EQ (client.XendRefusalsTo (C_deviceID, "10.77.0.99"), 0) << "nothing refused there";
    EXPECT_EQ (client.XendRefusalsTo (C_deviceID, "127.0.0.1"), 1);
    EXPECT_EQ (client.XendRefusalsTo (C_deviceID, "127.0.0.1"), 0) << "ended once";
    EXPECT_EQ (xrequest (client, port, get, reply), -1);
    EXPECT_EQ (other(), -1);
    EXPECT_EQ (connects(), 3) << log.XgetText();

    // The tick ends every refusal after its 30 ticks.
    for (juce::uint32 tick = 0; tick < client.refusalTicks; ++tick)
        client.XtimerCallback();
    EXPECT_EQ (other(), -1);
    EXPECT_EQ (connects(), 4) << log.XgetText();
    client.XstopClient();
}

TEST (XTCPDevoziClient, AConnectionAnExchangeGaveUpOnIsReplacedByTheNextRequestWithoutWaitingForTheTick)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("devozi-dead-connection");
    XControlDevice device;
    std::atomic<bool> silent { true };
    device.listener.replyFor = [&] (const std::string&) { return silent ? std::string() : std::string ("\x1bOk /Dev/Mute:1\r"); };
    XTCPDevoziClient client;
    client.replyTimeoutMs = 300;
    client.XstartClient (nullptr, 0, false);

    std::string reply;
    const std::string get = "\x1bGet /Dev/Mute:\r";
    EXPECT_EQ (xrequest (client, device.port(), get, reply), -1) << "no answer: the exchange gives up and closes the connection";

    // No tick has reaped it: the next request still gets through, on a new connection.
    silent = false;
    ASSERT_GT (xrequest (client, device.port(), get, reply), 0);
    EXPECT_EQ (reply, "\x1bOk /Dev/Mute:1\r");
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return device.listener.XgetCreated() == 2; }, 5000));
    client.XstopClient();
}

TEST (XTCPDevoziClient, ARequestOnAConnectionAnEarlierFailureClosedFailsWithoutAnErrorLineOfItsOwn)
{
    // One failure, one ERROR line: that is written by the request whose exchange failed. A
    // request that waited for the socket behind it finds the connection closed and only says so.
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("devozi-closed-before");
    XControlDevice device;
    device.listener.replyFor = [] (const std::string&) { return std::string ("\x1bOk /Dev/Mute:1\r"); };
    XTCPDevoziClientConnection connection (C_deviceID, "127.0.0.1", device.port(), false, C_keepAlive.data(),
                                           (juce::uint32) C_keepAlive.size());
    ASSERT_TRUE (connection.XconnectConnection (5000));
    connection.XcloseConnection();

    const std::string get = "\x1bGet /Dev/Mute:\r";
    juce::MemoryBlock reply;
    juce::uint32 length = 7;
    EXPECT_EQ (connection.XsendMessageAndGetReply (get.data(), (juce::uint32) get.size(), reply, length, 300), -1);
    EXPECT_EQ (length, 0u);
    EXPECT_EQ (log.Xcount ("*WARNING* XTCPDevoziClientConnection->XsendMessageAndGetReply: Connection already inactive"), 1) << log.XgetText();
    EXPECT_EQ (log.Xcount ("*ERROR  * XTCPDevoziClient"), 0) << log.XgetText();
}

TEST (XTCPDevoziClient, AConnectionTheDeviceClosedWhileIdleIsReplacedBeforeTheNextRequestGoesOut)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("devozi-idle-close");
    juce::StreamingSocket listening;
    ASSERT_TRUE (listening.createListener (0, "127.0.0.1"));
    const std::string get = "\x1bGet /Dev/Mute:\r";
    const std::string ok = "\x1bOk /Dev/Mute:1\r";

    // The device answers one request on each connection; it closes the first one afterwards,
    // as a device does with a connection left silent.
    std::atomic<bool> firstClosed { false };
    std::atomic<int> answered { 0 };
    std::thread device ([&]
    {
        for (int n = 0; n < 2; ++n)
        {
            std::unique_ptr<juce::StreamingSocket> peer (listening.waitForNextConnection());
            if (peer == nullptr)
                return;
            std::string seen;
            char buffer[64];
            for (int i = 0; i < 100 && seen.find ('\r') == std::string::npos; ++i)
                if (peer->waitUntilReady (true, 100) == 1)
                {
                    const int got = peer->read (buffer, sizeof (buffer), false);
                    if (got <= 0)
                        break;
                    seen.append (buffer, (size_t) got);
                }
            // Counted before the answer goes out: the test thread checks the count as soon as
            // it has the reply.
            if (seen == get)
            {
                ++answered;
                peer->write (ok.data(), (int) ok.size());
            }
            if (n == 0)
            {
                peer->close();
                firstClosed = true;
            }
            else
            {
                for (int i = 0; i < 50 && peer->waitUntilReady (true, 100) == 0; ++i) {}
            }
        }
    });

    XTCPDevoziClient client;
    client.replyTimeoutMs = 2000;
    client.XstartClient (nullptr, 0, false);
    const int port = listening.getBoundPort();
    std::string reply;
    ASSERT_GT (xrequest (client, port, get, reply), 0);
    EXPECT_EQ (reply, ok);
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return firstClosed.load(); }, 10000));
    // A device closes a connection after seconds of silence; the kernel may take a moment to
    // hand the client the end of one closed a moment ago.
    juce::Thread::sleep (300);

    // The client still holds the first connection: the request goes out on a new one.
    EXPECT_GT (xrequest (client, port, get, reply), 0);
    EXPECT_EQ (reply, ok);
    EXPECT_EQ (answered.load(), 2);
    EXPECT_TRUE (log.XcontainsLine ("the device closed the idle connection"));
    client.XstopClient();
    listening.close();
    device.join();
}

TEST (XTCPDevoziClient, AnUpdateConnectionDeliversPushedFramesAndSubscribesOnce)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::StreamingSocket listening;
    ASSERT_TRUE (listening.createListener (0, "127.0.0.1"));
    const int port = listening.getBoundPort();

    XTCPDevoziClient client;
    XRecordingFrames frames;
    client.XaddDevoziMessageListener (&frames);
    client.XstartClient (C_keepAlive.data(), (juce::uint32) C_keepAlive.size(), true);

    const std::string subscribe = "\x1bSubscribe /Dev/Mute:\r";
    ASSERT_TRUE (client.XsendStartupMessage (C_deviceID, "127.0.0.1", port, subscribe.data(), (juce::uint32) subscribe.size()));
    ASSERT_TRUE (client.XsendStartupMessage (C_deviceID, "127.0.0.1", port, subscribe.data(), (juce::uint32) subscribe.size()));
    std::unique_ptr<juce::StreamingSocket> peer (listening.waitForNextConnection());
    ASSERT_NE (peer, nullptr);

    // The device sees the subscription once and the keep-alive of the first pass, in either order.
    std::string seen;
    char buffer[256];
    for (int i = 0; i < 50 && seen.size() < subscribe.size() + C_keepAlive.size(); ++i)
        if (peer->waitUntilReady (true, 100) == 1)
            seen.append (buffer, (size_t) juce::jmax (0, peer->read (buffer, sizeof (buffer), false)));
    EXPECT_EQ (seen.size(), subscribe.size() + C_keepAlive.size());
    EXPECT_NE (seen.find (subscribe), std::string::npos);

    // Stray bytes, two frames in one write, then a frame longer than the first buffer.
    const std::string pushed = "junk\x1bUpdate /A:1\r\x1bUpdate /B:2\r";
    peer->write (pushed.data(), (int) pushed.size());
    const std::string longFrame = "\x1bUpdateStr /C:" + std::string (3000, 'x') + "\r";
    peer->write (longFrame.data(), (int) longFrame.size());
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return frames.count() >= 3; }));
    {
        const std::lock_guard<std::mutex> g (frames.mutex);
        EXPECT_EQ (frames.frames[0], "\x1bUpdate /A:1\r");
        EXPECT_EQ (frames.frames[1], "\x1bUpdate /B:2\r");
        EXPECT_TRUE (frames.frames[2] == longFrame) << frames.frames[2].size() << " bytes";
        EXPECT_EQ (frames.ids[0], C_deviceID);
        EXPECT_EQ (frames.addresses[0], "127.0.0.1");
    }

    HVTest::XLogCapture log ("devoziasync");
    std::string reply;
    EXPECT_EQ (xrequest (client, port, "\x1bGet /A:\r", reply), -1);
    EXPECT_TRUE (log.XcontainsLine ("Trying to send message and get reply on an async connection"));

    // Let go: still there until the next tick reaps it.
    client.XreleaseConnection (C_deviceID, "127.0.0.1", port);
    EXPECT_TRUE (client.XcheckTCPConnectionExists (C_deviceID, "127.0.0.1", port));
    // (a read in progress holds the connection for up to 20 ms more)
    EXPECT_TRUE (HVTest::XwaitFor ([&] { client.XtimerCallback(); return ! client.XcheckTCPConnectionExists (C_deviceID, "127.0.0.1", port); }, 30000));
    client.XstopClient();
}

TEST (XTCPDevoziClient, AFrameWithoutEndIsDroppedAtItsLimitAndTheConnectionGoesOn)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::StreamingSocket listening;
    ASSERT_TRUE (listening.createListener (0, "127.0.0.1"));
    XTCPDevoziClient client;
    XRecordingFrames frames;
    client.XaddDevoziMessageListener (&frames);
    client.XstartClient (nullptr, 0, true);
    const std::string subscribe = "\x1bSubscribe /A:\r";
    ASSERT_TRUE (client.XsendStartupMessage (C_deviceID, "127.0.0.1", listening.getBoundPort(), subscribe.data(), (juce::uint32) subscribe.size()));
    std::unique_ptr<juce::StreamingSocket> peer (listening.waitForNextConnection());
    ASSERT_NE (peer, nullptr);

    // A hostile device streams more than the frame limit without a CR, then a good frame.
    std::string flood (64 * 1024, 'y');
    size_t sent = 0;
    while (sent < (size_t) XTCPDevoziClientConnection::C_maxFrameSize + flood.size())
    {
        flood[0] = sent == 0 ? 0x1B : 'y';
        ASSERT_EQ (peer->waitUntilReady (false, 30000), 1);
        const int n = peer->write (flood.data(), (int) flood.size());
        ASSERT_GT (n, 0);
        sent += (size_t) n;
    }
    const std::string good = "\x1bUpdate /A:5\r";
    peer->write (good.data(), (int) good.size());
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return frames.count() >= 1; }, 30000));
    const std::lock_guard<std::mutex> g (frames.mutex);
    EXPECT_EQ (frames.frames.size(), 1u);
    EXPECT_TRUE (frames.frames.back() == good) << frames.frames.back().size() << " bytes";
}

TEST (XTCPDevoziClient, BusyIsOnlyTheErrorTenOfTheInternalErrorTarget)
{
    struct Case { std::string frame; bool busy; };
    for (const auto& c : { Case { "\x1b" "Error /Int/Error:10\r", true }, Case { "\x1b" "Error /Int/Error:1\r", false },
                           Case { "\x1bOk /Int/Error:10\r", false }, Case { "\x1b" "Error /Dev/Mute:10\r", false },
                           Case { "\x1b" "Error /Int/Error:100\r", false }, Case { "\x1b" "Error", false } })
        EXPECT_EQ (XTCPDevoziClient::XisBusyReply ((const juce::uint8*) c.frame.data(), (juce::uint32) c.frame.size()), c.busy) << c.frame;
}

// A Devozi connection's failed write names its device with the target ("<device ID>@address:port"),
// except in the closing "All retry failed" line, which has the address alone.
TEST (XTCPDevoziClient, AFailedWriteNamesTheDeviceWithItsTarget)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("devozi-write-target", XLogLevelWarning);
    auto device = std::make_unique<XControlDevice>();
    const auto port = juce::String (device->port());
    XTCPDevoziClientConnection connection (C_deviceID, "127.0.0.1", device->port(), false, C_keepAlive.data(),
                                           (juce::uint32) C_keepAlive.size());
    ASSERT_TRUE (connection.XconnectConnection (5000));
    device.reset();     // the device goes: its connections close and nothing listens any more

    const std::string get = "\x1bGet /Dev/Mute:\r";
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return ! connection.XsendMessage (get.data(), (juce::uint32) get.size()); }, 5000));
    const auto named = juce::String (C_deviceID) + "@127.0.0.1:" + port;
    EXPECT_TRUE (log.XcontainsLine ("XTCPDevoziClientConnection->XsendMessage: Error writing TCP message to " + named + " : error =")) << log.XgetText();
    EXPECT_TRUE (log.XcontainsLine ("XTCPDevoziClientConnection->XsendMessage: All retry failed writing TCP message to 127.0.0.1:" + port)) << log.XgetText();
}

// A request that got no reply, or could not be written, says so in the exchange's own words with
// the device's address and the cause appended.
TEST (XTCPDevoziClient, AFailedExchangeLogsTimeoutOrSendFailureWithTheCause)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("devozi-exchange-texts", XLogLevelWarning);
    auto device = std::make_unique<XControlDevice>();
    device->listener.replyFor = [] (const std::string&) { return std::string(); };      // never answers
    const auto peer = "127.0.0.1:" + juce::String (device->port());
    const std::string get = "\x1bGet /Dev/Mute:\r";
    juce::MemoryBlock reply;
    juce::uint32 length = 0;

    {
        XTCPDevoziClientConnection silent (C_deviceID, "127.0.0.1", device->port(), false, C_keepAlive.data(),
                                           (juce::uint32) C_keepAlive.size());
        ASSERT_TRUE (silent.XconnectConnection (5000));
        EXPECT_EQ (silent.XsendMessageAndGetReply (get.data(), (juce::uint32) get.size(), reply, length, 200), -1);
    }

    EXPECT_TRUE (log.XcontainsLine ("XTCPDevoziClientConnection->XsendMessageAndGetReply: Timeout on Read. Abort Read! " + peer
                                    + ": the device stopped answering (none within 200 ms)")) << log.XgetText();

    XTCPDevoziClientConnection gone (C_deviceID, "127.0.0.1", device->port(), false, C_keepAlive.data(),
                                     (juce::uint32) C_keepAlive.size());
    ASSERT_TRUE (gone.XconnectConnection (5000));
    device.reset();     // the device goes: its connections close and nothing listens any more
    juce::Thread::sleep (300);      // the close reaches this end: the write is refused, not buffered

    EXPECT_EQ (gone.XsendMessageAndGetReply (get.data(), (juce::uint32) get.size(), reply, length, 200), -1);
    EXPECT_TRUE (log.XcontainsLine ("XTCPDevoziClientConnection->XsendMessageAndGetReply: Send Failure: Abort Read! " + peer
                                    + ": the device could not be reached")) << log.XgetText();
}
