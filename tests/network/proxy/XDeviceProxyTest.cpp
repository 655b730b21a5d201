#include "network/proxy/XProxyTestSupport.h"
#include "network/proxy/XDeviceProxy.h"
#include "network/proxy/XIP232DeviceProxy.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XIP232DeviceID.h"

using namespace HVTest;

namespace
{
    /** Collects the action texts a proxy posts. */
    class XActionRecorder : public juce::ActionListener
    {
    public:
        void actionListenerCallback (const juce::String& text) override  { texts.add (text); }
        juce::StringArray texts;
    };

    class XDeviceProxyTest : public XProxyFixture
    {
    protected:
        XDeviceProxy::Ptr XmakeProxy (juce::uint64 id = 42)
        {
            XDeviceProxy::Ptr proxy (new XDeviceProxy (XmakeVirentol (id).release()));
            proxy->XobjectInitialize();
            proxy->addActionListener (&recorder);
            return proxy;
        }

        XActionRecorder recorder;
    };
}

TEST_F (XDeviceProxyTest, ASilentDeviceGoesOfflineOnTheFourthTickWithOneLogLine)
{
    auto proxy = XmakeProxy();
    proxy->XsetDeviceOnlineStatus (true);
    EXPECT_TRUE (tick.XisRegistered (proxy.get()));
    EXPECT_EQ (proxy->XgetHeartbeatCountdown(), 3);

    Xtick (3);
    EXPECT_TRUE (proxy->XisProxyOnline());

    Xtick();
    EXPECT_FALSE (proxy->XisProxyOnline());
    EXPECT_FALSE (tick.XisRegistered (proxy.get()));
    EXPECT_EQ (proxy->XgetHeartbeatCountdown(), -1);

    Xtick (5);
    EXPECT_EQ (log->Xcount ("XDeviceProxy->XsetDeviceOnlineStatus: Device 42 Go OFFLINE"), 1);
    EXPECT_EQ (log->Xcount ("Device 42 Go ONLINE"), 1);
}

TEST_F (XDeviceProxyTest, EveryHeartbeatReArmsTheCountdownWithoutLogging)
{
    auto proxy = XmakeProxy();
    proxy->XsetDeviceOnlineStatus (true);

    for (int i = 0; i < 10; ++i)
    {
        Xtick (3);
        proxy->XsetDeviceOnlineStatus (true);
    }

    EXPECT_TRUE (proxy->XisProxyOnline());
    EXPECT_EQ (log->Xcount ("Go ONLINE"), 1);
    EXPECT_EQ (log->Xcount ("Go OFFLINE"), 0);
}

TEST_F (XDeviceProxyTest, TheToleranceSettingAndTheBaseTicksSetTheCountdown)
{
    struct Case { int tolerance; int base; int ticksOnline; };
    const Case cases[] = { { 3, 0, 3 }, { 0, 0, 0 }, { 3, 10, 13 }, { 7, 0, 7 }, { -5, 0, 0 }, { 1 << 30, 0, 86400 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.tolerance) + " + " + juce::String (c.base));
        XSystemSetting::C_Singleton.OFFLINE_TORANCE = c.tolerance;
        auto proxy = XmakeProxy();
        proxy->XsetOfflineBaseTicks (c.base);
        proxy->XsetDeviceOnlineStatus (true);
        EXPECT_EQ (proxy->XgetHeartbeatCountdown(), c.ticksOnline);

        if (c.ticksOnline < 100)
        {
            Xtick (c.ticksOnline);
            EXPECT_TRUE (proxy->XisProxyOnline());
            Xtick();
            EXPECT_FALSE (proxy->XisProxyOnline());
        }
    }
}

TEST_F (XDeviceProxyTest, ANameChangePostsDAndAnIDChangePostsA)
{
    auto proxy = XmakeProxy (42);

    auto renamed = XmakeVirentol (42, "VIRENTOL-A0808", "Stage left");
    EXPECT_TRUE (proxy->XcheckAndUpdateDeviceID (renamed.get()));
    EXPECT_FALSE (proxy->XcheckAndUpdateDeviceID (renamed.get()));     // the same again: nothing

    auto moved = XmakeVirentol (43, "VIRENTOL-A0808", "Stage left");
    EXPECT_TRUE (proxy->XcheckAndUpdateDeviceID (moved.get()));

    XpumpMessages();
    EXPECT_EQ (recorder.texts, juce::StringArray ("d", "a"));
    EXPECT_EQ (proxy->XgetDeviceID()->name, "Stage left");
}

