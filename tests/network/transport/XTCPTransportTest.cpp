#include "model/support/XLogCapture.h"
#include "foundation/XThreadStop.h"
#include "network/support/XFullListener.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XTCPServer.h"
#include "network/transport/XSocketIO.h"
#include "network/transport/XNetworkStop.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
    struct XServerFixture
    {
        HVTest::XRecordingListener listener;
        std::unique_ptr<XTCPServer> server;

        explicit XServerFixture (XNetworkProtocol protocol)
        {
            bool ok = false;
            server = std::make_unique<XTCPServer> (0, protocol, ok, "127.0.0.1", 10);
            EXPECT_TRUE (ok);
            server->XaddListener (&listener);
            server->startThread();
        }

        ~XServerFixture()
        {
            server->XstopServer();
            server->stopThread (XThreadStop::C_limitMs);
        }

        int port() const   { return server->XgetPort(); }
    };

    /** A peer that writes raw bytes to a server and reads what comes back. */
    struct XPeer
    {
        juce::StreamingSocket socket;
        explicit XPeer (int port)   { EXPECT_TRUE (socket.connect ("127.0.0.1", port, 2000)); }
        void send (const std::string& bytes)   { socket.write (bytes.data(), (int) bytes.size()); }
        std::string receive (size_t count, int timeoutMs = 2000)
        {
            std::string got;
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
            while (got.size() < count && juce::Time::getMillisecondCounter() < end)
            {
                if (socket.waitUntilReady (true, 20) != 1)
                    continue;
                char buffer[4096];
                const int n = socket.read (buffer, (int) juce::jmin (sizeof (buffer), count - got.size()), false);
                if (n <= 0)
                    break;
                got.append (buffer, (size_t) n);
            }
            return got;
        }
    };


    std::string xextendedFrame (juce::uint32 totalSize)
    {
        std::string frame (totalSize, 'e');
        const auto length = totalSize - 2;
        frame[0] = 0x04;
        frame[1] = frame[2] = (char) 0xFF;
        frame[21] = (char) (length >> 24);
        frame[22] = (char) (length >> 16);
        frame[23] = (char) (length >> 8);
        frame[24] = (char) length;
        frame[length + 1] = 0x05;
        return frame;
    }
}

TEST (XTCPVirentolProcessor, FramesArriveWholeWhateverTheReadsAndGarbage)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XServerFixture fixture (XNetworkProtocolVirentol);
    fixture.listener.replyFor = [] (const std::string& request) { return request.substr (0, 20); };
    XPeer peer (fixture.port());

    auto a = HVTest::XmakeVirentolFrame (6, 'a');
    peer.send (a.substr (0, 2));
    juce::Thread::sleep (40);
    peer.send (a.substr (2, 10));
    juce::Thread::sleep (40);
    peer.send (a.substr (12));
    EXPECT_EQ (peer.receive (20), a.substr (0, 20));

    auto b = HVTest::XmakeVirentolFrame (1, 'b'), c = HVTest::XmakeVirentolFrame (2, 'c');
    auto big = xextendedFrame (5000);
    // Garbage before a frame, a frame announced far beyond the limit (skipped without being
    // buffered), then frames back to back.
    std::string oversize = "\x04\xFF\xFF" + std::string (18, 'o') + "\x7F\xFF\xFF\xFF";
    peer.send ("garbage" + b + c + big);
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetNumMessages() == 4; }));
    auto messages = fixture.listener.XgetMessages();
    EXPECT_EQ (messages[1], b.substr (0, b.size() - 2));   // listeners get L, the length field's value
    EXPECT_EQ (messages[2], c.substr (0, c.size() - 2));
    EXPECT_EQ (messages[3].size(), 4998u);

    XPeer second (fixture.port());
    second.send (oversize + std::string (4000, 'x'));
    juce::Thread::sleep (60);
    EXPECT_EQ (fixture.listener.XgetNumMessages(), 4u);
    EXPECT_EQ (fixture.server->XgetNumProcessors(), 2);
}

