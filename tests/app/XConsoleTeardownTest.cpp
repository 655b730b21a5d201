#include <gtest/gtest.h>

#include "app/XConsoleNetwork.h"
#include "app/dialogs/device/XDeviceSetupWorker.h"
#include "app/dialogs/device/XIP232DeviceSetupDialog.h"
#include "foundation/XSystemSetting.h"
#include "model/identities/device/XDeviceListReadAhead.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XIP232PhysicalDevice.h"
#include "model/physical/XProxyServiceConnection.h"
#include "model/support/XScriptedMessageBox.h"
#include "network/proxy/XIP232DeviceProxyManager.h"
#include "network/services/XDevozi3rdPartyControlService.h"
#include "network/services/XIP232Service.h"
#include "network/services/XMarvessaService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XNetworkStop.h"

#include <atomic>

// The program's teardown against the threads outside the network that call into it: a setup
// page's job still running when the user quits must end before the services and clients it uses
// are deleted. These run in the sanitized set too (tests/fuzz/CMakeLists.txt), where a job that
// outlived its service is a heap-use-after-free report.

namespace
{
    constexpr int C_holdMs = 20000;

    /** The adapter's service link, holding the job between its two sends so that the quit meets
        it there every time: the configuration goes to the service at once, then the job waits
        until the network's stop has begun; a discovery request, once asked for, waits until the
        service is gone before it goes to it (as the proxy's own link would, a raw pointer). */
    class XHeldLink : public XIP232DeviceProxy::Link
    {
    public:
        explicit XHeldLink (XIP232DeviceProxy::Link* linkToService) : service (linkToService) {}

        bool XsendConfigDatagram (const juce::MemoryBlock& datagram) override
        {
            const bool sent = service->XsendConfigDatagram (datagram);
            configurationSent = true;
            HVTest::XwaitFor ([] { return XNetworkStop::XisStopping(); }, C_holdMs);
            return sent;
        }

        bool XsendDiscoveryRequest() override
        {
            discoveryAsked = true;
            HVTest::XwaitFor ([] { return XIP232Service::XgetExistingInstance() == nullptr; }, C_holdMs);
            return service->XsendDiscoveryRequest();
        }

        std::atomic<bool> configurationSent { false };
        std::atomic<bool> discoveryAsked { false };

    private:
        XIP232DeviceProxy::Link* const service;
    };

    /** A serial adapter's discovery answer: 10.77.0.20/24, port 4001. */
    void xfillAdapterAnswer (XIP232DeviceID& answer, juce::uint64 deviceID)
    {
        answer.deviceID = deviceID;
        answer.name = "Adapter";
        answer.modelName = "ZU-232";
        const juce::uint8 mac[] = { 0x00, 0x20, 0x4A, 0x00, 0x00, 0x20 };
        const juce::uint8 ip[] = { 10, 77, 0, 20 }, mask[] = { 255, 255, 255, 0 }, gateway[] = { 10, 77, 0, 1 };
        std::memcpy (answer.mac, mac, 6);
        std::memcpy (answer.ip, ip, 4);
        std::memcpy (answer.subnetMask, mask, 4);
        std::memcpy (answer.gateway, gateway, 4);
        answer.ipText = "10.77.0.20";
        answer.devicePort = 4001;
    }
}

TEST (ConsoleTeardown, AnAdapterApplyInFlightAtQuitEndsBeforeTheServiceItSendsThroughIsDeleted)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    HVTest::XresetConsoleServices();
    XSystemSetting::XensureInitialized();
    HVTest::XScriptedMessageBox boxes;

    XVirentolDeviceID system;
    system.ipText = "10.77.0.1";
    auto network = std::make_unique<XConsoleNetwork>();
    std::fill (std::begin (network->virentolPorts), std::end (network->virentolPorts), 0);
    network->devoziPort = 0;
    network->zu232Port = 0;
    XDeviceListReadAhead noList (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("no-such-folder/Devices.xml"));
    ASSERT_TRUE (network->XstartNetwork (&system, noList).isEmpty());

    // The adapter answered discovery: its proxy's link is the ZU232 service, held here.
    constexpr juce::uint64 id = 0x00204A000020ull;
    XIP232DeviceID answer;
    xfillAdapterAnswer (answer, id);
    XIP232DeviceProxyManager::XgetInstance().XIP232DeviceInfoReceived (id, &answer, true);
    XDeviceProxy::Ptr proxy = XIP232DeviceProxyManager::XgetInstance().XgetDeviceProxy (id);
    auto* adapterProxy = dynamic_cast<XIP232DeviceProxy*> (proxy.get());
    ASSERT_NE (adapterProxy, nullptr);
    XHeldLink held (XIP232Service::XgetExistingInstance());
    adapterProxy->XsetServiceLink (&held);
    auto adapter = std::make_unique<XIP232PhysicalDevice> (adapterProxy);
    adapter->XobjectInitialize();

    {
        XIP232DeviceSetupNetworkScreen page;
        page.setSize (576, 400);
        page.XactivateScreen (adapter.get());
        page.changeButton.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        ASSERT_TRUE (page.editing);
        page.ipField.setText ("10.77.0.31");
        ASSERT_TRUE (page.XapplyConfig());
        ASSERT_TRUE (HVTest::XwaitFor ([&] { return held.configurationSent.load(); }));

        // The user quits: the program's teardown as VOREvozezi::xteardown runs it (its views
        // aside): the network stops, then the rest of the network side and the services go.
        network->XstopNetwork();
        network.reset();
        XshutDownNetworkSide();

        EXPECT_EQ (XNetworkStop::XgetNumWorkers(), 1) << "the page's worker is still listed, and usable";
        page.XdeActivateScreen();
    }

    // The page's worker is gone with it, so its job has ended either way.
    EXPECT_FALSE (held.discoveryAsked) << "the job asked for the adapter's settings through a service that the teardown deleted";

    adapter.reset();
    proxy = nullptr;
    HVTest::XresetConsoleServices();
    XMarvessaService::XresetForTesting();
    XDevozi3rdPartyControlService::XresetForTesting();
}

TEST (ConsoleTeardown, TheNetworkStopDropsASetupWorkersWaitingRequestsWaitsForTheRunningOneAndLeavesItUsable)
{
    XNetworkStop::XclearStop();
    std::atomic<bool> release { false };
    std::atomic<int> ran { 0 };
    juce::Array<bool> results;
    juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> keep;

    XDeviceSetupWorker worker;
    const auto waitForStop = [&]
    {
        ++ran;
        return HVTest::XwaitFor ([&] { return release.load() || XNetworkStop::XisStopping(); }, C_holdMs);
    };
    const auto record = [&] (bool answer) { results.add (answer); };

    worker.XrunRequest (keep, waitForStop, record);
    worker.XrunRequest (keep, [&] { ++ran; return true; }, record);      // waits behind the first
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return ran.load() == 1; }));

    XNetworkStop::XstopWorkers();
    EXPECT_EQ (ran.load(), 1) << "the waiting request was dropped";
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (results, juce::Array<bool> ({ true })) << "the running request ended at the stop and was answered";

    // A worker whose work the stop ended takes requests again (a page that outlives a stop).
    XNetworkStop::XclearStop();
    worker.XrunRequest (keep, [&] { ++ran; return false; }, record);
    EXPECT_TRUE (worker.XwaitUntilIdle (C_holdMs));
    EXPECT_EQ (ran.load(), 2);
    EXPECT_EQ (results, juce::Array<bool> ({ true, false }));
    EXPECT_FALSE (worker.XisBusy());
}
