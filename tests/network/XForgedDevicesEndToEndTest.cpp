#include "network/support/XDeviceServicesFixture.h"

#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDeviceListReplay.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/support/XSimulatedForger.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XTCPClient.h"
#include <optional>

using namespace HVTest;

namespace
{
    const std::array<juce::uint8, 6> C_devoziMac { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x73 };
    const std::array<juce::uint8, 6> C_virentolMac { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x74 };
    const std::array<juce::uint8, 6> C_lateMac { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x75 };
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x73 };

    /**
        The real services on UDP servers of free ports, connected to the real managers and the
        registry as at start-up, with real simulated devices and a hostile host beside them.
    */
    class XForgedDevicesEndToEndTest : public XDeviceServicesFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            for (auto* address : { "10.77.0.73", "10.77.0.74", "10.77.0.75", "10.77.0.66" })
                ASSERT_TRUE (XaddNamespaceAddress (address));
            control.connectTimeoutMs = 500;
            ASSERT_NO_FATAL_FAILURE (XstartServices (C_ownMac));
            ASSERT_NO_FATAL_FAILURE (XstartServers());
        }

        void TearDown() override
        {
            silentHosts.clear();
            forger.reset();
            devices.clear();
            virentolDevices.clear();
            XstopServers();
            if (virentolClientStarted)
                virentolClient.XstopClient();
            tolerance.reset();      // only now: the servers' threads read the setting until they stop
            XstopServices();
            XMessageThreadGateFixture::TearDown();
            XNetworkStop::XclearStop();     // set by a test whose proxies were still retrying
        }

        /** A setting the test changes, restored once the servers have stopped. */
        std::optional<juce::ScopedValueSetter<int>> tolerance;

        void xstartDevozi (const char* address, const std::array<juce::uint8, 6>& mac)
        {
            auto config = XSimulatedDevoziDevice::XannouncingConfig (address, mac.data(), devoziServer->XgetPort(), 50, 60000);
            config.name = "Real Devozi";
            devices.push_back (std::make_unique<XSimulatedDevoziDevice> (config));
            ASSERT_TRUE (devices.back()->XstartDevice());
        }

        void xstartVirentol (const char* address, const std::array<juce::uint8, 6>& mac, const char* name)
        {
            auto config = XSimulatedVirentolDevice::XannouncingConfig (address, mac.data(), virentolServer->XgetPort(), 50, 60000);
            config.name = name;
            virentolDevices.push_back (std::make_unique<XSimulatedVirentolDevice> (config));
            ASSERT_TRUE (virentolDevices.back()->XstartDevice());
        }

        XSimulatedForger::XConfig xforgerConfig() const
        {
            XSimulatedForger::XConfig config;
            config.address = "10.77.0.66";
            config.destination = "10.77.0.1";
            config.virentolPort = virentolServer->XgetPort();
            config.devoziPort = devoziServer->XgetPort();
            return config;
        }

        static juce::uint64 xid (const std::array<juce::uint8, 6>& mac)
        {
            return XdeviceIDOf (mac.data());
        }

        static std::pair<juce::String, juce::String> xaddressAndName (juce::uint64 id)
        {
            auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id);
            if (device == nullptr || device->XgetDeviceProxy() == nullptr)
                return {};
            auto* proxy = device->XgetDeviceProxy();
            const juce::ScopedLock scope (proxy->XgetIdentityLock());
            return { proxy->XgetDeviceID()->ipText, proxy->XgetDeviceID()->name };
        }

        /** The Virentol service's TCP client, for the tests that read the devices over TCP. */
        void xstartVirentolClient()
        {
            virentolClient.replyWaitLimitMs = 2000;
            virentolClient.XstartClient();
            virentolClientStarted = true;
            virentolService->XsetTCPClient (&virentolClient);
        }

        /**
            hosts hostile hosts (10.77.0.90 and up), each heartbeating 32 made-up Devozi IDs every
            second from its own address, with control and update ports that accept every
            connection and never answer; the information read waits the client's whole reply
            time, as against a real network. After they have flooded for 3 s a real device
            starts at 10.77.0.73, listed at the program's start (its record replayed from the
            device list) or new. Answers how long the device took to go online (-1: not within
            the bound).
        */
        int xmillisecondsToOnlineBesideSilentHosts (int hosts, bool listed)
        {
            control.replyTimeoutMs = 55000;
            const auto id = xid (C_devoziMac);
            if (listed)
            {
                std::vector<std::unique_ptr<XDeviceID>> records;
                auto record = std::make_unique<XDevoziDeviceID>();
                record->deviceID = id;
                std::memcpy (record->mac, C_devoziMac.data(), 6);
                const juce::uint8 address[4] = { 10, 77, 0, 73 };
                record->XsetDeviceIP (address);
                record->modelName = "DEVOZI-TL1616";
                record->name = "Real Devozi";
                record->controlPort = 19150;
                record->updatePort = 19151;
                records.push_back (std::move (record));
                EXPECT_EQ (XDeviceListReplay::XreplayDeviceRecords (records, nullptr, &XDevoziDeviceProxyManager::XgetInstance(), nullptr), 1);
                XpumpMessages (50);
                EXPECT_FALSE (XisOnline (id));
            }
            for (int host = 0; host < hosts; ++host)
            {
                const auto config = XSimulatedForger::XsilentFloodConfig ("10.77.0." + juce::String (90 + host), devoziServer->XgetPort(), host + 1);
                EXPECT_TRUE (XaddNamespaceAddress (config.address.toRawUTF8()));
                silentHosts.push_back (std::make_unique<XSimulatedForger> (config));
                EXPECT_TRUE (silentHosts.back()->XstartForger());
            }
            const auto floodEnds = juce::Time::getMillisecondCounter() + 3000;
            XwaitDelivering ([&] { return juce::Time::getMillisecondCounter() >= floodEnds; }, 5000);
            int held = 0;
            for (auto& host : silentHosts)
                held += host->XgetConnectionsHeld();
            EXPECT_GT (held, 0) << "the made-up devices were never asked";

            const auto start = juce::Time::getMillisecondCounter();
            xstartDevozi ("10.77.0.73", C_devoziMac);
            const bool online = XwaitDelivering ([&] { return XisOnline (id); }, 10000);
            const int took = online ? (int) (juce::Time::getMillisecondCounter() - start) : -1;
            std::cout << "[ figures  ] " << hosts << " silent host(s), device " << (listed ? "listed" : "new") << ": online after "
                      << took << " ms" << std::endl;
            // Its information is read too (the read of a listed device runs beside its going online).
            EXPECT_TRUE (XwaitDelivering ([&] { return xaddressAndName (id).second == "Real Devozi"
                                                       && xaddressAndName (id).first == "10.77.0.73"; }, 10000));
            // The going-online tries the empty device twice more: their pauses end now.
            XNetworkStop::XrequestStop();
            return took;
        }

        void xexpectOnlineWithinSecondsBesideSilentHosts (int hosts, bool listed)
        {
            const int took = xmillisecondsToOnlineBesideSilentHosts (hosts, listed);
            EXPECT_GE (took, 0);
            EXPECT_LT (took, 5000);
        }

        std::vector<std::unique_ptr<XSimulatedDevoziDevice>> devices;
        std::vector<std::unique_ptr<XSimulatedVirentolDevice>> virentolDevices;
        std::vector<std::unique_ptr<XSimulatedForger>> silentHosts;     // stopped first: their held connections close
        std::unique_ptr<XSimulatedForger> forger;
        XTCPClient virentolClient;
        bool virentolClientStarted = false;
    };
}