// A listener that throws costs only its own request: the processor logs it and serves the
// frames behind it. A frame that gets no reply is logged, and so are the bytes left over after
// each frame (they start the next one).
TEST (XTCPVirentolProcessor, AThrowingListenerCostsOnlyItsOwnRequest)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("tcp-virentol-lines");
    XServerFixture fixture (XNetworkProtocolVirentol);
    fixture.listener.replyFor = [] (const std::string& request) -> std::string
    {
        if (request[3] == 't')
            throw std::runtime_error ("listener failed");
        return request[3] == 's' ? std::string() : request.substr (0, 20);
    };
    XPeer peer (fixture.port());

    const auto thrown = HVTest::XmakeVirentolFrame (1, 't'), silent = HVTest::XmakeVirentolFrame (2, 's'),
               answered = HVTest::XmakeVirentolFrame (3, 'a');
    peer.send (thrown + silent + answered);
    EXPECT_EQ (peer.receive (20), answered.substr (0, 20));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetNumMessages() == 3; }));

    // The same connection still serves.
    peer.send (answered);
    EXPECT_EQ (peer.receive (20), answered.substr (0, 20));

    EXPECT_EQ (log.Xcount ("XTCPVirentolProcessor->run: Exception in Message Processing"), 1) << log.XgetText();
    // The thrown request and the silent one: neither wrote a reply.
    EXPECT_EQ (log.Xcount ("XTCPVirentolProcessor->run: No reply message generated!"), 2);
    const auto left = (int) (silent.size() + answered.size());
    EXPECT_EQ (log.Xcount ("XTCPVirentolProcessor->run: Still has data in buffer size " + juce::String (left) + "\r\n"), 1);
    EXPECT_EQ (log.Xcount ("XTCPVirentolProcessor->run: Still has data in buffer size " + juce::String ((int) answered.size()) + "\r\n"), 1);
    EXPECT_EQ (log.Xcount ("Still has data in buffer size"), 2);
}

TEST (XTCPDevoziProcessor, NoiseIsDroppedAndLongFramesArriveWhole)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XServerFixture fixture (XNetworkProtocolDevozi);
    fixture.listener.replyFor = [] (const std::string&) { return std::string ("\x1bOk \r"); };
    XPeer peer (fixture.port());

    std::string longFrame = "\x1bSetStr /Dev/Name:" + std::string (3000, 'n') + std::string (1, '\0') + "\r";
    peer.send ("noise\x1bGet /Dev/Mute:\r" + longFrame.substr (0, 1000));
    juce::Thread::sleep (40);
    peer.send (longFrame.substr (1000));
    EXPECT_EQ (peer.receive (10), "\x1bOk \r\x1bOk \r");
    auto messages = fixture.listener.XgetMessages();
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0], "\x1bGet /Dev/Mute:\r");
    EXPECT_EQ (messages[1], longFrame);
}

TEST (XTCPProcessors, ThirdPartyLinesAndControllerReads)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    {
        XServerFixture fixture (XNetworkProtocolDevozi3rdPartyControl);
        XPeer peer (fixture.port());
        peer.send ("\r\r\rSET VOL 3\rGET");
        ASSERT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetNumMessages() == 1; }));
        EXPECT_EQ (fixture.listener.XgetMessages()[0], "SET VOL 3\r");
    }
    {
        XServerFixture fixture (XNetworkProtocolController);
        XPeer peer (fixture.port());
        peer.send ("0123456789");
        ASSERT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetNumMessages() == 1; }));
        EXPECT_EQ (fixture.listener.XgetMessages()[0], "0123456789");
        EXPECT_EQ (peer.receive (1, 100), "");   // reply length stays 0: nothing written
    }
}

