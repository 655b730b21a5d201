#include "support/TestEnvironment.h"
#include "XCTLTestSupport.h"
#include "XCTLTestEngine.h"
#include "../../network/support/XNetworkTestSupport.h"

#include "model/ctl/blocks/network/XCTLBTCPIN_CComponent.h"
#include "model/ctl/blocks/network/XCTLBTCPOUTCComponent.h"
#include "model/ctl/blocks/network/XCTLBUDPIN_CComponent.h"
#include "model/ctl/blocks/network/XCTLBUDPIO_CComponent.h"
#include "model/ctl/blocks/network/XCTLBUDPOUTCComponent.h"
#include "network/transport/XUDPServer.h"

using namespace HVTest;

namespace
{
    constexpr int C_tcpServer = 800002;
    constexpr int C_udpServer = 800003;
    constexpr int C_tcpClient = 800004;
    constexpr int C_udpClient = 800005;
    constexpr int C_udpServerWithClient = 800007;

    const juce::String C_loopback { "127.0.0.1" };

    juce::var xbytes (const std::string& text)
    {
        return juce::var (juce::MemoryBlock (text.data(), text.size()));
    }

    std::string xtext (const juce::var& value)
    {
        auto* block = value.getBinaryData();
        return block != nullptr ? std::string (static_cast<const char*> (block->getData()), block->getSize()) : std::string();
    }

    /** A port the system hands out now on the loopback address (it may be taken again later,
        which the tests accept as the cost of ephemeral ports). */
    int xfreeTCPPort()
    {
        juce::StreamingSocket probe;
        return probe.createListener (0, C_loopback) ? probe.getBoundPort() : 0;
    }

    int xfreeUDPPort()
    {
        juce::DatagramSocket probe;
        return probe.bindToPort (0, C_loopback) ? probe.getBoundPort() : 0;
    }

    /** What arrives on a stream socket within waitMs (nothing: empty). */
    std::string xreadSome (juce::StreamingSocket& socket, int waitMs)
    {
        if (socket.waitUntilReady (true, waitMs) != 1)
            return {};

        char buffer[4096];
        const int got = socket.read (buffer, (int) sizeof (buffer), false);
        return got > 0 ? std::string (buffer, (size_t) got) : std::string();
    }

    /** One datagram within waitMs, or empty. */
    std::string xreceiveDatagram (juce::DatagramSocket& socket, int waitMs)
    {
        if (socket.waitUntilReady (true, waitMs) != 1)
            return {};

        std::vector<char> buffer (4096);
        const int got = socket.read (buffer.data(), (int) buffer.size(), false);
        return got > 0 ? std::string (buffer.data(), (size_t) got) : std::string();
    }

    struct XRequestCounter : public XCTLModuleComponent::ProcessRequestListener
    {
        void XprocessRequest() override   { ++calls; }
        std::atomic<int> calls { 0 };
    };
}

class CTLNetworkBlocks : public XCTLFixture
{
protected:
    template <typename Block>
    Block* xnetworkBlock (int objectID)
    {
        auto* block = Xblock<Block> (objectID);

        if (block != nullptr)
            XsetBuffers (block, 10, 100);

        return block;
    }
};

//==============================================================================
// Without sockets

TEST_F (CTLNetworkBlocks, ATCPServerWithoutPortOpensNothingAndStillReportsTx)
{
    auto* server = xnetworkBlock<XCTLBTCPIN_CComponent> (C_tcpServer);
    XCTLTestEngine engine ({ server });
    EXPECT_FALSE (server->XisListening());

    engine.Xset (10, xbytes ("\x01\xab"));
    engine.Xrun();
    ASSERT_EQ (engine.reports.size(), 1);
    EXPECT_TRUE (engine.reports[0].endsWith ("/0=01ab")) << engine.reports[0];
    EXPECT_FALSE (engine.XisPresent (100));

    // An empty input is reported too.
    engine.reports.clear();
    engine.Xset (10, juce::var (juce::MemoryBlock()));
    engine.Xrun();
    ASSERT_EQ (engine.reports.size(), 1);
    EXPECT_TRUE (engine.reports[0].endsWith ("/0=")) << engine.reports[0];
}

