#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/core/connectivity/XIO.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/definitions/XIOBoardDefinition.h"
#include "model/devices/X3rdPartyDevice.h"
#include "model/project/XProjectPresetContainer.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "model/identities/XUniqueName.h"

// Saving and opening a large project (500 devices with 8 audio and 4 logic points each way,
// 2,000 wires, 20 presets) against a plain parse and write of the same file with the toolkit's
// XML classes: the project's own writer and reader should stay within a small factor of that.

namespace
{
    constexpr int C_numDevices = 500;
    constexpr int C_wiresPerDevice = 4;

    template <typename DefinitionType>
    void xaddDefinition (const char* xml)
    {
        auto element = juce::parseXML (juce::String (xml));
        auto* definition = new DefinitionType();
        definition->XloadXML (element.get());
        XDefinitionLibraryManager::XaddDefinition (std::unique_ptr<XObjectDefinition> (definition));
    }

    void xaddPlainDefinition (int id)
    {
        auto* definition = new XObjectDefinition();
        definition->definitionID = (unsigned int) id;
        definition->name = "BENCH_" + juce::String (id);
        XDefinitionLibraryManager::XaddDefinition (std::unique_ptr<XObjectDefinition> (definition));
    }

    /** The benchmark's data folder, files and one generated project file. */
    struct XBenchProject
    {
        XBenchProject()
        {
            XregisterModelClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_project");

            // The catalogue of the application knows every object type; the points, wires and
            // lists made here look theirs up too.
            for (int id : { 78100, 78101, 78103, 130001, 130017 })
                xaddPlainDefinition (id);

            for (int type = 0; type < 21; ++type)
            {
                xaddPlainDefinition (280000 + type);
                xaddPlainDefinition (290000 + type);
            }

            xaddDefinition<XIOBoardDefinition> (R"(<DEFINITION ID="600010" NAME="BENCH_MASTER" IOFIX="TRUE" MASTER="TRUE">
                <IO G_3_T_4_IN="8" G_3_T_4_OUT="8" G_3_T_5_IN="4" G_3_T_5_OUT="4"/></DEFINITION>)");
            xaddDefinition<XDevoziDeviceDefinition> (R"(<DEFINITION ID="701005" NAME="BENCH_DEVICE" DESC="Bench Device"
                MANUFACTURER="Unknown" MASTER_IO_CARD="BENCH_MASTER" CONF_MAP="TRUE"/>)");

            projectFile = folder.getChildFile ("Large.pjxml");

            if (auto project = xmakeProject())
                made = project->XsaveProjectXML (projectFile);
        }

        ~XBenchProject()
        {
            folder.deleteRecursively();
        }

        static std::unique_ptr<XProjectContainer> xnewProject()
        {
            return std::unique_ptr<XProjectContainer> (
                dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
        }

        static std::unique_ptr<XProjectContainer> xmakeProject()
        {
            auto project = xnewProject();
            juce::Array<X3rdPartyDevice*> devices;

            for (int i = 0; i < C_numDevices; ++i)
            {
                auto device = XBaseObject::XcreateObjectOfClass<X3rdPartyDevice> ((QueltaObjectID) 701005, project.get(), nullptr);

                if (device == nullptr)
                    return nullptr;

                device->XsetName ("Amplifier " + juce::String (i));
                device->x = (i % 25) * 300;
                device->y = (i / 25) * 200;
                device->mappedDeviceID = 1000000 + i;
                devices.add (device.get());
                project->XaddChild (device.release());
            }

            for (int i = 0; i < C_numDevices; ++i)
            {
                auto* source = devices[i];
                auto* destination = devices[(i + 1) % C_numDevices];

                // The bench's own device definition gives the points; when a catalogue loaded
                // earlier in this process already holds the ID, the device may have none, and a
                // project without its wires would not be the one these figures are about.
                if (source->outputPoints.size() < C_wiresPerDevice)
                    return nullptr;

                for (int k = 0; k < C_wiresPerDevice; ++k)
                    source->outputPoints[k]->XcreateNewOutputLink (source->componentID, k, destination->componentID, k);
            }

            for (int p = 0; p < 20; ++p)
                project->XgetPresetContainer()->XaddProjectPresetData ((juce::uint16) p, "Preset " + juce::String (p + 1), true);

            return project;
        }

        juce::File folder;
        juce::File projectFile;
        bool made = false;
    };

