#include "model/identities/device/XDevoziDeviceID.h"
#include "model/support/XLogCapture.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/transport/XTCPDevoziClient.h"

#include <gtest/gtest.h>

namespace
{
    struct XSubscribingRegistry : XDevoziDSPServiceListener
    {
        void XDSPDevoziDataUpdated (juce::uint64, juce::int64, const juce::String& value) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            values.push_back (value);
        }
        void XObtainStartupSubscriptionList (juce::uint64, juce::Array<const juce::String*>& list) override
        {
            for (auto& t : targets)
                list.add (&t);
        }
        std::vector<juce::String> targets { "/Dev/Mute", "/Dev/Gain" };
        std::mutex mutex;
        std::vector<juce::String> values;
    };
}

TEST (XDevoziServiceUpdates, SubscriptionsGoOnTheUpdateConnectionAndAreUndoneOnDisconnect)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.51"));
    XSimulatedDevoziDevice device (XSimulatedDevoziDevice::XquietConfig ("10.77.0.51", 10000));
    ASSERT_TRUE (device.XstartDevice());

    XTCPDevoziClient control, update;
    control.XstartClient (nullptr, 0, false);
    update.XstartClient (nullptr, 0, true);
    XDevoziService service;
    XSubscribingRegistry registry;
    service.XaddDSPServiceListener (&registry);
    service.XsetControlClient (&control);
    service.XsetUpdateClient (&update);

    XDevoziDeviceID identity;
    identity.deviceID = 0x0200DE000051ull;
    identity.ipText = "10.77.0.51";
    identity.controlPort = (juce::uint32) device.XgetControlPort();
    identity.updatePort = (juce::uint32) device.XgetUpdatePort();

    // The first frame on a fresh update connection subscribes what the registry wants; the
    // explicit subscription follows as one frame.
    const juce::String one ("/Dev/Level"), two ("/Dev/Mode"), three ("/Dev/Name");
    service.XsendDSPSubscriptionMessage (&identity, { &one, &two, &three });
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return device.XgetRequests().size() >= 2; }));
    auto requests = device.XgetRequests();
    EXPECT_EQ (requests[0], "\x1bSubscribe /Dev/Mute:;/Dev/Gain:\r");
    EXPECT_EQ (requests[1], "\x1bSubscribe /Dev/Level:;/Dev/Mode:;/Dev/Name:\r");

    device.XsetValue ("/Dev/Mute", "1");
    EXPECT_TRUE (HVTest::XwaitFor ([&] { const std::lock_guard<std::mutex> g (registry.mutex); return registry.values.size() == 1; }));

    HVTest::XLogCapture log ("devozisubscribe");
    service.XsendDSPSubscriptionMessage (&identity, {});
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService::XsendDSPSubscriptionMessage: empty subscription list! Operation aborted!"));

    ASSERT_TRUE (service.XdisconnectRemoteDevice (&identity, true));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return device.XgetRequests().size() >= 3; }));
    EXPECT_EQ (device.XgetRequests().back(), "\x1bUnsubscribe /Dev/Mute:;/Dev/Gain:\r");
    EXPECT_TRUE (HVTest::XwaitFor ([&] { update.XtimerCallback(); return ! update.XcheckTCPConnectionExists (identity.deviceID, identity.ipText, (int) identity.updatePort); }, 30000));

    service.XstopClient();
    device.XstopDevice();
}

namespace
{
    /** A quiet simulated device with the service's two clients started as the console starts
        them, a control connection (one write) and an update connection. */
    struct XKeepAliveRig
    {
        explicit XKeepAliveRig (const juce::String& address, juce::uint64 id)
            : device (XSimulatedDevoziDevice::XquietConfig (address, 60000))
        {
            EXPECT_TRUE (device.XstartDevice());
            const auto keepAlive = XDevoziService::XbuildKeepAliveFrame();
            control.XstartClient (keepAlive.getData(), (juce::uint32) keepAlive.getSize(), false);
            update.XstartClient (keepAlive.getData(), (juce::uint32) keepAlive.getSize(), true);
            service.keepAlivePort = device.XgetControlPort();
            service.XaddDSPServiceListener (&registry);
            service.XsetControlClient (&control);
            service.XsetUpdateClient (&update);
            identity.deviceID = id;
            identity.ipText = address;
            identity.controlPort = (juce::uint32) device.XgetControlPort();
            identity.updatePort = (juce::uint32) device.XgetUpdatePort();
        }
        ~XKeepAliveRig()
        {
            service.XstopClient();
            device.XstopDevice();
        }
        /** One request on the control connection, which opens it. */
        bool request()
        {
            const std::string get = "\x1bGet /Dev/Gain:\r";
            juce::MemoryBlock reply;
            juce::uint32 length = 0;
            return control.XsendMessageAndGetReply (identity.deviceID, identity.ipText, (int) identity.controlPort, false,
                                                    get.data(), (juce::uint32) get.size(), reply, length) > 0;
        }
        int subscriptions() const
        {
            int n = 0;
            for (const auto& request : device.XgetRequests())
                n += request == "\x1bSubscribe /Dev/Mute:;/Dev/Gain:\r" ? 1 : 0;
            return n;
        }

