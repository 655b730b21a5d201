#include "network/proxy/XDevoziProxyRig.h"

#include "foundation/XUtility.h"
#include "model/identities/XQueltaNetworkConfig.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDevoziDeviceProxy.h"

using namespace HVTest;

namespace
{
    const std::string nul (1, '\0');

    class DevoziDeviceSettings : public XDevoziProxyRig
    {
    protected:
        DevoziDeviceSettings() : XDevoziProxyRig ("10.77.0.181", 0x81) {}

        std::string xlast() const
        {
            const auto requests = device->XgetRequests();
            return requests.empty() ? std::string() : requests.back();
        }
    };
}

TEST_F (DevoziDeviceSettings, EachSettingSendsItsOneRequestAndAnswersTheDevice)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    struct Case { const char* name; std::function<bool()> run; std::string frame; };
    const std::vector<Case> cases {
        { "flash on", [&] { return proxy->XperformRemoteCommand (XProxyCommandFlashDevice, juce::var (true)); }, "\x1bSet /Dev/Flash:1\r" },
        { "flash off", [&] { return proxy->XperformRemoteCommand (XProxyCommandFlashDevice, juce::var (false)); }, "\x1bSet /Dev/Flash:0\r" },
        { "mute on", [&] { return proxy->XperformRemoteCommand (XProxyCommandMuteDevice, juce::var (true)); }, "\x1bSet /Dev/Mute:1\r" },
        { "mute off", [&] { return proxy->XperformRemoteCommand (XProxyCommandMuteDevice, juce::var (false)); }, "\x1bSet /Dev/Mute:0\r" },
        { "password", [&] { return proxy->XperformRemoteCommand (XProxyCommandSetDevicePassword, juce::var ("s3cret")); },
          "\x1bSetStr /Dev/Password:s3cret" + nul + "\r" },
        { "DNS", [&] { return proxy->XperformRemoteCommand (XProxyCommandSetDNS, juce::var ((juce::int64) 0xC0A8010A)); },
          "\x1bSetStr /Sys/DNSIp:192.168.1.10" + nul + "\r" },
        { "TCP test", [&] { return proxy->XperformRemoteCommand (XProxyCommandTCPTest); }, "\x1bRun /Int/TcpTest:1" + nul + "\r" },
        { "clear user data", [&] { return proxy->XperformRemoteCommand (XProxyCommandClearAllUserData); }, "\x1bRun /Dev/ClearData:1" + nul + "\r" },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (c.run()) << c.name;
        EXPECT_EQ (xlast(), c.frame) << c.name;
    }

    EXPECT_EQ (proxy->tcpTestState, 2);
    EXPECT_EQ (proxy->XgetReadyStatus(), (int) QueltaDeviceReadyNoConfiguration);
    // The password never reaches the log.
    EXPECT_FALSE (log->XcontainsLine ("s3cret"));

    // Refused by the device: each answers false; the TCP test ends failed.
    failing = { QueltaDevoziCommandSet, QueltaDevoziCommandSetStr, QueltaDevoziCommandRun };
    for (const auto& c : cases)
        EXPECT_FALSE (c.run()) << c.name;
    EXPECT_EQ (proxy->tcpTestState, 3);
}

TEST_F (DevoziDeviceSettings, ClearingUserDataMarksTheDeviceEmptyEvenWhenTheDeviceRefuses)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    proxy->XsetReadyStatus (QueltaDeviceReady);
    failing = { QueltaDevoziCommandRun };
    XRecordingActions actions (*proxy);
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandClearAllUserData));
    EXPECT_EQ (proxy->XgetReadyStatus(), (int) QueltaDeviceReadyNoConfiguration);
    XpumpMessages (5);
    EXPECT_EQ (actions.XcountOf ("b"), 1);
}

TEST_F (DevoziDeviceSettings, AResetFallsBackToOneBroadcastAddressedByTheDeviceMac)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();

    // Taken over TCP: no broadcast.
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandRemoteReset));
    EXPECT_EQ (XrequestsOf ("Reset").size(), 1u);
    EXPECT_EQ (XrequestsOf ("Reset").front(), "\x1bReset \r");

    // Refused over TCP: exactly one broadcast from the computer to the device.
    failing = { QueltaDevoziCommandReset };
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandRemoteReset));
    ASSERT_TRUE (XwaitFor ([&] { return XbroadcastsOf ("Reset").size() >= 1; }));
    juce::Thread::sleep (200);     // a second one would have come with the first
    const auto sent = XbroadcastsOf ("Reset");
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent.front(), "\x1bReset /Int/SrcMac:0A-00-00-00-00-62" + nul + ";/Int/DestMac:" + XdeviceMacText().toStdString() + nul + "\r");
    EXPECT_TRUE (log->XcontainsLine ("XDevoziService->XsendSimpleTCPStringCommand: Error sending message"));
}

