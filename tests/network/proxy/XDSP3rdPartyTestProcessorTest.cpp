#include <gtest/gtest.h>

#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "network/proxy/XDSP3rdPartyTestProcessor.h"
#include "network/services/X3rdPartyService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedRawPeer.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPClient.h"
#include "support/TestEnvironment.h"

#include <chrono>

using namespace HVTest;

namespace
{
    constexpr const char* C_peerAddress = "10.77.0.133";

    juce::MemoryBlock xbytes (const juce::String& text)
    {
        return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    juce::String xtext (const juce::MemoryBlock& bytes)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
    }

    /** A raw peer on its own address and the 3rd-party service with its two clients. */
    class X3rdPartyTestProcessorTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress (C_peerAddress));
            peer = std::make_unique<XSimulatedRawPeer> (C_peerAddress);
            ASSERT_TRUE (peer->XstartPeer());

            X3rdPartyService::XresetForTesting();
            service = X3rdPartyService::XgetInstance();
            tcp.idleLimit = -1;   // a tick drops every connection nobody holds
            tcp.XstartClient();
            udp.XstartClient();
            service->XsetTCPClient (&tcp);
            service->XsetUDPClient (&udp);
        }

        void TearDown() override
        {
            if (service != nullptr)
            {
                service->XsetTCPClient (nullptr);
                service->XsetUDPClient (nullptr);
            }

            tcp.XstopClient();
            udp.XstopClient();
            peer.reset();
            X3rdPartyService::XresetForTesting();
        }

        /** "SET 1" written, "GET" read with the expected reply "V=???" (value at 3, 3 long). */
        void xdescribe (XDSP3rdPartyParameterID& p, int transport, Quelta3rdPartyStringEnd end)
        {
            p.deviceIP = C_peerAddress;
            p.port = transport == 0 ? peer->XgetTCPPort() : peer->XgetUDPPort();
            p.transport = transport;
            p.valueFormat = Quelta3rdPartyValueFormatStringDecimal;
            bool changed = false;
            p.XsetEndByteType (end, changed);
            p.writeRawString = "SET 1";
            p.XsetReadEnable (true, changed);   // rebuilds every command
            p.XsetReadRawString ("GET", changed);
            p.XsetReadResultRawString ("V=???", changed);
            p.readResultValueStart = 3;
            p.readResultValueLength = 3;
        }

        /** Runs one test to its end (bounded: a hang fails rather than blocks the suite). */
        static void xrun (int type, XDSP3rdPartyParameterID& p)
        {
            XDSP3rdPartyTestProcessor processor (type, &p);
            processor.startThread();
            ASSERT_TRUE (processor.waitForThreadToExit (20000));
        }

        /** A write test started and waiting for the CR that the silent peer never sends. */
        std::unique_ptr<XDSP3rdPartyTestProcessor> xstartWaitingWrite (XDSP3rdPartyParameterID& p)
        {
            xdescribe (p, 0, Quelta3rdPartyStringEndCR);
            auto processor = std::make_unique<XDSP3rdPartyTestProcessor> (Quelta3rdPartyTestWrite, &p);
            processor->startThread();
            HVTest::XwaitFor ([this] { return ! peer->XgetReceived().empty(); }, 10000);
            EXPECT_FALSE (peer->XgetReceived().empty());
            return processor;
        }

        static void xblocks (XDSP3rdPartyParameterID& p, juce::MemoryBlock& sent, juce::MemoryBlock& received)
        {
            p.XcopyTestBlocks (sent, received);
        }

        std::unique_ptr<XSimulatedRawPeer> peer;
        X3rdPartyService* service = nullptr;
        XTCPClient tcp;
        XUDPClient udp;
    };
}

TEST_F (X3rdPartyTestProcessorTest, ConnectionTestSucceedsOnlyForAReachablePortWithAClient)
{
    XDSP3rdPartyParameterID p;
    xdescribe (p, 0, Quelta3rdPartyStringEndNone);

    xrun (Quelta3rdPartyTestConnection, p);
    EXPECT_EQ (p.connectionTestStatus.load(), 2);

    // A port nobody listens on: a listener is opened and closed again to find one.
    juce::StreamingSocket probe;
    ASSERT_TRUE (probe.createListener (0, C_peerAddress));
    const int closedPort = probe.getBoundPort();
    probe.close();

    const struct { const char* ip; int port; bool client; } cases[] = {
        { C_peerAddress, closedPort, true }, { "0.0.0.0", 5000, true }, { "10.77.0", 5000, true },
        { "", 5000, true }, { C_peerAddress, 0, true }, { C_peerAddress, 70000, true }, { C_peerAddress, -1, true },
    };

    for (const auto& c : cases)
    {
        p.deviceIP = c.ip;
        p.port = c.port;
        p.connectionTestStatus = 1;
        xrun (Quelta3rdPartyTestConnection, p);
        EXPECT_EQ (p.connectionTestStatus.load(), 3) << c.ip << ":" << c.port;
    }

    p.deviceIP = C_peerAddress;
    p.port = peer->XgetTCPPort();
    service->XsetTCPClient (nullptr);
    xrun (Quelta3rdPartyTestConnection, p);
    EXPECT_EQ (p.connectionTestStatus.load(), 3) << "no TCP client: failed without trying";
}

