#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "editors/panel/XControlPanelEditor.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "editors/schematic/XSchematicEditor.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/widgets/tree/XDragAndDropData.h"
#include "gui/base/XGUIConstant.h"
#include "gui/controls/XGUIControlComponent.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/core/connectivity/XIO.h"
#include "model/definitions/XDSPModuleDefinition.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The design editors on large documents: a DSP schematic of 500 modules and 1,000 wires shown
// in its editor, one module dropped through every admission check, a 200-control panel switched
// between design and live values, and a full-HD panel background replaced.

namespace
{
    constexpr int C_numModules = 500;
    constexpr int C_numControls = 200;
    constexpr int C_dial = 112000;
    constexpr int C_panelObjectType = 130020;
    const int C_moduleIDs[] = { 25, 103 };     // two inputs each: a ducker and a side-chain compressor

    /** Answers every box at once: the benchmarks measure the editors, not a user. */
    struct XSilentBoxes : public XMessageBoxPresenter
    {
        bool XpresentOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String&, const juce::String&,
                                  const juce::String&) override   { return true; }
        void XpresentInfoBox (const juce::String&, const juce::String&, const juce::String&) override {}
    };

    struct XBenchDesignWorld
    {
        XBenchDesignWorld()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XregisterEditorClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_design");
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
            previous = XMessageBox::XsetPresenter (&boxes);
        }

        ~XBenchDesignWorld()
        {
            XMessageBox::XsetPresenter (previous);
            folder.deleteRecursively();
        }

        static XBenchDesignWorld& XgetInstance()
        {
            static XBenchDesignWorld C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
        juce::File folder;
        XSilentBoxes boxes;
        XMessageBoxPresenter* previous = nullptr;
    };

    /** A schematic of 500 two-input modules in one chain, each output also feeding the second
        input of the module after next; wires counts what was made (997). */
    std::unique_ptr<XSchematicContainer> xlargeSchematic (int& wires)
    {
        std::unique_ptr<XSchematicContainer> schematic (dynamic_cast<XSchematicContainer*> (
            XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr)));
        schematic->loading = true;
        juce::Array<XDSPCompilableComponent*> modules;

        for (int i = 0; i < C_numModules; ++i)
        {
            auto* module = dynamic_cast<XDSPCompilableComponent*> (
                XBaseObject::XcreateObject ((QueltaObjectID) C_moduleIDs[i % 2], schematic.get(), nullptr));
            module->x = 200 + (i % 20) * 150;
            module->y = 40 + (i / 20) * 100;
            module->XreConstructIOPointsFromDefinition();
            schematic->XaddChild (module);
            modules.add (module);
        }

        wires = 0;

        for (int i = 0; i + 1 < modules.size(); ++i)
        {
            for (int step = 1; step <= 2; ++step)
            {
                auto* from = modules[i];
                auto* to = modules[juce::jmin (i + step, modules.size() - 1)];
                const int input = step - 1;

                if (to == from || from->outputPoints.isEmpty() || to->inputPoints.size() <= input)
                    continue;

                if (from->outputPoints[0]->XcreateNewOutputLink (from->componentID, 0, to->componentID, input) != nullptr)
                    ++wires;
            }
        }

        schematic->loading = false;
        return schematic;
    }

    void BM_SchematicEditorShown (benchmark::State& state)
    {
        XBenchDesignWorld::XgetInstance();
        int wires = 0;
        auto schematic = xlargeSchematic (wires);

        for (auto _ : state)
        {
            XSchematicEditor editor (schematic.get());
            editor.setSize (3200, 2600);
            editor.XinstantiateContainerGUIComponent();
            benchmark::DoNotOptimize (editor.getNumChildComponents());
        }

        state.counters["modules"] = C_numModules;
        state.counters["wires"] = wires;
    }

    void BM_SchematicModuleDropWithAllChecks (benchmark::State& state)
    {
        XBenchDesignWorld::XgetInstance();
        int wires = 0;
        auto schematic = xlargeSchematic (wires);
        XSchematicEditor editor (schematic.get());
        editor.setSize (3200, 2600);
        editor.XinstantiateContainerGUIComponent();
        editor.XsetEditingDeviceModelName ("Devozi Box", "NO_PROCESSOR");

        // The gain definition with a count limit and a co-existence list, so that every check walks.
        auto* definition = dynamic_cast<XDSPModuleDefinition*> (XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_moduleIDs[0]));
        const auto savedLimit = definition->limitedToContainer;
        const auto savedTotal = definition->totalLimit;
        const auto savedExclusive = definition->exclusiveModuleIDs;
        definition->limitedToContainer = true;
        definition->totalLimit = 100000;
        definition->exclusiveModuleIDs = { 999999 };

        for (auto _ : state)
        {
            auto* placed = editor.XdropDefinition (XDragAndDropTypeDSPModule, definition, { 100, 2500 });
            state.PauseTiming();
            schematic->XremoveChild (placed);
            state.ResumeTiming();
        }

        definition->limitedToContainer = savedLimit;
        definition->totalLimit = savedTotal;
        definition->exclusiveModuleIDs = savedExclusive;
    }

    std::unique_ptr<XControlPanelContainer> xlargePanel()
    {
        std::unique_ptr<XControlPanelContainer> panel (dynamic_cast<XControlPanelContainer*> (
            XBaseObject::XcreateObject ((QueltaObjectID) C_panelObjectType, nullptr, nullptr)));
        panel->containerWidth = 1920;
        panel->containerHeight = 1080;

        for (int i = 0; i < C_numControls; ++i)
        {
            auto* control = dynamic_cast<XSizableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) C_dial, panel.get(), nullptr));
            control->x = (i % 20) * 90;
            control->y = (i / 20) * 100;
            panel->XaddChild (control);
        }

        return panel;
    }

    void BM_PanelOnlineSwitch (benchmark::State& state)
    {
        XBenchDesignWorld::XgetInstance();
        auto panel = xlargePanel();
        XControlPanelEditor editor (panel.get());
        editor.setSize (1920, 1080);
        editor.XinstantiateContainerGUIComponent();
        bool online = false;

        for (auto _ : state)
        {
            online = ! online;
            editor.XsetEditingState (! online);
        }

        int views = 0;

        for (auto* child : editor.XgetChildren())
            if (dynamic_cast<XGUIControlComponent*> (child) != nullptr)
                ++views;

        state.counters["controls"] = C_numControls;
        state.counters["control views"] = views;
    }

    /** Argument 0: the panel's bytes are decoded again, as when the editor opens or the colour
        changes; 1: the image is first read from its file again (the panel checks it by decoding
        it), as after the user picked it; 2: that read alone, for comparison. */
    void BM_PanelBackgroundChange1920x1080 (benchmark::State& state)
    {
        const bool reread = state.range (0) != 0;
        auto& world = XBenchDesignWorld::XgetInstance();
        juce::Image picture (juce::Image::RGB, 1920, 1080, false);

        {
            // A panel backdrop: flat areas and frames, well under the 2 MiB a panel image may have.
            juce::Graphics g (picture);
            g.fillAll (juce::Colours::darkslategrey);

            for (int i = 0; i < 40; ++i)
            {
                g.setColour (juce::Colour::fromHSV ((float) i / 40.0f, 0.6f, 0.8f, 1.0f));
                g.fillRoundedRectangle ((float) (i % 8) * 240.0f + 10.0f, (float) (i / 8) * 216.0f + 10.0f, 220.0f, 196.0f, 12.0f);
            }
        }

        const auto file = world.folder.getChildFile ("Background.png");
        file.deleteFile();
        {
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (picture, out);
        }

        auto panel = xlargePanel();
        XControlPanelEditor editor (panel.get());
        editor.setSize (1920, 1080);
        editor.XinstantiateContainerGUIComponent();
        juce::String colour ("black"), image (file.getFileName());

        for (auto _ : state)
        {
            panel->backgroundImageName = file.getFileName();
            panel->imagePending = reread;

            if (state.range (0) == 2)
            {
                juce::String message;
                benchmark::DoNotOptimize (panel->XloadBackgroundImageDataFromImageName (message));
                continue;
            }

            editor.XcontainerBackgroundChangedHandler (colour, image);
            benchmark::DoNotOptimize (editor.backgroundImageWidth);
        }

        state.counters["image width"] = editor.backgroundImageWidth;
        state.counters["file bytes"] = (double) file.getSize();
    }

    BENCHMARK (BM_SchematicEditorShown)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_SchematicModuleDropWithAllChecks)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_PanelOnlineSwitch)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_PanelBackgroundChange1920x1080)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
}