TEST (XTCPServer, IdleConnectionsCloseOnTheTickAndListenersHearOfIt)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XServerFixture fixture (XNetworkProtocolDevozi);
    XPeer peer (fixture.port());
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetCreated() == 1; }));

    const std::string pushed = "\x1bUpdate /Dev/Mute:1\r";
    fixture.server->XsendMessageToConnection (99, pushed.data(), (unsigned int) pushed.size());
    fixture.server->XsendMessageToConnection (1, pushed.data(), (unsigned int) pushed.size());
    EXPECT_EQ (peer.receive (pushed.size()), pushed);

    for (int tick = 0; tick < 10; ++tick)
        fixture.server->XtimerCallback();
    EXPECT_EQ (fixture.server->XgetNumProcessors(), 1);
    fixture.server->XtimerCallback();
    EXPECT_EQ (fixture.server->XgetNumProcessors(), 0);
    EXPECT_EQ (fixture.listener.XgetRemoved(), 1);
}

// A connection whose request is still being handled is never closed for idleness, whatever
// its processor kind; once the request is answered its idle time starts from nothing.
TEST (XTCPServer, ABusyConnectionIsNotClosedForIdleness)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    struct Case { XNetworkProtocol protocol; std::string request; };
    const Case cases[] =
    {
        { XNetworkProtocolVirentol, HVTest::XmakeVirentolFrame (4, 'v') },
        { XNetworkProtocolDevozi, "\x1bGet /Dev/Mute:\r" },
        { XNetworkProtocolController, "0123" },
        { XNetworkProtocolDevozi3rdPartyControl, "GET VOL\r" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.protocol);
        XServerFixture fixture (c.protocol);
        std::atomic<bool> entered { false }, left { false };
        juce::WaitableEvent release;
        fixture.listener.replyFor = [&] (const std::string&)
        {
            entered = true;
            release.wait (20000);
            left = true;
            return std::string();
        };
        XPeer peer (fixture.port());
        peer.send (c.request);
        ASSERT_TRUE (HVTest::XwaitFor ([&] { return entered.load(); }));

        for (int tick = 0; tick < 15; ++tick)
            fixture.server->XtimerCallback();
        EXPECT_EQ (fixture.server->XgetNumProcessors(), 1) << "closed while its request was handled";

        release.signal();
        ASSERT_TRUE (HVTest::XwaitFor ([&] { return left.load(); }));
        juce::Thread::sleep (50);       // the processor leaves its request

        for (int tick = 0; tick < 10; ++tick)
            fixture.server->XtimerCallback();
        EXPECT_EQ (fixture.server->XgetNumProcessors(), 1);
        fixture.server->XtimerCallback();
        EXPECT_EQ (fixture.server->XgetNumProcessors(), 0);
    }
}

// The accept loop's lines are errors a field engineer looks for, but any host can make them:
// a burst of connections writes a few of each, not one per connection.
TEST (XTCPServer, TheAcceptLoopsLinesAreLoggedAndRateLimited)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("tcp-server-accept", XLogLevelError);
    XServerFixture fixture (XNetworkProtocolController);
    // The lines name the port the server was made with (0 here: any free one).
    const juce::String port ("0");
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return log.XcontainsLine ("XTCPServer->run: waiting for new connection from port " + port); }, 3000)) << log.XgetText();

    std::vector<std::unique_ptr<XPeer>> peers;
    const auto start = juce::Time::getMillisecondCounter();

    for (int i = 0; i < 40; ++i)
        peers.push_back (std::make_unique<XPeer> (fixture.port()));

    ASSERT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetCreated() == 40; }));
    const auto seconds = (int) (juce::Time::getMillisecondCounter() - start) / 1000 + 1;
    const int detected = log.Xcount ("XTCPServer->run: detected new connection from port " + port);
    const int waiting = log.Xcount ("XTCPServer->run: waiting for new connection from port " + port);
    EXPECT_GE (detected, 1);
    EXPECT_LE (detected, 5 * (seconds + 1)) << seconds << " s";
    EXPECT_LE (waiting, 5 * (seconds + 1)) << seconds << " s";
}

