#include "model/identities/device/XDevoziDeviceID.h"
#include "model/support/XLogCapture.h"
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
