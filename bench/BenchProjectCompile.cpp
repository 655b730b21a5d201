#include <benchmark/benchmark.h>

#include "model/project/XProjectContainer.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "foundation/XSystemSetting.h"

// The project compile before going online, on a generated project: 10 Devozi control devices
// of 500 bound dials each (mapped, so their panels compile) and a control schematic of 200
// blocks (a timer feeding 199 NOT blocks in chains of 20). Target: under 1 s.
//
// Devozi DSP devices (20 of 200 modules each) belong in this project too; the factory does not
// build that device model yet, so xaddDSPDevices is the place where they go once it does.

namespace
{
    constexpr int C_controlDevices = 10;
    constexpr int C_controlsPerDevice = 500;
    constexpr int C_blocks = 200;
    constexpr int C_chainLength = 20;
    constexpr int C_dial = 112000;

    template <typename Type>
    Type* xmake (int objectID, XBaseObject* parent)
    {
        return dynamic_cast<Type*> (XBaseObject::XcreateObject ((QueltaObjectID) objectID, parent, nullptr));
    }

    void xaddControlDevices (XProjectContainer& project)
    {
        for (int d = 0; d < C_controlDevices; ++d)
        {
            const juce::int64 physicalID = 9000 + d;
            XPhysicalDeviceManager::XgetInstance().XaddDevice (physicalID, new XDevoziControlPhysicalDevice (nullptr));

            auto* device = xmake<XDevoziControlDevice> (701003, &project);
            device->XsetName ("Panel " + juce::String (d + 1));
            device->XcreateDefaultChild();
            project.XaddChild (device);
            device->XmapPhysicalDevice (physicalID);

            auto* pageObject = device->XgetChildren().getFirst();
            auto* page = dynamic_cast<XBaseContainer*> (pageObject);

            for (int c = 0; c < C_controlsPerDevice; ++c)
            {
                auto* dial = xmake<XControlBaseComponent> (C_dial, pageObject);

                if (dial == nullptr)
                    continue;

                auto* parameter = new XDSPQueltaParameterID();
                parameter->XsetModuleDefinitionName ("Gains");
                parameter->XsetModulePermID ((juce::uint16) (c / 8 + 1));
                parameter->XsetDSPModType (3);
                parameter->XsetDSPChannelID ((juce::uint8) (c % 8));
                parameter->XsetDSPParamID (1);
                parameter->XsetDeviceProjectPermID (1);
                dial->XaddDSPParameter (parameter);
                dial->x = (c % 25) * 20;
                dial->y = (c / 25) * 20;
                page->XaddChild (dial);
            }
        }
    }

    void xaddControlSchematic (XProjectContainer& project)
    {
        auto* logic = dynamic_cast<XControlSchematicContainer*> (project.XgetControlSchematic());
        auto* timer = xmake<XCTLCompilableComponent> (800105, logic);
        timer->XreConstructIOPointsFromDefinition();
        logic->XaddChild (timer);
        XCTLCompilableComponent* previous = timer;

        for (int i = 1; i < C_blocks; ++i)
        {
            auto* block = xmake<XCTLCompilableComponent> (800102, logic);
            block->XreConstructIOPointsFromDefinition();
            logic->XaddChild (block);

            // Each chain starts again at the timer.
            auto* source = (i % C_chainLength == 1) ? timer : previous;
            source->XgetOutputPoint (0)->XcreateNewOutputLink (source->componentID, 0, block->componentID, 0);
            previous = block;
        }
    }

    /** Devozi DSP devices of 200 modules each, once the factory builds them. */
    void xaddDSPDevices (XProjectContainer&) {}

    struct XBenchCompileProject
    {
        XBenchCompileProject()
        {
            XregisterModelClasses();
            XSystemSetting::XensureInitialized();
            folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("hv_bench_compile", {}, false);
            folder.createDirectory();
            XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
            XSystemSetting::C_Singleton.LOG_TO_FILE = false;

            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();

            project.reset (xmake<XProjectContainer> (130001, nullptr));
            xaddControlDevices (*project);
            xaddControlSchematic (*project);
            xaddDSPDevices (*project);
        }

        ~XBenchCompileProject()
        {
            project.reset();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            folder.deleteRecursively();
        }

        juce::File folder;
        std::unique_ptr<XProjectContainer> project;
    };
}

static void BM_ProjectCompile10ControlDevices200Blocks (benchmark::State& state)
{
    XBenchCompileProject bench;
    bool compiled = true;

    for (auto _ : state)
    {
        juce::Array<XBaseDevice*> devices;
        juce::StringArray names, targetNames;
        juce::Array<bool> hasTargets, online, secondHasTargets, needsPush, pushBackup;
        juce::Array<QueltaDSPNetlistModifiedType> modified;
        juce::String backupMessage, message;
        bool backupAllowed = false;
        QueltaResultStatus status = QueltaResultStatusOkay;

        compiled = bench.project->xcompileProject (devices, names, hasTargets, targetNames, online, secondHasTargets, modified,
                                                   needsPush, pushBackup, backupMessage, backupAllowed, message, status)
                   && compiled && devices.size() == C_controlDevices;
    }

    if (! compiled)
        state.SkipWithError ("the compile failed");
}
BENCHMARK (BM_ProjectCompile10ControlDevices200Blocks)->Unit (benchmark::kMillisecond);
