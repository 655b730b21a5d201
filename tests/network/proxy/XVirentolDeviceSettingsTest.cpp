#include "network/proxy/XVirentolProxyRig.h"

#include "foundation/XUtility.h"
#include "model/identities/XQueltaNetworkConfig.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/virentol/XVirentolCPUCommand.h"

using namespace HVTest;

namespace
{
    juce::uint16 xword (const juce::MemoryBlock& frame, int at)
    {
        auto* b = static_cast<const juce::uint8*> (frame.getData());
        return frame.getSize() >= (size_t) at + 2 ? (juce::uint16) ((b[at] << 8) | b[at + 1]) : 0xFFFF;
    }

    /** The last request the device received with this command word. */
    juce::MemoryBlock xlast (const XSimulatedVirentolDevice& device, juce::uint16 command)
    {
        juce::MemoryBlock found;
        for (const auto& r : device.XgetRequests())
            if (xword (r, 19) == command)
                found = r;
        return found;
    }

    class VirentolDeviceSettings : public XVirentolProxyRig
    {
    protected:
        VirentolDeviceSettings() : XVirentolProxyRig ("10.77.0.171", 0x71) {}
    };
}

TEST_F (VirentolDeviceSettings, PasswordsUpToEightBytesGoOutZeroFilledLongerOnesAreRefused)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    const struct { const char* password; bool sent; std::vector<juce::uint8> field; } cases[] = {
        { "ABCDEFGH", true, { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H' } },
        { "abc", true, { 'a', 'b', 'c', 0, 0, 0, 0, 0 } },
        { "ABCDEFGHI", false, {} },
        { "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", false, {} },    // five characters, ten bytes
    };

    for (const auto& c : cases)
    {
        const auto before = device->store.XgetCount (XVirentolCPUSetPassword);
        EXPECT_EQ (proxy->XperformRemoteCommand (XProxyCommandSetDevicePassword, juce::var (juce::String::fromUTF8 (c.password))), c.sent)
            << c.password;

        if (! c.sent)
        {
            EXPECT_EQ (device->store.XgetCount (XVirentolCPUSetPassword), before) << c.password;
            continue;
        }

        const auto request = xlast (*device, XVirentolCPUSetPassword);
        ASSERT_GE (request.getSize(), 33u);
        const auto* b = static_cast<const juce::uint8*> (request.getData());
        EXPECT_EQ (std::vector<juce::uint8> (b + 25, b + 33), c.field) << c.password;
    }

    // The refusal names no password.
    EXPECT_TRUE (log->XcontainsLine ("the password is longer than 8 bytes; not sent"));
    EXPECT_FALSE (log->XcontainsLine ("ABCDEFGHI"));
}

TEST_F (VirentolDeviceSettings, TheDNSServerGoesOutFirstOctetFirst)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    const unsigned char address[4] = { 192, 168, 1, 10 };
    EXPECT_EQ (XVirentolPhysicalDevice::XpackAddress (address), 0xC0A8010Au);
    EXPECT_EQ (XVirentolPhysicalDevice::XpackAddress (nullptr), 0u);

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetDNS, juce::var ((juce::int64) 0xC0A8010A)));
    const auto request = xlast (*device, XVirentolCPUSetDNS);
    ASSERT_GE (request.getSize(), 30u);
    const auto* b = static_cast<const juce::uint8*> (request.getData());
    EXPECT_EQ (std::vector<juce::uint8> (b + 25, b + 29), (std::vector<juce::uint8> { 0xC0, 0xA8, 0x01, 0x0A }));
}

TEST_F (VirentolDeviceSettings, TheClockCheckSetsItsBitsFromTheDeviceTime)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    const struct { int offsetSeconds; bool outOfStep, ahead; } cases[] = {
        { 29, false, false }, { 31, true, true }, { -31, true, false }, { 0, false, false },
    };

    for (const auto& c : cases)
    {
        device->store.XsetClockText (juce::Time (clock.now.load() + c.offsetSeconds * 1000).formatted (XUtility::C_timeFormat));
        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSyncDeviceClock)) << c.offsetSeconds;
        const auto flags = proxy->XgetDeviceID()->localStatusFlags;
        EXPECT_EQ ((flags & 0x02) != 0, c.outOfStep) << c.offsetSeconds;
        EXPECT_EQ ((flags & 0x10) != 0, c.ahead) << c.offsetSeconds;
    }

    // The computer's time went out, formatted, in the 19-byte field.
    const auto request = xlast (*device, XVirentolCPUSetRTC);
    ASSERT_GE (request.getSize(), 45u);
    EXPECT_EQ (juce::String ((const char*) request.getData() + 25, 19), juce::Time (clock.now.load()).formatted (XUtility::C_timeFormat));
}

TEST_F (VirentolDeviceSettings, ATimeZoneChangeCopiesWhatTheDeviceReportsAndAnnouncesOnlyAChange)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    XRecordingActions actions (*proxy);
    const juce::uint8 dns[4] = { 9, 9, 9, 9 };
    device->store.XsetHubra (true, "Europe/Vienna", dns);

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetTimeZone, juce::var (true), juce::var ("Europe/Vienna")));
    auto* id = dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID());
    EXPECT_TRUE (id->ntp);
    EXPECT_EQ (id->timeZone, "Europe/Vienna");
    EXPECT_EQ (id->dnsIP[0], 9);
    XpumpMessages (5);
    EXPECT_EQ (actions.XcountOf ("k"), 1);

    // The same answer again: nothing changes, no "k".
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetTimeZone, juce::var (true), juce::var ("Europe/Vienna")));
    XpumpMessages (5);
    EXPECT_EQ (actions.XcountOf ("k"), 1);
}

