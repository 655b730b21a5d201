#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "XBenchRunMode.h"

#include "editors/processor/XProcessorControlPanelEditorK7.h"
#include "editors/registry/XEditorClassRegistry.h"
#include "foundation/XSystemSetting.h"
#include "gui/base/XGUIConstant.h"
#include "gui/registry/XGUIClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "model/processor/XSpeakerPreset.h"
#include "network/proxy/XControlDSPProxyRegistry.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/registry/XModelClassRegistry.h"
#include "network/XNetworkClassRegistry.h"

#include <HVBinaryData.h>

#include <atomic>
#include <ctime>
#include <map>

namespace
{
    /** The toolkit, the factory and the catalogue, once per run. */
    struct XBenchK7
    {
        XBenchK7()
        {
            XregisterModelClasses();
            XregisterNetworkClasses();
            XregisterGUIClasses();
            XregisterEditorClasses();
            XSystemSetting::XensureInitialized();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XGUIConstant::XinitializeConstant();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
        }

        static XBenchK7& XgetInstance()
        {
            static XBenchK7 C_instance;
            return C_instance;
        }

        juce::ScopedJuceInitialiser_GUI toolkit;
    };
}

/** Reading the embedded K7 parameter map (about 4,000 items; target: under 50 ms). */
static void BM_K7ParameterMapLoad (benchmark::State& state)
{
    XBenchK7::XgetInstance();
    int size = 0;
    const char* data = HVBinaryData::getNamedResource (XControlDSPDataManager::C_resourceName, size);

    for (auto _ : state)
    {
        auto root = juce::parseXML (juce::String::fromUTF8 (data, size));
        XControlDSPData map;
        benchmark::DoNotOptimize (map.XloadXML (*root));
    }
}
BENCHMARK (BM_K7ParameterMapLoad)->Unit (benchmark::kMillisecond);

/** Opening the K7 panel: every page built, its controls online (target: under 1 s). */
static void BM_K7PanelOpen (benchmark::State& state)
{
    XBenchK7::XgetInstance();
    auto* map = XControlDSPDataManager::XgetInstance();
    int controls = 0;

    for (auto _ : state)
    {
        XProcessorControlPanelEditorK7 editor (nullptr);
        editor.XbuildPages (map, 0x4b37, 701037);
        controls = 0;

        for (auto* page : editor.XgetPages())
            controls += page->XgetControlList().size();
    }

    state.counters["objects"] = controls;
}
BENCHMARK (BM_K7PanelOpen)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

/** Switching between an input filter page and the input select page (target: under 50 ms). */
static void BM_K7PanelPageSwitch (benchmark::State& state)
{
    XBenchK7::XgetInstance();
    XProcessorControlPanelEditorK7 editor (nullptr);
    editor.XbuildPages (XControlDSPDataManager::XgetInstance(), 0x4b37, 701037);
    bool filter = true;

    for (auto _ : state)
    {
        editor.XpanelActionRequest (filter ? XProcessorPanelActionShowFilterPage : XProcessorPanelActionShowInputCompressor,
                                    QueltaProcessorDSPIOInput, 0);
        filter = ! filter;
    }
}
BENCHMARK (BM_K7PanelPageSwitch)->Unit (benchmark::kMillisecond);

namespace
{
    /** A parameter proxy that holds its value and counts the writes handed to it. */
    struct XBenchProxy final : public XControlDSPProxy
    {
        bool XupdateNetwork (juce::var& newValue, bool, int) override   { value = newValue; ++writes; return true; }
        void XreadProxyDSPValueFromNetwork() override                   {}
        bool XisOnline() const override                                 { return true; }
        bool XisSynchronized() const override                           { return true; }
        XDSPParameterID* XgetParameterID() const override               { return nullptr; }
        juce::var XgetCurrentValue() const override                     { return value; }
        void XwaitForPendingUpdate() const override                     {}

        juce::var value { 0 };
        std::atomic<int> writes { 0 };
    };

    /** One proxy per parameter key, made on first use; installed for its lifetime. */
    struct XBenchProxyRegistry final : public XControlDSPProxyRegistry
    {
        XBenchProxyRegistry()             { XControlDSPProxyRegistry::XsetInstance (this); }
        ~XBenchProxyRegistry() override   { XControlDSPProxyRegistry::XsetInstance (nullptr); }

        XControlDSPProxy* XgetDSPProxyObject (juce::int64, XDSPParameterID* parameter) override
        {
            auto& slot = proxies[parameter != nullptr ? parameter->XgenerateProxyKey() : 0];

            if (slot == nullptr)
                slot = std::make_unique<XBenchProxy>();

            return slot.get();
        }

