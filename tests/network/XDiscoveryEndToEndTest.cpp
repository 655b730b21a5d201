#include "network/support/XDeviceServicesFixture.h"

#include "model/support/XLogCapture.h"
#include "network/support/XSimulatedForger.h"

#include "model/identities/device/XSystemDeviceFile.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/physical/XPhysicalDeviceWatch.h"
#include "network/transport/XNetworkStop.h"

using namespace HVTest;

namespace
{
    const juce::uint8 C_devoziMac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x71 };
    const juce::uint8 C_virentolMac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x72 };
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x70 };

    /** The real services and managers; one simulated device of each family announcing itself. */
    class XDiscoveryEndToEndTest : public XDeviceServicesFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_NO_FATAL_FAILURE (XstartServices (C_ownMac));
            ASSERT_NO_FATAL_FAILURE (XstartServers());
        }

        void TearDown() override
        {
            devoziDevice.reset();
            virentolDevice.reset();
            XstopServers();
            XstopServices();
            XMessageThreadGateFixture::TearDown();
            XNetworkStop::XclearStop();     // set by a test whose proxies were still retrying
        }

        void xstartDevozi()
        {
            devoziDevice = std::make_unique<XSimulatedDevoziDevice> (
                XSimulatedDevoziDevice::XannouncingConfig ("10.77.0.71", C_devoziMac, devoziServer->XgetPort(), 50, 20000));
            ASSERT_TRUE (devoziDevice->XstartDevice());
        }

        void xstartVirentol()
        {
            virentolDevice = std::make_unique<XSimulatedVirentolDevice> (
                XSimulatedVirentolDevice::XannouncingConfig ("10.77.0.72", C_virentolMac, virentolServer->XgetPort(), 50, 20000));
            ASSERT_TRUE (virentolDevice->XstartDevice());
        }

        /** Ticks by hand until the device is offline; the number of ticks it took (or -1). */
        int xticksUntilOffline (juce::uint64 id, int limit)
        {
            for (int ticks = 1; ticks <= limit; ++ticks)
            {
                Xtick();
                XpumpMessages (1);

                if (! XisOnline (id))
                    return ticks;
            }

            return -1;
        }

        /** What the registry shows of a device: its proxy's identity and state. */
        struct XShown
        {
            XPhysicalDevice* device = nullptr;
            XDeviceProxy* proxy = nullptr;
            juce::String ip, model, description;
            bool online = false;
            int ready = -1;
        };

        static XShown xshown (juce::uint64 id)
        {
            XShown shown;
            shown.device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id);
            shown.proxy = shown.device != nullptr ? shown.device->XgetDeviceProxy() : nullptr;

            if (shown.proxy != nullptr)
            {
                const juce::ScopedLock scope (shown.proxy->XgetIdentityLock());
                shown.ip = shown.proxy->XgetDeviceID()->ipText;
                shown.model = shown.proxy->XgetDeviceID()->modelName;
                shown.description = shown.proxy->XgetDeviceModelDescription();
                shown.online = shown.proxy->XisProxyOnline();
                shown.ready = shown.proxy->XgetReadyStatus();
            }

            return shown;
        }

        /** A Devozi device of that MAC and model at address, heartbeating every 50 ms, that asks
            handler first (when given) how to answer a request. */
        void xstartDevoziAt (const char* address, const juce::uint8* mac, const char* model,
                             decltype (XSimulatedDevoziDevice::requestHandler) handler = {})
        {
            auto config = XSimulatedDevoziDevice::XannouncingConfig (address, mac, devoziServer->XgetPort(), 50, 60000);
            config.model = model;
            devoziDevice = std::make_unique<XSimulatedDevoziDevice> (config);
            devoziDevice->requestHandler = std::move (handler);
            ASSERT_TRUE (devoziDevice->XstartDevice());
        }

        /**
            A device of that model at oldAddress, read and online, that falls silent and is shown
            offline; then listeners on its old ports at oldAddress, where nothing is to connect
            again. The device may move to another address once silent for 200 ms.
        */
        void xloseDevozi (const char* oldAddress, const juce::uint8* mac, const char* model)
        {
            devoziService->heardDevices.XsetLimits (200, 600000);
            const auto id = XdeviceIDOf (mac);
            // Its going-online ends first (an empty device is tried three times, 5 s apart): a
            // try after the device has gone would connect to its old address.
            ASSERT_NO_FATAL_FAILURE (xreadDevozi (oldAddress, mac, model));

            const int oldControlPort = devoziDevice->XgetControlPort();
            const int oldUpdatePort = devoziDevice->XgetUpdatePort();
            devoziDevice->XstopDevice();
            XpumpMessages (100);
            ASSERT_GT (xticksUntilOffline (id, XDeviceProxy::XgetOfflineTolerance() + 12), 0);
            juce::Thread::sleep (300);

            for (int port : { oldControlPort, oldUpdatePort })
            {
                oldPorts.push_back (std::make_unique<juce::StreamingSocket>());
                ASSERT_TRUE (oldPorts.back()->createListener (port, oldAddress)) << oldAddress << ":" << port;
            }
        }

        /** A device of that model at address on the given ports (the ones it had before it went). */
        void xrestartDevoziAt (const char* address, const juce::uint8* mac, const char* model, int controlPort, int updatePort)
        {
            auto config = XSimulatedDevoziDevice::XannouncingConfig (address, mac, devoziServer->XgetPort(), 50, 60000);
            config.model = model;
            config.controlPort = controlPort;
            config.updatePort = updatePort;
            devoziDevice = std::make_unique<XSimulatedDevoziDevice> (config);
            ASSERT_TRUE (devoziDevice->XstartDevice());
        }

        /** A device of that model at address, read, online and done with its going-online read. */
        void xreadDevozi (const char* address, const juce::uint8* mac, const char* model)
        {
            ASSERT_TRUE (XaddNamespaceAddress (address));
            ASSERT_NO_FATAL_FAILURE (xstartDevoziAt (address, mac, model));
            const auto id = XdeviceIDOf (mac);
            ASSERT_TRUE (XwaitDelivering ([&]
            {
                const auto shown = xshown (id);
                return shown.online && shown.model == model && shown.ip == address
                       && (shown.ready == QueltaDeviceReady || shown.ready == QueltaDeviceReadyNoConfiguration);
            }, 30000));
            ASSERT_TRUE (xwaitUntilNoCommandRuns (30000));
        }

        /** The device-information requests the simulated device got so far. */
        int xinformationRequests() const
        {
            int asked = 0;
            for (const auto& request : devoziDevice->XgetRequests())
                asked += request.rfind ("\x1b" "DevInfo", 0) == 0 ? 1 : 0;
            return asked;
        }

        /** Heartbeats of a made-up device (that MAC, model K7) from address, naming a control port
            where nothing listens, every 100 ms for up to 20 s. */
        std::unique_ptr<XSimulatedForger> xstartMadeUp (const char* address, const std::array<juce::uint8, 6>& mac)
        {
            XSimulatedForger::XConfig config;
            config.address = address;
            config.destination = "10.77.0.1";
            config.virentolPort = virentolServer->XgetPort();
            config.devoziPort = devoziServer->XgetPort();
            config.forgedMacs = { mac };
            config.forgedDevoziModel = "K7";
            config.forgeVirentol = false;
            config.forgedControlPort = XDevoziService::C_controlPort;
            config.lifetimeMs = 20000;
            auto forger = std::make_unique<XSimulatedForger> (config);
            return forger->XstartForger() ? std::move (forger) : nullptr;
        }

        /** True once no proxy command runs (at most timeoutMs). The pool sees a command finished
            at a tick: one comes every 250 ms (heartbeats come every 50 ms). */
        bool xwaitUntilNoCommandRuns (int timeoutMs)
        {
            auto lastTick = juce::Time::getMillisecondCounter();
            return XwaitDelivering ([&]
            {
                if (juce::Time::getMillisecondCounter() - lastTick >= 250)
                {
                    Xtick();
                    lastTick = juce::Time::getMillisecondCounter();
                }
                auto* pool = XProxyProcessorPool::XgetExistingInstance();
                return pool == nullptr || pool->XgetNumInUse() == 0;
            }, timeoutMs);
        }

        /** The connections made to the old ports so far. */
        int xconnectionsToOldPorts()
        {
            int accepted = 0;

            for (auto& listener : oldPorts)
                while (listener->waitUntilReady (true, 0) == 1)
                {
                    std::unique_ptr<juce::StreamingSocket> connection (listener->waitForNextConnection());

                    if (connection == nullptr)
                        break;

                    ++accepted;
                }

            return accepted;
        }

        std::unique_ptr<XSimulatedDevoziDevice> devoziDevice;
        std::unique_ptr<XSimulatedVirentolDevice> virentolDevice;
        std::vector<std::unique_ptr<juce::StreamingSocket>> oldPorts;
    };
}