TEST_F (CTLNetworkBlocks, SettingsFromTheNetworkAreCheckedBeforeTheyApply)
{
    auto* server = xnetworkBlock<XCTLBTCPIN_CComponent> (C_tcpServer);
    xsetting (server, 3, 1);
    xsetting (server, 4, 1);
    server->XinitializeProcessControl();
    server->XsetUpdatePending (false);
    EXPECT_FALSE (server->XsendsToAll());
    EXPECT_EQ (server->XgetIdleTimeout(), 60000);

    struct Case { int channel; int parameter; const char* text; bool pending; bool toAll; int timeout; };
    const Case cases[] = {
        { 0, 3, "0", false, false, 60000 },        // only channel 255 counts
        { 255, 4, "7", true, false, 60000 },       // no such choice: flag only
        { 255, 4, "-1", true, false, 60000 },
        { 255, 4, "99999999999", true, false, 60000 },
        { 255, 4, "abc", true, false, 10000 },     // not a number reads as 0: "10 sec"
        { 255, 4, "3", true, false, 0 },           // "Never"
        { 255, 3, "0", true, true, 0 },
        { 255, 3, "00", true, false, 0 },          // exactly "0" sends to all
        { 255, 2, "80", true, false, 0 },          // the port is not changed this way
    };

    for (const auto& c : cases)
    {
        server->XsetUpdatePending (false);
        juce::String text (c.text);
        server->XupdateModuleParamFromNetwork ((juce::uint8) c.channel, 0, (juce::uint8) c.parameter, text);
        EXPECT_EQ (server->XisUpdatePending(), c.pending) << c.channel << "/" << c.parameter << " " << c.text;
        EXPECT_EQ (server->XsendsToAll(), c.toAll) << c.text;
        EXPECT_EQ (server->XgetIdleTimeout(), c.timeout) << c.text;
    }

    EXPECT_EQ (server->XgetPort(), 0);
}

TEST_F (CTLNetworkBlocks, ClientsWithoutAddressOrPortLogAndNeverWriteTheirStates)
{
    XLogCapture log ("ctl-net-client", XLogLevelError);
    auto* tcp = xnetworkBlock<XCTLBTCPOUTCComponent> (C_tcpClient);
    xsetting (tcp, 5, 8000);
    auto* udp = xnetworkBlock<XCTLBUDPOUTCComponent> (C_udpClient);
    xsetting (udp, 1, "127.0.0.1");
    xsetting (udp, 2, 0);
    auto* portless = xnetworkBlock<XCTLBTCPOUTCComponent> (C_tcpClient);
    xsetting (portless, 4, "127.0.0.1");
    xsetting (portless, 5, 70000);     // not a port

    XCTLTestEngine engine ({ tcp, udp, portless });
    EXPECT_FALSE (tcp->XhasClient());
    EXPECT_FALSE (udp->XhasClient());
    EXPECT_FALSE (portless->XhasClient());
    EXPECT_TRUE (log.XcontainsLine ("XCTLBTCPOUTCComponent::XinitializeProcessControl: Empty IP address or invalid port. Port : 8000"));
    EXPECT_TRUE (log.XcontainsLine ("XCTLBUDPOUTCComponent::XinitializeProcessControl: Empty IP address or invalid port. Port : 0"));
    EXPECT_TRUE (log.XcontainsLine ("Empty IP address or invalid port. Port : 0"));

    engine.Xset (10, xbytes ("abc"));
    engine.Xrun();
    EXPECT_FALSE (engine.XisPresent (101));
    EXPECT_FALSE (engine.XisPresent (102));
    EXPECT_FALSE (log.XcontainsLine ("616263"));   // payloads never reach the error log
}

