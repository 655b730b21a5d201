#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "XBenchRunMode.h"

#include "model/registry/XModelClassRegistry.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/panel/XVirentolWebFileListConfig.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"
#include "model/physical/XVirentolMiniPhysicalDevice.h"
#include "model/physical/XVirentolPCPhysicalDevice.h"
#include "model/physical/XVirentolSMPhysicalDevice.h"
#include "model/physical/XVirentolTouchPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/project/XProjectScheduleComponent.h"
#include "model/project/XProjectScheduleContainer.h"
#include "model/project/XProjectThirdPartyControlComponent.h"
#include "model/project/XProjectThirdPartyControlContainer.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XVirentolSMDeviceProxy.h"
#include "foundation/XSystemSetting.h"

#include "XBenchProjectCompile.h"

#include <atomic>

// Going online with a project of Virentol devices: the project compile, then every device's
// images handed to a device that takes the upload at once (no network). The project holds 50
// Virentol DSP devices (A0808 template plus a chain of 200 gain modules each) mapped to online
// processors, 20 wall panels (mini, PC and touch, their default documents) and two site
// managers holding 1,000 schedule entries and 1,000 3rd-party elements between them (each
// element bound to a gain module of one of the DSP devices). Target: under 1 s.

namespace
{
    constexpr int C_numDSPDevices = 50;
    constexpr int C_modulesPerDSPDevice = 200;
    constexpr int C_a0808 = 700001;
    constexpr int C_gainModule = 5;
    constexpr int C_panels = 20;
    constexpr int C_panelDefinitions[] = { 700110, 700100, 700104 };   // mini, PC, touch in turn
    constexpr int C_siteManagers = 2;
    constexpr int C_siteManagerDefinition = 700070;
    constexpr int C_schedules = 1000;
    constexpr int C_thirdPartyElements = 1000;
    constexpr int C_scheduleEntry = 114001;
    constexpr int C_thirdPartyElement = 78105;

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

    /** A panel (Base: a panel class) that takes every upload; the uploads are only counted. */
    template <typename Base>
    class XBenchPanel : public Base
    {
    public:
        XBenchPanel() : Base (nullptr)  { this->proxyOnline = true; }

        bool XstartPanelUpload (XProxyProcessingMode, XProxyCommandType, const juce::Array<juce::var>& arguments) override
        {
            ++uploads;
            return ! arguments.isEmpty();
        }

        int uploads = 0;
    };

    /** A site manager's proxy that takes the site upload (both lists present, checked by the
        proxy before this is called) without sending it anywhere. The pool's thread calls it. */
    class XBenchSiteProxy : public XVirentolSMDeviceProxy
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<XBenchSiteProxy>;

        XBenchSiteProxy (juce::int64 id, const juce::String& name) : XVirentolSMDeviceProxy (new XDeviceID())
        {
            XgetDeviceID()->deviceID = (juce::uint64) id;
            XgetDeviceID()->name = name;
            XsetProxyOnlineStatus (true);
        }

        std::atomic<int> uploads { 0 };