TEST_F (XDiscoveryEndToEndTest, HeardDevicesReachTheRegistryGoOfflineWhenSilentAndComeBack)
{
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.71"));
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.72"));

    const auto devoziID = XdeviceIDOf (C_devoziMac);
    const auto virentolID = XdeviceIDOf (C_virentolMac);
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    xstartDevozi();
    xstartVirentol();

    // Both announce themselves: the services hand them to the managers, the registry gets a
    // physical device for each with the identity the device reported.
    ASSERT_TRUE (XwaitDelivering ([&] { return XisOnline (devoziID) && XisOnline (virentolID); }, 30000));

    auto* devozi = registry.XgetDevice ((juce::int64) devoziID);
    auto* virentol = registry.XgetDevice ((juce::int64) virentolID);
    ASSERT_NE (devozi, nullptr);
    ASSERT_NE (virentol, nullptr);
    EXPECT_NE (dynamic_cast<XDevoziDeviceProxy*> (devozi->XgetDeviceProxy()), nullptr);
    EXPECT_NE (dynamic_cast<XVirentolDeviceProxy*> (virentol->XgetDeviceProxy()), nullptr);
    EXPECT_EQ (dynamic_cast<XDevoziDeviceProxy*> (virentol->XgetDeviceProxy()), nullptr);

    // The information fetch may still be writing the identity: read it under its lock.
    ASSERT_TRUE (XwaitDelivering ([&]
    {
        const juce::ScopedLock scope (devozi->XgetDeviceProxy()->XgetIdentityLock());
        return devozi->XgetDeviceProxy()->XgetDeviceID()->name == "Simulated Devozi";
    }));
    {
        const juce::ScopedLock scope (devozi->XgetDeviceProxy()->XgetIdentityLock());
        EXPECT_EQ (devozi->XgetDeviceProxy()->XgetDeviceID()->ipText, "10.77.0.71");
        EXPECT_EQ (devozi->XgetDeviceProxy()->XgetDeviceID()->modelName, "DEVOZI-TL1616");
    }
    {
        const juce::ScopedLock scope (virentol->XgetDeviceProxy()->XgetIdentityLock());
        EXPECT_EQ (virentol->XgetDeviceProxy()->XgetDeviceID()->ipText, "10.77.0.72");
        EXPECT_EQ (virentol->XgetDeviceProxy()->XgetDeviceID()->name, "Simulated Virentol");
    }

    // A device is written to the list once it has answered as a device, which the message loop
    // marks a little after the identity holds the name: flush until both are there.
    juce::String list;
    XwaitDelivering ([&]
    {
        registry.XflushDeviceList();
        list = XSystemSetting::XgetApplicationDataFolder().getChildFile ("Devices.xml").loadFileAsString();
        return list.contains ("Simulated Devozi") && list.contains ("Simulated Virentol");
    });
    EXPECT_TRUE (list.contains ("Simulated Devozi")) << list;
    EXPECT_TRUE (list.contains ("Simulated Virentol")) << list;
    EXPECT_TRUE (list.contains ("10.77.0.71"));
    EXPECT_TRUE (list.contains ("10.77.0.72"));

    // Silent devices go offline within their tolerance of ticks; the registry keeps them.
    auto* devoziProxy = devozi->XgetDeviceProxy();
    auto* virentolProxy = virentol->XgetDeviceProxy();
    const int devoziLimit = devoziProxy->XgetOfflineBaseTicks() + XDeviceProxy::XgetOfflineTolerance() + 2;
    const int virentolLimit = virentolProxy->XgetOfflineBaseTicks() + XDeviceProxy::XgetOfflineTolerance() + 2;
    devoziDevice->XstopDevice();
    virentolDevice->XstopDevice();
    XpumpMessages (100);   // datagrams already on their way are handled first

    EXPECT_GT (xticksUntilOffline (devoziID, devoziLimit), 0);
    EXPECT_GT (xticksUntilOffline (virentolID, virentolLimit), 0);
    EXPECT_EQ (registry.XgetDevice ((juce::int64) devoziID), devozi);
    EXPECT_EQ (registry.XgetDevice ((juce::int64) virentolID), virentol);

    // Back on the network, both come back online with the same physical devices.
    xstartDevozi();
    xstartVirentol();
    EXPECT_TRUE (XwaitDelivering ([&] { return XisOnline (devoziID) && XisOnline (virentolID); }, 30000));
    EXPECT_EQ (registry.XgetDevice ((juce::int64) devoziID), devozi);
    EXPECT_EQ (registry.XgetDevice ((juce::int64) virentolID), virentol);
}