TEST_F (XForgedDevicesEndToEndTest, ARecordForgedWithARealDevicesMacChangesNothing)
{
    // Five ticks of tolerance, set before any device is heard.
    tolerance.emplace (XSystemSetting::C_Singleton.OFFLINE_TORANCE, 5);
    const auto devoziID = xid (C_devoziMac);
    const auto virentolID = xid (C_virentolMac);
    xstartDevozi ("10.77.0.73", C_devoziMac);
    xstartVirentol ("10.77.0.74", C_virentolMac, "Real Virentol");
    ASSERT_TRUE (XwaitDelivering ([&] { return XisOnline (devoziID) && XisOnline (virentolID)
                                               && xaddressAndName (devoziID).second == "Real Devozi"; }, 10000));

    // Another host claims both devices, with its own address, again and again.
    auto config = xforgerConfig();
    config.forgedMacs = { C_devoziMac, C_virentolMac };
    config.forgedModel = "VIRENTOL-FORGED";
    config.forgedDevoziModel = "DEVOZI-FORGED";
    config.forgeIntervalMs = 20;
    config.lifetimeMs = 5000;
    forger = std::make_unique<XSimulatedForger> (config);
    ASSERT_TRUE (forger->XstartForger());

    // While the forgeries come, time passes on the tick (a tick every 200 ms, five ticks of
    // tolerance, a heartbeat every 50 ms): the devices stay online where they are. A device
    // whose heartbeats were dropped would be offline within a second.
    const auto deadline = juce::Time::getMillisecondCounter() + 4000;
    int ticks = 0;
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        XpumpMessages (200);
        Xtick();
        ++ticks;
        EXPECT_TRUE (XisOnline (devoziID)) << "tick " << ticks;
        EXPECT_TRUE (XisOnline (virentolID)) << "tick " << ticks;
    }
    EXPECT_GE (forger->XgetFramesSent(), 100);

    EXPECT_EQ (xaddressAndName (devoziID), std::make_pair (juce::String ("10.77.0.73"), juce::String ("Real Devozi")));
    EXPECT_EQ (xaddressAndName (virentolID), std::make_pair (juce::String ("10.77.0.74"), juce::String ("Real Virentol")));
    EXPECT_EQ (virentolService->heardDevices.XgetAddress (virentolID), "10.77.0.74");
    EXPECT_EQ (devoziService->heardDevices.XgetAddress (devoziID), "10.77.0.73");
    {
        auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) virentolID);
        ASSERT_NE (device, nullptr);
        const juce::ScopedLock scope (device->XgetDeviceProxy()->XgetIdentityLock());
        EXPECT_NE (device->XgetDeviceProxy()->XgetDeviceID()->modelName, "VIRENTOL-FORGED");
    }
}

