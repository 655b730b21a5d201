#include <gtest/gtest.h>

#include "app/online/XDeviceReadyWatch.h"
#include "gui/support/XTileTestSupport.h"
#include "model/support/XLogCapture.h"

// The device-ready watch: waits for every loading device, sums their progress, lets destroyed
// devices go and finishes exactly once.

using namespace HVTest;

namespace
{
    struct XWatchFixture : public ::testing::Test
    {
        void SetUp() override
        {
            XSystemSetting::XensureInitialized();
            watch.onAllReady = [this] { ++finished; };
        }

        /** Sets the ready status and tells the watch, as the physical device does. */
        void xready (XTileDevice& device, int status)
        {
            device.proxy->XsetReadyStatus (status);
            watch.XdeviceReadyStatusChangedHandler (device.device.get(), (QueltaDeviceReadyStatus) status);
        }

        XLogCapture log { "ready-watch" };
        XDeviceReadyWatch watch;
        int finished = 0;
    };
}

TEST_F (XWatchFixture, AnEmptyListIsReadyAtOnceWithFullProgress)
{
    watch.xstartMonitorDevieList();
    watch.xupdateProgress();
    EXPECT_DOUBLE_EQ (watch.XgetProgress(), 1.0);
    watch.XdeviceReadyStatusChangedHandler (nullptr, QueltaDeviceReadyNoConfiguration);
    EXPECT_EQ (finished, 1);
    EXPECT_FALSE (watch.XisRunning());
}

TEST_F (XWatchFixture, WaitsUntilEveryDeviceIsReadyThenStopsListeningAndEmptiesTheList)
{
    XTileDevice a (410002, false, 31), b (410002, true, 32);
    watch.XgetList().addArray (juce::Array<XPhysicalDevice*> { a.device.get(), nullptr, b.device.get() });
    watch.xstartMonitorDevieList();

    xready (a, QueltaDeviceReady);
    EXPECT_EQ (finished, 0) << "b is not ready yet";
    xready (b, QueltaDeviceReadyCommunicationError);
    EXPECT_EQ (finished, 0);
    xready (b, QueltaDeviceReady);
    EXPECT_EQ (finished, 1);
    EXPECT_TRUE (watch.XgetList().isEmpty());

    // No longer registered: a later change reaches the watch only through a call by hand,
    // which logs and finishes again only when asked.
    a.proxy->XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
    a.device->actionListenerCallback ("b");
    EXPECT_EQ (finished, 1);
}

TEST_F (XWatchFixture, ADeviceWithoutProxyIsNeverReady)
{
    XPhysicalDevice bare (nullptr);
    watch.XgetList().add (&bare);
    watch.xstartMonitorDevieList();
    watch.XdeviceReadyStatusChangedHandler (nullptr, QueltaDeviceReady);
    EXPECT_EQ (finished, 0);
    EXPECT_TRUE (watch.XisRunning());
    watch.xstopMonitorDevieList();
}

TEST_F (XWatchFixture, ProgressOfOneDeviceHalfwayAndOneDoneIsThreeQuarters)
{
    XTileDevice a (410002, false, 41), b (410002, false, 42);
    watch.XgetList().addArray (juce::Array<XPhysicalDevice*> { a.device.get(), b.device.get() });
    a.proxy->transferInProgress = true;
    a.identity().localStatusFlags |= XDeviceID::C_localProgressFlag;
    a.identity().localProgress = 0.5;
    watch.xstartMonitorDevieList();
    watch.XdeviceLocalStatusFlagChangedHandler (a.device.get());
    EXPECT_DOUBLE_EQ (watch.XgetProgress(), 0.75);

    // The flag without a running stepped transfer counts as done.
    a.proxy->transferInProgress = false;
    watch.XdeviceLocalStatusFlagChangedHandler (a.device.get());
    EXPECT_DOUBLE_EQ (watch.XgetProgress(), 1.0);
    watch.xstopMonitorDevieList();
}

TEST_F (XWatchFixture, ADestroyedDeviceLeavesTheListAndTheOthersAreLookedAtAgain)
{
    XTileDevice a (410002, false, 51);
    auto b = std::make_unique<XTileDevice> (410002, false, 52);
    watch.XgetList().addArray (juce::Array<XPhysicalDevice*> { a.device.get(), b->device.get(), b->device.get() });
    watch.xstartMonitorDevieList();
    xready (a, QueltaDeviceReady);
    EXPECT_EQ (finished, 0);

    b.reset();
    EXPECT_EQ (watch.XgetList().size(), 1) << "every entry of the destroyed device goes";
    EXPECT_EQ (finished, 0) << "the check is posted, not run inside the device's destructor";

    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (finished, 1);
}