TEST_F (XDeviceProxyTest, StatusFlagAndLocalProgressPostTheirTexts)
{
    auto proxy = XmakeProxy();
    EXPECT_TRUE (proxy->XsetDeviceIDStatusFlag (5));
    EXPECT_FALSE (proxy->XsetDeviceIDStatusFlag (5));

    // No multi-step transfer: a step clears the progress and still posts "f".
    proxy->XupdateDeviceIDLocalProgress (false, false, "Loading", 0.5);
    EXPECT_EQ (proxy->XgetDeviceID()->localStatusFlags & 1u, 1u);
    EXPECT_DOUBLE_EQ (proxy->XgetDeviceID()->localProgress, 0.5);
    proxy->XupdateDeviceIDLocalProgress (false, true, "Loading", 0.0);
    EXPECT_EQ (proxy->XgetDeviceID()->localStatusFlags & 1u, 0u);
    EXPECT_TRUE (proxy->XgetDeviceID()->localProgressText.isEmpty());

    // Two steps: the bar moves through both parts in order.
    proxy->transferStepCount = 2;
    proxy->transferStepsDone = 0;
    proxy->XupdateDeviceIDLocalProgress (false, false, "Part", 0.5);
    EXPECT_DOUBLE_EQ (proxy->XgetDeviceID()->localProgress, 0.25);
    proxy->XupdateDeviceIDLocalProgress (false, true, "Part", 0.0);
    EXPECT_DOUBLE_EQ (proxy->XgetDeviceID()->localProgress, 0.5);
    proxy->XupdateDeviceIDLocalProgress (false, true, "Part", 0.0);
    EXPECT_EQ (proxy->XgetDeviceID()->localStatusFlags & 1u, 0u);

    proxy->XupdateDeviceIDLocalStatusFlag (0x80, false);

    XpumpMessages();
    EXPECT_EQ (recorder.texts, juce::StringArray ("e", "f", "f", "f", "f", "f", "f"));
}

TEST_F (XDeviceProxyTest, ProxiesDeletedWhileOnlineLeaveTheTick)
{
    {
        auto proxy = XmakeProxy();
        proxy->XsetDeviceOnlineStatus (true);
        EXPECT_EQ (tick.XgetNumListeners(), 1);
    }

    EXPECT_EQ (tick.XgetNumListeners(), 0);
    Xtick (5);
}

//==============================================================================
TEST_F (XDeviceProxyTest, TheZU232ConfigurationDatagramHasItsFortyBytes)
{
    XIP232DeviceID id;
    const juce::uint8 mac[] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    std::copy (mac, mac + 6, id.mac);
    const juce::uint8 target[] = { 10, 0, 0, 9 }, ip[] = { 192, 168, 1, 20 }, gateway[] = { 192, 168, 1, 1 },
                      mask[] = { 255, 255, 255, 0 };
    std::copy (target, target + 4, id.targetIP);
    std::copy (ip, ip + 4, id.ip);
    std::copy (gateway, gateway + 4, id.gateway);
    std::copy (mask, mask + 4, id.subnetMask);
    id.targetPort = 0x1234;
    id.devicePort = 0xABCD;
    id.mode = 2;
    id.baudRate = 115200;
    id.lineParameters = 3;
    id.identifier = 0x0102;
    id.identifierType = 7;

    const auto block = XIP232DeviceProxy::XbuildConfigDatagram (id);
    ASSERT_EQ ((int) block.getSize(), 40);
    const auto* d = static_cast<const juce::uint8*> (block.getData());

    EXPECT_TRUE (std::equal (mac, mac + 6, d));
    EXPECT_TRUE (std::equal (XIP232DeviceProxy::C_configRequestCode, XIP232DeviceProxy::C_configRequestCode + 6, d + 6));
    const juce::uint8 expected12[] = { 9, 0, 0, 10, 0x34, 0x12, 20, 1, 168, 192, 0xCD, 0xAB, 1, 1, 168, 192, 2,
                                       0x00, 0xC2, 0x01, 0x03, 0x02, 0x01, 7, 0, 255, 255, 255 };
    EXPECT_TRUE (std::equal (expected12, expected12 + sizeof (expected12), d + 12));
}

