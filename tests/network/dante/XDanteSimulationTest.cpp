#include "network/proxy/XProxyTestSupport.h"
#include "network/dante/XDanteSimulation.h"
#include "network/proxy/XDanteDeviceProxyManager.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/physical/XDantePhysicalDevice.h"

#include <functional>

using namespace HVTest;

// The simulated Dante control: a fixture fills the Dante proxy manager (and so the registry),
// requests from the physical devices are answered after a delay with new table values, action
// texts and a rewritten state file.
namespace
{
    juce::File xfixture (const char* name)
    {
        return juce::File (juce::SystemStats::getEnvironmentVariable ("HV_TEST_SOURCE_DIR", "."))
                   .getChildFile ("tests/network/dante/fixtures").getChildFile (name);
    }

    /** Collects the action texts a proxy posts. */
    struct XTextRecorder : public juce::ActionListener
    {
        void actionListenerCallback (const juce::String& text) override     { texts.add (text); }
        juce::StringArray texts;
    };

    class XDanteSimulationTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            manager = std::make_unique<XDanteDeviceProxyManager>();
            manager->XaddProxyAddedListener (&XPhysicalDeviceManager::XgetInstance());
            manager->XaddProxyRemovedListener (&XPhysicalDeviceManager::XgetInstance());
            simulation = std::make_unique<XDanteSimulation> (*manager);
            stateFile = juce::File (XSystemSetting::C_Singleton.applicationDataFolder).getChildFile ("dante-state.xml");
            simulation->XsetStateFile (stateFile);
        }

        void TearDown() override
        {
            XpumpMessages (5);
            simulation.reset();
            // The registry goes first, as at shutdown: it still knows the module waiting for its host.
            XPhysicalDeviceManager::XdeleteInstance();
            manager.reset();
            XProxyFixture::TearDown();
        }

        XPhysicalDevice& xdevice (const juce::String& name)
        {
            auto* proxy = simulation->XfindDeviceByName (name);
            EXPECT_NE (proxy, nullptr) << name;
            auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) proxy->XgetDeviceIDValue());
            EXPECT_NE (device, nullptr) << name;
            return *device;
        }

        XDanteDeviceProxy& xproxy (const juce::String& name)   { return *simulation->XfindDeviceByName (name); }

        /** Answers everything queued (as if a second had passed). */
        void xanswer()
        {
            simulation->XrunDue (juce::Time::getMillisecondCounterHiRes() + 1000.0);
        }

        std::unique_ptr<XDanteDeviceProxyManager> manager;
        std::unique_ptr<XDanteSimulation> simulation;
        juce::File stateFile;
    };
}

TEST_F (XDanteSimulationTest, TheFixtureFillsTheManagerAndTheRegistry)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation.xml")));
    EXPECT_EQ (manager->XgetNumProxies(), 4);
    EXPECT_EQ (simulation->XgetProxies().size(), 4);

    auto& a = xdevice ("A");
    EXPECT_TRUE (a.XisDantePhysicalDevice());
    EXPECT_TRUE (a.XcanSendDanteRequests());
    EXPECT_EQ (a.XgetDanteNumOfInput(), 8);
    EXPECT_EQ (a.XgetDanteNumOfOutput(), 16);
    EXPECT_EQ (a.XgetDanteTransmitChannelName (15), "16");
    EXPECT_EQ (a.XgetDanteTransmitChannelLabel (0), "Vox L");
    EXPECT_EQ (a.XgetDanteReceiveConnectionName (0), "02@C");
    EXPECT_FALSE (a.XgetDanteTransmitChannelMuteState (3));
    EXPECT_EQ (a.XgetDanteTransmitChannelSamplingRate (3), 48000);
    EXPECT_EQ (a.XgetDanteDeviceUnicastLatency(), 1000u);
    EXPECT_EQ (a.XgetDanteDeviceLatencyMin(), 250u);

    EXPECT_EQ (xdevice ("B").XgetDanteNumOfInterface(), 2);
    EXPECT_EQ (xdevice ("B").XgetDanteTransmitChannelSamplingRate (63), 96000);
    EXPECT_TRUE (xproxy ("C").XisProxyOnline());

    // The module waits for the device that carries it; it is no device of its own.
    EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetDevice (2004), nullptr);
}

TEST_F (XDanteSimulationTest, RequestsAreAnsweredAfterTheDelayWithTextsAndTheStateFile)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation.xml")));
    XpumpMessages (5);
    XTextRecorder texts;
    xproxy ("B").addActionListener (&texts);

    auto& b = xdevice ("B");
    b.XconfigConnectDeviceReceiveChannel (2, "A", "01");

    // Not before the answer delay.
    simulation->XrunDue (juce::Time::getMillisecondCounterHiRes());
    EXPECT_EQ (simulation->XgetNumQueued(), 1);
    EXPECT_EQ (b.XgetDanteReceiveConnectionName (2), juce::String());

    xanswer();
    XpumpMessages (5);
    EXPECT_EQ (b.XgetDanteReceiveConnectionName (2), "01@A");
    EXPECT_TRUE (texts.texts.contains ("D@2"));
    EXPECT_TRUE (stateFile.loadFileAsString().contains ("CONNECTION=\"01@A\""));

    b.XconfigClearDeviceReceiveChannel (2);
    xanswer();
    EXPECT_EQ (b.XgetDanteReceiveConnectionName (2), juce::String());
    EXPECT_FALSE (stateFile.loadFileAsString().contains ("CONNECTION=\"01@A\""));
    xproxy ("B").removeActionListener (&texts);
}

