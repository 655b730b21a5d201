#include <benchmark/benchmark.h>

#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "foundation/XSystemSetting.h"

// Going online with a project of Virentol devices: every device compiled and its images handed
// to a processor that takes the command at once (no network). The project holds 50 Virentol
// DSP devices (A0808 template plus a chain of 200 gain modules each) mapped to online
// processors.
//
// Target for the whole Virentol project: under 1 s, together with 20 panels and two site
// managers. Their devices belong in XBenchVirentolProject (built once, outside the timing) and
// their compile and push in xgoOnline, so the figure stays that of one project.

namespace
{
    constexpr int C_numDSPDevices = 50;
    constexpr int C_modulesPerDSPDevice = 200;
    constexpr int C_a0808 = 700001;
    constexpr int C_gainModule = 5;

    /** A processor whose proxy takes every command; the images are only counted. */
    class XBenchDSPProcessor : public XVirentolDSPPhysicalDevice
    {
    public:
        bool XstartDSPCommand (XProxyProcessingMode, XProxyCommandType, const juce::Array<juce::var>& arguments) override
        {
            ++commands;
            return arguments.size() == 5;
        }

        int commands = 0;
    };

    struct XBenchVirentolProject
    {
        XBenchVirentolProject()
        {
            XregisterModelClasses();
            XSystemSetting::XensureInitialized();
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("hv_bench_virentol", {}, false);
            folder.createDirectory();
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;
            XSystemSetting::C_Singleton.LOG_DSP_DEBUG = false;
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XcleanupLibraries();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));

            for (int p = 0; p < 10; ++p)
                project->XgetPresetContainer()->XaddProjectPresetData ((juce::uint16) p, "Preset " + juce::String (p), true);

            for (int d = 0; d < C_numDSPDevices; ++d)
                xaddDSPDevice (d);
        }

        ~XBenchVirentolProject()
        {
            project.reset();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XDefinitionLibraryManager::XcleanupLibraries();
            folder.deleteRecursively();
        }

        void xaddDSPDevice (int index)
        {
            auto* device = dynamic_cast<XVirentolDSPDevice*> (XBaseObject::XcreateObject ((QueltaObjectID) C_a0808, project.get(), nullptr));
            device->XcreateDefaultChild();
            project->XaddChild (device);
            device->XsetName ("DSP " + juce::String (index + 1));

            auto* schematic = device->XgetSchematic();
            XDSPCompilableComponent* previous = nullptr;

            for (int m = 0; m < C_modulesPerDSPDevice; ++m)
            {
                auto* module = dynamic_cast<XDSPCompilableComponent*> (
                    XBaseObject::XcreateObject ((QueltaObjectID) C_gainModule, schematic, nullptr));
                module->XreConstructIOPointsFromDefinition();
                schematic->XaddChild (module);

                if (previous != nullptr)
                    previous->outputPoints[0]->XcreateNewOutputLink (previous->componentID, 0, module->componentID, 0);

                previous = module;
            }

            const juce::int64 id = 100000 + index;
            auto identity = std::make_unique<XVirentolDeviceID>();
            identity->deviceID = (juce::uint64) id;
            identity->name = "Processor " + juce::String (index + 1);

            auto* processor = new XBenchDSPProcessor();
            processor->proxyIdentity = identity.get();
            processor->proxyOnline = true;
            identities.add (identity.release());
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, processor);
            device->XmapPhysicalDevice (id);
            dspDevices.add (device);
        }

        /** The project compile's and the going-online step's calls for every device; false at the
            first device that fails. */
        bool xgoOnline()
        {
            XDeviceIDMap ids, dspIDs;
            XDeviceParameterMap parameters;
            XDSPTypeMap types;
            juce::Array<XPhysicalDevice*> watched;
            juce::String message;

            for (auto* device : dspDevices)
            {
                bool hasTarget = false, online = false;
                juce::String targetName;
                auto modified = QueltaDSPNetlistModifiedTypeNotCompared;
                auto status = QueltaResultStatusOkay;

                if (! device->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, targetName, online, modified, message, status)
                     || ! device->XpushProjectToPhysicalDevice (watched, modified != QueltaDSPNetlistModifiedTypeSame, true, message))
                    return false;
            }

            return watched.size() == dspDevices.size();
        }

        juce::File folder;
        std::unique_ptr<XProjectContainer> project;
        juce::Array<XVirentolDSPDevice*> dspDevices;
        juce::OwnedArray<XDeviceID> identities;
    };
}

static void BM_VirentolProjectCompileAndPush (benchmark::State& state)
{
    XBenchVirentolProject bench;

    for (auto _ : state)
        if (! bench.xgoOnline())
            state.SkipWithError ("a Virentol device failed to compile or push");

    state.counters["dsp_devices"] = C_numDSPDevices;
    state.counters["modules_per_dsp_device"] = C_modulesPerDSPDevice;
}
BENCHMARK (BM_VirentolProjectCompileAndPush)->Unit (benchmark::kMillisecond)->Iterations (3);