TEST_F (DevoziDeviceSettings, TheEthernetRecordIsSeventeenBytesAndAFailedUploadFallsBackToABroadcast)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    XQueltaNetworkConfig::Ptr settings (new XQueltaNetworkConfig());
    const juce::uint8 ip[4] = { 10, 77, 0, 99 }, gateway[4] = { 10, 77, 0, 1 }, mask[4] = { 255, 255, 255, 0 }, dns[4] = { 8, 8, 4, 4 };
    std::memcpy (settings->ip, ip, 4);
    std::memcpy (settings->gateway, gateway, 4);
    std::memcpy (settings->subnetMask, mask, 4);
    std::memcpy (settings->dnsIP, dns, 4);
    settings->dhcp = true;

    juce::uint8 record[XDevoziDeviceProxy::C_networkRecordSize] = {};
    XDevoziDeviceProxy::XbuildNetworkRecord (*settings, record);
    const std::vector<juce::uint8> expected { 10, 77, 0, 99, 10, 77, 0, 1, 255, 255, 255, 0, 1, 8, 8, 4, 4 };
    EXPECT_EQ (std::vector<juce::uint8> (record, record + 17), expected);

    juce::MemoryBlock uploaded;
    intercept = [&] (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock&)
    {
        if (command == QueltaDevoziCommandUpload && ! segments.empty() && segments.front().first == "/Sys/NetworkConfig")
            uploaded = segments.front().second;
        return false;
    };

    // Taken over TCP: the record arrives whole, no broadcast, the information is asked for.
    const auto infoBefore = XrequestsOf ("DevInfo").size();
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceEthernet, juce::var (settings.get())));
    EXPECT_EQ (std::vector<juce::uint8> ((const juce::uint8*) uploaded.getData(), (const juce::uint8*) uploaded.getData() + uploaded.getSize()), expected);
    EXPECT_EQ (XrequestsOf ("DevInfo").size(), infoBefore + 1);

    // Refused: one "SetEthernet" broadcast with the seven segments in order, then the
    // information request to the address the device had.
    failing = { QueltaDevoziCommandUpload };
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceEthernet, juce::var (settings.get())));
    ASSERT_TRUE (XwaitFor ([&] { return XbroadcastsOf ("SetEthernet").size() == 1; }));
    EXPECT_EQ (XbroadcastsOf ("SetEthernet").front(),
               "\x1bSetEthernet /Int/SrcMac:0A-00-00-00-00-62" + nul + ";/Int/DestMac:" + XdeviceMacText().toStdString() + nul
                   + ";/Sys/Ip:10.77.0.99" + nul + ";/Sys/Gateway:10.77.0.1" + nul + ";/Sys/Subnet:255.255.255.0" + nul
                   + ";/Sys/Dhcp:1" + nul + ";/Sys/DNSIp:8.8.4.4" + nul + "\r");
    EXPECT_EQ (XrequestsOf ("DevInfo").size(), infoBefore + 2);
}