    protected:
        bool xloadSiteManagerFiles (XVirentolWebFileListConfig*, XVirentolPanelImageConfig*, const juce::String&) override
        {
            ++uploads;
            return true;
        }
    };

    struct XBenchVirentolProject
    {
        XBenchVirentolProject()
        {
            XregisterModelClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_virentol");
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

            for (int p = 0; p < C_panels; ++p)
                xaddPanel (p);

            for (int m = 0; m < C_siteManagers; ++m)
                xaddSiteManager (m);
        }

        ~XBenchVirentolProject()
        {
            project.reset();

            // The physical devices go before the pool lets go of the proxies they listen to;
            // the pool's end waits for the uploads still running.
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            XProxyProcessorPool::XdeleteInstance();
            siteProxies.clear();
            XDefinitionLibraryManager::XcleanupLibraries();
            folder.deleteRecursively();
        }

        int xexpectedDevices() const  { return C_numDSPDevices + C_panels + C_siteManagers; }

        template <typename Type>
        Type* xmake (int objectID, XBaseObject* parent)
        {
            return dynamic_cast<Type*> (XBaseObject::XcreateObject ((QueltaObjectID) objectID, parent, nullptr));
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

        void xaddPanel (int index)
        {
            const int kind = index % (int) std::size (C_panelDefinitions);
            auto* device = xmake<XDevoziBaseDevice> (C_panelDefinitions[kind], project.get());
            device->XcreateDefaultChild();
            project->XaddChild (device);
            device->XsetName ("Panel " + juce::String (index + 1));

            XPanelPhysicalDevice* panel = nullptr;

            switch (kind)
            {
                case 0:  panel = new XBenchPanel<XVirentolMiniPhysicalDevice>(); break;
                case 1:  panel = new XBenchPanel<XVirentolPCPhysicalDevice>(); break;
                default: panel = new XBenchPanel<XVirentolTouchPhysicalDevice>(); break;
            }

            const juce::int64 id = 200000 + index;
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, panel);
            device->XmapPhysicalDevice (id);
        }

        /** A site manager with its share of the schedule entries and 3rd-party elements. */
        void xaddSiteManager (int index)
        {
            auto* site = xmake<XVirentolSMDevice> (C_siteManagerDefinition, project.get());
            site->XcreateDefaultChild();
            project->XaddChild (site);
            site->XsetName ("Site " + juce::String (index + 1));

            XProjectScheduleContainer* schedule = nullptr;
            XProjectThirdPartyControlContainer* table = nullptr;

            for (auto* child : site->XgetChildren())
            {
                if (auto* s = dynamic_cast<XProjectScheduleContainer*> (child))
                    schedule = s;
                else if (auto* t = dynamic_cast<XProjectThirdPartyControlContainer*> (child))
                    table = t;
            }

            const juce::int64 firstDay = juce::Time (2025, 0, 6, 8, 0, 0, 0, true).toMilliseconds();

            for (int e = 0; e < C_schedules / C_siteManagers; ++e)
            {
                auto* entry = xmake<XProjectScheduleComponent> (C_scheduleEntry, schedule);
                entry->XsetName ("Entry " + juce::String (index + 1) + "." + juce::String (e + 1));
                entry->presetNumber = (juce::uint16) (e % 10);
                entry->startTime = firstDay + (juce::int64) e * 3600000;
                entry->endTime = entry->startTime + 30LL * 86400000;
                entry->recurrenceType = e % 5;
                schedule->XaddChild (entry);
            }

            for (int e = 0; e < C_thirdPartyElements / C_siteManagers; ++e)
            {
                auto* dsp = dspDevices[e % dspDevices.size()];
                auto* module = dsp->XgetSchematic()->XgetChildren()[e % dsp->XgetSchematic()->XgetChildren().size()];
                auto* element = xmake<XProjectThirdPartyControlComponent> (C_thirdPartyElement, table);
                element->XsetName ("Site" + juce::String (index + 1) + "Gain" + juce::String (e + 1));
                element->parameter.XsetDeviceProjectPermID ((juce::uint16) dsp->componentID);
                element->parameter.XsetModulePermID ((juce::uint16) module->componentID);
                element->parameter.XsetModuleDefinitionName (juce::String ("Level__0"));
                element->parameter.XsetDSPModType (0);
                element->parameter.XsetDSPChannelID (0);
                element->parameter.XsetDSPAuxID (0);
                element->parameter.XsetDSPParamID (0);
                table->XaddChild (element);
            }

            const juce::int64 id = 300000 + index;
            siteProxies.add (new XBenchSiteProxy (id, "Site manager " + juce::String (index + 1)));
            XPhysicalDeviceManager::XgetInstance().XaddDevice (id, new XVirentolSMPhysicalDevice (siteProxies.getLast().get()));
            site->XmapPhysicalDevice (id);
        }

        /** The project compile, then every compiled device's push; false with the reason at the
            first step that fails or when a device was left without its online target. */
        bool xgoOnline (juce::String& failure)
        {
            XBenchProjectCompile run;

            if (! run.Xrun (*project))
            {
                failure = "the project compile failed: " + run.message;
                return false;
            }

            const auto& devices = run.devices;

            if (devices.size() != xexpectedDevices() || run.hasTargets.contains (false) || run.online.contains (false))
            {
                failure = "a device compiled without its online target";
                return false;
            }

            juce::Array<XPhysicalDevice*> watched;

            for (int i = 0; i < devices.size(); ++i)
            {
                if (! devices.getUnchecked (i)->XpushProjectToPhysicalDevice (watched, run.modified[i] != QueltaDSPNetlistModifiedTypeSame,
                                                                              true, run.message))
                {
                    failure = "the push of " + run.names[i] + " failed: " + run.message;
                    return false;
                }
            }

            if (watched.size() != devices.size())
            {
                failure = "a push left its device unwatched";
                return false;
            }

            return true;
        }

        /** Whether the site managers' uploads (run by the pool) all arrived, waiting up to 10 s. */
        bool xsiteUploadsArrived (int expectedEach) const
        {
            for (int waited = 0; waited < 10000; waited += 10)
            {
                bool all = true;

                for (auto* proxy : siteProxies)
                    all = all && proxy->uploads.load() >= expectedEach;

                if (all)
                    return true;

                juce::Thread::sleep (10);
            }

            return false;
        }

        juce::File folder;
        std::unique_ptr<XProjectContainer> project;
        juce::Array<XVirentolDSPDevice*> dspDevices;
        juce::OwnedArray<XDeviceID> identities;
        juce::ReferenceCountedArray<XBenchSiteProxy> siteProxies;
    };
}

static void BM_VirentolProjectCompileAndPush (benchmark::State& state)
{
    XBenchVirentolProject bench;
    juce::String failure;
    int rounds = 0;

    for (auto _ : state)
    {
        if (! bench.xgoOnline (failure))
        {
            state.SkipWithError (failure.toRawUTF8());
            break;
        }

        ++rounds;
    }

    if (failure.isEmpty() && ! bench.xsiteUploadsArrived (rounds))
        state.SkipWithError ("a site manager's upload never reached its proxy");

    state.counters["dsp_devices"] = C_numDSPDevices;
    state.counters["modules_per_dsp_device"] = C_modulesPerDSPDevice;
    state.counters["panels"] = C_panels;
    state.counters["site_managers"] = C_siteManagers;
    state.counters["schedules"] = C_schedules;
    state.counters["third_party_elements"] = C_thirdPartyElements;
}
BENCHMARK (BM_VirentolProjectCompileAndPush)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));