TEST (XTCPServer, WithoutIdleLimitGoneConnectionsAreStillRetired)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XServerFixture fixture (XNetworkProtocolController);
    fixture.server->idleLimit = 0;
    auto peer = std::make_unique<XPeer> (fixture.port());
    XPeer stays (fixture.port());
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetCreated() == 2; }));

    // Silence alone closes nothing; a peer that has gone is retired at the next tick.
    for (int tick = 0; tick < 15; ++tick)
        fixture.server->XtimerCallback();
    EXPECT_EQ (fixture.server->XgetNumProcessors(), 2);

    peer.reset();
    ASSERT_TRUE (HVTest::XwaitFor ([&]
    {
        fixture.server->XtimerCallback();
        return fixture.server->XgetNumProcessors() == 1;
    }));
    EXPECT_EQ (fixture.listener.XgetRemoved(), 1);
}

TEST (XTCPServer, ConnectionsBeyondTheCapAreClosedAndSendsReachEveryOther)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("tcp-server-cap", XLogLevelError);
    XServerFixture fixture (XNetworkProtocolController);
    fixture.server->maxConnections = 2;
    XPeer first (fixture.port()), second (fixture.port()), third (fixture.port());
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return log.XcontainsLine ("2 connections served on port"); }));
    EXPECT_EQ (fixture.server->XgetNumProcessors(), 2);
    EXPECT_EQ (fixture.listener.XgetCreated(), 2);

    const std::string bytes = "to everyone";
    fixture.server->XsendMessageToAllConnections (bytes.data(), (unsigned int) bytes.size());
    EXPECT_EQ (first.receive (bytes.size()), bytes);
    EXPECT_EQ (second.receive (bytes.size()), bytes);
    EXPECT_EQ (third.receive (1, 200), "");
}

//==============================================================================
TEST (XTCPClient, RequestsShareOneConnectionAndReadTheirReplies)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XServerFixture fixture (XNetworkProtocolDevozi);
    fixture.listener.replyFor = [] (const std::string& request) { return "\x1bOk " + request.substr (5); };

    XTCPClient client;
    client.XstartClient();
    const std::string request = "\x1bGet /Dev/Name:\r";
    char reply[64] = {};

    // Stop-byte mode ends at the frame's CR although the buffer is larger.
    EXPECT_EQ (client.XsendMessageAndGetReply ("127.0.0.1", fixture.port(), true, request.data(), (juce::uint32) request.size(),
                                               reply, sizeof (reply), true, true, 0x0D), 15);
    EXPECT_EQ (std::string (reply, 15), "\x1bOk /Dev/Name:\r");
    // Fixed length.
    EXPECT_EQ (client.XsendMessageAndGetReply ("127.0.0.1", fixture.port(), true, request.data(), (juce::uint32) request.size(),
                                               reply, 15, false, false, 0), 15);
    // A reply length of 0 reads nothing.
    EXPECT_EQ (client.XsendMessageAndGetReply ("127.0.0.1", fixture.port(), true, request.data(), (juce::uint32) request.size(),
                                               reply, 0, false, false, 0), 0);
    EXPECT_EQ (client.XgetNumConnections(), 1);
    EXPECT_EQ (fixture.listener.XgetCreated(), 1);

    // Idle-close connections go at the third tick without use.
    client.XtimerCallback();
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 0);

    // A connection that is not idle-close stays.
    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", fixture.port(), false, request.data(), (juce::uint32) request.size()));
    for (int tick = 0; tick < 5; ++tick)
        client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);

    // Let go (a project taken online): a held connection stays until given back, then the
    // next tick drops it and the next request opens a fresh one.
    auto* held = client.xgetConnection ("127.0.0.1", fixture.port(), false);
    ASSERT_NE (held, nullptr);
    client.XreleaseAllConnections();
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);
    client.xreleaseConnection (held);
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 0);
    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", fixture.port(), false, request.data(), (juce::uint32) request.size()));
    EXPECT_TRUE (HVTest::XwaitFor ([&fixture] { return fixture.listener.XgetCreated() == 3; }));

    client.XstopClient();
    EXPECT_EQ (client.XgetNumConnections(), 0);
}

