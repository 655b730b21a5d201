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
            messages.push_back (std::string (static_cast<const char*> (data), length));
        }

        std::vector<std::string> XgetMessages() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return messages;
        }

        std::string XgetReceived() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return received;
        }

        mutable std::mutex mutex;
        std::vector<int> transports;
        std::string received;
        std::vector<std::string> messages;
        juce::String from;
    };

    /** A client and one peer on the loopback address, connected by a first send. */
    struct XControllerRig
    {
        XControllerRig()
        {
            listener.createListener (0, address);
            port = listener.getBoundPort();
            client.XaddListener (&received);
            client.XstartClient();
        }

        ~XControllerRig()
        {
            client.XstopClient();
            client.XremoveListener (&received);
        }

        bool XconnectPeer()
        {
            bool opened = false;

            if (! client.XsendMessage (address, port, false, "hello", 5, opened) || ! opened)
                return false;

            peer.reset (listener.waitForNextConnection());
            return peer != nullptr;
        }

        XTCPControllerClientConnection* XgetConnection()
        {
            bool unused = false;
            auto* connection = client.xgetConnection (address, port, false, false, unused);
            client.xreleaseConnection (connection);
            return connection;
        }

        const juce::String address { "127.0.0.1" };
        juce::StreamingSocket listener;
        int port = 0;
        XTCPControllerClient client;
        XRecordingGenericListener received;
        std::unique_ptr<juce::StreamingSocket> peer;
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

TEST (XTCPControllerClient, OpensOnFirstSendAndHandsEachReadToTheListeners)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XControllerRig rig;
    rig.client.XstopClient();

    HVTest::XLogCapture log ("tcp-controller-idle", XLogLevelWarning);
    bool opened = true;
    EXPECT_FALSE (rig.client.XsendMessage (rig.address, rig.port, false, "x", 1, opened));   // not running
    EXPECT_FALSE (opened);
    EXPECT_TRUE (log.XcontainsLine ("XTCPControllerClient->xgetConnection: TCP client service NOT running or exiting!"));
    EXPECT_TRUE (log.XcontainsLine ("XTCPControllerClient->XsendMessage: Failed to get connection! Aborted!"));

    rig.client.XstartClient();
    ASSERT_TRUE (rig.XconnectPeer());
    EXPECT_EQ (xreadSome (*rig.peer, 3000), "hello");
    ASSERT_NE (rig.XgetConnection(), nullptr);
    EXPECT_TRUE (rig.XgetConnection()->getThreadName().startsWith ("TCP_Controller_"));

    ASSERT_TRUE (rig.client.XsendMessage (rig.address, rig.port, false, "again", 5, opened));
    EXPECT_FALSE (opened);   // the same connection
    EXPECT_EQ (xreadSome (*rig.peer, 3000), "again");

    // A reply of 5 bytes is one message of 5 bytes, over TCP, from the client's peer.
    ASSERT_EQ (rig.peer->write ("12345", 5), 5);
    ASSERT_TRUE (HVTest::XwaitFor ([&rig] { return rig.received.XgetMessages().size() == 1; }));
    EXPECT_EQ (rig.received.XgetMessages()[0], "12345");
    EXPECT_EQ (rig.received.transports.front(), (int) X_TRANSPORT_TCP);
    EXPECT_EQ (rig.received.from, rig.address + ":" + juce::String (rig.port));

    // Stopped: no connection is left and nothing more is delivered.
    rig.client.XstopClient();
    EXPECT_EQ (rig.client.XgetNumConnections(), 0);
    rig.peer->write ("late", 4);
    juce::Thread::sleep (100);
    EXPECT_EQ (rig.received.XgetMessages().size(), 1u);
}

