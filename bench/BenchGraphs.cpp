#include <benchmark/benchmark.h>

#include "foundation/XSystemSetting.h"
#include "foundation/widgets/XMouseMoveEventFilter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/graph/XFilterResponse.h"
#include "gui/controls/graph/XGUIControlGraphComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/controls/graph/XControlGraphComponent.h"
#include "model/identities/parameter/XControlGraphID.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

#include <cmath>
#include <vector>

// The EQ and filter graphs: the response of a 4,095-tap FIR (crossover design and custom
// coefficients) over the 450 columns of a 600-pixel graph, by the rotating twiddle and by direct
// sums for comparison; and one drag step of a band thumb on an 8-band parametric EQ with the
// widget's repaint.

namespace
{
    struct XBenchFIR
    {
        explicit XBenchFIR (int type)
        {
            values.type = type;
            values.bandCount = 10;     // 4,095 taps
            values.rounded = rounded;
            values.raw = raw;
            values.customFIR = &custom;
            raw[8][0] = 1;             // crossover: low-pass at 1 kHz
            rounded[10][0] = 1000.0;

            juce::Random random (9);

            for (int k = 0; k < 4096; ++k)
            {
                const float v = random.nextFloat() - 0.5f;
                juce::uint32 bits;
                std::memcpy (&bits, &v, 4);
                const auto be = juce::ByteOrder::swapIfLittleEndian (bits);
                custom.append (&be, 4);
            }

            frequencies.resize (450);
            XFilterResponse::XfillFrequencyGrid (frequencies.data(), 450);
            magnitude.resize (450);
            phase.resize (450);
        }

        double rounded[12][32] {};
        juce::int32 raw[12][32] {};
        juce::MemoryBlock custom;
        XFilterResponse::XGraphTypeValues values;
        XFilterResponse::XScratch scratch;
        std::vector<double> frequencies, magnitude, phase;
    };

    void BM_GraphFIRResponse450Columns (benchmark::State& state)
    {
        XSystemSetting::XensureInitialized();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        XBenchFIR fir ((int) state.range (0));

        for (auto _ : state)
        {
            XFilterResponse::XcomputeGraphType (fir.values, fir.scratch, fir.frequencies.data(), 450,
                                                fir.magnitude.data(), fir.phase.data());
            benchmark::DoNotOptimize (fir.magnitude.data());
        }
    }
    BENCHMARK (BM_GraphFIRResponse450Columns)->Arg (8)->Arg (9)->Unit (benchmark::kMillisecond);

    /** The same 4,095 + 1 terms as direct sums of cosines and sines, for comparison. */
    void BM_GraphFIRResponseDirectSums (benchmark::State& state)
    {
        XBenchFIR fir (9);
        const int taps = XFilterResponse::XloadCustomFIR (fir.values, fir.scratch);
        const auto* h = fir.scratch.firCoefficients.data();

        for (auto _ : state)
        {
            for (int i = 0; i < 450; ++i)
            {
                const double w = std::trunc (fir.frequencies[(size_t) i]) * 6.2831854820251465 / 48000.0;
                double re = 0.0, im = 0.0;

                for (int k = 0; k < taps; ++k)
                {
                    re += h[k] * std::cos (w * k);
                    im -= h[k] * std::sin (w * k);
                }

                fir.magnitude[(size_t) i] = 10.0 * std::log10 (re * re + im * im);
            }

            benchmark::DoNotOptimize (fir.magnitude.data());
        }
    }
    BENCHMARK (BM_GraphFIRResponseDirectSums)->Unit (benchmark::kMillisecond);

    /** One drag step of band 2 of an 8-band parametric EQ with a high-pass and a low-pass on a
        600 x 250 graph: the values written (online, to no device), the EQ recomputed, the final
        curves summed, the thumbs placed and the widget drawn into an image. */
    void BM_GraphPEQDragStepWithRepaint (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI toolkit;   // for this run only: a static one would outlive the toolkit's own statics
        XregisterModelClasses();
        XregisterNetworkClasses();
        XregisterGUIClasses();
        XSystemSetting::XensureInitialized();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        XGUIConstant::XinitializeConstant();

        std::unique_ptr<XControlGraphComponent> graph (dynamic_cast<XControlGraphComponent*> (
            XBaseObject::XcreateObject ((QueltaObjectID) 112010, nullptr, nullptr)));

        for (int type : { 0, 5, 6 })
        {
            graph->graphParameters[(size_t) type] = std::make_unique<XControlGraphID>();
            graph->graphParameters[(size_t) type]->graphType = (QueltaControlGraphType) type;
            graph->bandCounts[(size_t) type] = (juce::uint8) (type == 0 ? 8 : 1);
        }

        for (int b = 0; b < 8; ++b)
        {
            graph->bandRoundedValues[0][0][b] = 3.0 * (b % 3) - 3.0;
            graph->bandRoundedValues[0][1][b] = 40.0 * std::pow (2.0, b);
            graph->bandRoundedValues[0][2][b] = 1.0;
        }

        graph->bandRoundedValues[5][1][0] = 40.0;
        graph->bandRawValues[5][6][0] = 1;
        graph->bandRoundedValues[6][1][0] = 16000.0;
        graph->bandRawValues[6][6][0] = 2;
        graph->bandRawValues[6][3][0] = 3;
        graph->valueMode = 1;
        graph->width = 600;
        graph->height = 250;

        std::unique_ptr<XGUIControlGraphComponent> view (dynamic_cast<XGUIControlGraphComponent*> (
            XBaseObject::XcreateObject ((QueltaObjectID) 501309, nullptr, graph.get())));
        view->XobjectInitialize();
        view->XsetGUIOperatingMode (QueltaGUIOperatingModeControl, false);
        view->XinstantiateGUIChildObject();
        view->setBounds (0, 0, 600, 250);
        view->XobtainDataFromModel();

        auto* thumb = view->thumbs[0][1].get();
        view->dragOriginX = thumb->centreX;
        view->dragOriginY = thumb->centreY;
        juce::Image image (juce::Image::ARGB, 600, 250, true);
        int step = 0;

        for (auto _ : state)
        {
            ++step;
            thumb->XmouseFilterEventHandler (QueltaMouseEventThumbDrag, (step % 40) - 20, (step % 30) - 15, 0, 0);
            juce::Graphics g (image);
            view->paintEntireComponent (g, false);
        }

        view.reset();
    }
    BENCHMARK (BM_GraphPEQDragStepWithRepaint)->Unit (benchmark::kMillisecond);
}
