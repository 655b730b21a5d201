#include <gtest/gtest.h>

#include "network/support/XFullListener.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedUserProtocolPeer.h"
#include "network/transport/XTCPGenericClient.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/protocols/generic/XGenericProtocolDescription.h"

#include "model/support/XLogCapture.h"

#include <mutex>
#include <sys/socket.h>
#include <unistd.h>
#include <thread>

namespace
{
    std::unique_ptr<XGenericProtocolDescription> xstopFramed()
    {
        auto element = juce::parseXML ("<DEFINITION TRANSPORT=\"0\" FRAME_TYPE=\"2\" STOP_BYTES=\"0d\"/>");
        auto protocol = std::make_unique<XGenericProtocolDescription>();
        protocol->XloadXML (element.get());
        return protocol;
    }

    struct XFrames : XGenericProtocolListener
    {
        void XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                     void* data, unsigned int length) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            frames.add (juce::String ((int) transport) + " " + address + ":" + juce::String (port) + " "
                        + juce::String::fromUTF8 (static_cast<const char*> (data), (int) length).trimEnd());
        }

        juce::StringArray XgetFrames() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return frames;
        }

        mutable std::mutex mutex;
        juce::StringArray frames;
    };
}

TEST (TCPGenericClient, ConnectionsAreSharedPerAddressAndProtocolAndClosedWhenIdle)
{
    HV_REQUIRE_ISOLATED_NETWORK();

    XSimulatedUserProtocolPeer peer;
    ASSERT_TRUE (peer.XstartPeer());
    auto protocol = xstopFramed();
    auto other = xstopFramed();

    XTCPGenericClient client;
    client.idleTimeoutMs = 500;
    client.XstartClient();
    XFrames frames;
    client.XaddListener (&frames);

    // Start-up frames go out only on a connection the call opened.
    const char* hello = "HELLO\r";
    const juce::Array<const void*> startFrames { hello };
    const juce::Array<unsigned> startLengths { 6u };
    const juce::Array<int> gaps { 0 };
    ASSERT_TRUE (client.XsendStartupMessage ("127.0.0.1", peer.XgetTCPPort(), protocol.get(), false, startFrames, startLengths, gaps));
    ASSERT_TRUE (client.XsendStartupMessage ("127.0.0.1", peer.XgetTCPPort(), protocol.get(), false, startFrames, startLengths, gaps));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return peer.XgetTCPBytes().getSize() == 6; }));

    // Another protocol for the same address and port: refused.
    bool isNew = true;
    EXPECT_EQ (client.xgetConnection ("127.0.0.1", peer.XgetTCPPort(), other.get(), false, true, isNew), nullptr);

    // Frames the device sends reach the listeners with the device's address and port.
    peer.XpushTCP (juce::MemoryBlock ("A1\rB2\r", 6));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return frames.XgetFrames().size() == 2; }));
    const auto from = "0 127.0.0.1:" + juce::String (peer.XgetTCPPort());
    EXPECT_EQ (frames.XgetFrames(), juce::StringArray (from + " A1", from + " B2"));

    // Kept open while its users do not ask for closing; closed at the first idle tick when they do.
    client.XtimerCallback();
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);
    ASSERT_TRUE (client.XsendMessage ("127.0.0.1", peer.XgetTCPPort(), protocol.get(), true, "X\r", 2));
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 0);
    EXPECT_EQ (peer.XgetConnectionCount(), 1);

    client.XremoveListener (&frames);
    client.XstopClient();
}

// A device that resets the connection under a send: three attempts, each logged with the attempts
// left, then the connection is closed and inactive; the tick reaps it, and the next send to the
// address opens a fresh connection.
TEST (TCPGenericClient, ASendFailingThreeTimesClosesTheConnectionForTheTickToReap)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("tcp-generic-three-attempts");
    juce::StreamingSocket listener;
    ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
    const int port = listener.getBoundPort();
    auto protocol = xstopFramed();

    XTCPGenericClient client;
    client.XstartClient();
    bool isNew = false;
    auto* connection = client.xgetConnection ("127.0.0.1", port, protocol.get(), false, true, isNew);
    ASSERT_NE (connection, nullptr);
    ASSERT_TRUE (isNew);

    {
        // Held, so that the reader thread does not see the reset first.
        const juce::ScopedLock hold (connection->ioLock);
        const int accepted = ::accept (listener.getRawSocketHandle(), nullptr, nullptr);
        ASSERT_GE (accepted, 0);
        const linger abort { 1, 0 };
        ::setsockopt (accepted, SOL_SOCKET, SO_LINGER, &abort, sizeof (abort));
        ::close (accepted);                 // the peer resets the connection
        juce::Thread::sleep (50);

        EXPECT_FALSE (connection->XsendMessage ("X\r", 2));
        EXPECT_FALSE (connection->XisActive());
    }

    client.xreleaseConnection (connection);
    const auto peer = "127.0.0.1:" + juce::String (port);
    for (int left = 2; left >= 0; --left)
        EXPECT_EQ (log.Xcount (". Retry " + juce::String (left) + "..."), 1) << log.XgetText();
    EXPECT_EQ (log.Xcount ("XTCPGenericClientConnection->XsendMessage: Error writing TCP message to " + peer), 3);
    EXPECT_EQ (log.Xcount ("XTCPGenericClientConnection->XsendMessage: All retry failed writing TCP message to " + peer
                           + ". Inactivating the connection."), 1);

    EXPECT_EQ (client.XgetNumConnections(), 1);
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 0);

    // The next send opens a new connection, which the listener takes.
    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", port, protocol.get(), true, "Y\r", 2));
    EXPECT_EQ (client.XgetNumConnections(), 1);
    client.XstopClient();
}