TEST_F (XDiscoveryEndToEndTest, ADevoziDeviceBackAtAnotherAddressIsReadThereBeforeItGoesOnline)
{
    const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x81 };
    const auto id = XdeviceIDOf (mac);
    ASSERT_NO_FATAL_FAILURE (xloseDevozi ("10.77.0.81", mac, "K7"));
    const auto before = xshown (id);

    // The same device comes back at another address.
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.82"));
    ASSERT_NO_FATAL_FAILURE (xstartDevoziAt ("10.77.0.82", mac, "K7"));

    ASSERT_TRUE (XwaitDelivering ([&] { const auto shown = xshown (id); return shown.online && shown.ip == "10.77.0.82"; }, 20000))
        << xshown (id).ip;
    // Its going-online reads the device where it is now (and finds it empty).
    XwaitDelivering ([&] { return xshown (id).ready == QueltaDeviceReadyNoConfiguration; }, 10000);
    const auto after = xshown (id);
    EXPECT_EQ (after.ready, (int) QueltaDeviceReadyNoConfiguration);
    EXPECT_EQ (after.device, before.device);
    EXPECT_EQ (after.proxy, before.proxy);
    EXPECT_EQ (after.model, "K7");
    EXPECT_EQ (xconnectionsToOldPorts(), 0);

    // The going-online tries the empty device twice more: their pauses end now.
    XNetworkStop::XrequestStop();
}

