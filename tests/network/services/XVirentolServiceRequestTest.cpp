#include "model/identities/device/XVirentolDeviceID.h"
#include "model/support/XLogCapture.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPClient.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"

#include <gtest/gtest.h>

namespace
{
    using Bytes = std::vector<juce::uint8>;

    Bytes xbytes (const juce::MemoryBlock& block)
    {
        auto* data = static_cast<const juce::uint8*> (block.getData());
        return Bytes (data, data + block.getSize());
    }

    /** A reply frame as a device would send it: command | 0x8000, a body of bodyLength bytes,
        the given result code, stamped. */
    juce::MemoryBlock xreply (const juce::uint8* request, juce::uint8 resultCode, juce::uint32 bodyLength = 0)
    {
        juce::MemoryBlock frame (26 + bodyLength, true);
        auto* bytes = static_cast<juce::uint8*> (frame.getData());
        std::memcpy (bytes, request, 25);
        const auto length = 24 + bodyLength;
        bytes[1] = (juce::uint8) (length >> 8);
        bytes[2] = (juce::uint8) length;
        bytes[17] = 1;
        bytes[18] = resultCode;
        bytes[19] |= 0x80;
        bytes[length + 1] = 0x05;
        bytes[3] = XVirentolMessage::XcalculateChecksum (bytes, length);
        return frame;
    }

    /** One simulated Virentol device on its own address, and a service whose TCP client talks to
        it on the device's free port; a busy device is asked again after 20 ms, not 2 s. */
    struct XVirentolRequestFixture : ::testing::Test
    {
        static constexpr const char* C_address = "10.77.0.41";

        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (HVTest::XaddNamespaceAddress (C_address));
            XSimulatedVirentolDevice::XConfig config;
            config.address = C_address;
            config.announceTo = C_address;      // its own heartbeats go nowhere else
            config.announcePort = 9;
            config.requestPort = 0;
            config.tcpPort = 0;
            config.heartbeatMs = 60000;
            config.lifetimeMs = 20000;
            const juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x41 };
            std::memcpy (config.mac, mac, 6);
            device = std::make_unique<XSimulatedVirentolDevice> (config);
            ASSERT_TRUE (device->XstartDevice());

            identity.ipText = C_address;
            std::memcpy (identity.mac, mac, 6);

            client.replyWaitLimitMs = 1000;     // a cut-short reply fails fast
            client.XstartClient();
            service.XsetTCPClient (&client);
            service.tcpPort = device->XgetTCPPort();
            service.busyRetryDelayMs = 20;
        }

        void TearDown() override
        {
            service.XsetTCPClient (nullptr);
            client.XstopClient();
            if (device != nullptr)
                device->XstopDevice();
            XVirentolMessage::C_systemDevice = nullptr;
        }

        std::unique_ptr<XSimulatedVirentolDevice> device;
        XVirentolDeviceID identity;
        XTCPClient client;
        XVirentolService service;
    };
}

TEST_F (XVirentolRequestFixture, SimpleAndActionCommandsPutTheExpectedFramesOnTheWire)
{
    ASSERT_TRUE (service.xtcpSendSimpleCPUCommandMessage (&identity, XVirentolCPURemoteReset));
    ASSERT_TRUE (service.xtcpSendSimpleCPUActionCommandMessage (&identity, XVirentolCPUMute, 1));

    const auto requests = device->XgetRequests();
    ASSERT_EQ (requests.size(), 2u);
    // Start, L = 24, checksum, TCP, zero source (no system device yet), the device's MAC, CPU,
    // result 0, command 0x0001, number 0, sequence 0, end.
    const Bytes reset { 0x04, 0x00, 0x18, 0x4C, 0x01, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0xEE, 0x00, 0x00, 0x41,
                        0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x05 };
    // The same for command 0x002A with its argument byte 1 (L = 25).
    const Bytes mute { 0x04, 0x00, 0x19, 0x77, 0x01, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0xEE, 0x00, 0x00, 0x41,
                       0x01, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00, 0x00, 0x01, 0x05 };
    EXPECT_EQ (xbytes (requests[0]), reset);
    EXPECT_EQ (xbytes (requests[1]), mute);
}

TEST_F (XVirentolRequestFixture, TheComputersOwnMacIsTheSourceOnceKnown)
{
    XVirentolDeviceID system;
    const juce::uint8 own[6] = { 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F };
    std::memcpy (system.mac, own, 6);
    XVirentolMessage::C_systemDevice = &system;

    ASSERT_TRUE (service.xtcpSendSimpleCPUCommandMessage (&identity, XVirentolCPUFlash));
    const auto requests = device->XgetRequests();
    ASSERT_EQ (requests.size(), 1u);
    const auto frame = xbytes (requests[0]);
    EXPECT_EQ (Bytes (frame.begin() + 5, frame.begin() + 11), Bytes (own, own + 6));
    EXPECT_TRUE (XVirentolMessage::XvalidateFrameCRC (frame.data(), (juce::uint32) frame.size()));
}

TEST_F (XVirentolRequestFixture, ABusyDeviceIsAskedOnceMore)
{
    struct Case { int busy; bool succeeds; const char* line; };
    for (const auto& c : { Case { 1, true, "Device Busy waiting to retry" },
                           Case { 2, false, "Failed after all retry" } })
    {
        HVTest::XLogCapture log ("virentolbusy");
        const auto before = device->XgetRequests().size();
        device->busyReplies = c.busy;
        EXPECT_EQ (service.xtcpSendSimpleCPUCommandMessage (&identity, XVirentolCPUFlash), c.succeeds) << c.busy;
        EXPECT_EQ (device->XgetRequests().size() - before, 2u) << c.busy;
        EXPECT_TRUE (log.XcontainsLine (c.line)) << c.busy;
        device->busyReplies = 0;
    }
}