TEST (XTCPClient, LettingAnAddressGoDropsEveryPortThereAndNoOtherAddress)
{
    // What a device that got its former address back leaves behind at the address it had moved to.
    HV_REQUIRE_ISOLATED_NETWORK();
    XServerFixture first (XNetworkProtocolDevozi), second (XNetworkProtocolDevozi);
    bool ok = false;
    XTCPServer elsewhere (0, XNetworkProtocolDevozi, ok, "10.77.0.1", 10);
    ASSERT_TRUE (ok);
    elsewhere.startThread();

    XTCPClient client;
    client.XstartClient();
    const std::string request = "\x1bGet /Dev/Name:\r";
    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", first.port(), false, request.data(), (juce::uint32) request.size()));
    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", second.port(), false, request.data(), (juce::uint32) request.size()));
    EXPECT_TRUE (client.XsendMessage ("10.77.0.1", elsewhere.XgetPort(), false, request.data(), (juce::uint32) request.size()));
    ASSERT_EQ (client.XgetNumConnections(), 3);

    EXPECT_EQ (client.XreleaseConnectionsTo ("127.0.0.1"), 2);
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1) << "only the other address's connection stays";
    EXPECT_EQ (client.XreleaseConnectionsTo ("127.0.0.1"), 0);

    client.XstopClient();
    elsewhere.XstopServer();
    elsewhere.stopThread (XThreadStop::C_limitMs);
}

TEST (XTCPClient, ShortReplyTimesOutAndClosesTheConnection)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("tcp-timeout");
    XServerFixture fixture (XNetworkProtocolDevozi);
    fixture.listener.replyFor = [] (const std::string&) { return std::string ("\x1bOk \r"); };
    XTCPClient client;
    client.replyWaitLimitMs = 200;
    client.XstartClient();
    const std::string request = "\x1bGet /Dev/Name:\r";
    char reply[64] = {};
    EXPECT_EQ (client.XsendMessageAndGetReply ("127.0.0.1", fixture.port(), true, request.data(), (juce::uint32) request.size(),
                                               reply, 20, false, false, 0), 5);
    EXPECT_TRUE (log.XcontainsLine ("Timeout on waiting for remote reply. Only 5 bytes read"));
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 0);
    client.XstopClient();
}

// A reply cut short because the device closed the connection says so, not that time ran out.
TEST (XTCPClient, AReplyCutByThePeerClosingSaysSoAndClosesTheConnection)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("tcp-cut-reply");
    juce::StreamingSocket listener;
    ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
    const int port = listener.getBoundPort();
    std::thread peer ([&listener]
    {
        if (XSocketIO::XwaitForHandle (listener.getRawSocketHandle(), true, 5000) != 1)
            return;
        std::unique_ptr<juce::StreamingSocket> socket (listener.waitForNextConnection());
        char request[64];
        if (socket == nullptr || XSocketIO::XwaitAndRead (*socket, request, (int) sizeof (request), 5000) <= 0)
            return;
        socket->write ("\x1bOk \r", 5);
        socket->close();
    });

    XTCPClient client;
    client.XstartClient();
    const std::string request = "\x1bGet /Dev/Name:\r";
    char reply[64] = {};
    EXPECT_EQ (client.XsendMessageAndGetReply ("127.0.0.1", port, true, request.data(), (juce::uint32) request.size(),
                                               reply, 20, false, false, 0), 5);
    peer.join();
    EXPECT_TRUE (log.XcontainsLine ("the device 127.0.0.1:" + juce::String (port) + " closed the connection. Only 5 bytes read"));
    EXPECT_FALSE (log.XcontainsLine ("Timeout on waiting for remote reply"));
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 0);
    client.XstopClient();
}

