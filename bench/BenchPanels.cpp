#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "foundation/XSystemSetting.h"
#include "model/dsp/compile/XCompilableComponent.h"
#include "model/panels/XExpandableControlPanelContainer.h"
#include "model/registry/XModelClassRegistry.h"

// Expanding the crosspoint page of a 64 x 64 matrix module: 4,096 buttons made from one
// template button, each re-targeted and added to the page (target: under 250 ms). The page
// is loaded again for every iteration so that each run builds all copies.

namespace
{
    void BM_ExpandCrosspointPage64x64 (benchmark::State& state)
    {
        XregisterModelClasses();
        XSystemSetting::XensureInitialized();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        juce::Array<XCompilableComponent*> noModules;

        for (auto _ : state)
        {
            state.PauseTiming();
            std::unique_ptr<XBaseObject> made (XBaseObject::XcreateObject ((QueltaObjectID) 130021, nullptr, nullptr));
            auto* page = dynamic_cast<XExpandableControlPanelContainer*> (made.get());

            if (page == nullptr || ! page->XloadContainerXMLFromResource ("Quelta_MatrixCrosspoints_xml"))
            {
                state.SkipWithError ("crosspoint template did not load");
                break;
            }

            state.ResumeTiming();
            page->XexpandMultiChannelControlElements (64, 64, 0, 0, nullptr, nullptr, 0, 0, noModules);
            benchmark::DoNotOptimize (page->XgetChildren().size());

            state.PauseTiming();
            made.reset();
            state.ResumeTiming();
        }
    }
}

BENCHMARK (BM_ExpandCrosspointPage64x64)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));