TEST_F (XForgedDevicesEndToEndTest, TenThousandMadeUpDevicesFromOneHostLeaveTheTablesBounded)
{
    // One host announces 10,000 made-up devices of each family within a few seconds.
    auto config = xforgerConfig();
    config.fakeIDs = 10000;
    config.idsPerSecond = 4000;
    // Bounds that only catch a hang: the forger is stopped once every ID went out, and a slow
    // (sanitized, loaded) build needs far longer than the 2.5 s of the pace.
    config.lifetimeMs = 30000;
    forger = std::make_unique<XSimulatedForger> (config);
    ASSERT_TRUE (forger->XstartForger());

    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while (juce::Time::getMillisecondCounter() < deadline && forger->XgetFakeIDsSent() < config.fakeIDs)
    {
        XpumpMessages (50);
        Xtick();
    }
    EXPECT_GE (forger->XgetFakeIDsSent(), config.fakeIDs);
    forger->XstopForger();
    XpumpMessages (200);

    // At most one address's share of devices per family came in; the tables stay bounded.
    auto& registry = XPhysicalDeviceManager::XgetInstance();
    EXPECT_LE (registry.XgetNumDevices(), 2 * XHeardDeviceAddresses::C_maxDevicesPerAddress);
    EXPECT_LE (virentolService->heardDevices.XgetNumDevices(), XHeardDeviceAddresses::C_maxDevicesPerAddress);
    EXPECT_LE (devoziService->heardDevices.XgetNumDevices(), XHeardDeviceAddresses::C_maxDevicesPerAddress);

    // The device list holds only devices that answered: a few kilobytes, not megabytes.
    registry.XflushDeviceList();
    const auto list = XSystemSetting::XgetApplicationDataFolder().getChildFile ("Devices.xml");
    EXPECT_LT (list.getSize(), 200 * 1024);

    // A real device started afterwards is listed.
    const auto lateID = xid (C_lateMac);
    // Its information requests are paced and go out only at some of its heartbeats, so on a
    // loaded machine it may take a few of them: the bound only catches a device never listed.
    xstartVirentol ("10.77.0.75", C_lateMac, "Late Virentol");
    EXPECT_TRUE (XwaitDelivering ([&] { return XisOnline (lateID); }, 30000));
    EXPECT_EQ (xaddressAndName (lateID).second, "Late Virentol");
}