TEST_F (CTLNetworkBlocks, AnEmptyTCPDeliveryAddsNothingButFollowsItsConnection)
{
    auto* server = xnetworkBlock<XCTLBTCPIN_CComponent> (C_tcpServer);
    XCTLTestEngine engine ({ server });
    XRequestCounter requests;
    server->XaddProcessRequestListener (&requests);

    juce::MemoryBlock request, reply (16);
    unsigned int replyLength = 9;
    unsigned char flag = 9;
    server->XtcpMessageHandler (5, request, 0, reply, &replyLength, &flag);
    EXPECT_EQ (server->XgetNumWaitingMessages(), 0);
    EXPECT_EQ (server->XgetLastConnectionID(), 5);
    EXPECT_EQ (requests.calls.load(), 1);
    EXPECT_EQ (replyLength, 0u);   // no reply is written back
    EXPECT_EQ (flag, 0);

    // A connection the block never numbered is not in its table: nothing is sent to it.
    engine.Xset (10, xbytes ("x"));
    engine.Xrun();
    EXPECT_EQ (server->XgetNumConnections(), 0);
}

TEST_F (CTLNetworkBlocks, SettingsThatAreNoPortOpenNothing)
{
    const juce::var hostile[] = { 1.0e12, -1.0e12, std::nan (""), -5, 0, 65536, "99999", "abc", "", juce::var() };
    auto* server = xnetworkBlock<XCTLBUDPIN_CComponent> (C_udpServer);
    XCTLTestEngine engine ({ server });

    for (const auto& value : hostile)
    {
        xsetting (server, 1, value);
        server->XinitializeProcessControl();
        EXPECT_FALSE (server->XisListening()) << value.toString();
        EXPECT_EQ (server->XgetPort(), 0) << value.toString();
        EXPECT_FALSE (server->XneedToProcessModule (nullptr));
    }

    EXPECT_EQ (XCTLNetworkComponent::XcheckedPort ("65535"), 65535);
    EXPECT_EQ (XCTLNetworkComponent::XcheckedPort (1024.9), 1024);
}

TEST_F (CTLNetworkBlocks, ReceivedMessagesAreCappedOldestFirstAndLeaveOnePerStep)
{
    XLogCapture log ("ctl-net-cap", XLogLevelWarning);
    auto* server = xnetworkBlock<XCTLBUDPIN_CComponent> (C_udpServer);
    XCTLTestEngine engine ({ server });
    XRequestCounter requests;
    server->XaddProcessRequestListener (&requests);

    // A delivery of 0 bytes adds nothing but still asks for a step.
    juce::MemoryBlock nothing;
    unsigned char flag = 7;
    server->XudpMessageHandler (nothing, 0, &flag);
    EXPECT_EQ (server->XgetNumWaitingMessages(), 0);
    EXPECT_EQ (requests.calls.load(), 1);
    EXPECT_EQ (flag, 0);

    // A length beyond the block takes only the bytes held.
    juce::MemoryBlock shortBlock ("ab", 2);
    server->XudpMessageHandler (shortBlock, 5000, &flag);
    EXPECT_EQ (server->XgetNumWaitingMessages(), 1);

    const auto cap = (int) XCTLNetworkComponent::C_maxWaitingMessages;

    for (int i = 0; i < cap + 10; ++i)
    {
        const auto text = juce::String (i).paddedLeft ('0', 8).toStdString();
        juce::MemoryBlock datagram (text.data(), text.size());
        server->XudpMessageHandler (datagram, (unsigned int) datagram.getSize(), &flag);
    }

    EXPECT_EQ (server->XgetNumWaitingMessages(), cap);
    EXPECT_TRUE (log.XcontainsLine ("oldest stream(s) dropped"));

    // The "ab" and the first ten numbers are gone; the rest leave one per step, in order.
    requests.calls = 0;
    engine.Xrun();
    EXPECT_EQ (xtext (engine.Xget (100)), "00000010");
    EXPECT_EQ (requests.calls.load(), 1);
    engine.Xrun();
    EXPECT_EQ (xtext (engine.Xget (100)), "00000011");

    // Byte cap: messages of 1024 bytes fill the list's bytes before its count.
    server->XcleanupProcessControl();
    juce::MemoryBlock large (1024);
    large.fillWith (0x5a);

    for (int i = 0; i < cap + 5; ++i)
        server->XudpMessageHandler (large, 1024, &flag);

    EXPECT_LE ((size_t) server->XgetNumWaitingMessages() * 1024, XCTLNetworkComponent::C_maxWaitingBytes);
}