TEST_F (XDiscoveryEndToEndTest, ADevoziDeviceBackAsAnotherModelGetsAProxyOfThatModel)
{
    const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x83 };
    const auto id = XdeviceIDOf (mac);
    ASSERT_NO_FATAL_FAILURE (xloseDevozi ("10.77.0.83", mac, "K7"));
    const auto before = xshown (id);
    const auto* definition = XDefinitionLibraryManager::XgetDefinition (juce::String ("DEVOZI-TL1616"));
    ASSERT_NE (definition, nullptr);
    ASSERT_NE (definition->description, before.description);

    // A setup dialog open on the device follows it.
    XPhysicalDeviceWatch watch;
    watch.XsetDevice (before.device);
    int gone = 0;
    watch.onGone = [&] (XPhysicalDevice&) { ++gone; };

    // The same MAC comes back at another address as another model.
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.84"));
    ASSERT_NO_FATAL_FAILURE (xstartDevoziAt ("10.77.0.84", mac, "DEVOZI-TL1616"));
    EXPECT_TRUE (XwaitDelivering ([&] { const auto shown = xshown (id); return shown.online && shown.model == "DEVOZI-TL1616"; }, 20000))
        << xshown (id).model;
    XwaitDelivering ([&] { return gone > 0 && xshown (id).ready == QueltaDeviceReadyNoConfiguration; }, 10000);

    // The old device went, and the dialog's watch saw it go; the new one is of the new model.
    EXPECT_EQ (gone, 1);
    EXPECT_EQ (watch.XgetDevice(), nullptr);
    const auto after = xshown (id);
    EXPECT_EQ (after.ip, "10.77.0.84");
    EXPECT_EQ (after.description, definition->description);
    EXPECT_EQ (after.ready, (int) QueltaDeviceReadyNoConfiguration);
    EXPECT_EQ (xconnectionsToOldPorts(), 0);

    // The new proxy's going-online tries the empty device twice more: their pauses end now.
    XNetworkStop::XrequestStop();
}