TEST_F (X3rdPartyTestProcessorTest, AWriteWithoutEndBytesNeverWaitsAndOneWithThemTakesTheFramedReply)
{
    XDSP3rdPartyParameterID p;
    xdescribe (p, 0, Quelta3rdPartyStringEndNone);
    peer->XsetReply (xbytes ("OK\r"));
    juce::MemoryBlock sent, received;

    xrun (Quelta3rdPartyTestWrite, p);
    xblocks (p, sent, received);
    EXPECT_EQ (xtext (sent), "SET 1");
    EXPECT_TRUE (received.isEmpty()) << "END_TYPE 0: the write does not wait for a reply";

    xdescribe (p, 0, Quelta3rdPartyStringEndCR);
    xrun (Quelta3rdPartyTestWrite, p);
    xblocks (p, sent, received);
    EXPECT_EQ (xtext (sent), "SET 1\r");
    EXPECT_EQ (xtext (received), "OK\r");

    // The two writes may share one connection, and the stream may cut or join them anywhere:
    // what the peer got, in order, is both writes' bytes and nothing else.
    juce::String stream;

    for (const auto deadline = juce::Time::getMillisecondCounterHiRes() + HVTest::C_hangSeconds * 1000.0;
         juce::Time::getMillisecondCounterHiRes() < deadline; juce::Thread::sleep (10))
    {
        stream.clear();

        for (const auto& chunk : peer->XgetReceived())
            if (! chunk.overUDP)
                stream += xtext (chunk.bytes);

        if (stream.length() >= 11)
            break;
    }

    EXPECT_EQ (stream, "SET 1SET 1\r") << "the peer got exactly the bytes shown as sent";
}

TEST_F (X3rdPartyTestProcessorTest, AReadTakesAsManyBytesAsTheExpectedReply)
{
    XDSP3rdPartyParameterID p;
    xdescribe (p, 0, Quelta3rdPartyStringEndNone);
    peer->XsetReply (xbytes ("V=-05 and more"));

    xrun (Quelta3rdPartyTestRead, p);
    juce::MemoryBlock sent, received;
    xblocks (p, sent, received);
    EXPECT_EQ (xtext (sent), "GET");
    EXPECT_EQ (xtext (received), "V=-05");
    int value = 0;
    EXPECT_TRUE (p.XinterpretReadResultString (received, value));
    EXPECT_EQ (value, -5);
}

TEST_F (X3rdPartyTestProcessorTest, OverUDPAWriteSendsOneDatagramAndAReadSendsNothing)
{
    XDSP3rdPartyParameterID p;
    xdescribe (p, 1, Quelta3rdPartyStringEndNone);

    xrun (Quelta3rdPartyTestWrite, p);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    while (peer->XgetReceived().empty() && std::chrono::steady_clock::now() < deadline)
        juce::Thread::sleep (10);

    auto got = peer->XgetReceived();
    ASSERT_EQ (got.size(), 1u);
    EXPECT_TRUE (got[0].overUDP);
    EXPECT_EQ (xtext (got[0].bytes), "SET 1");

    xrun (Quelta3rdPartyTestRead, p);
    juce::MemoryBlock sent, received;
    xblocks (p, sent, received);
    EXPECT_TRUE (sent.isEmpty() && received.isEmpty());
    juce::Thread::sleep (100);
    EXPECT_EQ (peer->XgetReceived().size(), 1u) << "reads over UDP are refused";
}

TEST_F (X3rdPartyTestProcessorTest, AFloodingOrVanishingPeerGivesABoundedReplyAndNoHang)
{
    XDSP3rdPartyParameterID p;
    xdescribe (p, 0, Quelta3rdPartyStringEndCR);
    juce::MemoryBlock flood (1024 * 1024, true);
    flood.fillWith ('x');
    peer->XsetReply (flood);
    juce::MemoryBlock sent, received;

    xrun (Quelta3rdPartyTestWrite, p);
    xblocks (p, sent, received);
    EXPECT_EQ (received.getSize(), (size_t) XDSP3rdPartyTestProcessor::C_writeReplyBytes) << "a full buffer ends the wait";

    // A reply cut short by the peer closing: what came is kept, the wait ends.
    peer->XsetReply (xbytes ("V="));
    peer->XsetCloseAfterAnswer (true);
    tcp.XtimerCallback();   // the flooded connection goes; the next test connects afresh
    xrun (Quelta3rdPartyTestRead, p);
    xblocks (p, sent, received);
    EXPECT_EQ (xtext (received), "V=");
}

TEST_F (X3rdPartyTestProcessorTest, DeletingAWaitingTestStopsItPromptly)
{
    XDSP3rdPartyParameterID p;
    auto processor = xstartWaitingWrite (p);
    ASSERT_TRUE (processor->isThreadRunning()) << "the test is waiting for its reply";

    const auto started = std::chrono::steady_clock::now();
    processor.reset();
    // The reply wait is 55 s: a bound this loose only tells a stop from a hang.
    EXPECT_LT (std::chrono::steady_clock::now() - started, std::chrono::seconds (5));
}

TEST_F (X3rdPartyTestProcessorTest, TheNetworksStopEndsAWaitingTestBeforeItsClientsGo)
{
    XDSP3rdPartyParameterID p;
    auto processor = xstartWaitingWrite (p);
    ASSERT_TRUE (processor->isThreadRunning()) << "the test is waiting for its reply";

    XNetworkStop::XstopWorkers();
    XNetworkStop::XclearStop();
    EXPECT_FALSE (processor->isThreadRunning()) << "the stop returned while the test could still use the clients";
}
