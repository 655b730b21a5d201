#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "XBenchRunMode.h"

#include "foundation/XThreadStop.h"
#include "XBenchCompileProjectFixture.h"

#include "app/XZuvovazGoOnlineDialog.h"
#include "app/online/XGoOnlineTestSupport.h"
#include "app/panels/XComponentSelectionPanel.h"
#include "app/panels/XObjectPropertyPanel.h"
#include "app/panels/XProjectEditorPanel.h"
#include "editors/project/XProjectEditor.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "network/XNetworkClassRegistry.h"
#include "foundation/dialogs/XModalDialog.h"
#include "gui/base/XGUIConstant.h"
#include "model/support/XScriptedMessageBox.h"
#include "network/proxy/XDSPProxyManager.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/physical/XProxyServiceConnection.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyTickSource.h"
#include "network/services/XDevoziService.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XUDPDevoziServer.h"

#include <cstdlib>

// Going online from the project editor panel:
// - the online button to the go-online dialog shown, on the project compile benchmark's
//   project (its processors answered by device proxies, so the device checks pass): the
//   compile, the checks and the dialog's rows. Target: under 1 s.
// - "Ok" to online complete for 20 devices whose pushes start loading at once and which
//   report ready at once: the panel's own work (the backup archive, pushes, the watch, the
//   post-processing), without the network.
// - "Ok" to online complete for 20 simulated Devozi processors over the network (below).

namespace
{
    /** Every class the panel and its project are made of: a benchmark run alone has made none. */
    void xregisterPanelClasses()
    {
        XregisterModelClasses();
        XregisterNetworkClasses();
        XregisterGUIClasses();
        XregisterEditorClasses();
    }

    struct XBenchPanel
    {
        explicit XBenchPanel (XProjectContainer& project)
        {
            xregisterPanelClasses();
            XGUIConstant::XinitializeConstant();
            XModalDialog::XsetPresenter ([this] (juce::Component*, const juce::String&, bool, bool, int) { ++shown; });
            panel = std::make_unique<XProjectEditorPanel>();
            panel->setBounds (0, 0, 1000, 800);
            panel->XsetEditor (dynamic_cast<XProjectEditor*> (XBaseObject::XcreateObject ((QueltaObjectID) 220000, nullptr,
                                                                                         static_cast<XBaseContainer*> (&project))));
            project.modified = false;
        }

        ~XBenchPanel()
        {
            panel.reset();
            XModalDialog::XsetPresenter (nullptr);
            XModalDialog::C_callbackListener.clear();
            XZuvovazGoOnlineDialog::XdeleteInstance();
            XComponentSelectionPanel::XdeleteInstance();
            XObjectPropertyPanel::XdeleteInstance();
            XDSPProxyManager::XdeleteInstance();
        }

        /** The online button and the timer's step after it. */
        void xpressOnline()
        {
            panel->XtitleButtonActionHandler (QueltaTitleBarButtonsMode);
            panel->XrunGoOnlineTimerNow();
        }

        juce::ScopedJuceInitialiser_GUI gui;
        HVTest::XScriptedMessageBox boxes;
        std::unique_ptr<XProjectEditorPanel> panel;
        int shown = 0;
    };
}

static void BM_OnlineButtonToGoOnlineDialogFor10ControlAnd20DSPDevices (benchmark::State& state)
{
    XBenchCompileFixture::XBenchCompileProject bench (true);
    XBenchPanel host (*bench.project);
    bool ok = true;

    // The first request makes the side panels and the dialog; the figure is of the later ones.
    host.xpressOnline();

    if (auto* dialog = XZuvovazGoOnlineDialog::C_Singleton)
        dialog->XpressCancel();

    for (auto _ : state)
    {
        const int before = host.shown;
        host.xpressOnline();

        state.PauseTiming();
        ok = ok && host.shown == before + 1 && host.boxes.shown.empty();

        if (auto* dialog = XZuvovazGoOnlineDialog::C_Singleton)
            dialog->XpressCancel();

        state.ResumeTiming();
    }

    if (! ok)
        state.SkipWithError (host.boxes.shown.empty() ? "the dialog was not shown"
                                                      : host.boxes.shown.front().message.toRawUTF8());

    state.counters["devices"] = XBenchCompileFixture::C_controlDevices + XBenchCompileFixture::C_dspDevices;
}
BENCHMARK (BM_OnlineButtonToGoOnlineDialogFor10ControlAnd20DSPDevices)->Unit (benchmark::kMillisecond);