TEST_F (XDanteSimulationTest, EachRequestChangesWhatItNames)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation.xml")));
    auto& a = xdevice ("A");
    auto& p = xproxy ("A");

    struct Row
    {
        const char* name;
        std::function<void()> send;
        std::function<bool()> changed;
    };

    const Row rows[] =
    {
        { "rx name",        [&] { a.XconfigSetDeviceReceiveChannelName (1, "Mic 2"); },  [&] { return p.receiveChannelName[1] == "Mic 2"; } },
        { "tx label",       [&] { a.XconfigSetDeviceTransmitChannelLabel (4, "Sub"); },  [&] { return p.transmitChannelLabel[4] == "Sub"; } },
        { "rx mute",        [&] { a.XconfigSetDeviceReceiveChannelMute (1, true); },     [&] { return p.receiveChannelMuted[1]; } },
        { "tx mute",        [&] { a.XconfigSetDeviceTransmitChannelMute (5, true); },    [&] { return p.transmitChannelMuted[5]; } },
        { "tx enable",      [&] { a.XconfigSetDeviceTransmitChannelEnable (5, false); }, [&] { return ! p.transmitChannelEnabled[5]; } },
        { "rate",           [&] { a.XconfigDeviceSamplingRate (96000); },                [&] { return a.XgetDanteDeviceSRate() == 96000 && p.transmitChannelSamplingRate[7] == 96000; } },
        { "encoding",       [&] { a.XconfigDeviceEncodingFormat (32); },                 [&] { return a.XgetDanteDeviceEnc() == 32; } },
        { "latency",        [&] { a.XconfigDeviceUnicastPerformance (2000, 32); },       [&] { return p.unicastLatency == 2000 && p.latencyFramesPerPacket == 32; } },
        { "master",         [&] { a.XconfigDeviceClockingPerferredMaster (true); },      [&] { return a.XgetDanteDeviceClockPreferredMaster(); } },
        { "static address", [&] { a.XconfigDeviceInterfaceStatic (0, (int) 0xC0A8010Au, (int) 0xFFFFFF00u, 0, (int) 0xC0A80101u); },
                            [&] { auto* ip = a.XgetDanteDeviceIp (0); return ip[0] == 192 && ip[3] == 10 && ! a.XgetDanteDeviceDHCP (0); } },
        { "dynamic",        [&] { a.XconfigDeviceInterfaceDynamic (0); },                [&] { return a.XgetDanteDeviceDHCP (0); } },
        { "name",           [&] { a.XconfigSetDeviceName ("Alpha"); },                   [&] { return a.XgetDanteDeviceName() == "Alpha"; } },
    };

    for (auto& row : rows)
    {
        row.send();
        xanswer();
        EXPECT_TRUE (row.changed()) << row.name;
    }
}

TEST_F (XDanteSimulationTest, RefusedRequestsChangeNothing)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation.xml")));
    auto& a = xdevice ("A");
    auto& b = xdevice ("B");
    const auto before = simulation->XgetStateText();

    struct Row
    {
        const char* name;
        std::function<void()> send;
        const char* line;
    };

    const Row rows[] =
    {
        { "across rates",     [&] { a.XconfigConnectDeviceReceiveChannel (3, "B", "64"); },  "sampling rates differ" },
        { "unknown device",   [&] { a.XconfigConnectDeviceReceiveChannel (3, "Z", "01"); },  "no device \"Z\"" },
        { "unknown channel",  [&] { a.XconfigConnectDeviceReceiveChannel (3, "B", "99"); },  "no channel \"99\"" },
        { "negative channel", [&] { a.XconfigSetDeviceReceiveChannelName (-1, "x"); },      "channel -1" },
        { "channel 128",      [&] { b.XconfigSetDeviceTransmitChannelLabel (128, "x"); },   "channel 128" },
        { "rate not offered", [&] { a.XconfigDeviceSamplingRate (32000); },                 "32000 not offered" },
        { "below minimum",    [&] { a.XconfigDeviceUnicastPerformance (100, 16); },         "below the minimum" },
        { "taken name",       [&] { a.XconfigSetDeviceName ("B"); },                        "is taken" },
        { "empty name",       [&] { a.XconfigSetDeviceName (""); },                         "unusable name" },
        { "interface 1 of A", [&] { a.XconfigDeviceInterfaceDynamic (1); },                 "interface 1" },
    };

    for (auto& row : rows)
    {
        row.send();
        xanswer();
        EXPECT_TRUE (log->XcontainsLine (row.line)) << row.name;
    }

    EXPECT_EQ (simulation->XgetStateText(), before);
}