TEST_F (XVirentolRequestFixture, BrokenRepliesFailWithoutRetry)
{
    struct Case { const char* name; std::function<juce::MemoryBlock (const juce::uint8*)> reply; const char* line; };
    const std::vector<Case> cases {
        { "result code 7", [] (const juce::uint8* r) { return xreply (r, 7); },
          "xtcpSendCommandAndGetReply: Error in reply result code :7" },
        { "17 bytes", [] (const juce::uint8* r) { auto m = xreply (r, 0); m.setSize (17); return m; },
          "xtcpSendCommandAndGetReply: Error in message length:0 Larger than available buffer:26 Or wrong CRC code" },
        { "wrong checksum", [] (const juce::uint8* r) { auto m = xreply (r, 0); static_cast<juce::uint8*> (m.getData())[3] ^= 0x5A; return m; },
          "xtcpSendCommandAndGetReply: Error in message length:24 Larger than available buffer:26 Or wrong CRC code" },
        { "longer than its buffer", [] (const juce::uint8* r) { return xreply (r, 0, 1); },
          "xtcpSendCommandAndGetReply: Error in message length:25 Larger than available buffer:26" },
    };
    for (const auto& c : cases)
    {
        HVTest::XLogCapture log ("virentolbroken");
        device->cpuHandler = [&c] (const juce::uint8* frame, juce::uint32, juce::MemoryBlock& reply) { reply = c.reply (frame); return true; };
        const auto before = device->XgetRequests().size();
        XVirentolCPUCommandMessage request, reply;
        ASSERT_TRUE (request.XinitializeMessage (nullptr, nullptr, 0) && reply.XinitializeMessage (nullptr, nullptr, 0));
        request.XloadCommand (XVirentolCPUFlash, 0, 0);
        EXPECT_FALSE (service.xtcpSendCommandAndGetReply (&identity, &request, &reply)) << c.name;
        EXPECT_EQ (device->XgetRequests().size() - before, 1u) << c.name;
        EXPECT_TRUE (log.XcontainsLine (c.line)) << c.name << "\n" << log.XgetText();
        client.XtimerCallback();      // a cut-short reply leaves its connection to be reaped
    }
}

TEST_F (XVirentolRequestFixture, SendCommandAcceptsOnlyRepliesWithoutBody)
{
    XVirentolCPUCommandMessage request;
    ASSERT_TRUE (request.XinitializeMessage (nullptr, nullptr, 0));
    request.XloadCommand (XVirentolCPUFlash, 0, 0);
    EXPECT_TRUE (service.xtcpSendCommand (&identity, &request));

    HVTest::XLogCapture log ("virentolbody");
    device->cpuHandler = [] (const juce::uint8* frame, juce::uint32, juce::MemoryBlock& reply) { reply = xreply (frame, 0, 1); return true; };
    EXPECT_FALSE (service.xtcpSendCommand (&identity, &request));
    EXPECT_TRUE (log.XcontainsLine ("XVirentolService->xtcpSendCommand: Error in message length:25"));
}

TEST_F (XVirentolRequestFixture, ASendWithoutReplyWritesTheFrameOnce)
{
    XVirentolCPUCommandMessage request;
    ASSERT_TRUE (request.XinitializeMessage (nullptr, nullptr, 0));
    request.XloadCommand (XVirentolCPURunFirmware, 0, 0);
    ASSERT_TRUE (service.xtcpSendCommandNoReply (&identity, &request));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return device->XgetRequests().size() == 1; }, 2000));
    const auto frame = xbytes (device->XgetRequests()[0]);
    ASSERT_EQ (frame.size(), 26u);
    EXPECT_EQ (frame[20], 0x29);
    EXPECT_TRUE (XVirentolMessage::XvalidateFrameCRC (frame.data(), (juce::uint32) frame.size()));
}

TEST_F (XVirentolRequestFixture, RequestsFailWithoutDeviceClientOrListener)
{
    HVTest::XLogCapture log ("virentolnothing");
    EXPECT_FALSE (service.xtcpSendSimpleCPUCommandMessage (nullptr, XVirentolCPUFlash));
    EXPECT_TRUE (log.XcontainsLine ("xtcpSendCommandAndGetReply: Null device to send to! Operation aborted!"));
    EXPECT_TRUE (log.XcontainsLine ("xtcpSendSimpleCPUCommandMessage: Error sending simple command request to device! Command:0x   d"));

    service.XsetTCPClient (nullptr);
    EXPECT_FALSE (service.xtcpSendSimpleCPUCommandMessage (&identity, XVirentolCPUFlash));
    XVirentolCPUCommandMessage request;
    ASSERT_TRUE (request.XinitializeMessage (nullptr, nullptr, 0));
    EXPECT_FALSE (service.xtcpSendCommandNoReply (&identity, &request));
    EXPECT_TRUE (log.XcontainsLine ("xtcpSendCommand: Error writing TCP message with NO reply to remote"));

    // Nothing listens on the port: the send fails at once, without a busy retry.
    service.XsetTCPClient (&client);
    service.tcpPort = 1;
    EXPECT_FALSE (service.xtcpSendSimpleCPUCommandMessage (&identity, XVirentolCPUFlash));
    EXPECT_TRUE (log.XcontainsLine ("Error writing TCP message to remote. Checking whether need to retry..."));
    EXPECT_EQ (device->XgetRequests().size(), 0u);
}
