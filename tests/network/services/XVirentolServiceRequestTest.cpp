#include "model/support/XLogCapture.h"
#include "network/services/XVirentolRequestFixture.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"

using HVTest::Bytes;
using HVTest::XVirentolRequestFixture;
using HVTest::xbytes;
using HVTest::xreply;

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
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return device->XgetRequests().size() == 1; }, 30000));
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

// A request whose frame is one byte longer than the buffer it lies in is not sent at all; one
// that fits exactly goes out whole.
TEST_F (XVirentolRequestFixture, ARequestOneByteLongerThanItsBufferIsNotSent)
{
    HVTest::XLogCapture log ("virentol-too-long", XLogLevelError);

    for (const juce::uint32 size : { 26u, 25u })
    {
        SCOPED_TRACE ((int) size);
        juce::HeapBlock<juce::uint8> buffer (size, true);
        XVirentolCPUCommandMessage request, reply;
        ASSERT_TRUE (request.XinitializeMessage (nullptr, buffer.get(), size));
        ASSERT_TRUE (reply.XinitializeMessage (nullptr, nullptr, 0));
        ASSERT_EQ (request.XcalculateMessageLength() + 2, 26u) << "a command frame is 26 bytes";
        request.XloadCommand (XVirentolCPUFlash, 0, 0);

        const auto before = device->XgetRequests().size();
        const bool sent = service.xtcpSendCommandAndGetReply (&identity, &request, &reply);

        if (size == 26u)
        {
            EXPECT_TRUE (sent);
            EXPECT_EQ (device->XgetRequests().size(), before + 1);
            EXPECT_FALSE (log.XcontainsLine ("Outgoing message length too large"));
        }
        else
        {
            EXPECT_FALSE (sent);
            juce::Thread::sleep (100);
            EXPECT_EQ (device->XgetRequests().size(), before) << "nothing may reach the device";
            EXPECT_TRUE (log.XcontainsLine ("XVirentolService->xtcpSendCommandAndGetReply: Outgoing message length too large"));
        }
    }
}