TEST_F (XForgedDevicesEndToEndTest, DevicesTakenOverWhileSilentGetTheirAddressesBackWhenTheySpeakAgain)
{
    const auto devoziID = xid (C_devoziMac);
    const auto virentolID = xid (C_virentolMac);
    for (auto* heard : { &devoziService->heardDevices, &virentolService->heardDevices })
        heard->XsetLimits (1500, 600000);
    xstartDevozi ("10.77.0.73", C_devoziMac);
    xstartVirentol ("10.77.0.74", C_virentolMac, "Real Virentol");
    ASSERT_TRUE (XwaitDelivering ([&] { return xaddressAndName (devoziID).second == "Real Devozi"
                                               && xaddressAndName (virentolID).second == "Real Virentol"; }, 10000));

    // Both fall silent for longer than a move needs; another host claims them meanwhile.
    devices[0]->paused = true;
    virentolDevices[0]->paused = true;
    juce::Thread::sleep (2000);
    auto config = xforgerConfig();
    config.forgedMacs = { C_virentolMac };
    config.forgedName = "Spoof";
    config.forgeIntervalMs = 50;
    config.lifetimeMs = 4000;
    forger = std::make_unique<XSimulatedForger> (config);
    ASSERT_TRUE (forger->XstartForger());
    xstartDevozi ("10.77.0.66", C_devoziMac);      // a host that answers as the Devozi device too
    ASSERT_TRUE (XwaitDelivering ([&] { return devoziService->heardDevices.XgetAddress (devoziID) == "10.77.0.66"
                                               && virentolService->heardDevices.XgetAddress (virentolID) == "10.77.0.66"; }, 10000))
        << devoziService->heardDevices.XgetAddress (devoziID) << " / " << virentolService->heardDevices.XgetAddress (virentolID)
        << ", " << forger->XgetFramesSent() << " frames";
    forger->XstopForger();
    devices[1]->XstopDevice();

    // They speak again from where they were; the Virentol device answers the program's request
    // for its information, as it does every broadcast one.
    devices[0]->paused = false;
    virentolDevices[0]->paused = false;
    virentolDevices[0]->XannounceDeviceInfo();
    EXPECT_TRUE (XwaitDelivering ([&] { Xtick(); return devoziService->heardDevices.XgetAddress (devoziID) == "10.77.0.73"
                                                       && virentolService->heardDevices.XgetAddress (virentolID) == "10.77.0.74"; }, 15000))
        << devoziService->heardDevices.XgetAddress (devoziID) << " / " << virentolService->heardDevices.XgetAddress (virentolID);
    EXPECT_TRUE (XwaitDelivering ([&] { return xaddressAndName (devoziID) == std::make_pair (juce::String ("10.77.0.73"), juce::String ("Real Devozi"))
                                               && xaddressAndName (virentolID) == std::make_pair (juce::String ("10.77.0.74"), juce::String ("Real Virentol")); }, 10000))
        << xaddressAndName (devoziID).first << " " << xaddressAndName (devoziID).second << " / "
        << xaddressAndName (virentolID).first << " " << xaddressAndName (virentolID).second;

    // The forger's address is nobody's former one: a new claim from there changes nothing.
    config.forgedMacs = { C_devoziMac, C_virentolMac };
    config.lifetimeMs = 800;
    forger = std::make_unique<XSimulatedForger> (config);
    ASSERT_TRUE (forger->XstartForger());
    XwaitDelivering ([&] { return forger->XgetFramesSent() >= 10; }, 5000);
    juce::Thread::sleep (300);
    EXPECT_EQ (devoziService->heardDevices.XgetAddress (devoziID), "10.77.0.73");
    EXPECT_EQ (virentolService->heardDevices.XgetAddress (virentolID), "10.77.0.74");
}

