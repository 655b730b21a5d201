#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "editors/danteview/XDanteViewDisplay.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/danteview/XDVDanteStripGUIComponents.h"
#include "gui/io/XGUIIO.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "network/dante/XDanteSimulation.h"
#include "network/proxy/XDanteDeviceProxyManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    constexpr int C_numDevices = 32;
    constexpr int C_numChannels = 64;

    /** A fixture of 32 Dante devices of 64 transmit and 64 receive channels. */
    juce::String xfixtureText()
    {
        juce::String text ("<DANTE_SIMULATION>");

        for (int i = 0; i < C_numDevices; ++i)
            text << "<DEVICE><DEVICE_DANTE ID=\"" << (5000 + i) << "\" NAME=\"D" << i << "\" DANTE_SRATE=\"48000\""
                 << " DANTE_NUM_IN=\"" << C_numChannels << "\" DANTE_NUM_OUT=\"" << C_numChannels
                 << "\" DANTE_NUM_INTERFACE=\"1\"/></DEVICE>";

        return text + "</DANTE_SIMULATION>";
    }

    /** The toolkit, the factory, the registry and the 32 simulated devices, once per run. */
    struct XBenchDante
    {
        XBenchDante()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
            manager.XaddProxyAddedListener (&XPhysicalDeviceManager::XgetInstance());
            simulation = std::make_unique<XDanteSimulation> (manager);
            simulation->XloadFixtureText (xfixtureText());
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }

        static XBenchDante& XgetInstance()
        {
            static XBenchDante C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
        XDanteDeviceProxyManager manager;
        std::unique_ptr<XDanteSimulation> simulation;
    };
}

/** The Dante view of 32 devices of 64/64 channels: models, four views each, layout, the first
    paint of the whole display into an image (target: under 1.5 s). */
static void BM_DanteViewShows32DevicesOf64Channels (benchmark::State& state)
{
    auto& bench = XBenchDante::XgetInstance();

    for (auto _ : state)
    {
        XDanteViewDisplay display (&XPhysicalDeviceManager::XgetInstance());
        display.setSize (1600, 1000);
        display.XlayoutObjects();
        juce::Image image (juce::Image::RGB, 1600, 1000, true);
        juce::Graphics g (image);
        display.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (10, 10));

        if (display.XgetNumDevices() != C_numDevices)
            state.SkipWithError ("not every device shown");
    }

    juce::ignoreUnused (bench);
}

/** A receive channel's report reaching the view until its square exists, and back (target:
    under 20 ms each way). */
static void BM_DanteReportToSquare (benchmark::State& state)
{
    auto& bench = XBenchDante::XgetInstance();
    XDanteViewDisplay display (&XPhysicalDeviceManager::XgetInstance());
    display.setSize (1600, 1000);
    auto* receiver = bench.simulation->XgetProxies()[5];
    auto* device = display.XgetDevice (5);
    bool connect = true;

    for (auto _ : state)
    {
        receiver->receiveConnectionName[7] = connect ? "10@D20" : "";
        display.XdanteConnectionInputModifiedHandler (QueltaDanteReceiveConnection, device, 7);
        benchmark::DoNotOptimize (device->inputPoints[7]->inputLink);
        connect = ! connect;
    }

    receiver->receiveConnectionName[7] = {};
    display.XdanteConnectionInputModifiedHandler (QueltaDanteReceiveConnection, device, 7);
}

/** Locating the point of the other direction under the mouse in the 32-device matrix
    (target: under 0.1 ms). */
static void BM_DanteLocatePoint (benchmark::State& state)
{
    XBenchDante::XgetInstance();
    XDanteViewDisplay display (&XPhysicalDeviceManager::XgetInstance());
    display.setSize (1600, 1000);
    display.XlayoutObjects();
    auto* row = display.XgetArea (3)->inputViews[5];
    auto* strip = display.XgetTransmitter (C_numDevices - 1);
    const int x = strip->getX() + 10 + 13 * 40 + 4, y = display.XgetReceiver (3)->getY() + 10 + 13 * 5 + 4;

    for (auto _ : state)
        benchmark::DoNotOptimize (display.XlocatePoint (row, x, y));
}

BENCHMARK (BM_DanteViewShows32DevicesOf64Channels)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));
BENCHMARK (BM_DanteReportToSquare)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_DanteLocatePoint)->Unit (benchmark::kMicrosecond);