namespace
{
    class XFakeZU232Link : public XIP232DeviceProxy::Link
    {
    public:
        bool XsendConfigDatagram (const juce::MemoryBlock& datagram) override  { sent.add (datagram); return configOk; }
        bool XsendDiscoveryRequest() override                                  { ++discoveries; return discoveryOk; }

        juce::Array<juce::MemoryBlock> sent;
        int discoveries = 0;
        bool configOk = true, discoveryOk = true;
    };
}

TEST_F (XDeviceProxyTest, TheZU232ConfigurationCommandSendsThenAsksAgain)
{
    XDeviceProxy::Ptr proxy (new XIP232DeviceProxy (new XIP232DeviceID()));
    auto* zu232 = static_cast<XIP232DeviceProxy*> (proxy.get());
    XFakeZU232Link link;
    XIP232DeviceID::Ptr configuration (new XIP232DeviceID());

    // No service: not available, nothing sent.
    EXPECT_FALSE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandConfigZU232, juce::var (configuration.get())));
    EXPECT_TRUE (log->XcontainsLine ("XIP232Service->XsendZU232Config: Error sending UDP message to remote"));

    zu232->XsetServiceLink (&link);

    // An argument that holds no ZU232 identity sends nothing.
    EXPECT_FALSE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandConfigZU232, juce::var ("text")));
    EXPECT_TRUE (link.sent.isEmpty());

    // A failed discovery broadcast still answers true: the configuration went out.
    link.discoveryOk = false;
    EXPECT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandConfigZU232, juce::var (configuration.get())));
    EXPECT_EQ (link.sent.size(), 1);
    EXPECT_EQ (link.discoveries, 1);

    link.configOk = false;
    EXPECT_FALSE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandConfigZU232, juce::var (configuration.get())));
    EXPECT_EQ (link.discoveries, 1);

    // Any other command is unhandled.
    EXPECT_FALSE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandRemoteReset, juce::var (1)));
}

TEST_F (XDeviceProxyTest, AZU232AdapterStaysOnlineFourteenTicks)
{
    XDeviceProxy::Ptr proxy (new XIP232DeviceProxy (new XIP232DeviceID()));
    proxy->XobjectInitialize();
    proxy->addActionListener (&recorder);
    proxy->XsetDeviceOnlineStatus (true);

    Xtick (13);
    EXPECT_TRUE (proxy->XisProxyOnline());
    Xtick();
    EXPECT_FALSE (proxy->XisProxyOnline());

    XpumpMessages();
    EXPECT_EQ (recorder.texts, juce::StringArray ("O", "O"));
}

TEST_F (XDeviceProxyTest, DanteGettersBoundTheirIndices)
{
    auto* identity = new XDanteDeviceID();
    identity->numOutputs = 4;
    identity->numInputs = 2;
    identity->numInterfaces = 1;
    XDeviceProxy::Ptr proxy (new XDanteDeviceProxy (identity));
    auto* dante = static_cast<XDanteDeviceProxy*> (proxy.get());
    dante->transmitChannelName[3] = "Out 4";

    EXPECT_EQ (dante->XgetDanteTransmitChannelName (3), "Out 4");
    EXPECT_EQ (dante->XgetDanteTransmitChannelName (5), juce::String());
    EXPECT_TRUE (log->XcontainsLine ("XDanteDeviceProxy->XgetDanteTransmitChannelName: Invalid Output Channel Number 5"));
    EXPECT_EQ (dante->XgetDanteInterfaceSpeed (2), 0);
    EXPECT_TRUE (log->XcontainsLine ("XDanteDeviceProxy->XgetDanteInterfaceSpeed: Invalid interface Number 2"));

    for (int bad : { -1, 2, 128, 100000 })
        EXPECT_FALSE (dante->XgetDanteReceiveChannelMuteState (bad));

    // Set online and left alone, a Dante device stays online.
    proxy->XsetDeviceOnlineStatus (true);
    Xtick (20);
    EXPECT_TRUE (proxy->XisProxyOnline());

    // Without a Dante identity no channel is valid.
    XDeviceProxy::Ptr bare (new XDanteDeviceProxy (new XDeviceID()));
    EXPECT_EQ (static_cast<XDanteDeviceProxy*> (bare.get())->XgetDanteTransmitChannelName (0), juce::String());
}