static void BM_LoadToOnlineCompleteFor20ReadyDevices (benchmark::State& state)
{
    constexpr int C_devices = 20;
    XSystemSetting::XensureInitialized();
    xregisterPanelClasses();
    std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

    if (project == nullptr)
    {
        state.SkipWithError ("no project was made");
        return;
    }

    std::vector<std::unique_ptr<HVTest::XFakeOnlinePhysicalDevice>> physicals;

    for (int i = 0; i < C_devices; ++i)
    {
        physicals.push_back (std::make_unique<HVTest::XFakeOnlinePhysicalDevice> ("Processor " + juce::String (i + 1), 500 + (juce::uint64) i));
        physicals.back()->proxy->XsetReadyStatus (QueltaDeviceReady);
        auto* device = new HVTest::XFakeOnlineDevice();
        device->name = "DSP " + juce::String (i + 1);
        device->startsLoading = physicals.back()->device.get();
        project->XaddChild (device);
    }

    bool ok = true;
    {
        XBenchPanel host (*project);

        for (auto _ : state)
        {
            state.PauseTiming();
            host.xpressOnline();
            auto* dialog = XZuvovazGoOnlineDialog::C_Singleton;
            state.ResumeTiming();

            if (dialog == nullptr)
            {
                ok = false;
                break;
            }

            dialog->XpressOk();

            state.PauseTiming();
            ok = ok && host.panel->XisOnlineComplete();
            host.panel->xgoOnline (false, false);
            state.ResumeTiming();
        }
    }

    project.reset();

    if (! ok)
        state.SkipWithError ("going online did not complete");

    state.counters["devices"] = C_devices;
}
BENCHMARK (BM_LoadToOnlineCompleteFor20ReadyDevices)->Unit (benchmark::kMillisecond);

//==============================================================================
// "Ok" to online complete for 20 Devozi processors over the network: simulated processors on
// loopback addresses (inside scripts/isolated-net), discovered by the real Devozi service, their
// proxies made by the real managers; a project of 20 DSP devices (the model's default
// schematic) mapped to them. The first load uploads every image and waits for each processor's
// read-back and ready report; the second finds the images unchanged.

namespace
{
    /** Pumps the message loop until the condition holds, at most the given time. */
    bool xpumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;

            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        return true;
    }
}