TEST_F (DevoziDeviceSettings, ADanteInterfaceSetupSendsTheTwoInterfacesAloneAndTheDeviceHoldsThem)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    XQueltaNetworkConfig::Ptr settings (new XQueltaNetworkConfig());
    const juce::uint8 ip[4] = { 10, 77, 0, 70 }, gateway[4] = { 10, 77, 0, 1 }, mask[4] = { 255, 255, 255, 0 };
    std::memcpy (settings->ip, ip, 4);
    std::memcpy (settings->danteIP[0], ip, 4);
    std::memcpy (settings->danteGateway[0], gateway, 4);
    std::memcpy (settings->danteSubnetMask[0], mask, 4);
    settings->danteDHCP[1] = true;
    settings->danteInterfacesOnly = true;

    bool recordUploaded = false;
    intercept = [&] (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock&)
    {
        recordUploaded = recordUploaded || (command == QueltaDevoziCommandUpload && ! segments.empty()
                                            && segments.front().first == "/Sys/NetworkConfig");
        return false;
    };

    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceEthernet, juce::var (settings.get())));
    EXPECT_FALSE (recordUploaded) << "the device's own record (without its DNS server) is left alone";
    EXPECT_EQ (xlast(), "\x1bSetStr /Sys/Dante1/Ip:10.77.0.70" + nul + ";/Sys/Dante1/Gateway:10.77.0.1" + nul
                            + ";/Sys/Dante1/Subnet:255.255.255.0" + nul + ";/Sys/Dante1/Dhcp:0" + nul
                            + ";/Sys/Dante2/Ip:0.0.0.0" + nul + ";/Sys/Dante2/Gateway:0.0.0.0" + nul
                            + ";/Sys/Dante2/Subnet:0.0.0.0" + nul + ";/Sys/Dante2/Dhcp:1" + nul + "\r");
    EXPECT_EQ (device->XgetValue ("/Sys/Dante1/Ip"), "10.77.0.70");
    EXPECT_EQ (device->XgetValue ("/Sys/Dante2/Dhcp"), "1");

    // Refused by the device: false, so the page shows the failure and not the success.
    failing = { QueltaDevoziCommandSetStr };
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceEthernet, juce::var (settings.get())));
    EXPECT_FALSE (recordUploaded);
    EXPECT_TRUE (XbroadcastsOf ("SetEthernet").empty());
}

TEST_F (DevoziDeviceSettings, ANameChangeAnswersWhatTheFollowingInformationRequestAnswers)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceName, juce::var ("Hall A")));
    EXPECT_EQ (device->XgetValue ("/Dev/Name"), "Hall A");
    EXPECT_EQ (XrequestsOf ("DevInfo").size(), 1u);

    failing = { QueltaDevoziCommandSetStr };
    const auto before = XrequestsOf ("DevInfo").size();
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSetDeviceName, juce::var ("Hall C")));
    EXPECT_EQ (XrequestsOf ("DevInfo").size(), before);
}

TEST_F (DevoziDeviceSettings, ATimeZoneGoesFirstAndTheNTPFlagOnlyAfterIt)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSetTimeZone, juce::var (true), juce::var ("Europe/Vienna")));
    EXPECT_EQ (device->XgetValue ("/Sys/TimeZone"), "Europe/Vienna");
    EXPECT_EQ (xlast(), "\x1bSet /Sys/NTPEnable:1\r");

    failing = { QueltaDevoziCommandSetStr };
    const auto before = XrequestsOf ("Set").size();
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSetTimeZone, juce::var (false), juce::var ("UTC")));
    EXPECT_EQ (XrequestsOf ("Set").size(), before);
}

TEST_F (DevoziDeviceSettings, TheClockCheckSetsItsBitsFromTheTimeTheDeviceReadsBack)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    XRecordingActions actions (*proxy);
    juce::String deviceTime;
    intercept = [&] (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock& reply)
    {
        if (command != QueltaDevoziCommandGetStr || segments.empty() || segments.front().first != "/Sys/Clock")
            return false;
        reply = XokFrame ({ { "/Sys/Clock", deviceTime } });
        return true;
    };

    const struct { int offsetSeconds; bool outOfStep, ahead; } cases[] = {
        { 29, false, false }, { 31, true, true }, { -31, true, false }, { 0, false, false },
    };
    int posts = 0;

    for (const auto& c : cases)
    {
        deviceTime = juce::Time (clock.now.load() + c.offsetSeconds * 1000).formatted (XUtility::C_timeFormat);
        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandSyncDeviceClock)) << c.offsetSeconds;
        const auto flags = proxy->XgetDeviceID()->localStatusFlags;
        EXPECT_EQ ((flags & 0x02) != 0, c.outOfStep) << c.offsetSeconds;
        EXPECT_EQ ((flags & 0x10) != 0, c.ahead) << c.offsetSeconds;
        posts += 2;
    }

    // The computer's time went out; both changes are announced each time.
    EXPECT_EQ (device->XgetRequests().size() >= 2, true);
    EXPECT_EQ (XrequestsOf ("SetStr").back(), "\x1bSetStr /Sys/Clock:" + juce::Time (clock.now.load()).formatted (XUtility::C_timeFormat).toStdString() + nul + "\r");
    XpumpMessages (5);
    EXPECT_EQ (actions.XcountOf ("f"), posts);

    // A device whose clock cannot be read changes no bit.
    failing = { QueltaDevoziCommandGetStr };
    intercept = {};
    const auto flags = proxy->XgetDeviceID()->localStatusFlags;
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSyncDeviceClock));
    EXPECT_EQ (proxy->XgetDeviceID()->localStatusFlags, flags);
}