//==============================================================================
// Over the loopback address, inside the private network namespace

TEST_F (CTLNetworkBlocks, ThreeTCPMessagesLeaveInThreeStepsOldestFirst)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    const int port = xfreeTCPPort();
    ASSERT_GT (port, 0);

    auto* server = xnetworkBlock<XCTLBTCPIN_CComponent> (C_tcpServer);
    xsetting (server, 2, port);
    XRequestCounter requests;
    server->XaddProcessRequestListener (&requests);
    XCTLTestEngine engine ({ server });
    ASSERT_TRUE (server->XisListening());
    engine.Xrun();   // the initialisation's pending step

    juce::StreamingSocket peer;
    ASSERT_TRUE (peer.connect (C_loopback, port, 3000));
    ASSERT_TRUE (XwaitFor ([server] { return server->XgetNumConnections() == 1; }));

    // One write at a time, each read by the block before the next, so that none is joined.
    const std::string messages[] = { "first", "second", "third" };

    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ (peer.write (messages[i].data(), (int) messages[i].size()), (int) messages[i].size());
        ASSERT_TRUE (XwaitFor ([server, i] { return server->XgetNumWaitingMessages() == i + 1; }));
    }

    EXPECT_GE (requests.calls.load(), 3);

    for (int i = 0; i < 3; ++i)
    {
        requests.calls = 0;
        engine.reports.clear();
        ASSERT_EQ (engine.Xrun(), 1);
        EXPECT_EQ (xtext (engine.Xget (100)), messages[i]);
        EXPECT_TRUE (engine.XwasUpdated (100));
        ASSERT_EQ (engine.reports.size(), 1);
        EXPECT_TRUE (engine.reports[0].endsWith ("/1=" + juce::String::toHexString (messages[i].data(), (int) messages[i].size(), 0)))
            << engine.reports[0];
        EXPECT_EQ (requests.calls.load(), i < 2 ? 1 : 0) << "after message " << i;
    }

    EXPECT_EQ (engine.Xrun(), 0);   // nothing waits: the block does not ask to run
    EXPECT_EQ (server->XgetLastConnectionID(), 1);
}

