#include "model/support/XLogCapture.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XTCPControllerClient.h"

#include <gtest/gtest.h>

namespace
{
    struct XRecordingGenericListener : public XGenericProtocolListener
    {
        void XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                     void* data, unsigned int length) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            transports.push_back ((int) transport);
            received.append (static_cast<const char*> (data), length);
            from = address + ":" + juce::String (port);
        }

        std::string XgetReceived() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return received;
        }

        mutable std::mutex mutex;
        std::vector<int> transports;
        std::string received;
        juce::String from;
    };

    std::string xreadSome (juce::StreamingSocket& socket, int waitMs)
    {
        if (socket.waitUntilReady (true, waitMs) != 1)
            return {};

        char buffer[1024];
        const int got = socket.read (buffer, (int) sizeof (buffer), false);
        return got > 0 ? std::string (buffer, (size_t) got) : std::string();
    }
}

TEST (XTCPControllerClient, OpensOnFirstSendReadsRepliesAndReplacesAGoneConnection)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::StreamingSocket listener;
    ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
    const int port = listener.getBoundPort();
    const juce::String address ("127.0.0.1");

    XTCPControllerClient client;
    XRecordingGenericListener received;
    client.XaddListener (&received);
    bool opened = true;
    EXPECT_FALSE (client.XsendMessage (address, port, false, "x", 1, opened));   // not running yet
    EXPECT_FALSE (opened);

    client.XstartClient();
    ASSERT_TRUE (client.XsendMessage (address, port, false, "ping", 4, opened));
    EXPECT_TRUE (opened);
    std::unique_ptr<juce::StreamingSocket> peer (listener.waitForNextConnection());
    ASSERT_NE (peer, nullptr);
    EXPECT_EQ (xreadSome (*peer, 3000), "ping");

    ASSERT_TRUE (client.XsendMessage (address, port, false, "again", 5, opened));
    EXPECT_FALSE (opened);   // the same connection
    EXPECT_EQ (xreadSome (*peer, 3000), "again");

    ASSERT_EQ (peer->write ("pong", 4), 4);
    ASSERT_TRUE (HVTest::XwaitFor ([&received] { return received.XgetReceived() == "pong"; }));
    EXPECT_EQ (received.transports.front(), (int) X_TRANSPORT_TCP);
    EXPECT_EQ (received.from, address + ":" + juce::String (port));

    // The peer goes: the connection stops reading, and the next send opens a new one.
    peer.reset();
    ASSERT_TRUE (HVTest::XwaitFor ([&]
    {
        bool unused = false;
        auto* connection = client.xgetConnection (address, port, false, false, unused);
        const bool reading = connection != nullptr && connection->XisReading();
        client.xreleaseConnection (connection);
        return ! reading;
    }));
    ASSERT_TRUE (client.XsendMessage (address, port, false, "new", 3, opened));
    EXPECT_TRUE (opened);
    std::unique_ptr<juce::StreamingSocket> second (listener.waitForNextConnection());
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (xreadSome (*second, 3000), "new");
    EXPECT_EQ (client.XgetNumConnections(), 1);

    client.XstopClient();
    EXPECT_EQ (client.XgetNumConnections(), 0);
    client.XremoveListener (&received);
}

TEST (XTCPControllerClient, TheTickClosesIdleConnectionsOnlyWhenAskedTo)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::StreamingSocket listener;
    ASSERT_TRUE (listener.createListener (0, "127.0.0.1"));
    const int port = listener.getBoundPort();

    juce::StreamingSocket other;
    ASSERT_TRUE (other.createListener (0, "127.0.0.1"));

    XTCPControllerClient client;
    client.XstartClient();
    bool opened = false;
    ASSERT_TRUE (client.XsendMessage ("127.0.0.1", port, true, "idle", 4, opened));
    ASSERT_TRUE (client.XsendMessage ("127.0.0.1", other.getBoundPort(), false, "kept", 4, opened));
    EXPECT_EQ (client.XgetNumConnections(), 2);

    // 1000 ms a tick: beyond the 2000 ms limit at the third.
    client.XtimerCallback();
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 2);
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);

    for (int i = 0; i < 5; ++i)
        client.XtimerCallback();

    EXPECT_EQ (client.XgetNumConnections(), 1);

    // A peer that cannot be reached leaves a connection that the next tick retires.
    juce::StreamingSocket closedPort;
    ASSERT_TRUE (closedPort.createListener (0, "127.0.0.1"));
    const int refused = closedPort.getBoundPort();
    closedPort.close();
    HVTest::XLogCapture log ("tcp-controller-client", XLogLevelError);
    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", refused, true, "lost", 4, opened));
    EXPECT_TRUE (log.XcontainsLine ("XTCPControllerClient->xgetConnection: Cannot connect to 127.0.0.1:" + juce::String (refused)));
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);
    client.XstopClient();
}