TEST_F (XDiscoveryEndToEndTest, ADevoziDeviceBackAtAnotherAddressWhoseInformationFailsGoesOnlineThereAfterTheFailure)
{
    const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x85 };
    const auto id = XdeviceIDOf (mac);
    ASSERT_NO_FATAL_FAILURE (xloseDevozi ("10.77.0.85", mac, "K7"));

    // Back at another address, the device never answers the request for its information (the
    // read gives up after the control client's 2 s).
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.86"));
    ASSERT_NO_FATAL_FAILURE (xstartDevoziAt ("10.77.0.86", mac, "K7", [] (QueltaDevoziCommandID command, const auto&, juce::MemoryBlock&)
    {
        return command == QueltaDevoziCommandDevInfo;    // an empty reply: nothing is sent
    }));
    const auto asked = [&]
    {
        for (const auto& request : devoziDevice->XgetRequests())
            if (request.rfind ("\x1b" "DevInfo", 0) == 0)
                return true;
        return false;
    };

    // While the read waits the device stays offline.
    ASSERT_TRUE (XwaitDelivering (asked, 10000));
    XpumpMessages (500);
    EXPECT_FALSE (xshown (id).online);

    // After the failed read it is online at the address its heartbeat named, with the
    // communication error of a failed read.
    EXPECT_TRUE (XwaitDelivering ([&] { const auto shown = xshown (id); return shown.online && shown.ip == "10.77.0.86"; }, 10000))
        << xshown (id).ip;
    EXPECT_EQ (xshown (id).ready, (int) QueltaDeviceReadyCommunicationError);
    EXPECT_EQ (xconnectionsToOldPorts(), 0);

    // Its going-online retries at the control port the device had: their pauses end now.
    XNetworkStop::XrequestStop();
}

TEST_F (XDiscoveryEndToEndTest, ADevoziDeviceBackWhereAConnectFailedWhileItWasAwayIsReadAtOnceWhileAMadeUpOneStaysRefused)
{
    HVTest::XLogCapture log ("refused-return", XLogLevelInfo);
    const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x87 };
    const auto id = XdeviceIDOf (mac);
    ASSERT_NO_FATAL_FAILURE (xreadDevozi ("10.77.0.87", mac, "K7"));
    const int controlPort = devoziDevice->XgetControlPort();
    const int updatePort = devoziDevice->XgetUpdatePort();
    devoziDevice->XstopDevice();
    XpumpMessages (100);

    // While it is away a request (as an open setup page's clock poll makes) fails to connect:
    // the control client refuses the device there from now on (the fixture runs no network
    // tick, so the refusal never runs out by itself).
    const auto refused = "Cannot form connection to remore host 10.77.0.87:" + juce::String (controlPort);
    const auto keepAlive = XDevoziService::XbuildKeepAliveFrame();
    for (int poll = 0; poll < 3 && log.Xcount (refused) == 0; ++poll)
    {
        juce::MemoryBlock reply;
        juce::uint32 replyLength = 0;
        EXPECT_LT (control.XsendMessageAndGetReply (id, "10.77.0.87", controlPort, false, keepAlive.getData(),
                                                    (juce::uint32) keepAlive.getSize(), reply, replyLength), 0);
    }
    ASSERT_EQ (log.Xcount (refused), 1);
    ASSERT_GT (xticksUntilOffline (id, XDeviceProxy::XgetOfflineTolerance() + 12), 0);

    // Back at the same address and ports: its information is read at once, and it goes online
    // with the result of its going-online read (an empty device), not a communication error.
    // A device listed at its address goes online at its heartbeat with its read queued beside
    // it, and its badge may still show the status of its first going-online: the read is waited
    // for before the badge is looked at.
    ASSERT_NO_FATAL_FAILURE (xrestartDevoziAt ("10.77.0.87", mac, "K7", controlPort, updatePort));
    EXPECT_TRUE (XwaitDelivering ([&] { return xinformationRequests() >= 1; }, 20000))
        << "information requests " << xinformationRequests();
    EXPECT_TRUE (XwaitDelivering ([&] { const auto shown = xshown (id); return shown.online && shown.ready == QueltaDeviceReadyNoConfiguration; },
                                  20000))
        << "online " << (int) xshown (id).online << ", ready status " << xshown (id).ready;
    EXPECT_EQ (log.Xcount ("device " + juce::String::toHexString ((juce::int64) id) + " is back at 10.77.0.87"), 1);

    // A made-up device heard at an address where nothing answers: its first read fails to
    // connect, and its refusal stays through its return, so it costs no further connect.
    const std::array<juce::uint8, 6> madeUp { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x88 };
    const auto madeUpID = XdeviceIDOf (madeUp.data());
    const auto madeUpRefused = juce::String ("Cannot form connection to remore host 10.77.0.88:");
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.88"));
    for (int round = 0; round < 2; ++round)
    {
        auto forger = xstartMadeUp ("10.77.0.88", madeUp);
        ASSERT_NE (forger, nullptr);
        EXPECT_TRUE (XwaitDelivering ([&] { return XisOnline (madeUpID); }, 10000)) << "round " << round;
        forger->XstopForger();
        XpumpMessages (300);
        ASSERT_GT (xticksUntilOffline (madeUpID, XDeviceProxy::XgetOfflineTolerance() + 12), 0) << "round " << round;
    }
    EXPECT_EQ (log.Xcount (madeUpRefused), 1);
    EXPECT_EQ (log.Xcount ("device " + juce::String::toHexString ((juce::int64) madeUpID) + " is back"), 0);

    // The going-online tries the empty device twice more: their pauses end now.
    XNetworkStop::XrequestStop();
}