TEST_F (CTLNetworkBlocks, TxDestinationOneSendsToTheLastClientOnly)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    const int port = xfreeTCPPort();
    ASSERT_GT (port, 0);

    auto* server = xnetworkBlock<XCTLBTCPIN_CComponent> (C_tcpServer);
    xsetting (server, 2, port);
    xsetting (server, 3, 1);
    XCTLTestEngine engine ({ server });
    ASSERT_TRUE (server->XisListening());
    EXPECT_FALSE (server->XsendsToAll());

    juce::StreamingSocket first, second;
    ASSERT_TRUE (first.connect (C_loopback, port, 3000));
    ASSERT_TRUE (second.connect (C_loopback, port, 3000));
    ASSERT_TRUE (XwaitFor ([server] { return server->XgetNumConnections() == 2; }));

    // No client has sent yet: nothing goes anywhere.
    engine.Xset (10, xbytes ("early"));
    engine.Xrun();
    EXPECT_EQ (xreadSome (first, 200), "");
    EXPECT_EQ (xreadSome (second, 0), "");

    ASSERT_EQ (first.write ("a", 1), 1);
    ASSERT_TRUE (XwaitFor ([server] { return server->XgetNumWaitingMessages() == 1; }));
    ASSERT_EQ (second.write ("b", 1), 1);
    ASSERT_TRUE (XwaitFor ([server] { return server->XgetNumWaitingMessages() == 2; }));
    engine.Xrun (3);

    engine.Xset (10, xbytes ("to-last"));
    engine.Xrun();
    EXPECT_EQ (xreadSome (second, 3000), "to-last");
    EXPECT_EQ (xreadSome (first, 200), "");

    // "To all connected client" reaches both.
    juce::String toAll ("0");
    server->XupdateModuleParamFromNetwork (255, 0, 3, toAll);
    engine.Xset (10, xbytes ("to-all"));
    engine.Xrun();
    EXPECT_EQ (xreadSome (first, 3000), "to-all");
    EXPECT_EQ (xreadSome (second, 3000), "to-all");
}

TEST_F (CTLNetworkBlocks, AServerBlockServesAtMostItsConnectionCap)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XLogCapture log ("ctl-net-conncap", XLogLevelError);
    const int port = xfreeTCPPort();
    ASSERT_GT (port, 0);

    auto* server = xnetworkBlock<XCTLBTCPIN_CComponent> (C_tcpServer);
    xsetting (server, 2, port);
    XCTLTestEngine engine ({ server });
    ASSERT_TRUE (server->XisListening());

    const int extra = 3;
    std::vector<std::unique_ptr<juce::StreamingSocket>> peers;

    for (int i = 0; i < XCTLBTCPIN_CComponent::C_maxConnections + extra; ++i)
    {
        peers.push_back (std::make_unique<juce::StreamingSocket>());
        ASSERT_TRUE (peers.back()->connect (C_loopback, port, 3000)) << i;
    }

    ASSERT_TRUE (XwaitFor ([&log] { return log.XcontainsLine ("connections served on port"); }));
    EXPECT_EQ (server->XgetNumConnections(), XCTLBTCPIN_CComponent::C_maxConnections);

    // The refused peers see their connection closed.
    EXPECT_TRUE (XwaitFor ([&peers]
    {
        char byte = 0;
        return peers.back()->waitUntilReady (true, 0) == 1 && peers.back()->read (&byte, 1, false) <= 0;
    }));
}

TEST_F (CTLNetworkBlocks, TheTCPClientConnectsOnItsFirstSendAndReadsTheReply)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::StreamingSocket listener;
    ASSERT_TRUE (listener.createListener (0, C_loopback));

    auto* client = xnetworkBlock<XCTLBTCPOUTCComponent> (C_tcpClient);
    xsetting (client, 4, C_loopback);
    xsetting (client, 5, listener.getBoundPort());
    xsetting (client, 6, 1);
    XCTLTestEngine engine ({ client });
    ASSERT_TRUE (client->XhasClient());
    EXPECT_TRUE (client->XkeepsConnected());

    engine.Xset (10, xbytes ("hello"));
    engine.Xrun();
    EXPECT_TRUE (engine.XisPresent (101));
    EXPECT_TRUE ((bool) engine.Xget (101));   // Connecting: this send opened the connection
    EXPECT_TRUE ((bool) engine.Xget (102));   // Connected
    ASSERT_EQ (engine.reports.size(), 3);
    EXPECT_TRUE (engine.reports[0].endsWith ("/0=68656c6c6f")) << engine.reports[0];
    EXPECT_TRUE (engine.reports[1].endsWith ("/2=1")) << engine.reports[1];
    EXPECT_TRUE (engine.reports[2].endsWith ("/3=1")) << engine.reports[2];

    std::unique_ptr<juce::StreamingSocket> accepted (listener.waitForNextConnection());
    ASSERT_NE (accepted, nullptr);
    EXPECT_EQ (xreadSome (*accepted, 3000), "hello");

    ASSERT_EQ (accepted->write ("reply", 5), 5);
    ASSERT_TRUE (XwaitFor ([client] { return client->XgetNumWaitingMessages() == 1; }));
    engine.reports.clear();
    engine.Xrun();
    EXPECT_EQ (xtext (engine.Xget (100)), "reply");
    EXPECT_FALSE ((bool) engine.Xget (101));  // Connecting falls at the next step without one
    EXPECT_TRUE (engine.XwasUpdated (101));
    EXPECT_TRUE ((bool) engine.Xget (102));
    EXPECT_FALSE (engine.XwasUpdated (102));

    // The same connection carries the next send.
    engine.Xset (10, xbytes ("again"));
    engine.Xrun();
    EXPECT_FALSE ((bool) engine.Xget (101));
    EXPECT_EQ (xreadSome (*accepted, 3000), "again");

    // The peer goes: Connected falls.
    accepted.reset();
    ASSERT_TRUE (XwaitFor ([&engine, client]
    {
        engine.Xrun();
        return ! client->XisConnected();
    }));
    EXPECT_FALSE ((bool) engine.Xget (102));
}

