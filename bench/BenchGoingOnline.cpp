#include <benchmark/benchmark.h>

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

// Going online from the project editor panel:
// - the online button to the go-online dialog shown, on the project compile benchmark's
//   project (its processors answered by device proxies, so the device checks pass): the
//   compile, the checks and the dialog's rows. Target: under 1 s.
// - "Ok" to online complete for 20 devices whose pushes start loading at once and which
//   report ready at once: the panel's own work (the backup archive, pushes, the watch, the
//   post-processing), without the network.

namespace
{
    struct XBenchPanel
    {
        explicit XBenchPanel (XProjectContainer& project)
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XregisterEditorClasses();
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
    std::unique_ptr<XProjectContainer> project (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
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