TEST (XTCPClient, RefusedAddressFailsAtOnceForThirtyTicks)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("tcp-refused");
    juce::StreamingSocket probe;
    ASSERT_TRUE (probe.createListener (0, "127.0.0.1"));
    const int closedPort = probe.getBoundPort();
    probe.close();

    XTCPClient client;
    client.XstartClient();
    const std::string request = "x";
    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", closedPort, true, request.data(), 1));
    EXPECT_EQ (log.Xcount ("Cannot form connection to remore host 127.0.0.1:" + juce::String (closedPort)), 1);
    EXPECT_TRUE (client.XisRefused ("127.0.0.1", closedPort));
    EXPECT_EQ (client.XsendMessageAndGetReply ("127.0.0.1", closedPort, true, request.data(), 1, nullptr, 0, false, false, 0), -1);
    EXPECT_EQ (log.Xcount ("Cannot form connection to remore host"), 1);   // no second attempt

    for (int tick = 0; tick < 29; ++tick)
        client.XtimerCallback();
    EXPECT_TRUE (client.XisRefused ("127.0.0.1", closedPort));
    client.XtimerCallback();
    EXPECT_FALSE (client.XisRefused ("127.0.0.1", closedPort));
    client.XstopClient();
}

TEST (XTCPClient, AWriteAfterThePeerClosedGoesToAFreshConnectionOrFails)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    // The peer accepts, reads one message and closes. Whether it still listens decides whether
    // the next write reaches a new connection or fails; it never vanishes into the closed one.
    struct Case { const char* name; bool stillListening; };
    for (const auto& c : { Case { "peer listens again", true }, Case { "peer gone", false } })
    {
        SCOPED_TRACE (c.name);
        HVTest::XLogCapture log ("tcp-closed-peer");
        juce::StreamingSocket listener;
        ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
        const int port = listener.getBoundPort();

        XTCPClient client;
        client.XstartClient();
        const auto accept = [&listener] () -> std::unique_ptr<juce::StreamingSocket>
        {
            if (XSocketIO::XwaitForHandle (listener.getRawSocketHandle(), true, 5000) != 1)
                return nullptr;
            return std::unique_ptr<juce::StreamingSocket> (listener.waitForNextConnection());
        };
        const auto readAll = [] (juce::StreamingSocket& socket, size_t count)
        {
            std::string got;
            char buffer[64];
            for (int step = 0; step < 250 && got.size() < count; ++step)
            {
                const int n = XSocketIO::XwaitAndRead (socket, buffer, (int) juce::jmin (sizeof (buffer), count - got.size()), 20);
                if (n < 0)
                    break;
                got.append (buffer, (size_t) n);
            }
            return got;
        };

        ASSERT_TRUE (client.XsendMessage ("127.0.0.1", port, false, "one", 3));
        auto first = accept();
        ASSERT_NE (first, nullptr);
        EXPECT_EQ (readAll (*first, 3), "one");
        first->close();
        if (! c.stillListening)
            listener.close();

        // The client sees the close before it writes again.
        ASSERT_TRUE (HVTest::XwaitFor ([&client, port]
        {
            auto* held = client.xgetConnection ("127.0.0.1", port, false);
            if (held == nullptr)
                return false;
            const bool closed = held->socket != nullptr && XSocketIO::XisClosedByPeer (*held->socket);
            client.xreleaseConnection (held);
            return closed;
        }, 5000));

        const bool sent = client.XsendMessage ("127.0.0.1", port, false, "two", 3);
        if (c.stillListening)
        {
            EXPECT_TRUE (sent);
            auto second = accept();
            ASSERT_NE (second, nullptr);
            EXPECT_EQ (readAll (*second, 3), "two");
        }
        else
        {
            EXPECT_FALSE (sent);
            EXPECT_TRUE (log.XcontainsLine ("All retry failed writing TCP message to 127.0.0.1:" + juce::String (port)));
            // A reconnect that fails ends the attempts: no "Retry" lines for writes never tried.
            EXPECT_EQ (log.Xcount ("Cannot form connection to remote host 127.0.0.1:" + juce::String (port) + ". Abort message sent"), 1);
            EXPECT_EQ (log.Xcount ("Error writing TCP message to 127.0.0.1:" + juce::String (port)), 1);
        }
        client.XstopClient();
    }
}