TEST_F (CTLNetworkBlocks, AUDPDatagramOf2048BytesGoesAnd2049IsRefused)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XLogCapture log ("ctl-net-udp", XLogLevelError);
    juce::DatagramSocket peer;
    ASSERT_TRUE (peer.bindToPort (0, C_loopback));
    const int localPort = xfreeUDPPort();
    ASSERT_GT (localPort, 0);

    auto* block = xnetworkBlock<XCTLBUDPIO_CComponent> (C_udpServerWithClient);
    xsetting (block, 2, C_loopback);
    xsetting (block, 3, peer.getBoundPort());
    xsetting (block, 4, localPort);
    XCTLTestEngine engine ({ block });
    ASSERT_TRUE (block->XisListening());

    const std::string fits (2048, 'f');
    engine.Xset (10, xbytes (fits));
    engine.Xrun();
    EXPECT_TRUE (block->XlastSendSucceeded());
    juce::String senderIP;
    int senderPort = 0;
    std::vector<char> buffer (4096);
    ASSERT_EQ (peer.waitUntilReady (true, 30000), 1);
    EXPECT_EQ (peer.read (buffer.data(), (int) buffer.size(), false, senderIP, senderPort), 2048);
    EXPECT_EQ (senderPort, localPort);   // sent from the port the block listens on

    engine.reports.clear();
    engine.Xset (10, xbytes (std::string (2049, 'x')));
    engine.Xrun();
    EXPECT_FALSE (block->XlastSendSucceeded());
    EXPECT_EQ (engine.reports.size(), 1);   // reported all the same
    EXPECT_TRUE (log.XcontainsLine ("Message size \"2049\" exceed system maximum of \"2048\""));
    EXPECT_TRUE (log.XcontainsLine ("XCTLBUDPIO_CComponent::XprocessControlModule: Error sending UDP message to remote 127.0.0.1:"
                                    + juce::String (peer.getBoundPort())));
    EXPECT_EQ (xreceiveDatagram (peer, 200), "");

    // The peer answers the sender: the answer reaches this block's Rx.
    ASSERT_EQ (peer.write (C_loopback, localPort, "answer", 6), 6);
    ASSERT_TRUE (XwaitFor ([block] { return block->XgetNumWaitingMessages() == 1; }));
    engine.Xrun();
    EXPECT_EQ (xtext (engine.Xget (100)), "answer");
}