        XSimulatedDevoziDevice device;
        XTCPDevoziClient control, update;
        XDevoziService service;
        XSubscribingRegistry registry;
        XDevoziDeviceID identity;
    };
}

TEST (XDevoziServiceUpdates, ControlAndUpdateConnectionsEachSendAKeepAliveEveryFiveSeconds)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.52"));
    XKeepAliveRig rig ("10.77.0.52", 0x0200DE000052ull);

    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (rig.request());
    rig.service.XreconnectRemoteDeviceUpdateConnection (&rig.identity);
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return rig.device.XgetUpdateConnectionsOpen() == 1; }));

    // The first keep-alive goes out at once, the next ones 5 s apart: the third within ~10 s,
    // never much sooner. The device would close either connection after 10 s of silence.
    auto both = [&] { return rig.device.XgetKeepAlivesOnControl() >= 3 && rig.device.XgetKeepAlivesOnUpdate() >= 3; };
    ASSERT_TRUE (HVTest::XwaitFor (both, 30000))
        << rig.device.XgetKeepAlivesOnControl() << " on control, " << rig.device.XgetKeepAlivesOnUpdate() << " on update";
    EXPECT_GE (juce::Time::getMillisecondCounter() - started, 9000u);
    juce::Thread::sleep (2500);     // past the 12 s the count covers: still no flood, and no reconnect
    EXPECT_LE (rig.device.XgetKeepAlivesOnControl(), 4);
    EXPECT_LE (rig.device.XgetKeepAlivesOnUpdate(), 5);    // the opening probe counts too
    EXPECT_EQ (rig.device.XgetUpdateConnectionsAccepted(), 1);
    EXPECT_EQ (rig.device.XgetUpdateConnectionsOpen(), 1);
}

TEST (XDevoziServiceUpdates, AnUpdateConnectionTheDeviceDroppedIsReopenedWithItsSubscription)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.53"));
    XKeepAliveRig rig ("10.77.0.53", 0x0200DE000053ull);

    ASSERT_TRUE (rig.request());
    rig.service.XreconnectRemoteDeviceUpdateConnection (&rig.identity);
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return rig.device.XgetUpdateConnectionsOpen() == 1 && rig.subscriptions() == 1; }));

    // The device answers the next keep-alive on the control connection with bit 5 clear; the
    // service opens a new update connection and subscribes again (no tick runs in this test).
    ASSERT_EQ (rig.device.XgetUpdateConnectionsAccepted(), 1);
    rig.device.XdropUpdateConnections();
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return rig.device.XgetUpdateConnectionsAccepted() == 2 && rig.device.XgetUpdateConnectionsOpen() == 1; }, 30000))
        << rig.device.XgetUpdateConnectionsAccepted() << " accepted, " << rig.device.XgetUpdateConnectionsOpen() << " open";
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return rig.subscriptions() == 2; }));

    // Pushed values arrive on the new connection.
    rig.device.XsetValue ("/Dev/Mute", "1");
    EXPECT_TRUE (HVTest::XwaitFor ([&] { const std::lock_guard<std::mutex> g (rig.registry.mutex); return ! rig.registry.values.empty(); }));
}