        std::map<juce::int64, std::unique_ptr<XBenchProxy>> proxies;
    };

    /** The CPU time the calling thread has used (a slice's own work, without the time a loaded
        machine kept the thread waiting). */
    double xthreadCPUms()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
    }

    juce::File xbenchFolder()
    {
        auto folder = XBenchScratch::xprocessFolder().getChildFile ("hv_bench_spa");
        folder.createDirectory();
        return folder;
    }
}

/** Saving the speaker settings of all 8 outputs to a preset file (target: under 200 ms). */
static void BM_K7SpeakerPresetSave8Channels (benchmark::State& state)
{
    XBenchK7::XgetInstance();
    XBenchProxyRegistry registry;
    auto* map = XControlDSPDataManager::XgetInstance();
    const auto folder = xbenchFolder();
    const auto target = folder.getChildFile ("eight.spa");

    for (auto _ : state)
    {
        auto document = XSpeakerPreset::XbuildDocument (*map, 0x4b37, { 0, 1, 2, 3, 4, 5, 6, 7 });
        benchmark::DoNotOptimize (XSpeakerPreset::XsaveToFile (*document, target, folder));
    }

    state.counters["bytes"] = (double) target.getSize();
    folder.deleteRecursively();
}
BENCHMARK (BM_K7SpeakerPresetSave8Channels)->Unit (benchmark::kMillisecond);

/** Importing one channel of a preset, paced as on a device (target: under 10 s, the message
    thread never held longer than 50 ms: its longest slice, listing the file's rows included, is
    the counter "longest_ms", and "longest_cpu_ms" the CPU time of the busiest slice;
    "idle_longest_ms" is the longest slice of an idle second before, the load's share; the listing
    alone is "rows_ms"; "values" counts the writes). */
static void BM_K7SpeakerPresetImportOneChannel (benchmark::State& state)
{
    XBenchK7::XgetInstance();
    XBenchProxyRegistry registry;
    auto* map = XControlDSPDataManager::XgetInstance();
    const auto folder = xbenchFolder();
    const auto file = folder.getChildFile ("one.spa");

    // Values that differ from the proxies' 0, so that every value is written.
    {
        auto document = XSpeakerPreset::XbuildDocument (*map, 0x4b37, { 0 });

        for (auto* function : document->getChildElement (0)->getChildElement (0)->getChildIterator())
            for (auto* value : function->getChildIterator())
                if (! value->getStringAttribute ("V").containsNonWhitespaceChars() || value->getStringAttribute ("V") == "0")
                    value->setAttribute ("V", function->getStringAttribute ("MARK") == "16" ? juce::String ("4C46") : juce::String (1));

        XSpeakerPreset::XsaveToFile (*document, file, folder);
    }

    double longest = 0, longestCPU = 0, listing = 0, values = 0;

    // The same measure with nothing to do for a second: what the machine's load alone adds.
    double idleLongest = 0;

    for (const auto end = juce::Time::getMillisecondCounterHiRes() + 1000.0; juce::Time::getMillisecondCounterHiRes() < end;)
    {
        const auto before = juce::Time::getMillisecondCounterHiRes();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        idleLongest = juce::jmax (idleLongest, juce::Time::getMillisecondCounterHiRes() - before - 5);
    }

    for (auto _ : state)
    {
        // The dialog's Import lists the rows on the message thread; Apply hands the rest to the job.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        juce::StringArray names;
        juce::String reason;
        XSpeakerPreset::XreadRows (file, names, reason);
        listing = juce::Time::getMillisecondCounterHiRes() - start;
        longest = juce::jmax (longest, listing);

        std::atomic<bool> done { false };
        XSpeakerPresetImportJob job (*map, 0x4b37, file, { 4 }, [] (bool) { return true; }, [&done] (bool) { done = true; });
        job.XstartImport();

        while (! done)
        {
            const auto before = juce::Time::getMillisecondCounterHiRes();
            const auto beforeCPU = xthreadCPUms();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            longest = juce::jmax (longest, juce::Time::getMillisecondCounterHiRes() - before - 5);
            longestCPU = juce::jmax (longestCPU, xthreadCPUms() - beforeCPU);
        }

        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        values = 0;

        for (auto& [key, proxy] : registry.proxies)
        {
            values += proxy->writes;
            proxy->writes = 0;
            proxy->value = 0;
        }
    }

    state.counters["values"] = values;
    state.counters["longest_ms"] = longest;
    state.counters["longest_cpu_ms"] = longestCPU;
    state.counters["idle_longest_ms"] = idleLongest;
    state.counters["rows_ms"] = listing;
    folder.deleteRecursively();
}
BENCHMARK (BM_K7SpeakerPresetImportOneChannel)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (1);