TEST_F (XDiscoveryEndToEndTest, ADevoziDeviceWhoseLastReadFailedIsReadAtItsNextRefreshThoughAControlConnectionIsOpen)
{
    const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x89 };
    const auto id = XdeviceIDOf (mac);
    ASSERT_NO_FATAL_FAILURE (xreadDevozi ("10.77.0.89", mac, "K7"));
    ASSERT_TRUE (control.XcheckTCPConnectionExists (id, "10.77.0.89", devoziDevice->XgetControlPort()));

    // Its going-online read failed (as one whose tries all fell inside a refusal does): the
    // badge says communication error while the control connection stays open.
    const int askedBefore = xinformationRequests();
    xshown (id).proxy->XsetReadyStatus (QueltaDeviceReadyCommunicationError);

    // At its next refresh (10 s) it is read again; the reply starts its going-online read again,
    // whose result (an empty device) is what the badge shows.
    EXPECT_TRUE (XwaitDelivering ([&] { return xshown (id).ready == QueltaDeviceReadyNoConfiguration; }, 25000))
        << "ready status " << xshown (id).ready;
    EXPECT_GT (xinformationRequests(), askedBefore);
    EXPECT_TRUE (xshown (id).online);

    XNetworkStop::XrequestStop();
}

// A device replaced at its address by one of another model (the same MAC: a board swapped) gets
// a proxy of that model, whether the swap took less than a second (its proxy still online) or
// its proxy went offline first.
TEST_F (XDiscoveryEndToEndTest, ADevoziDeviceSwappedAtItsAddressForAnotherModelGetsAProxyOfThatModel)
{
    const auto* definition = XDefinitionLibraryManager::XgetDefinition (juce::String ("DEVOZI-TL1616"));
    ASSERT_NE (definition, nullptr);
    struct Row { const char* name; const char* address; juce::uint8 macByte; bool offlineFirst; };
    for (const auto& row : { Row { "swapped while online", "10.77.0.87", 0x87, false },
                             Row { "swapped once offline", "10.77.0.88", 0x88, true } })
    {
        SCOPED_TRACE (row.name);
        XNetworkStop::XclearStop();
        const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, row.macByte };
        const auto id = XdeviceIDOf (mac);
        ASSERT_NO_FATAL_FAILURE (xreadDevozi (row.address, mac, "K7"));
        const auto before = xshown (id);
        ASSERT_NE (before.description, definition->description);

        devoziDevice->XstopDevice();
        if (row.offlineFirst)
        {
            XpumpMessages (100);
            ASSERT_GT (xticksUntilOffline (id, XDeviceProxy::XgetOfflineTolerance() + 12), 0);
        }
        ASSERT_NO_FATAL_FAILURE (xstartDevoziAt (row.address, mac, "DEVOZI-TL1616"));

        EXPECT_TRUE (XwaitDelivering ([&]
        {
            const auto shown = xshown (id);
            return shown.online && shown.description == definition->description;
        }, 20000)) << xshown (id).description;
        const auto after = xshown (id);
        EXPECT_EQ (after.model, "DEVOZI-TL1616");
        EXPECT_EQ (after.ip, row.address);
        EXPECT_NE (after.proxy, before.proxy);

        // The new proxy's going-online tries the empty device twice more: their pauses end now.
        XNetworkStop::XrequestStop();
        ASSERT_TRUE (xwaitUntilNoCommandRuns (30000));
        devoziDevice.reset();
    }
}