// The clock read the network page polls: the device's clock text lands in the identity and "o" says
// so; a device that does not answer leaves the text and posts nothing (the command still answers true).
TEST_F (DevoziDeviceSettings, TheClockReadStoresTheDevicesClockTextAndSaysSo)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    XRecordingActions actions (*proxy);
    intercept = [&] (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock& reply)
    {
        if (command != QueltaDevoziCommandGetStr || segments.empty() || segments.front().first != "/Sys/Clock")
            return false;
        reply = XokFrame ({ { "/Sys/Clock", "2026-12-17 13:45:07" } });
        return true;
    };

    auto clockText = [proxy]
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        auto* id = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
        return id != nullptr ? id->clockText : juce::String ("no identity");
    };

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadDeviceClock));
    EXPECT_EQ (xlast(), "\x1bGetStr /Sys/Clock:0" + nul + "\r");
    EXPECT_EQ (clockText(), "2026-12-17 13:45:07");
    XpumpMessages (5);
    EXPECT_EQ (actions.XcountOf ("o"), 1);

    intercept = {};
    failing = { QueltaDevoziCommandGetStr };
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadDeviceClock));
    EXPECT_EQ (clockText(), "2026-12-17 13:45:07");
    XpumpMessages (5);
    EXPECT_EQ (actions.XcountOf ("o"), 1);
}

TEST_F (DevoziDeviceSettings, TheUDPTestBroadcastsOneAddressedRunAndAwaitsItsReply)
{
    auto* proxy = XmakeProxy<XDevoziDeviceProxy>();
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandUDPTest));
    ASSERT_TRUE (XwaitFor ([&] { return XbroadcastsOf ("Run").size() == 1; }));
    EXPECT_EQ (XbroadcastsOf ("Run").front(), "\x1bRun /Int/SrcMac:0A-00-00-00-00-62" + nul + ";/Int/DestMac:" + XdeviceMacText().toStdString()
                                                  + nul + ";/Int/UdpTest:1" + nul + "\r");
    {
        const juce::ScopedLock scope (proxy->udpTestLock);
        EXPECT_EQ (proxy->udpTest.state, 1);
        EXPECT_EQ (proxy->udpTest.requestCount, 1);
        EXPECT_EQ (proxy->udpTest.awaitedReplyTicks, 0);
        EXPECT_EQ (proxy->udpTest.sendMilliseconds, clock.now.load());
    }

    // The loop test sends the same frame through the named interface (an unknown one: the default).
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandUDPLoopTestStart, juce::var ("10.99.99.99")));
    ASSERT_TRUE (XwaitFor ([&] { return XbroadcastsOf ("Run").size() == 2; }));
    EXPECT_EQ (XbroadcastsOf ("Run")[1], XbroadcastsOf ("Run")[0]);
}

TEST_F (DevoziDeviceSettings, WithoutADevoziIdentityNothingIsSentAndTheTestsFail)
{
    auto* proxy = new XDevoziDeviceProxy (XmakeVirentol (XdeviceID()).release());
    proxies.add (proxy);
    const auto before = device->XgetRequests().size();
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandUDPTest));
    EXPECT_TRUE (log->XcontainsLine ("XDevoziService::XperformUdpTest: Null device to send to! Operation aborted!"));
    {
        const juce::ScopedLock scope (proxy->udpTestLock);
        EXPECT_EQ (proxy->udpTest.state, 3);
        EXPECT_EQ (proxy->udpTest.awaitedReplyTicks, -1);
    }
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSetDNS, juce::var ((juce::int64) 1)));
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSetTimeZone, juce::var (true), juce::var ("UTC")));
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandSyncDeviceClock));
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandFlashDevice, juce::var (true)));
    EXPECT_EQ (device->XgetRequests().size(), before);
}
