#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/networkview/XNetworkViewDisplay.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "network/proxy/XVirentolDeviceProxy.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    constexpr int C_numDevices = 500;

    /** The toolkit, the factory and the GUI constants, once per run. */
    struct XBenchView
    {
        XBenchView()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XGUIConstant::XinitializeConstant();
            model.networkViewObjectID = 410002;
            definition.deviceModel = &model;
            definition.mute = definition.flash = definition.firmwareUpgrade = definition.remoteReset = true;
        }

        static XBenchView& XgetInstance()
        {
            static XBenchView C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
        XDeviceModelDefinition model;
        XDevoziDeviceDefinition definition;
    };

    /** 500 online Virentol DSP devices (proxy, identity, physical device); no socket is opened. */
    struct XBenchFleet
    {
        XBenchFleet()
        {
            auto& bench = XBenchView::XgetInstance();

            for (int i = 0; i < C_numDevices; ++i)
            {
                auto* identity = new XVirentolDeviceID();
                identity->deviceID = 0x001A2C000000ull + (juce::uint64) i;
                identity->name = "Bench-" + juce::String (i);
                identity->modelName = "VIRENTOL-A1616";
                identity->ip[0] = 10; identity->ip[1] = 77; identity->ip[2] = (juce::uint8) (i / 250); identity->ip[3] = (juce::uint8) (i % 250 + 2);

                juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> proxy (new XVirentolDeviceProxy (identity));
                proxy->XobjectInitialize();
                proxy->XsetDeviceDefinitionCache (&bench.definition);
                proxy->XBaseProxy::XsetProxyOnlineStatus (true);
                proxies.add (proxy);

                auto* device = new XPhysicalDevice (proxy.get());
                device->XobjectInitialize();
                devices.add (device);
            }
        }

        ~XBenchFleet()
        {
            devices.clear();
            proxies.clear();
        }

        juce::ReferenceCountedArray<XVirentolDeviceProxy> proxies;
        juce::OwnedArray<XPhysicalDevice> devices;
    };

    std::unique_ptr<XNetworkViewDisplay> xmakeDisplay()
    {
        auto display = std::make_unique<XNetworkViewDisplay> (nullptr);
        display->viewWidth = 1600;
        display->viewHeight = 900;
        return display;
    }

    /** 500 devices reach the view: tiles made by the factory, laid out in one pass after
        they arrived, and the whole view painted once. Time per run of 500. */
    void BM_NetworkViewShow500 (benchmark::State& state)
    {
        XBenchView::XgetInstance();
        XBenchFleet fleet;

        for (auto _ : state)
        {
            auto display = xmakeDisplay();

            for (auto* device : fleet.devices)
                display->XdeviceAddedHandler (device);

            display->XcompletePendingLayout();

            auto image = display->createComponentSnapshot (display->getLocalBounds(), true, 1.0f);
            benchmark::DoNotOptimize (image.getWidth());

            state.PauseTiming();
            display.reset();
            state.ResumeTiming();
        }

        state.counters["tiles"] = C_numDevices;
    }

    /** One heartbeat from each of 500 devices, each delivered as a change message of its
        physical device (more than a real heartbeat costs: one that changes nothing posts none).
        Nothing the tiles show changed, so nothing is repainted. Per round; with one heartbeat a
        second per device the share of one core is the time per round divided by one second. */
    void BM_NetworkViewHeartbeat500 (benchmark::State& state)
    {
        XBenchView::XgetInstance();
        XBenchFleet fleet;
        auto display = xmakeDisplay();

        for (auto* device : fleet.devices)
            display->XdeviceAddedHandler (device);

        display->XcompletePendingLayout();

        for (auto _ : state)
            for (auto* device : fleet.devices)
                device->sendSynchronousChangeMessage();

        state.counters["tiles"] = C_numDevices;
    }

    /** As above, but every heartbeat changes what its tile shows (its name), so every tile
        repaints: the whole view (500 tiles) is painted once per round, as the message loop
        coalesces the repaints. */
    void BM_NetworkViewHeartbeat500Changing (benchmark::State& state)
    {
        XBenchView::XgetInstance();
        XBenchFleet fleet;
        auto display = xmakeDisplay();

        for (auto* device : fleet.devices)
            display->XdeviceAddedHandler (device);

        display->XcompletePendingLayout();

        juce::Image canvas (juce::Image::ARGB, display->getWidth(), display->getHeight(), true);
        int round = 0;

        for (auto _ : state)
        {
            ++round;

            for (auto* device : fleet.devices)
            {
                device->name = "Bench " + juce::String (round);
                device->sendSynchronousChangeMessage();
            }

            juce::Graphics g (canvas);
            display->paintEntireComponent (g, true);
        }

        state.counters["tiles"] = C_numDevices;
    }
}

BENCHMARK (BM_NetworkViewShow500)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));
BENCHMARK (BM_NetworkViewHeartbeat500)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (10));
BENCHMARK (BM_NetworkViewHeartbeat500Changing)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (10));
