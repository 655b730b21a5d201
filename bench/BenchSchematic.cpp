#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "model/registry/XModelClassRegistry.h"
#include "model/core/connectivity/XIO.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "foundation/XSystemSetting.h"

// Opening and saving a large DSP schematic (a model's template plus 500 gain, mute, polarity
// and compressor modules wired in one chain, values included) against a plain parse and write
// of the same file with the toolkit's XML classes.

namespace
{
    constexpr int C_numModules = 500;
    const int C_moduleIDs[] = { 5, 6, 7, 8 };

    std::unique_ptr<XSchematicContainer> xnewSchematic()
    {
        return std::unique_ptr<XSchematicContainer> (
            dynamic_cast<XSchematicContainer*> (XBaseObject::XcreateObject (QueltaObjectIDSchematicContainer, nullptr, nullptr)));
    }

    struct XBenchSchematic
    {
        XBenchSchematic()
        {
            XregisterModelClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_schematic");
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();

            auto schematic = xnewSchematic();
            schematic->XloadContainerXMLFromResource ("Devozi_1U_Schematic_xml");
            XDSPCompilableComponent* previous = nullptr;

            for (int i = 0; i < C_numModules; ++i)
            {
                auto* module = dynamic_cast<XDSPCompilableComponent*> (
                    XBaseObject::XcreateObject ((QueltaObjectID) C_moduleIDs[i % 4], schematic.get(), nullptr));
                module->x = 200 + (i % 20) * 150;
                module->y = 40 + (i / 20) * 100;
                module->XreConstructIOPointsFromDefinition();
                schematic->XaddChild (module);

                if (previous != nullptr && previous->outputPoints.size() > 0 && module->inputPoints.size() > 0)
                    previous->outputPoints[0]->XcreateNewOutputLink (previous->componentID, 0, module->componentID, 0);

                previous = module;
            }

            schematicFile = folder.getChildFile ("Large.xml");
            schematic->XsaveSchematicXML (schematicFile, true);
        }

        ~XBenchSchematic()   { folder.deleteRecursively(); }

        juce::File folder;
        juce::File schematicFile;
    };

    XBenchSchematic& xbench()
    {
        static XBenchSchematic bench;
        return bench;
    }

    void BM_SchematicOpen (benchmark::State& state)
    {
        xbench();   // registers the classes the factory builds

        for (auto _ : state)
        {
            auto schematic = xnewSchematic();
            auto loaded = schematic->XloadSchematicXML (xbench().schematicFile);
            benchmark::DoNotOptimize (loaded);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().schematicFile.getSize());
    }

    void BM_SchematicSave (benchmark::State& state)
    {
        xbench();
        auto schematic = xnewSchematic();
        schematic->XloadSchematicXML (xbench().schematicFile);
        const auto target = xbench().folder.getChildFile ("Saved.xml");

        for (auto _ : state)
        {
            auto saved = schematic->XsaveSchematicXML (target, true);
            benchmark::DoNotOptimize (saved);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().schematicFile.getSize());
    }

    void BM_SchematicXmlDocumentParse (benchmark::State& state)
    {
        for (auto _ : state)
        {
            auto document = juce::parseXML (xbench().schematicFile);
            benchmark::DoNotOptimize (document.get());
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().schematicFile.getSize());
    }

    void BM_SchematicXmlDocumentWrite (benchmark::State& state)
    {
        auto document = juce::parseXML (xbench().schematicFile);
        const auto target = xbench().folder.getChildFile ("Plain.xml");

        for (auto _ : state)
        {
            auto written = document->writeTo (target);
            benchmark::DoNotOptimize (written);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().schematicFile.getSize());
    }

    BENCHMARK (BM_SchematicOpen)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_SchematicSave)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_SchematicXmlDocumentParse)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_SchematicXmlDocumentWrite)->Unit (benchmark::kMillisecond);
}