    XBenchProject& xbench()
    {
        static XBenchProject bench;
        return bench;
    }

    /** False, with the run marked failed, when the fixture project could not be made. */
    bool xfixtureMade (benchmark::State& state)
    {
        if (xbench().made)
            return true;

        state.SkipWithError ("the wired fixture project could not be made");
        return false;
    }

    // Opening makes an empty project through the factory and reads the file into it; the
    // project lives on until the user closes it, so its teardown belongs to closing and is
    // timed apart (BM_ProjectClose).
    void BM_ProjectOpen (benchmark::State& state)
    {
        if (! xfixtureMade (state))
            return;

        const auto path = xbench().projectFile.getFullPathName();
        bool ok = true;

        for (auto _ : state)
        {
            auto project = XBenchProject::xnewProject();
            auto loaded = project->XloadProjectXML (path);
            benchmark::DoNotOptimize (loaded);

            state.PauseTiming();
            ok = ok && loaded && project->XgetChildren().size() >= C_numDevices;
            project.reset();
            state.ResumeTiming();
        }

        if (! ok)
            state.SkipWithError ("the project did not load");

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().projectFile.getSize());
    }

    void BM_ProjectClose (benchmark::State& state)
    {
        if (! xfixtureMade (state))
            return;

        const auto path = xbench().projectFile.getFullPathName();

        for (auto _ : state)
        {
            state.PauseTiming();
            auto project = XBenchProject::xnewProject();
            auto loaded = project->XloadProjectXML (path);
            benchmark::DoNotOptimize (loaded);
            state.ResumeTiming();

            project.reset();
        }
    }

    void BM_ProjectSave (benchmark::State& state)
    {
        if (! xfixtureMade (state))
            return;

        // The fixture first: it registers the classes the new project is made of.
        const auto source = xbench().projectFile;
        auto project = XBenchProject::xnewProject();

        if (! project->XloadProjectXML (source.getFullPathName()))
        {
            state.SkipWithError ("the project did not load");
            return;
        }

        const auto target = xbench().folder.getChildFile ("Saved.pjxml");
        bool ok = true;

        for (auto _ : state)
        {
            auto saved = project->XsaveProjectXML (target);
            benchmark::DoNotOptimize (saved);
            ok = ok && saved;
        }

        if (! ok)
            state.SkipWithError ("the project was not saved");

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().projectFile.getSize());
    }

    void BM_XmlDocumentParse (benchmark::State& state)
    {
        if (! xfixtureMade (state))
            return;

        for (auto _ : state)
        {
            auto document = juce::parseXML (xbench().projectFile);
            benchmark::DoNotOptimize (document.get());
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().projectFile.getSize());
    }

    void BM_UntrustedXmlParse (benchmark::State& state)
    {
        if (! xfixtureMade (state))
            return;

        for (auto _ : state)
        {
            XUserDefinitionFile::Problem problem;
            juce::String error;
            auto document = XUserDefinitionFile::XparseFile (xbench().projectFile, problem, error);
            benchmark::DoNotOptimize (document.get());
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().projectFile.getSize());
    }

    void BM_XmlDocumentWrite (benchmark::State& state)
    {
        if (! xfixtureMade (state))
            return;

        auto document = juce::parseXML (xbench().projectFile);
        const auto target = xbench().folder.getChildFile ("Plain.xml");

        for (auto _ : state)
        {
            auto written = document->writeTo (target);
            benchmark::DoNotOptimize (written);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * xbench().projectFile.getSize());
    }

    BENCHMARK (BM_ProjectOpen)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_ProjectClose)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_ProjectSave)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_XmlDocumentParse)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_UntrustedXmlParse)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_XmlDocumentWrite)->Unit (benchmark::kMillisecond);

    // Names handed out to many children of one name ("Device", "Device-1", ...): each free name
    // is found without walking the chain given before, so the whole run stays linear.
    void BM_UniqueNameChain (benchmark::State& state)
    {
        for (auto _ : state)
        {
            XUniqueName registry;

            for (int i = 0; i < state.range (0); ++i)
                registry.XaddName (registry.XobtainFreeName ("Device", 100000));

            benchmark::DoNotOptimize (registry.XisNameUsed ("Device-1"));
        }

        state.SetItemsProcessed ((int64_t) state.iterations() * state.range (0));
    }

    BENCHMARK (BM_UniqueNameChain)->Arg (4000)->Arg (20000)->Unit (benchmark::kMillisecond);
}