TEST (XTCPControllerClient, WhatOneReadBringsIsOneMessageOfAtMost1024Bytes)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XControllerRig rig;
    ASSERT_TRUE (rig.XconnectPeer());
    auto* connection = rig.XgetConnection();
    ASSERT_NE (connection, nullptr);

    // Two replies that are both there when the reader reads make one message.
    {
        const juce::ScopedLock holdReader (connection->link.socketLock);
        ASSERT_EQ (rig.peer->write ("ab", 2), 2);
        ASSERT_EQ (rig.peer->write ("cd", 2), 2);
        juce::Thread::sleep (30);
    }
    ASSERT_TRUE (HVTest::XwaitFor ([&rig] { return rig.received.XgetMessages().size() == 1; }));
    EXPECT_EQ (rig.received.XgetMessages()[0], "abcd");

    // More than fits in one read arrives in reads of 1024 bytes, in order.
    const std::string big (2500, 'z');
    {
        const juce::ScopedLock holdReader (connection->link.socketLock);
        ASSERT_EQ (rig.peer->write (big.data(), (int) big.size()), (int) big.size());
        juce::Thread::sleep (30);
    }
    ASSERT_TRUE (HVTest::XwaitFor ([&rig] { return rig.received.XgetReceived().size() == 4 + 2500; }));
    const auto messages = rig.received.XgetMessages();
    ASSERT_EQ (messages.size(), 4u);
    EXPECT_EQ (messages[1].size(), 1024u);
    EXPECT_EQ (messages[2].size(), 1024u);
    EXPECT_EQ (messages[3].size(), 452u);
}

TEST (XTCPControllerClient, AnUnreachablePeerIsBarredForThirtyTicks)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::StreamingSocket closedPort;
    ASSERT_TRUE (closedPort.createListener (0, "127.0.0.1"));
    const int refused = closedPort.getBoundPort();
    closedPort.close();

    XTCPControllerClient client;
    client.XstartClient();
    HVTest::XLogCapture log ("tcp-controller-refused", XLogLevelError);
    bool opened = false;
    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", refused, true, "lost", 4, opened));
    EXPECT_TRUE (opened);
    EXPECT_TRUE (log.XcontainsLine ("XTCPControllerClientConnection->XTCPClientConnection: Cannot form connection to remore host 127.0.0.1:"
                                    + juce::String (refused)));
    EXPECT_EQ (client.XgetNumConnections(), 0);

    // Barred: sends fail at once, without trying to connect, until the 30th tick.
    for (int tick = 1; tick < XTCPControllerClient::C_refusalTicks; ++tick)
    {
        client.XtimerCallback();
        EXPECT_FALSE (client.XsendMessage ("127.0.0.1", refused, true, "lost", 4, opened));
        EXPECT_FALSE (opened) << tick;
    }

    EXPECT_TRUE (client.XisRefused ("127.0.0.1", refused));
    client.XtimerCallback();
    EXPECT_FALSE (client.XisRefused ("127.0.0.1", refused));
    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", refused, true, "lost", 4, opened));
    EXPECT_TRUE (opened);   // tried again
    client.XstopClient();
}

TEST (XTCPControllerClient, APeerThatClosesLeavesAnInactiveConnectionTheTickRetires)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XControllerRig rig;
    ASSERT_TRUE (rig.XconnectPeer());
    EXPECT_EQ (xreadSome (*rig.peer, 3000), "hello");

    rig.peer.reset();
    ASSERT_TRUE (HVTest::XwaitFor ([&rig] { return rig.XgetConnection() == nullptr; }));
    EXPECT_EQ (rig.client.XgetNumConnections(), 1);   // waits for the tick

    HVTest::XLogCapture log ("tcp-controller-gone", XLogLevelError);
    bool opened = true;
    EXPECT_FALSE (rig.client.XsendMessage (rig.address, rig.port, false, "lost", 4, opened));
    EXPECT_FALSE (opened);
    EXPECT_TRUE (log.XcontainsLine ("XTCPControllerClient->XsendMessage: Failed to get connection! Aborted!"));

    rig.client.XtimerCallback();
    EXPECT_EQ (rig.client.XgetNumConnections(), 0);
    ASSERT_TRUE (rig.client.XsendMessage (rig.address, rig.port, false, "new", 3, opened));
    EXPECT_TRUE (opened);
    std::unique_ptr<juce::StreamingSocket> second (rig.listener.waitForNextConnection());
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (xreadSome (*second, 3000), "new");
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

    // A connection in use is never reaped.
    bool unused = false;
    auto* held = client.xgetConnection ("127.0.0.1", port, true, false, unused);
    ASSERT_NE (held, nullptr);
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 2);
    client.xreleaseConnection (held);
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);

    for (int i = 0; i < 5; ++i)
        client.XtimerCallback();

    EXPECT_EQ (client.XgetNumConnections(), 1);
    client.XstopClient();
}