TEST_F (XForgedDevicesEndToEndTest, ADeviceBackAtANewAddressWithinSecondsIsListedAndReadThere)
{
    // Two ticks of tolerance: a device may move 3 s after it fell silent.
    tolerance.emplace (XSystemSetting::C_Singleton.OFFLINE_TORANCE, 2);
    virentolService->heardDevices.XsetLimitsForOfflineTolerance (2);
    xstartVirentolClient();
    const auto id = xid (C_virentolMac);
    auto config = XSimulatedVirentolDevice::XannouncingConfig ("10.77.0.74", C_virentolMac.data(), virentolServer->XgetPort(), 50, 60000);
    config.name = "Real Virentol";
    virentolDevices.push_back (std::make_unique<XSimulatedVirentolDevice> (config));
    ASSERT_TRUE (virentolDevices.back()->XstartDevice());
    virentolService->tcpPort = virentolDevices.back()->XgetTCPPort();
    virentolService->udpPort = virentolDevices.back()->XgetRequestPort();
    ASSERT_TRUE (XwaitDelivering ([&] { return XisOnline (id) && xaddressAndName (id).first == "10.77.0.74"; }, 10000));

    // While the device speaks from .74, a host at .66 claims it: nothing changes, and the host
    // is never asked for the device's information.
    juce::DatagramSocket forgerRequests (false);
    ASSERT_TRUE (forgerRequests.bindToPort (virentolService->udpPort.load(), "10.77.0.66"));
    auto forged = xforgerConfig();
    forged.forgedMacs = { C_virentolMac };
    forged.forgeDevozi = false;
    forged.forgedName = "Spoof";
    forged.forgeIntervalMs = 20;
    forged.lifetimeMs = 4000;
    forger = std::make_unique<XSimulatedForger> (forged);
    ASSERT_TRUE (forger->XstartForger());
    for (int k = 0; k < 20; ++k)
    {
        XpumpMessages (200);
        Xtick();
    }
    forger->XstopForger();
    EXPECT_GE (forger->XgetFramesSent(), 50);
    EXPECT_EQ (xaddressAndName (id), std::make_pair (juce::String ("10.77.0.74"), juce::String ("Real Virentol")));
    EXPECT_EQ (virentolService->heardDevices.XgetAddress (id), "10.77.0.74");
    EXPECT_NE (forgerRequests.waitUntilReady (true, 0), 1) << "the forger was asked for the device's information";

    // The device leaves .74 and speaks from .75 half a second later, as one that took a new
    // lease: its record then comes too early to be taken, and it sends no other on its own.
    const auto tcpPort = virentolDevices[0]->XgetTCPPort();
    const auto requestPort = virentolDevices[0]->XgetRequestPort();
    virentolDevices[0]->XstopDevice();
    juce::Thread::sleep (500);
    config.address = "10.77.0.75";
    config.tcpPort = tcpPort;
    config.requestPort = requestPort;
    virentolDevices.push_back (std::make_unique<XSimulatedVirentolDevice> (config));
    ASSERT_TRUE (virentolDevices.back()->XstartDevice());
    auto& moved = *virentolDevices.back();

    // Within seconds it is listed at .75, online, and read there.
    const auto deadline = juce::Time::getMillisecondCounter() + 15000;
    auto there = [&]
    {
        return xaddressAndName (id) == std::make_pair (juce::String ("10.77.0.75"), juce::String ("Real Virentol"))
               && XisOnline (id) && ! moved.XgetRequests().empty();
    };
    while (! there() && juce::Time::getMillisecondCounter() < deadline)
    {
        XpumpMessages (200);
        Xtick();
    }
    EXPECT_TRUE (there()) << xaddressAndName (id).first << " " << xaddressAndName (id).second << ", online " << XisOnline (id)
                          << ", " << moved.XgetRequests().size() << " requests at .75, heard at "
                          << virentolService->heardDevices.XgetAddress (id);
    EXPECT_EQ (virentolService->heardDevices.XgetAddress (id), "10.77.0.75");
    EXPECT_GE (moved.directInfoRequests.load(), 1);
}

