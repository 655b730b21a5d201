#include "model/identities/device/XDeviceID.h"
#include "foundation/XThreadStop.h"
#include "model/support/XLogCapture.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPDevoziServer.h"

#include <gtest/gtest.h>

namespace
{
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x61 };

    std::string xframeText (const juce::MemoryBlock& frame)
    {
        return std::string (static_cast<const char*> (frame.getData()), frame.getSize());
    }

    /** A frame of a command with "target:value" string segments, as a peer would send it. */
    juce::MemoryBlock xframe (QueltaDevoziCommandID command, const std::vector<std::pair<juce::String, juce::String>>& segments)
    {
        XDevoziStringMessage message;
        message.XinitializeMessage (command, 0);
        for (const auto& s : segments)
            message.XaddSegment (command, s.first, s.second);
        return { message.XgetMessageBuffer(), message.XgetMessageLength() };
    }

    struct XTestListener : XDevoziDeviceServiceListener
    {
        void XDeviceUDPTestResultReceived (juce::uint64 id) override   { const std::lock_guard<std::mutex> g (mutex); tests.push_back (id); }
        std::vector<juce::uint64> xtests()                              { const std::lock_guard<std::mutex> g (mutex); return tests; }
        std::mutex mutex;
        std::vector<juce::uint64> tests;
    };

    void xsetUpSystemDevice (XDeviceID& device, juce::uint32 status)
    {
        std::memcpy (device.mac, C_ownMac, 6);
        const juce::uint8 ip[4] = { 10, 77, 0, 1 };
        const juce::uint8 mask[4] = { 255, 255, 255, 0 };
        std::memcpy (device.subnetMask, mask, 4);
        device.XsetDeviceIP (ip);
        device.modelName = "CONSOLE";
        device.dhcp = false;
        device.statusFlag = status;
    }

    /** The service speaking for a system device, broadcasting to a Devozi server on a free port. */
    struct XDevoziBroadcastFixture : ::testing::Test
    {
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            bool ok = false;
            server = std::make_unique<XUDPDevoziServer> (0, ok);
            ASSERT_TRUE (ok);
            server->XaddListener (&heard);
            server->startThread();
            client.XstartClient();
            xsetUpSystemDevice (system, 0);
            service.XprepareSystemDevice (&system);
            service.XsetUDPClient (&client);
            service.udpPort = server->XgetPort();
        }

        void TearDown() override
        {
            service.XstopService();
            service.XsetUDPClient (nullptr);
            client.XstopClient();
            if (server != nullptr)
            {
                server->XstopServer();
                server->stopThread (XThreadStop::C_limitMs);
            }
        }

        HVTest::XRecordingListener heard;
        std::unique_ptr<XUDPDevoziServer> server;
        XUDPClient client;
        XDeviceID system;
        XDevoziService service;
    };
}

TEST (XDevoziServiceAnnounce, TheHeartbeatSpeaksForTheComputerAndIsRebuiltOnlyWhenItsStatusChanges)
{
    XDevoziService service;
    XDeviceID system;
    xsetUpSystemDevice (system, 5);
    service.XprepareSystemDevice (&system);
    const auto first = xframeText (service.XgetHeartBeatFrame());
    const std::string nul (1, '\0');
    EXPECT_EQ (first, "\x1b" "HeartBeat /Int/SrcMac:0A-00-00-00-00-61" + nul + ";/Int/DestMac:00-00-00-00-00-00" + nul
                      + ";/Sys/CtrlPort:19150" + nul + ";/Sys/Status:5" + nul + ";/Sys/Ip:10.77.0.1" + nul + ";/Dev/Model:CONSOLE" + nul
                      + ";/Sys/Gateway:0.0.0.0" + nul + ";/Sys/Subnet:255.255.255.0" + nul + ";/Sys/Dhcp:0" + nul + "\r");

    // Another address with the same status is not picked up; a new status brings both.
    const juce::uint8 other[4] = { 10, 77, 0, 2 };
    system.XsetDeviceIP (other);
    EXPECT_TRUE (service.xupdateSystemHeartBeatAndKeepAliveMessage());
    EXPECT_EQ (xframeText (service.XgetHeartBeatFrame()), first);
    system.statusFlag = 6;
    EXPECT_TRUE (service.xupdateSystemHeartBeatAndKeepAliveMessage());
    const auto rebuilt = xframeText (service.XgetHeartBeatFrame());
    EXPECT_NE (rebuilt.find ("/Sys/Status:6"), std::string::npos);
    EXPECT_NE (rebuilt.find ("/Sys/Ip:10.77.0.2"), std::string::npos);

    HVTest::XLogCapture log ("devoziannounce");
    XDevoziService bare;
    bare.XprepareSystemDevice (nullptr);
    EXPECT_FALSE (bare.xupdateSystemHeartBeatAndKeepAliveMessage());
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService::xupdateSystemHeartBeatAndKeepAliveMessage: cannot create system heartbeat message"));
    EXPECT_EQ (bare.XgetHeartBeatFrame().getSize(), 0u);
}

TEST_F (XDevoziBroadcastFixture, TheRunLoopBroadcastsTheHeartbeatOnlyWhenAnnouncing)
{

    service.startThread();
    juce::Thread::sleep (1500);
    EXPECT_EQ (heard.XgetNumMessages(), 0u);

    service.announce = true;
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return heard.XgetNumMessages() >= 2; }, 30000));
    EXPECT_EQ (heard.XgetMessages()[0], xframeText (service.XgetHeartBeatFrame()));

    // The stop ends the loop at its next wake-up at the latest.
    EXPECT_TRUE (service.XstopService());
}