TEST (TCPGenericClient, AnAddressThatRefusedIsNotTriedAgainFor30Ticks)
{
    HV_REQUIRE_ISOLATED_NETWORK();

    // A port nobody listens on: the listener is closed before the first try.
    juce::StreamingSocket closed;
    ASSERT_TRUE (closed.createListener (0, "127.0.0.1"));
    const int port = closed.getBoundPort();
    closed.close();

    auto protocol = xstopFramed();
    XTCPGenericClient client;
    client.XstartClient();

    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", port, protocol.get(), true, "X\r", 2));
    EXPECT_TRUE (client.XisRefused ("127.0.0.1", port));

    for (int tick = 1; tick < 30; ++tick)
        client.XtimerCallback();

    EXPECT_TRUE (client.XisRefused ("127.0.0.1", port));
    client.XtimerCallback();
    EXPECT_FALSE (client.XisRefused ("127.0.0.1", port));

    client.XstopClient();
    bool isNew = false;
    EXPECT_EQ (client.xgetConnection ("127.0.0.1", port, protocol.get(), true, true, isNew), nullptr) << "stopped for good";
}

TEST (TCPGenericClient, ASendWaitingForAConnectGivesUpWhenTheNetworkStartsClosing)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XNetworkStop::XclearStop();
    struct XClearAfter { ~XClearAfter() { XNetworkStop::XclearStop(); } } clearAfter;

    // A device that never finishes the handshake (unplugged, or its queue full): the send's
    // connect would sit out its 3 s; the program's close must not wait for it.
    HVTest::XFullListener silent;
    ASSERT_GT (silent.port, 0);
    auto protocol = xstopFramed();
    XTCPGenericClient client;
    client.XstartClient();

    std::thread closing ([] { juce::Thread::sleep (200); XNetworkStop::XrequestStop(); });
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", silent.port, protocol.get(), true, "X\r", 2));
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;
    closing.join();
    EXPECT_LT (waited, 1500.0) << "the send sat out the connect's time-out";
    EXPECT_EQ (client.XgetNumConnections(), 0);

    client.XstopClient();
}

// A new connection gets its start messages in order with each message's send gap after it,
// none after the last and none for a gap of 0 or less.
TEST (TCPGenericClient, StartMessagesAreSeparatedByTheirSendGaps)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XSimulatedUserProtocolPeer peer;
    ASSERT_TRUE (peer.XstartPeer());
    auto protocol = xstopFramed();

    XTCPGenericClient client;
    std::mutex lock;
    std::vector<std::pair<int, size_t>> sleeps;     // the gap and how many bytes had gone out by then
    client.sleepMs = [&] (int ms)
    {
        const auto sent = peer.XgetTCPBytes().getSize();
        const std::lock_guard<std::mutex> guard (lock);
        sleeps.push_back ({ ms, sent });
    };
    client.XstartClient();

    const char* frames[] = { "ONE\r", "TWO\r", "SIX\r", "END\r" };
    const juce::Array<const void*> startFrames { frames[0], frames[1], frames[2], frames[3] };
    const juce::Array<unsigned> startLengths { 4u, 4u, 4u, 4u };
    const juce::Array<int> gaps { 50, 0, -1, 70 };
    ASSERT_TRUE (client.XsendStartupMessage ("127.0.0.1", peer.XgetTCPPort(), protocol.get(), false, startFrames, startLengths, gaps));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return peer.XgetTCPBytes().getSize() == 16; }));
    EXPECT_EQ (peer.XgetTCPBytes().toString(), "ONE\rTWO\rSIX\rEND\r");

    const std::lock_guard<std::mutex> guard (lock);
    ASSERT_EQ (sleeps.size(), 1u) << "only the first message has a gap and is not the last";
    EXPECT_EQ (sleeps[0].first, 50);
    client.XstopClient();
}