// Hosts that accept a connection and never answer hold each information read for the whole
// reply time: a real device beside them still goes online within seconds, whether the program
// started with it listed or it is new.
TEST_F (XForgedDevicesEndToEndTest, AListedDeviceGoesOnlineWithinSecondsBesideAHostThatNeverAnswers)
{
    xexpectOnlineWithinSecondsBesideSilentHosts (1, true);
}

TEST_F (XForgedDevicesEndToEndTest, AListedDeviceGoesOnlineWithinSecondsBesideFourHostsThatNeverAnswer)
{
    xexpectOnlineWithinSecondsBesideSilentHosts (4, true);
}

TEST_F (XForgedDevicesEndToEndTest, ANewDeviceGoesOnlineWithinSecondsBesideAHostThatNeverAnswers)
{
    xexpectOnlineWithinSecondsBesideSilentHosts (1, false);
}

TEST_F (XForgedDevicesEndToEndTest, ANewDeviceGoesOnlineWithinSecondsBesideFourHostsThatNeverAnswer)
{
    xexpectOnlineWithinSecondsBesideSilentHosts (4, false);
}

// A made-up device forgotten for never answering is not listed again at its next heartbeat.
TEST_F (XForgedDevicesEndToEndTest, MadeUpDevicesThatNeverAnswerAreListedOnceNotAgainEveryHalfMinute)
{
    control.replyTimeoutMs = 55000;
    struct XAdded : XProxyListener
    {
        void XproxyAddedHandler (XBaseProxy*) override   { ++count; }
        void XproxyRemovedHandler (XBaseProxy*) override {}
        void XproxyUpdatedHandler (XBaseProxy*) override {}
        std::atomic<int> count { 0 };
    } added;
    auto* devozi = &XDevoziDeviceProxyManager::XgetInstance();
    devozi->XaddProxyAddedListener (&added);
    auto config = XSimulatedForger::XsilentFloodConfig ("10.77.0.90", devoziServer->XgetPort(), 1);
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.90"));
    config.fakeIDs = 8;
    config.idsPerSecond = 8;
    silentHosts.push_back (std::make_unique<XSimulatedForger> (config));
    ASSERT_TRUE (silentHosts.back()->XstartForger());

    // Forgotten 30 s after they were first heard (their reads take 55 s), then heard for 10 s more.
    const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) XDevoziDeviceProxyManager::C_unansweredForgetMs + 12000;
    XwaitDelivering ([&] { return juce::Time::getMillisecondCounter() >= until; }, 60000);
    devozi->XremoveProxyAddedListener (&added);
    EXPECT_GT (added.count.load(), 0);
    EXPECT_LE (added.count.load(), config.fakeIDs);
}