TEST (XDevoziServiceUpdates, NothingConnectsAgainToTheAddressADeviceWasTakenBackFrom)
{
    // The rig's device stands for a host that answered as the device while the device was
    // silent; the device then got its former address back. Whatever still names the host's
    // address afterwards (a keep-alive answer in flight on the connection being let go, a device
    // record not yet updated) opens nothing there, until the device is recorded there anew.
    HV_REQUIRE_ISOLATED_NETWORK();
    const juce::String taker ("10.77.0.54"), home ("10.77.0.55");
    ASSERT_TRUE (HVTest::XaddNamespaceAddress (taker));
    constexpr juce::uint64 C_id = 0x0200DE000054ull;
    XKeepAliveRig rig (taker, C_id);
    auto& heard = rig.service.heardDevices;
    heard.XsetLimits (1000, 600000);
    ASSERT_EQ (heard.XclaimAddress (C_id, home, 0), XHeardDeviceAddresses::XVerdict::accepted);
    ASSERT_EQ (heard.XclaimAddress (C_id, taker, 2000), XHeardDeviceAddresses::XVerdict::moved);

    ASSERT_TRUE (rig.request());
    rig.service.XreconnectRemoteDeviceUpdateConnection (&rig.identity);
    // The request, the subscription and each connection's first keep-alive have arrived.
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return rig.device.XgetUpdateConnectionsOpen() == 1 && rig.device.XgetRequests().size() >= 4; }));

    // Back home: the connections there are let go, as the service does on the return.
    ASSERT_TRUE (heard.XreturnToFormerAddress (C_id, home, 3000));
    EXPECT_EQ (rig.control.XreleaseConnectionsTo (C_id, taker), 1);
    EXPECT_EQ (rig.update.XreleaseConnectionsTo (C_id, taker), 1);
    const auto requestsBefore = rig.device.XgetRequests().size();

    HVTest::XLogCapture log ("devozi-taken-back");
    XDevoziNumericMessage alive;
    alive.XinitializeMessage (QueltaDevoziCommandKeepAlive, 0);
    alive.XaddNumericSystemSegment (QueltaDevoziCommandKeepAlive, "/Sys/UpdatePort", rig.device.XgetUpdatePort());
    alive.XaddNumericSystemSegment (QueltaDevoziCommandKeepAlive, "/Sys/Status", 0);     // bit 5 clear: "reopen my update connection"
    juce::MemoryBlock frame (alive.XgetMessageBuffer(), alive.XgetMessageLength());
    juce::String from (taker);
    rig.service.XdevoziMessageHandler (C_id, from, rig.service.keepAlivePort.load(), frame, (juce::uint32) frame.getSize());
    rig.service.XreconnectRemoteDeviceUpdateConnection (&rig.identity);
    EXPECT_TRUE (rig.service.XdisconnectRemoteDevice (&rig.identity, true));
    EXPECT_FALSE (rig.request());
    auto reap = [&]     // the network tick reaps what was let go (no tick runs in this test)
    {
        for (auto* client : { &rig.control, &rig.update })
            client->XtimerCallback();
        return ! rig.update.XcheckTCPConnectionExists (C_id, taker, (int) rig.identity.updatePort)
               && ! rig.control.XcheckTCPConnectionExists (C_id, taker, (int) rig.identity.controlPort);
    };
    EXPECT_TRUE (HVTest::XwaitFor (reap, 5000));
    juce::Thread::sleep (300);
    EXPECT_EQ (rig.device.XgetUpdateConnectionsAccepted(), 1) << rig.device.XgetUpdateConnectionsOpen() << " open";
    EXPECT_EQ (rig.device.XgetRequests().size(), requestsBefore) << juce::String (rig.device.XgetRequests().back()).quoted();
    EXPECT_FALSE (rig.control.XcheckTCPConnectionExists (C_id, taker, (int) rig.identity.controlPort));
    EXPECT_TRUE (log.XcontainsLine ("does not live at " + taker));

    // Another device at that address is not concerned.
    rig.identity.deviceID = C_id + 1;
    EXPECT_TRUE (rig.request());
    rig.identity.deviceID = C_id;

    // The device really moves there later (silent at home past the limit): it is reached there.
    ASSERT_EQ (heard.XclaimAddress (C_id, taker, 10000), XHeardDeviceAddresses::XVerdict::moved);
    rig.service.XreconnectRemoteDeviceUpdateConnection (&rig.identity);
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return rig.device.XgetUpdateConnectionsAccepted() == 2; }, 10000))
        << rig.device.XgetUpdateConnectionsAccepted() << " accepted, " << rig.device.XgetUpdateConnectionsOpen() << " open";
    EXPECT_TRUE (rig.update.XcheckTCPConnectionActive (C_id, taker, (int) rig.identity.updatePort));
}

// Opening the update connection answers true only when it opened one and its subscription went
// out: an existing connection, a missing client or ID, and a subscription that could not be sent
// answer false, the last two with their lines.
TEST (XDevoziServiceUpdates, OpeningTheUpdateConnectionAnswersWhetherItOpenedOne)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.56"));
    HVTest::XLogCapture log ("devozi-update-open", XLogLevelError);
    XKeepAliveRig rig ("10.77.0.56", 0x0200DE000056ull);
    const int port = (int) rig.identity.updatePort;

    EXPECT_TRUE (rig.service.xcheckAndCreateUpdateTCPConnection (rig.identity.deviceID, rig.identity.ipText, port));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return rig.subscriptions() == 1; }));
    EXPECT_FALSE (rig.service.xcheckAndCreateUpdateTCPConnection (rig.identity.deviceID, rig.identity.ipText, port))
        << "the connection was there already";
    juce::Thread::sleep (200);
    EXPECT_EQ (rig.subscriptions(), 1);

    EXPECT_FALSE (rig.service.xcheckAndCreateUpdateTCPConnection (0, rig.identity.ipText, port));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService::xcheckAndCreateUpdateTCPConnection: Error writing TCP async message to remote, null connection or ID"));

    // Nobody listens on the port after the device's: the subscription cannot go out.
    juce::StreamingSocket closed;
    ASSERT_TRUE (closed.createListener (0, "10.77.0.56"));
    const int deadPort = closed.getBoundPort();
    closed.close();
    EXPECT_FALSE (rig.service.xcheckAndCreateUpdateTCPConnection (rig.identity.deviceID + 1, rig.identity.ipText, deadPort));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService::xcheckAndCreateUpdateTCPConnection: Error sending initial startup subscription message"));
}