TEST_F (CTLNetworkBlocks, TheUDPClientSendsEachInputAsOneDatagram)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    juce::DatagramSocket peer;
    ASSERT_TRUE (peer.bindToPort (0, C_loopback));

    auto* client = xnetworkBlock<XCTLBUDPOUTCComponent> (C_udpClient);
    xsetting (client, 1, C_loopback);
    xsetting (client, 2, peer.getBoundPort());
    XCTLTestEngine engine ({ client });
    ASSERT_TRUE (client->XhasClient());

    for (const std::string text : { "one", "two" })
    {
        engine.Xset (10, xbytes (text));
        engine.Xrun();
        EXPECT_EQ (xreceiveDatagram (peer, 3000), text);
    }
}

TEST_F (CTLNetworkBlocks, AFloodOfDatagramsToAServerBlockIsBounded)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XLogCapture log ("ctl-net-flood", XLogLevelWarning);
    const int port = xfreeUDPPort();
    ASSERT_GT (port, 0);

    auto* server = xnetworkBlock<XCTLBUDPIN_CComponent> (C_udpServer);
    xsetting (server, 1, port);
    XCTLTestEngine engine ({ server });
    ASSERT_TRUE (server->XisListening());

    // Bounded in count and time. Sent in bursts that the socket's receive buffer can hold, each
    // taken in before the next, so that the datagrams reach the block rather than being dropped
    // by the system on a loaded machine.
    juce::DatagramSocket flooder;
    ASSERT_TRUE (flooder.bindToPort (0, C_loopback));
    std::vector<char> payload (1024, 'z');
    const int cap = (int) XCTLNetworkComponent::C_maxWaitingMessages;
    const int count = 2 * cap;
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;

    for (int sent = 0; sent < count && juce::Time::getMillisecondCounter() < deadline;)
    {
        for (int i = 0; i < 32; ++i, ++sent)
            flooder.write (C_loopback, port, payload.data(), (int) payload.size());

        XwaitFor ([&] { return server->XgetNumWaitingMessages() >= juce::jmin (sent, cap) || server->XgetDroppedDatagrams() > 0; }, 500);
    }

    // Wait until the server has handled or dropped what arrived, then check the bounds. At the
    // cap the waiting count stands still while the server still reads a backlog (each new stream
    // drops the oldest), so quiet means neither the count nor the datagrams handed over moved for
    // three looks 100 ms apart.
    std::pair<int, juce::int64> previous { -1, -1 };
    int quietLooks = 0;
    XwaitFor ([&]
    {
        const std::pair<int, juce::int64> now { server->XgetNumWaitingMessages(), server->XgetHandedOverDatagrams() };
        quietLooks = now == previous ? quietLooks + 1 : 0;
        previous = now;
        juce::Thread::sleep (100);
        return quietLooks >= 3 && now.first > 0;
    }, 20000);

    EXPECT_GT (server->XgetNumWaitingMessages(), 0);
    EXPECT_LE (server->XgetNumWaitingMessages(), (int) XCTLNetworkComponent::C_maxWaitingMessages);
    EXPECT_TRUE (log.XcontainsLine ("oldest stream(s) dropped") || server->XgetDroppedDatagrams() > 0);

    // The block still works: one message per step.
    const int before = server->XgetNumWaitingMessages();
    engine.Xrun();
    EXPECT_EQ (xtext (engine.Xget (100)), std::string (payload.begin(), payload.end()));
    EXPECT_EQ (server->XgetNumWaitingMessages(), before - 1);
}