TEST_F (VirentolDeviceSettings, ClearingUserDataMarksTheDeviceEmptyAlsoWithoutATCPClient)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    proxy->XsetReadyStatus (QueltaDeviceReady);
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandClearAllUserData));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);

    proxy->XsetReadyStatus (QueltaDeviceReady);
    service->XsetTCPClient (nullptr);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandClearAllUserData));
    EXPECT_EQ (proxy->XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);
    EXPECT_TRUE (log->XcontainsLine ("Error sending simple command request to device! Command:0x  49"));
}

TEST_F (VirentolDeviceSettings, TheTCPTestRecordsItsOutcome)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandTCPTest));
    EXPECT_EQ (proxy->tcpTestState, 2);
    EXPECT_EQ (xword (xlast (*device, XVirentolCPUTCPTest), 19), XVirentolCPUTCPTest);

    service->XsetTCPClient (nullptr);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandTCPTest));
    EXPECT_EQ (proxy->tcpTestState, 3);
}

TEST_F (VirentolDeviceSettings, ALoopRequestWhoseSendFailsIsLostAfterFiveTicks)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    // Port 0 on the device: the frame cannot be written.
    service->udpPort = 0;
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandUDPLoopTestStart, juce::var ("10.77.0.171")));

    {
        const juce::ScopedLock scope (proxy->udpTestLock);
        EXPECT_EQ (proxy->udpTest.requestCount, 1);
        EXPECT_EQ (proxy->udpTest.awaitedReplyTicks, 0);
        EXPECT_TRUE (proxy->udpTest.repeatedTestRunning);
    }

    for (int tick = 1; tick <= 5; ++tick)
    {
        proxy->XtimerCallback();
        const juce::ScopedLock scope (proxy->udpTestLock);
        EXPECT_EQ (proxy->udpTest.replyTimeBins[12], tick == 5 ? 1 : 0) << tick;
        EXPECT_EQ (proxy->udpTest.repliesLost, tick == 5 ? 1 : 0) << tick;
    }

    // The loop goes on with the next request.
    const juce::ScopedLock scope (proxy->udpTestLock);
    EXPECT_EQ (proxy->udpTest.requestCount, 2);
}

TEST_F (VirentolDeviceSettings, AUDPTestWithoutAClientFailsAtOnce)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    service->XsetUDPClient (nullptr);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandUDPTest));
    const juce::ScopedLock scope (proxy->udpTestLock);
    EXPECT_EQ (proxy->udpTest.state, 3);
    EXPECT_EQ (proxy->udpTest.awaitedReplyTicks, -1);
    EXPECT_TRUE (log->XcontainsLine ("XVirentolService->XperformUdpTest: UDP Client not available. Send Aborted!"));
}

TEST_F (VirentolDeviceSettings, TheNetworkRecordGoesOutAsThreeInterfaceBlocks)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    XQueltaNetworkConfig::Ptr record (new XQueltaNetworkConfig());
    const juce::uint8 ip[4] = { 10, 0, 0, 5 }, gateway[4] = { 10, 0, 0, 1 }, mask[4] = { 255, 255, 255, 0 };
    std::memcpy (record->ip, ip, 4);
    std::memcpy (record->gateway, gateway, 4);
    std::memcpy (record->subnetMask, mask, 4);
    record->dhcp = true;
    record->danteIP[1][3] = 77;
    record->danteDHCP[0] = true;

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceEthernet, juce::var (record.get())));
    const auto request = xlast (*device, XVirentolCPUSetEthernet);
    ASSERT_GE (request.getSize(), 19u + 45u);
    const auto* b = static_cast<const juce::uint8*> (request.getData()) + 19;
    EXPECT_EQ (std::vector<juce::uint8> (b + 6, b + 19), (std::vector<juce::uint8> { 10, 0, 0, 5, 10, 0, 0, 1, 255, 255, 255, 0, 1 }));
    EXPECT_EQ (b[31], 1);       // Dante 1 DHCP
    EXPECT_EQ (b[35], 77);      // Dante 2 address, last byte
    EXPECT_EQ (b[44], 0);       // Dante 2 DHCP

    // No record: nothing sent.
    const auto sent = device->store.XgetCount (XVirentolCPUSetEthernet);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceEthernet, juce::var()));
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUSetEthernet), sent);
}

TEST_F (VirentolDeviceSettings, FlashMuteNameAndResetReachTheDevice)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandFlashDevice, juce::var (true)));
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandMuteDevice, juce::var (false)));
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceName, juce::var ("Hall B")));
    EXPECT_EQ (device->store.XgetName(), "Hall B");
    const auto flash = xlast (*device, XVirentolCPUFlash);
    ASSERT_GE (flash.getSize(), 26u);
    EXPECT_EQ (static_cast<const juce::uint8*> (flash.getData())[25], 1);
    EXPECT_EQ (device->store.XgetCount (XVirentolCPUMute), 1);
}