TEST_F (XDanteSimulationTest, AResetTakesTheDeviceOfflineForHalfASecond)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation.xml")));
    auto& c = xdevice ("C");
    c.XsendDeviceSoftReset();

    const auto now = juce::Time::getMillisecondCounterHiRes();
    simulation->XrunDue (now + XDanteSimulation::C_answerDelayMs);
    EXPECT_FALSE (xproxy ("C").XisProxyOnline());

    simulation->XrunDue (now + XDanteSimulation::C_answerDelayMs + XDanteSimulation::C_resetOfflineMs - 50);
    EXPECT_FALSE (xproxy ("C").XisProxyOnline());

    simulation->XrunDue (now + XDanteSimulation::C_answerDelayMs + XDanteSimulation::C_resetOfflineMs + 1);
    EXPECT_TRUE (xproxy ("C").XisProxyOnline());
}

TEST_F (XDanteSimulationTest, SubscriptionsFollowARenamedTransmitter)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation.xml")));
    xdevice ("B").XconfigConnectDeviceReceiveChannel (0, "C", "01");
    xanswer();
    xdevice ("C").XconfigSetDeviceName ("Cee");
    xanswer();

    EXPECT_EQ (xproxy ("A").receiveConnectionName[0], "02@Cee");
    EXPECT_EQ (xproxy ("B").receiveConnectionName[0], "01@Cee");
    EXPECT_EQ (xdevice ("Cee").XgetDanteDeviceName(), "Cee");
}

TEST_F (XDanteSimulationTest, TheStateFileReadsBackAsTheSameState)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation.xml")));
    xdevice ("A").XconfigSetDeviceTransmitChannelLabel (2, "Kick");
    xanswer();
    const auto written = stateFile.loadFileAsString();

    XDanteDeviceProxyManager otherManager;
    XDanteSimulation other (otherManager);
    ASSERT_TRUE (other.XloadFixtureText (written));
    EXPECT_EQ (other.XgetStateText(), simulation->XgetStateText());
}

TEST_F (XDanteSimulationTest, HostileFixturesAreBoundedAndLoggedOnce)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation_hostile.xml")));
    ASSERT_EQ (simulation->XgetProxies().size(), 2);

    auto& huge = xproxy ("Huge");
    EXPECT_EQ (huge.XgetDanteNumOfInput(), 128);
    EXPECT_EQ (huge.XgetDanteNumOfOutput(), 128);
    EXPECT_EQ (huge.XgetDanteNumOfInterface(), 2);
    EXPECT_EQ (huge.transmitChannelName[1].length(), XDanteSimulation::C_maxTextLength);
    EXPECT_EQ (huge.receiveConnectionName[5], juce::String());
    EXPECT_EQ (simulation->XgetProxies()[1]->XgetDeviceID()->name.length(), XDanteSimulation::C_maxTextLength);

    EXPECT_EQ (log->Xcount ("channel counts above 128 limited"), 1);
    EXPECT_EQ (log->Xcount ("channel rows outside the device's channels ignored"), 1);
    EXPECT_EQ (log->Xcount ("connections without \"@\" ignored"), 1);
    EXPECT_EQ (log->Xcount ("channel name longer than"), 1);
    EXPECT_EQ (log->Xcount ("Interface count 5 limited to 2"), 1);
}

TEST_F (XDanteSimulationTest, ABrokenOrMissingFixtureEntersNothing)
{
    EXPECT_FALSE (simulation->XloadFixture (xfixture ("dante_simulation_bad.xml")));
    EXPECT_FALSE (simulation->XloadFixture (xfixture ("no_such_fixture.xml")));
    EXPECT_FALSE (simulation->XloadFixtureText ("<OTHER/>"));
    EXPECT_EQ (manager->XgetNumProxies(), 0);
    EXPECT_TRUE (log->XcontainsLine ("not a Dante simulation fixture"));
    EXPECT_TRUE (log->XcontainsLine ("cannot read fixture"));
}

TEST_F (XDanteSimulationTest, WithoutTheControlRequestsAreNotSentAndSaySo)
{
    ASSERT_TRUE (simulation->XloadFixture (xfixture ("dante_simulation.xml")));
    auto& a = xdevice ("A");
    auto* proxy = &xproxy ("A");
    simulation.reset();

    EXPECT_FALSE (a.XcanSendDanteRequests());
    a.XconfigSetDeviceName ("Gone");
    EXPECT_TRUE (log->XcontainsLine ("XDantePhysicalDevice::XconfigSetDeviceName: Dante device control is not available"));
    EXPECT_EQ (proxy->XgetDeviceID()->name, "A");
}
