#include "model/support/XLogCapture.h"
#include "foundation/XThreadStop.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPDevoziServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (XUDPClient, SharesSocketsPerCombinationAndReapsIdleOnes)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("udp-client");
    HVTest::XRecordingListener listener;
    bool ok = false;
    XUDPDevoziServer server (0, ok, "127.0.0.1");
    ASSERT_TRUE (ok);
    server.XaddListener (&listener);
    server.startThread();

    XUDPClient client;
    std::string frame = "\x1bOk \r";
    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", server.XgetPort(), 0, frame.data(), (unsigned int) frame.size()));
    EXPECT_TRUE (log.XcontainsLine ("XUDPClient->xgetConnection: UDP client service NOT running or exiting!"));

    client.XstartClient();
    std::string big (2049, 'x');
    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", server.XgetPort(), 0, big.data(), 2049));
    EXPECT_EQ (client.XgetNumConnections(), 0);
    std::string largest = "\x1b" + std::string (2046, 'y') + "\r";
    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", server.XgetPort(), 0, largest.data(), 2048));

    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", server.XgetPort(), 0, frame.data(), (unsigned int) frame.size()));
    EXPECT_EQ (client.XgetNumConnections(), 1);
    juce::DatagramSocket probe;
    probe.bindToPort (0, "127.0.0.1");
    const int freePort = probe.getBoundPort();
    probe.shutdown();
    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", server.XgetPort(), freePort, frame.data(), (unsigned int) frame.size()));
    EXPECT_EQ (client.XgetNumConnections(), 2);
    EXPECT_TRUE (client.XsendMessageToInterface ("127.0.0.1", "127.0.0.1", server.XgetPort(), frame.data(), (unsigned int) frame.size()));
    EXPECT_EQ (client.XgetNumConnections(), 3);
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return listener.XgetNumMessages() == 4; }));

    client.XtimerCallback();
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 3);
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 0);
    EXPECT_TRUE (client.XsendMessage ("127.0.0.1", server.XgetPort(), 0, frame.data(), (unsigned int) frame.size()));
    EXPECT_EQ (client.XgetNumConnections(), 1);

    // A binding that fails stays in the table (inactive) until the next tick.
    EXPECT_FALSE (client.XsendMessageToInterface ("127.0.0.1", "10.99.99.99", server.XgetPort(), frame.data(), (unsigned int) frame.size()));
    EXPECT_TRUE (log.XcontainsLine ("XUDPClient->XsendMessageToInterface: Failed to get connection! Aborted!"));
    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 1);

    client.XstopClient();
    EXPECT_EQ (client.XgetNumConnections(), 0);
    server.XstopServer();
    server.stopThread (XThreadStop::C_limitMs);
}

// A write the system refuses (a datagram to port 0 never leaves the machine) inactivates its
// connection: a send before the next tick finds no connection, the tick removes it, and the send
// after that binds a fresh socket.
TEST (XUDPClient, AFailedWriteInactivatesTheConnectionUntilTheTickRemovesIt)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XLogCapture log ("udp-client-failed-write");
    XUDPClient client;
    client.XstartClient();
    const std::string frame = "\x1bOk \r";

    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", 0, 0, frame.data(), (unsigned int) frame.size()));
    EXPECT_TRUE (log.XcontainsLine ("XUDPClientConnection->XsendMessage: Error writing UDP message to 127.0.0.1:0 to interface : "))
        << log.XgetText();
    EXPECT_TRUE (log.XcontainsLine ("XUDPClientConnection->XsendMessage: Error sending to UDP port 127.0.0.1:0 to interface : "));
    EXPECT_TRUE (log.XcontainsLine ("!! Inactivating the connection."));
    EXPECT_EQ (client.XgetNumConnections(), 1);

    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", 0, 0, frame.data(), (unsigned int) frame.size()));
    EXPECT_EQ (log.Xcount ("XUDPClient->XsendMessage: Failed to get connection! Aborted!"), 1);
    EXPECT_EQ (log.Xcount ("Error writing UDP message"), 1);        // not written again

    client.XtimerCallback();
    EXPECT_EQ (client.XgetNumConnections(), 0);
    EXPECT_FALSE (client.XsendMessage ("127.0.0.1", 0, 0, frame.data(), (unsigned int) frame.size()));
    EXPECT_EQ (log.Xcount ("Error writing UDP message"), 2);         // a fresh socket tried

    client.XstopClient();
}

TEST (XUDPClient, BroadcastsInsideTheNamespaceReachAServerOnAllAddresses)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XRecordingListener listener;
    bool ok = false;
    XUDPDevoziServer server (0, ok);
    ASSERT_TRUE (ok);
    server.XaddListener (&listener);
    server.startThread();

    XUDPClient client;
    client.XstartClient();
    std::string frame = "\x1bKeepAlive \r";
    EXPECT_TRUE (client.XsendMessageToInterface ("10.77.0.255", "10.77.0.1", server.XgetPort(), frame.data(), (unsigned int) frame.size()));
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return listener.XgetNumMessages() == 1; }));
    client.XstopClient();
    server.XstopServer();
    server.stopThread (XThreadStop::C_limitMs);
}

TEST (XUDPClient, StartingWhileTheTickCallsItNeverDeadlocks)
{
    // The tick calls the client with its listener lock held and the client takes its own lock;
    // a start that held the client lock while registering took them the other way round.
    auto* tick = XNetworkTimerManager::XgetInstance();
    if (tick == nullptr)
        GTEST_SKIP() << "the shared tick was shut down by an earlier test of this process";
    ASSERT_TRUE (HVTest::XwaitFor ([&] { tick->timerCallback(); return tick->isThreadRunning(); }));

    XUDPClient client;
    std::atomic<bool> done { false };
    std::thread starter ([&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            client.XstartClient();
            client.XstopClient();
        }
        done = true;
    });
    for (int i = 0; i < 1000000 && ! done; ++i)
        tick->timerCallback();
    starter.join();
    EXPECT_TRUE (done);
}