TEST_F (CTLNetworkBlocks, CleanUpStopsEveryTransportInBoundedTime)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    const int tcpPort = xfreeTCPPort();
    const int udpPort = xfreeUDPPort();
    const int udpIOPort = xfreeUDPPort();
    ASSERT_GT (tcpPort, 0);
    ASSERT_GT (udpPort, 0);
    ASSERT_GT (udpIOPort, 0);
    juce::StreamingSocket listener;
    ASSERT_TRUE (listener.createListener (0, C_loopback));
    juce::DatagramSocket peer;
    ASSERT_TRUE (peer.bindToPort (0, C_loopback));

    auto* tcpServer = xnetworkBlock<XCTLBTCPIN_CComponent> (C_tcpServer);
    xsetting (tcpServer, 2, tcpPort);
    auto* tcpClient = xnetworkBlock<XCTLBTCPOUTCComponent> (C_tcpClient);
    xsetting (tcpClient, 4, C_loopback);
    xsetting (tcpClient, 5, listener.getBoundPort());
    auto* udpServer = xnetworkBlock<XCTLBUDPIN_CComponent> (C_udpServer);
    xsetting (udpServer, 1, udpPort);
    auto* udpIO = xnetworkBlock<XCTLBUDPIO_CComponent> (C_udpServerWithClient);
    xsetting (udpIO, 2, C_loopback);
    xsetting (udpIO, 3, peer.getBoundPort());
    xsetting (udpIO, 4, udpIOPort);
    auto* udpClient = xnetworkBlock<XCTLBUDPOUTCComponent> (C_udpClient);
    xsetting (udpClient, 1, C_loopback);
    xsetting (udpClient, 2, peer.getBoundPort());

    XCTLTestEngine engine ({ tcpServer, tcpClient, udpServer, udpIO, udpClient });
    ASSERT_TRUE (tcpServer->XisListening());
    ASSERT_TRUE (udpServer->XisListening());
    ASSERT_TRUE (udpIO->XisListening());

    // Live traffic everywhere: a client on the server, an open client connection.
    juce::StreamingSocket tcpPeer;
    ASSERT_TRUE (tcpPeer.connect (C_loopback, tcpPort, 3000));
    ASSERT_EQ (tcpPeer.write ("in", 2), 2);
    engine.Xset (10, xbytes ("out"));
    engine.Xrun();
    std::unique_ptr<juce::StreamingSocket> accepted (listener.waitForNextConnection());
    ASSERT_NE (accepted, nullptr);
    ASSERT_TRUE (XwaitFor ([tcpServer] { return tcpServer->XgetNumWaitingMessages() >= 1; }));

    for (auto* block : std::initializer_list<XCTLNetworkComponent*> { tcpServer, tcpClient, udpServer, udpIO, udpClient })
    {
        const auto start = juce::Time::getMillisecondCounter();
        block->XcleanupProcessControl();
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, HVTest::C_hangMilliseconds) << block->XgetModuleDefinitionName();
        EXPECT_EQ (block->XgetNumWaitingMessages(), 0);
    }

    EXPECT_FALSE (tcpServer->XisListening());
    EXPECT_EQ (tcpServer->XgetNumConnections(), 0);
    EXPECT_EQ (tcpServer->XgetLastConnectionID(), -1);
    EXPECT_FALSE (tcpClient->XhasClient());
    EXPECT_FALSE (udpClient->XhasClient());

    // The ports are free again, and the client's peer saw its connection close.
    juce::StreamingSocket again;
    EXPECT_TRUE (again.createListener (tcpPort, C_loopback));
    juce::DatagramSocket udpAgain;
    EXPECT_TRUE (udpAgain.bindToPort (udpPort, C_loopback));
    EXPECT_TRUE (XwaitFor ([&accepted]
    {
        char byte = 0;
        return accepted->waitUntilReady (true, 0) == 1 && accepted->read (&byte, 1, false) <= 0;
    }));

    // A second initialisation after the clean-up listens again, and so does a third on the
    // running server (the first server is stopped before the new one binds the port); a second
    // clean-up is harmless.
    again.close();
    tcpServer->XinitializeProcessControl();
    EXPECT_TRUE (tcpServer->XisListening());
    tcpServer->XinitializeProcessControl();
    EXPECT_TRUE (tcpServer->XisListening());
    tcpServer->XcleanupProcessControl();
    tcpServer->XcleanupProcessControl();
}
