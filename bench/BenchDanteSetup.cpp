#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "app/dialogs/dante/XDanteDeviceSetupChannelScreen.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "gui/base/XGUIConstant.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"

#include <array>

// The "Dante Channel Setup" page, headless: the tab of a device of 128 receive and 128 transmit
// channels shown after one of 2/2 (its rows added, their texts set, laid out, and what the
// dialog's page shows painted: the page scrolls inside a 600 x 435 window, so only that part is
// drawn, into the one window image). Target: under 100 ms.

namespace
{
    /** A Dante device of the given channel count a direction, with names and labels. */
    class XBenchDantePhysicalDevice : public XPhysicalDevice
    {
    public:
        explicit XBenchDantePhysicalDevice (int channels) : count (channels)
        {
            for (int i = 0; i < C_numDanteChannels; ++i)
            {
                names[(size_t) i] = juce::String (i + 1).paddedLeft ('0', 2);
                labels[(size_t) i] = "Label " + juce::String (i + 1);
            }
        }

        bool XisDantePhysicalDevice() const override                            { return true; }
        bool XcanSendDanteRequests() const override                             { return true; }
        int XgetDanteNumOfInput() const override                                { return count; }
        int XgetDanteNumOfOutput() const override                               { return count; }
        const juce::String* XgetDanteTransmitChannelNames() const override      { return names.data(); }
        const juce::String* XgetDanteTransmitChannelLabels() const override     { return labels.data(); }
        const bool* XgetDanteTransmitChannelMuteStates() const override         { return mutes.data(); }
        const juce::String* XgetDanteReceiveChannelNames() const override       { return labels.data(); }

    private:
        int count;
        std::array<juce::String, C_numDanteChannels> names, labels;
        std::array<bool, C_numDanteChannels> mutes {};
    };

    void BM_DanteChannelTabOf128Channels (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI toolkit;
        XSystemSetting::XensureInitialized();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        XGUIConstant::XinitializeConstant();

        XBenchDantePhysicalDevice large (128), small (2);
        XDanteConnectionDetailDevice largeDetail (&large), smallDetail (&small);
        largeDetail.XobjectInitialize();
        smallDetail.XobjectInitialize();

        XDanteDeviceSetupChannelScreen screen;
        XScrollWindow page;
        page.setViewedComponent (&screen, false);
        page.setSize (600, 435);
        screen.setSize (576, 300);
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);

        for (auto _ : state)
        {
            screen.XactivateScreen (&largeDetail, true);
            juce::Graphics g (image);
            page.paintEntireComponent (g, false);

            if (screen.shownTransmitCount != 128)
                state.SkipWithError ("the rows of 128 channels are not shown");

            state.PauseTiming();
            screen.XactivateScreen (&smallDetail, true);
            state.ResumeTiming();
        }

        screen.XdeActivateScreen();
        page.setViewedComponent (nullptr, false);
    }
}

BENCHMARK (BM_DanteChannelTabOf128Channels)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (10));
