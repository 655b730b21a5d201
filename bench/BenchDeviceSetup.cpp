#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "app/dialogs/device/XDeviceSetupDialog.h"
#include "app/dialogs/device/XDeviceSetupWallScreens.h"
#include "app/dialogs/device/XDeviceSetupNetworkScreen.h"
#include "app/dialogs/device/XWallDeviceSender.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"

// The device setup dialog, headless: a tile's setup to a painted dialog (the first time, with
// the dialog and its seven pages built, and again), a switch to the next tab painted, a
// Bluetooth "Apply" until the sets are queued (the sets themselves run on the page's worker),
// and a repaint of the network page for a device that never answers.
// Targets: first open < 150 ms, later opens < 30 ms, tab switch < 20 ms, Apply < 100 ms,
// silent device repaint < 100 ms.

namespace HVBench
{
    /** Answers every read as failed at once: the benchmark measures the pages, not a device. */
    struct XSilentProxy : public XDevoziKPLIODeviceProxy
    {
        using XDevoziKPLIODeviceProxy::XDevoziKPLIODeviceProxy;
        bool XperformRemoteCommand (XProxyCommandType) override      { return false; }
        using XDevoziKPLIODeviceProxy::XperformRemoteCommand;
    };

    /** A wall I/O device as the network view would hand it over; nothing is ever sent (the
        proxy's commands fail without a device, the sets go to the benchmark's transport). */
    struct XBenchDevice
    {
        explicit XBenchDevice (const juce::String& modelName)
        {
            auto* identity = new XDevoziDeviceID();
            identity->deviceID = 77;
            identity->name = "Bench";
            identity->modelName = modelName;
            proxy = new XSilentProxy (identity);
            proxy->XobjectInitialize();
            definition.deviceModel = &model;
            definition.setNetwork = definition.networkTest = definition.setPassword = true;
            proxy->XsetDeviceDefinitionCache (&definition);
            device = std::make_unique<XDevoziKPLIOPhysicalDevice> (proxy.get());
            device->XobjectInitialize();
        }

        /** The pooled reads the pages asked for (an online device's state) end before the
            device goes, so that the benchmark leaves no thread running. */
        ~XBenchDevice()
        {
            XProxyProcessorPool::XdeleteInstance();
            device.reset();
        }

        void setOnline (bool online)    { proxy->XBaseProxy::XsetProxyOnlineStatus (online); }

        XDeviceModelDefinition model;
        XDevoziDeviceDefinition definition;
        juce::ReferenceCountedObjectPtr<XSilentProxy> proxy;
        std::unique_ptr<XDevoziKPLIOPhysicalDevice> device;
    };
}

namespace
{
    void xprepare()
    {
        XSystemSetting::XensureInitialized();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        XGUIConstant::XinitializeConstant();
    }

    void xpaint (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
    }

    void BM_DeviceSetupFirstOpenPainted (benchmark::State& state)
    {
        xprepare();
        HVBench::XBenchDevice device ("KPL-IO-BT");

        for (auto _ : state)
        {
            auto* dialog = XDeviceSetupDialog::XgetInstance();
            dialog->XsetupDevice (device.device.get());
            xpaint (*dialog);

            state.PauseTiming();
            XDeviceSetupDialog::XdeleteInstance();
            state.ResumeTiming();
        }
    }

    void BM_DeviceSetupLaterOpenPainted (benchmark::State& state)
    {
        xprepare();
        HVBench::XBenchDevice device ("KPL-IO-BT");
        auto* dialog = XDeviceSetupDialog::XgetInstance();

        for (auto _ : state)
        {
            dialog->XsetupDevice (device.device.get());
            xpaint (*dialog);
            dialog->XpressDone();
        }

        XDeviceSetupDialog::XdeleteInstance();
    }

    void BM_DeviceSetupTabSwitchPainted (benchmark::State& state)
    {
        xprepare();
        HVBench::XBenchDevice device ("AUREL-AMP");
        auto* dialog = XDeviceSetupDialog::XgetInstance();
        dialog->XsetupDevice (device.device.get());
        int tab = 0;

        for (auto _ : state)
        {
            tab = (tab + 1) % dialog->getNumTabs();
            dialog->setCurrentTabIndex (tab);
            xpaint (*dialog);
        }

        dialog->XpressDone();
        XDeviceSetupDialog::XdeleteInstance();
    }

    void BM_BluetoothApplyQueued (benchmark::State& state)
    {
        xprepare();
        HVBench::XBenchDevice device ("KPL-IO-BT");
        device.setOnline (true);
        XDevoziKPLIOPhysicalDevice::XsetTransport ([] (XDeviceID*, const juce::String&, const juce::String&, bool) { return true; });
        XDeviceSetupBluetoothScreen screen;
        screen.setSize (576, 320);
        screen.XactivateScreen (device.device.get());

        for (auto _ : state)
        {
            screen.nameField.setText ("Lobby");
            benchmark::DoNotOptimize (screen.XapplyConfig());

            state.PauseTiming();
            screen.XgetWorker().XwaitUntilIdle (20000);
            state.ResumeTiming();
        }

        screen.XdeActivateScreen();
        XDevoziKPLIOPhysicalDevice::XsetTransport ({});
    }

    void BM_SilentDeviceNetworkPageRepaint (benchmark::State& state)
    {
        xprepare();
        HVBench::XBenchDevice device ("DSP-1");     // offline: never answers
        XDeviceSetupNetworkScreen screen;
        screen.setSize (576, 700);
        screen.XactivateScreen (device.device.get());

        for (auto _ : state)
        {
            screen.XdeviceStatusFlagChangedHandler (device.device.get());
            xpaint (screen);
        }

        screen.XdeActivateScreen();
    }
}

BENCHMARK (BM_DeviceSetupFirstOpenPainted)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));
BENCHMARK (BM_DeviceSetupLaterOpenPainted)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DeviceSetupTabSwitchPainted)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BluetoothApplyQueued)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SilentDeviceNetworkPageRepaint)->Unit (benchmark::kMillisecond);
