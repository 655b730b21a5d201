#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "app/dialogs/project/XZuvovazPresetDetailDialog.h"
#include "app/dialogs/project/XZuvovazPresetManagerDialog.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "model/dsp/values/XModuleValue.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/registry/XModelClassRegistry.h"

// The preset manager opened on a project that holds all 200 presets: the dialog with its
// 1,200 row widgets built, then every row set from the presets (target: under 300 ms). And the
// preset detail table given 20,000 values: the list handed over, the table updated and every
// cell's text worked out once (target: under 200 ms).

namespace
{
    void BM_PresetManagerOpensWith200Presets (benchmark::State& state)
    {
        XregisterModelClasses();
        XSystemSetting::XensureInitialized();
        XSystemSetting::C_Singleton.LOG_TO_FILE = false;
        XGUIConstant::XinitializeConstant();

        std::unique_ptr<XProjectContainer> project (
            dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

        if (project == nullptr)
        {
            state.SkipWithError ("no project");
            return;
        }

        for (int n = 0; n < 200; ++n)
            project->XgetPresetContainer()->XaddProjectPresetData ((juce::uint16) n, "Preset " + juce::String (n + 1), true);

        for (auto _ : state)
        {
            auto* dialog = XZuvovazPresetManagerDialog::XgetInstance();
            dialog->XsetupDialog (project.get(), project->XgetPresetContainer());
            benchmark::DoNotOptimize (XZuvovazPresetManagerDialog::C_managerScreen->copySource);

            state.PauseTiming();
            XZuvovazPresetManagerDialog::XdeleteInstance();
            state.ResumeTiming();
        }
    }

    void BM_PresetDetailsOf20000Values (benchmark::State& state)
    {
        XSystemSetting::XensureInitialized();
        XGUIConstant::XinitializeConstant();
        auto* screen = (XZuvovazPresetDetailDialog::XgetInstance(), XZuvovazPresetDetailDialog::C_presetDetailScreen);

        const juce::StringArray devices { "Processor A", "Processor B" };
        const juce::String module ("Input EQ"), parameter ("Gain");
        juce::OwnedArray<XModuleValue> values;

        for (int i = 0; i < 20000; ++i)
        {
            auto* value = values.add (new XModuleValue());
            value->deviceName = &devices.getReference (i / 10000);
            value->moduleName = &module;
            value->parameterName = &parameter;
            value->displayChannel = i % 300;
            value->displayAux = (i % 13) - 1;
            value->displayText = juce::String (i % 24 - 12) + " dB";
        }

        for (auto _ : state)
        {
            screen->entries.clearQuick();
            screen->entries.addArray (values.begin(), values.size());
            screen->table.updateContent();

            int length = 0;
            for (int row = 0; row < screen->getNumRows(); ++row)
                for (int column = 1; column <= 6; ++column)
                    length += screen->XgetCellText (row, column).length();

            benchmark::DoNotOptimize (length);
        }

        screen->entries.clear();
        XZuvovazPresetDetailDialog::XdeleteInstance();
    }
}

BENCHMARK (BM_PresetManagerOpensWith200Presets)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));
BENCHMARK (BM_PresetDetailsOf20000Values)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));
