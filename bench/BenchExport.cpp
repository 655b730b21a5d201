#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "XBenchRunMode.h"
#include "XBenchSystemUnits.h"

#include "app/dialogs/project/XZuvovazBOMScreen.h"
#include "app/dialogs/project/XZuvovazProjectPrintScreen.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "foundation/XSystemSetting.h"
#include "foundation/export/XDxfDocWriter.h"
#include "gui/base/XGUIConstant.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/system/XSystemComponent.h"
#include "model/system/XSystemLink.h"
#include "network/XNetworkClassRegistry.h"

// The exports of a large project: 1,000 system components with 4 inputs and 4 outputs each, in
// a ring of 4,000 cables with all four cable texts (each component's 4 inputs connected).
// Targets: the bill-of-material list under 100 ms, its workbook under 1 s; a JPEG of a
// 4,000 x 3,000 drawing under 2 s; the DXF of the 1,000 blocks under 1 s.

namespace
{
    struct XBenchExportWorld
    {
        XBenchExportWorld()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XregisterEditorClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_export");
            XGUIConstant::XinitializeConstant();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            project->XsetName ("Bench");
            juce::Array<XSystemComponent*> components;

            for (int i = 0; i < 1000; ++i)
                components.add (XBenchSystemUnits::xaddUnit (*project, i, 4, { (i % 40) * 250, (i / 40) * 200, 200, 120 }));

            for (int i = 0; i < components.size(); ++i)
            {
                auto* from = components[i];
                auto* to = components[(i + 1) % components.size()];

                for (int k = 0; k < 4; ++k)
                {
                    auto* cable = XBenchSystemUnits::xcable (*from, *to, k);

                    if (cable == nullptr)
                        continue;

                    cable->cableID = "C" + juce::String (i * 4 + k);
                    cable->cableLength = juce::String (5 + k) + " m";
                    cable->cableDescription = "Ring & return <" + juce::String (k) + ">";
                }
            }

            project->XsetContainerSize (10000, 5000);
        }

        ~XBenchExportWorld()
        {
            project.reset();
            folder.deleteRecursively();
        }

        static XBenchExportWorld& XgetInstance()
        {
            static XBenchExportWorld C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
        juce::File folder;
        std::unique_ptr<XProjectContainer> project;
    };
}

static void BM_BillOfMaterialListOf1000DevicesWith4Connections (benchmark::State& state)
{
    auto& world = XBenchExportWorld::XgetInstance();
    XZuvovazBOMScreen screen;

    for (auto _ : state)
        screen.XsetupScreen (world.project.get());

    state.counters["rows"] = screen.getNumRows();
    screen.XsetupScreen (nullptr);
}
BENCHMARK (BM_BillOfMaterialListOf1000DevicesWith4Connections)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));

static void BM_BillOfMaterialWorkbookOf1000DevicesWith4Connections (benchmark::State& state)
{
    auto& world = XBenchExportWorld::XgetInstance();
    XZuvovazBOMScreen screen;
    screen.XsetupScreen (world.project.get());
    const auto target = world.folder.getChildFile ("Bench.xlsx");

    for (auto _ : state)
        if (! screen.XwriteWorkbook (target))
            state.SkipWithError ("workbook not written");

    state.counters["bytes"] = (double) target.getSize();
    screen.XsetupScreen (nullptr);
}
BENCHMARK (BM_BillOfMaterialWorkbookOf1000DevicesWith4Connections)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

static void BM_DrawingJPEGOf4000x3000 (benchmark::State& state)
{
    auto& world = XBenchExportWorld::XgetInstance();
    world.project->XsetContainerSize (4000, 3000);
    const auto target = world.folder.getChildFile ("Bench.jpg");
    juce::String reason;

    for (auto _ : state)
        if (! XZuvovazProjectPrintScreen::XwriteJPEG (*world.project, target, reason))
            state.SkipWithError (reason.toRawUTF8());

    state.counters["bytes"] = (double) target.getSize();
    world.project->XsetContainerSize (10000, 5000);
}
BENCHMARK (BM_DrawingJPEGOf4000x3000)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

static void BM_DrawingDXFOf1000Blocks (benchmark::State& state)
{
    auto& world = XBenchExportWorld::XgetInstance();
    const auto target = world.folder.getChildFile ("Bench.dxf");

    for (auto _ : state)
        if (! XDxfDocWriter::XsaveDXF ({ world.project.get() }, target))
            state.SkipWithError ("DXF not written");

    state.counters["bytes"] = (double) target.getSize();
}
BENCHMARK (BM_DrawingDXFOf1000Blocks)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));