static void BM_LoadToOnlineCompleteFor20SimulatedProcessors (benchmark::State& state)
{
    const int C_devices = xbenchSize (20, 4);

    if (! HVBench::XisIsolated (state))
        return;

    juce::ScopedJuceInitialiser_GUI gui;
    XregisterModelClasses();
    XregisterNetworkClasses();
    const auto folder = XBenchScratch::xmakeDataFolder ("hv_bench_online");
    XSystemSetting::C_Singleton.DSP_PERIODIC_READ = 0;
    xregisterPanelClasses();
    XDefinitionLibraryManager::XcleanupLibraries();
    XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
    XDefinitionLibraryManager::XloadEmbeddedLibraries();
    XPhysicalDeviceManager::XgetInstance().XclearDevices();

    XProxyTickSource tick;     // never ticked: the processors stay online without heartbeats
    XProxyTickSource::XsetDefault (&tick);
    XDevoziService::XresetForTesting();
    auto* service = XDevoziService::XgetInstance();
    const juce::uint8 ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x76 };
    service->XsetSystemMac (ownMac);
    XTCPDevoziClient control;
    control.replyTimeoutMs = 10000;
    control.XstartClient (nullptr, 0, false);
    service->XsetControlClient (&control);
    service->fetchDeviceInfo = true;
    XconnectProxyManagersToServices (&tick);

    bool ok = false;
    auto server = std::make_unique<XUDPDevoziServer> (0, ok);
    std::vector<std::unique_ptr<XSimulatedDevoziDevice>> devices;
    std::vector<juce::uint64> ids;
    juce::String failure;

    if (ok)
    {
        server->XaddListener (service);
        server->startThread();

        for (int i = 0; i < C_devices && failure.isEmpty(); ++i)
        {
            XSimulatedDevoziDevice::XConfig config;
            config.address = "127.0.2." + juce::String (10 + i);
            config.announceTo = "127.0.0.1";
            config.announcePort = server->XgetPort();
            config.controlPort = 0;
            config.updatePort = 0;
            config.heartbeatMs = 200;
            config.lifetimeMs = 600000;
            config.mac[4] = 0x02;
            config.mac[5] = (juce::uint8) i;
            config.name = "Processor " + juce::String (i + 1);
            config.version = "9.9.9";     // newer than the catalogue's firmware: the firmware check passes
            juce::uint64 id = 0;

            for (auto byte : config.mac)
                id = (id << 8) | byte;

            devices.push_back (std::make_unique<XSimulatedDevoziDevice> (config));
            ids.push_back (id);

            if (! devices.back()->XstartDevice())
                failure = "a simulated processor did not start";
        }
    }
    else
    {
        failure = "no UDP port for the Devozi service";
    }

    // Discovery done: every processor online, its information read and its first read over
    // (an empty processor reports no configuration).
    if (failure.isEmpty() && ! xpumpUntil ([&]
        {
            for (auto id : ids)
            {
                auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id);
                auto* proxy = device != nullptr ? dynamic_cast<XDevoziDSPDeviceProxy*> (device->XgetDeviceProxy()) : nullptr;

                if (proxy == nullptr || ! proxy->XisProxyOnline() || ! proxy->informationRead.load()
                    || proxy->XgetReadyStatus() != (int) QueltaDeviceReadyNoConfiguration)
                    return false;
            }

            return true;
        }, 120000))
        failure = "the processors were not all discovered";

    std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

    for (int i = 0; i < C_devices && failure.isEmpty(); ++i)
    {
        auto* dsp = new XDevoziDSPDevice (nullptr);
        dsp->objectID = (QueltaObjectID) 701008;
        dsp->parent = project.get();
        dsp->XobjectInitialize();
        dsp->name = "DSP " + juce::String (i + 1);
        dsp->projectControllerEnabled = false;
        project->XaddChild (dsp);

        if (! dsp->XcreateDefaultChild() || ! dsp->XmapPhysicalDevice ((juce::int64) ids[(size_t) i]))
            failure = "a DSP device could not be made or mapped";
    }

    double firstMs = 0.0, secondMs = 0.0;

    if (failure.isEmpty())
    {
        XBenchPanel host (*project);

        for (auto _ : state)
        {
            for (int round = 0; round < 2 && failure.isEmpty(); ++round)
            {
                host.xpressOnline();
                auto* dialog = XZuvovazGoOnlineDialog::C_Singleton;

                if (dialog == nullptr || host.panel->XgetProject() == nullptr)
                {
                    failure = host.boxes.shown.empty() ? "the dialog was not shown" : host.boxes.shown.front().message;
                    break;
                }

                const auto started = juce::Time::getMillisecondCounterHiRes();
                dialog->XpressOk();

                if (! xpumpUntil ([&] { return host.panel->XisOnlineComplete(); }, 180000))
                    failure = "going online did not complete";

                (round == 0 ? firstMs : secondMs) = juce::Time::getMillisecondCounterHiRes() - started;
                host.panel->xgoOnline (false, false);
            }

            state.SetIterationTime (firstMs / 1000.0);
        }
    }

    if (failure.isNotEmpty())
        state.SkipWithError (failure.toRawUTF8());

    state.counters["devices"] = C_devices;
    state.counters["first_load_ms"] = firstMs;
    state.counters["unchanged_load_ms"] = secondMs;

    // Closed as the console closes its network: exchanges still retrying give up at once
    // instead of sitting out their pauses (three of 5 s each held this teardown for 15 s).
    XNetworkStop::XrequestStop();
    project.reset();
    devices.clear();

    if (server != nullptr)
    {
        server->XstopServer();
        server->stopThread (XThreadStop::C_limitMs);
    }

    XdisconnectProxyManagersFromServices();
    service->XstopClient();
    control.XstopClient();
    XDevoziService::XresetForTesting();
    XPhysicalDeviceManager::XdeleteInstance();
    XProxyProcessorPool::XdeleteInstance();
    XProxyTickSource::XsetDefault (nullptr);
    XNetworkStop::XclearStop();
    folder.deleteRecursively();
}
BENCHMARK (BM_LoadToOnlineCompleteFor20SimulatedProcessors)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (1);
