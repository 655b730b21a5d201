#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "XBenchRunMode.h"

#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerScreen.h"
#include "editors/lua/XLuaDriverScriptEditor.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "editors/tables/XSchedulerEditor.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/panels/XLuaDriverContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

// The project tables at size: a project of ten Virentol DSP devices with 100 3rd-party control
// names each (1,000 manager rows); a schedule of 500 entries; a Lua script of 200 kB.
// Targets: the manager of 1,000 rows opens under 300 ms, its workbook under 1 s; re-sorting 500
// schedules under 100 ms; one keystroke in the 200 kB script under 5 ms.

namespace
{
    struct XBenchTablesWorld
    {
        XBenchTablesWorld()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XregisterEditorClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_tables");
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            project->XsetName ("Bench");

            for (int d = 0; d < 10; ++d)
            {
                auto* device = dynamic_cast<XVirentolDSPDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) 700001, project.get(), nullptr));
                device->XcreateDefaultChild();
                project->XaddChild (device);
                device->XsetName ("DSP " + juce::String (d));
                auto* schematic = device->XgetSchematic();

                for (int m = 0; m < 10; ++m)
                {
                    auto* gain = dynamic_cast<XDSPCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 5, schematic, nullptr));
                    gain->XreConstructIOPointsFromDefinition();
                    schematic->XaddChild (gain);

                    for (int n = 0; n < 10; ++n)
                    {
                        juce::String name ("D" + juce::String (d) + "_M" + juce::String (m) + "_P" + juce::String (n));
                        device->Xset3rdPartyControlConfig (n + 1, gain->componentID, name);
                    }
                }
            }
        }

        ~XBenchTablesWorld()
        {
            project.reset();
            folder.deleteRecursively();
        }

        static XBenchTablesWorld& XgetInstance()
        {
            static XBenchTablesWorld C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
        juce::File folder;
        std::unique_ptr<XProjectContainer> project;
    };
}

static void BM_ThirdPartyManagerOf1000RowsOpens (benchmark::State& state)
{
    auto& world = XBenchTablesWorld::XgetInstance();
    XZuvovaz3rdPartyControlManagerScreen screen;
    screen.setSize (920, 530);

    for (auto _ : state)
    {
        screen.XsetupScreen (world.project.get());
        screen.table.updateContent();
        auto image = screen.createComponentSnapshot (screen.getLocalBounds());
        benchmark::DoNotOptimize (image);
    }

    state.counters["rows"] = screen.getNumRows();
    screen.XsetupScreen (nullptr);
}
BENCHMARK (BM_ThirdPartyManagerOf1000RowsOpens)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));

static void BM_ThirdPartyWorkbookOf1000Rows (benchmark::State& state)
{
    auto& world = XBenchTablesWorld::XgetInstance();
    XZuvovaz3rdPartyControlManagerScreen screen;
    screen.XsetupScreen (world.project.get());
    const auto target = world.folder.getChildFile ("Bench.xlsx");

    for (auto _ : state)
        if (! screen.XwriteWorkbook (target))
            state.SkipWithError ("workbook not written");

    state.counters["bytes"] = (double) target.getSize();
    screen.XsetupScreen (nullptr);
}
BENCHMARK (BM_ThirdPartyWorkbookOf1000Rows)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

static void BM_ScheduleOf500ReSorted (benchmark::State& state)
{
    auto& world = XBenchTablesWorld::XgetInstance();
    auto* schedule = world.project->XgetScheduleContainer();

    if (schedule->XgetChildren().isEmpty())
    {
        for (int i = 0; i < 500; ++i)
        {
            auto* entry = dynamic_cast<XProjectScheduleComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 78103, schedule, nullptr));
            entry->XsetName ("Entry_" + juce::String ((i * 7919) % 500));
            entry->startTime = 1893456000000LL + (juce::int64) ((i * 104729) % 500) * 3600000;
            entry->presetNumber = (juce::uint16) (i % 2);
            schedule->XaddChild (entry);
        }
    }

    XSchedulerEditor editor (schedule);
    editor.setSize (1050, 800);

    for (auto _ : state)
    {
        editor.table.buttonClicked (&editor.table.sortByOtherButton);
        editor.table.buttonClicked (&editor.table.sortByNameButton);
    }

    state.counters["rows"] = editor.table.getNumRows();
}
BENCHMARK (BM_ScheduleOf500ReSorted)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));

static void BM_KeystrokeInA200kBScript (benchmark::State& state)
{
    XBenchTablesWorld::XgetInstance();
    std::unique_ptr<XLuaDriverContainer> driver (dynamic_cast<XLuaDriverContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130026, nullptr, nullptr)));
    juce::String script;

    while (script.length() < 200000)
        script << "local value_" << script.length() << " = compute (" << script.length() << ") -- note\n";

    driver->driverDefinition.script = script;
    XLuaDriverScriptEditor editor (driver.get());
    editor.setSize (600, 800);
    int position = 1000;

    for (auto _ : state)
    {
        editor.scriptDocument.insertText (position, "x");
        ++position;
    }

    state.counters["bytes"] = (double) driver->driverDefinition.script.getNumBytesAsUTF8();
}
BENCHMARK (BM_KeystrokeInA200kBScript)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (200));