TEST_F (XWatchFixture, MisuseOnlyLogsAndAChecksWhileStoppedStillFinishes)
{
    XTileDevice a (410002, false, 61);
    watch.XgetList().add (a.device.get());
    watch.xstartMonitorDevieList();
    watch.xstartMonitorDevieList();
    watch.xclearDeviceMonitorList();
    EXPECT_EQ (watch.XgetList().size(), 1);
    watch.xstopMonitorDevieList();
    watch.xstopMonitorDevieList();
    watch.xcheckMonitoredDeviceReady();
    EXPECT_EQ (finished, 1);

    const auto text = log.XgetText();
    EXPECT_TRUE (text.contains ("xstartMonitorDevieList: Monitoring already started! Error!"));
    EXPECT_TRUE (text.contains ("xclearDeviceMonitorList: Monitoring in progress! Cannot clear list! Error!"));
    EXPECT_TRUE (text.contains ("xstopMonitorDevieList: Monitoring NOT started! Error!"));
    EXPECT_TRUE (text.contains ("xcheckMonitoredDeviceReady: Monitoring NOT started! Error!"));
}

TEST_F (XWatchFixture, DestroyingTheWatchLeavesTheDevicesListenerLists)
{
    XTileDevice a (410002, false, 71);
    {
        XDeviceReadyWatch local;
        int calls = 0;
        local.onAllReady = [&calls] { ++calls; };
        local.XgetList().add (a.device.get());
        local.xstartMonitorDevieList();
    }

    // A change after the watch went must not reach it.
    a.proxy->XsetReadyStatus (QueltaDeviceReady);
    a.device->actionListenerCallback ("b");
    SUCCEED();
}

TEST_F (XWatchFixture, AFailedLoadIsReportedOnceWithItsDeviceAndReasonAndNeverCountsAsReady)
{
    XTileDevice a (410002, false, 81), b (410002, false, 82);
    juce::Array<std::pair<XPhysicalDevice*, juce::String>> failures;
    watch.onLoadFailed = [&failures] (XPhysicalDevice* device, const juce::String& reason) { failures.add ({ device, reason }); };
    watch.XgetList().addArray (juce::Array<XPhysicalDevice*> { a.device.get(), b.device.get() });

    for (auto* proxy : { a.proxy.get(), b.proxy.get() })
    {
        proxy->XbeginLoad();
        proxy->XsetReadyStatus (QueltaDeviceReadyNoConfiguration);
    }

    watch.xstartMonitorDevieList();
    b.proxy->XrecordLoadFailure ("Netlist verification error");
    b.proxy->XrecordLoadFailure ("a later error that follows from the first");
    b.proxy->XendLoad (false);
    watch.XdeviceLocalStatusFlagChangedHandler (b.device.get());
    xready (a, QueltaDeviceReady);
    xready (b, QueltaDeviceReadyCommunicationError);

    ASSERT_EQ (failures.size(), 1) << "one report per failed device, however many changes follow";
    EXPECT_EQ (failures[0].first, b.device.get());
    EXPECT_EQ (failures[0].second, "Netlist verification error");
    EXPECT_EQ (watch.XgetFailureCount(), 1);
    EXPECT_EQ (finished, 0) << "a failed device is not ready";
    EXPECT_TRUE (watch.XisRunning());
    watch.xstopMonitorDevieList();
}

TEST_F (XWatchFixture, APreviousLoadsFailureIsGoneOnceTheNextLoadIsHandedOver)
{
    XTileDevice a (410002, false, 91);
    int failures = 0;
    watch.onLoadFailed = [&failures] (XPhysicalDevice*, const juce::String&) { ++failures; };
    a.proxy->XbeginLoad();
    a.proxy->XendLoad (false);
    EXPECT_EQ (a.proxy->XgetLoadFailure(), "the load did not complete") << "a failure without a reason still says so";

    a.proxy->XbeginLoad();
    EXPECT_TRUE (a.proxy->XgetLoadFailure().isEmpty());
    watch.XgetList().add (a.device.get());
    watch.xstartMonitorDevieList();
    watch.XdeviceLocalStatusFlagChangedHandler (a.device.get());
    EXPECT_EQ (failures, 0);

    a.proxy->XendLoad (true);
    xready (a, QueltaDeviceReady);
    EXPECT_EQ (failures, 0);
    EXPECT_EQ (finished, 1);
}

TEST_F (XWatchFixture, AFailedLoadEndsTheTransferBarAndSetsTheLoadErrorBit)
{
    XTileDevice a (410002, false, 95);
    a.proxy->XbeginLoad();
    a.proxy->transferInProgress = true;
    a.proxy->XupdateDeviceIDLocalProgress (false, false, "Reading Schematic", 0.4);
    a.proxy->XendLoad (false);

    const auto flags = a.identity().localStatusFlags;
    EXPECT_EQ (flags & XDeviceID::C_localProgressFlag, 0u);
    EXPECT_EQ (flags & XDeviceID::C_localLoadErrorFlag, XDeviceID::C_localLoadErrorFlag);
    EXPECT_TRUE (a.identity().localProgressText.isEmpty());
    EXPECT_FALSE (a.proxy->transferInProgress.load());
}