TEST (XTCPClient, StopWaitsForAConnectionInUse)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XServerFixture fixture (XNetworkProtocolDevozi);
    XTCPClient client;
    client.stopPollMs = 20;
    client.XstartClient();
    auto* held = client.xgetConnection ("127.0.0.1", fixture.port(), true);
    ASSERT_NE (held, nullptr);
    for (int tick = 0; tick < 5; ++tick)
        client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);

    std::atomic<bool> stopped { false };
    std::thread stopper ([&] { client.XstopClient(); stopped = true; });
    juce::Thread::sleep (100);
    EXPECT_FALSE (stopped);
    client.xreleaseConnection (held);
    stopper.join();
    EXPECT_TRUE (stopped);
    EXPECT_EQ (client.XgetNumConnections(), 0);
}

TEST (XTCPServer, PortTakenFailsAfterThreeAttemptsAndStopsQuietly)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("tcp-listen");
    XServerFixture first (XNetworkProtocolDevozi);
    bool ok = true;
    XTCPServer second (first.port(), XNetworkProtocolDevozi, ok, "127.0.0.1", 10);
    EXPECT_FALSE (ok);
    EXPECT_EQ (second.XgetPort(), -1);
    EXPECT_EQ (log.Xcount ("****** Listen failed on Port : " + juce::String (first.port())), 3);
    EXPECT_TRUE (log.XcontainsLine (" *** FAILED ***"));
    second.startThread();   // ends at once instead of spinning
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return ! second.isThreadRunning(); }));
    second.XstopServer();
    EXPECT_EQ (second.XgetNumProcessors(), 0);
}

TEST (XSocketIO, AConnectGivesUpAtOnceWhenTheNetworkStartsClosing)
{
    XNetworkStop::XclearStop();

    // A peer that answers: the socket comes back connected.
    XServerFixture answering (XNetworkProtocolDevozi);
    std::unique_ptr<juce::StreamingSocket> socket;
    ASSERT_TRUE (XSocketIO::XconnectUnlessClosing (socket, "127.0.0.1", answering.port(), 2000));
    ASSERT_NE (socket, nullptr);
    EXPECT_TRUE (socket->isConnected());

    // A peer whose handshake is dropped: without the stop the connect sits out its time-out.
    HVTest::XFullListener silent;
    ASSERT_GT (silent.port, 0);
    const auto before = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (XSocketIO::XconnectUnlessClosing (socket, "127.0.0.1", silent.port, 600));
    const auto fullWait = juce::Time::getMillisecondCounterHiRes() - before;
    EXPECT_EQ (socket, nullptr);
    EXPECT_GE (fullWait, 500.0) << "the listener's queue was not full: the connect did not wait";

    // The network starts closing 200 ms into a 3-s connect: the caller is free within a few steps.
    std::thread closing ([] { juce::Thread::sleep (200); XNetworkStop::XrequestStop(); });
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (XSocketIO::XconnectUnlessClosing (socket, "127.0.0.1", silent.port, 3000));
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;
    closing.join();
    EXPECT_EQ (socket, nullptr);
    EXPECT_LT (waited, 1500.0);

    // Once closing, no connect starts at all.
    EXPECT_FALSE (XSocketIO::XconnectUnlessClosing (socket, "127.0.0.1", answering.port(), 2000));
    XNetworkStop::XclearStop();
}