// The stop says goodbye with one last heartbeat, only when the service was announcing; the
// loop never got to send one here (it first waits a second).
TEST_F (XDevoziBroadcastFixture, TheStopSendsAFinalHeartbeatOnlyWhenAnnouncing)
{
    HVTest::XLogCapture log ("devozistop");
    service.startThread();
    EXPECT_TRUE (service.XstopService());
    juce::Thread::sleep (300);
    EXPECT_EQ (heard.XgetNumMessages(), 0u) << "not announcing: nothing at the stop";

    service.announce = true;
    service.startThread();
    EXPECT_TRUE (service.XstopService());
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return heard.XgetNumMessages() >= 1; }, 3000)) << "no final heartbeat";
    EXPECT_EQ (heard.XgetMessages()[0], xframeText (service.XgetHeartBeatFrame()));
    EXPECT_FALSE (service.announce.load()) << "the flag is cleared by the stop";

    // Without a UDP client the stop says why nothing went out.
    service.announce = true;
    service.XsetUDPClient (nullptr);
    EXPECT_TRUE (service.XstopService());
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XsendSystemHeartBeat: UDP Client not available. Send Aborted!"));
    EXPECT_FALSE (service.announce.load());
}

TEST_F (XDevoziBroadcastFixture, AUdpTestRequestIsAnsweredAndAnAnswerReachesTheListeners)
{
    XTestListener listener;
    service.XaddDeviceServiceListener (&listener);

    struct Case { const char* name; std::vector<std::pair<juce::String, juce::String>> segments; bool answered; bool reported; };
    const std::vector<Case> cases {
        { "request", { { "/Int/SrcMac", "02-00-DE-00-00-61" }, { "/Int/DestMac", "0A-00-00-00-00-61" }, { "/Int/UdpTest", "1" } }, true, false },
        { "answer", { { "/Int/SrcMac", "02-00-DE-00-00-62" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Int/UdpTestResp", "1" } }, false, true },
        { "answer with a request", { { "/Int/SrcMac", "02-00-DE-00-00-63" }, { "/Int/UdpTestResp", "1" }, { "/Int/UdpTest", "1" } }, true, false },
        { "our own", { { "/Int/SrcMac", "0A-00-00-00-00-61" }, { "/Int/UdpTest", "1" }, { "/Int/UdpTestResp", "1" } }, false, false },
        { "for another computer", { { "/Int/SrcMac", "02-00-DE-00-00-64" }, { "/Int/DestMac", "0A-00-00-00-00-99" }, { "/Int/UdpTest", "1" } }, false, false },
    };
    for (const auto& c : cases)
    {
        const auto before = heard.XgetNumMessages();
        const auto reportsBefore = listener.xtests().size();
        auto frame = xframe (QueltaDevoziCommandRun, c.segments);
        service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), nullptr);
        if (c.answered)
        {
            ASSERT_TRUE (HVTest::XwaitFor ([&] { return heard.XgetNumMessages() > before; })) << c.name;
            const auto answer = heard.XgetMessages().back();
            EXPECT_NE (answer.find ("Run /Int/SrcMac:0A-00-00-00-00-61"), std::string::npos) << c.name;
            EXPECT_NE (answer.find ("/Int/DestMac:" + c.segments[0].second.toStdString()), std::string::npos) << c.name;
            EXPECT_NE (answer.find ("/Int/UdpTestResp:1"), std::string::npos) << c.name;
        }
        EXPECT_EQ (listener.xtests().size(), reportsBefore + (c.reported ? 1 : 0)) << c.name;
    }
    juce::Thread::sleep (200);
    EXPECT_EQ (heard.XgetNumMessages(), 2u);
    ASSERT_EQ (listener.xtests().size(), 1u);
    EXPECT_EQ (listener.xtests()[0], 0x0200DE000062ull);
}

TEST (XDevoziServiceAnnounce, PeerRequestsToResetOrReaddressTheComputerChangeNothing)
{
    HVTest::XLogCapture log ("devozireset");
    XDevoziService service;
    XDeviceID system;
    xsetUpSystemDevice (system, 0);
    service.XprepareSystemDevice (&system);

    auto ours = xframe (QueltaDevoziCommandReset, { { "/Int/SrcMac", "0A-00-00-00-00-61" }, { "/Int/DestMac", "00-00-00-00-00-00" } });
    service.XudpMessageHandler (ours, (unsigned int) ours.getSize(), nullptr);
    EXPECT_FALSE (service.XresetRequested());
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XudpMessageHandler: Error processing UDP device reset message"));

    auto reset = xframe (QueltaDevoziCommandReset, { { "/Int/SrcMac", "02-00-DE-00-00-61" }, { "/Int/DestMac", "0A-00-00-00-00-61" } });
    service.XudpMessageHandler (reset, (unsigned int) reset.getSize(), nullptr);
    EXPECT_TRUE (service.XresetRequested());
    EXPECT_TRUE (log.XcontainsLine ("ignored: this computer does not act as a device"));

    auto badAddress = xframe (QueltaDevoziCommandSetEthernet, { { "/Int/SrcMac", "02-00-DE-00-00-61" }, { "/Int/DestMac", "0A-00-00-00-00-61" },
                                                                { "/Sys/Ip", "10.77.0.300" } });
    service.XudpMessageHandler (badAddress, (unsigned int) badAddress.getSize(), nullptr);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XudpMessageHandler: Error processing UDP device ethernet setup message"));

    // Nothing about the computer changed.
    EXPECT_EQ (system.ipText, "10.77.0.1");
}
