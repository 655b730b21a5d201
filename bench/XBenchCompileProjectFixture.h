#pragma once

// The generated project of the project compile benchmark, shared with the going-online
// benchmark: 10 Devozi control devices of 500 bound dials each (mapped, so their panels
// compile), 20 Devozi DSP devices (the 1U model's default schematic plus a chain of 200 gain
// modules each, mapped to online processors that report nothing yet, so every image is built
// and compared) and a control schematic of 200 blocks (a timer feeding 199 NOT blocks in
// chains of 20).

#include "model/project/XProjectContainer.h"
#include "XBenchScratch.h"
#include "model/registry/XModelClassRegistry.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinitionLibrary.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/dsp/modules/XDSPCompilableComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/physical/XDevoziControlPhysicalDevice.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "foundation/XSystemSetting.h"


namespace XBenchCompileFixture
{
    constexpr int C_controlDevices = 10;
    constexpr int C_controlsPerDevice = 500;
    constexpr int C_blocks = 200;
    constexpr int C_chainLength = 20;
    constexpr int C_dial = 112000;
    constexpr int C_dspDevices = 20;
    constexpr int C_modulesPerDSPDevice = 200;
    constexpr int C_devoziDSP1U = 701001;
    constexpr int C_gainModule = 5;

    /** An online Devozi processor with an identity record of its own; it reports no images,
        so every compile finds the device different and builds all of them. */
    class XBenchDevoziProcessor : public XDevoziDSPPhysicalDevice
    {
    public:
        XBenchDevoziProcessor() : XDevoziDSPPhysicalDevice (nullptr)
        {
            proxyIdentity = &identity;
            proxyOnline = true;
        }

        ~XBenchDevoziProcessor() override  { proxyIdentity = nullptr; }

        XDevoziDeviceID identity;
    };

    /** The same processor answered by a device proxy of the maker without sockets (no password,
        firmware not flagged), as the device checks before going online want it. */
    class XBenchProxiedDevoziProcessor : public XDevoziDSPPhysicalDevice
    {
    public:
        explicit XBenchProxiedDevoziProcessor (XDevoziDeviceProxy* p) : XDevoziDSPPhysicalDevice (p)
        {
            proxyOnline = true;
        }
    };

    template <typename Type>
    inline Type* xmake (int objectID, XBaseObject* parent)
    {
        return dynamic_cast<Type*> (XBaseObject::XcreateObject ((QueltaObjectID) objectID, parent, nullptr));
    }

    inline void xaddControlDevices (XProjectContainer& project)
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

    inline void xaddControlSchematic (XProjectContainer& project)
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

    inline void xaddDSPDevices (XProjectContainer& project, juce::ReferenceCountedArray<XDevoziDeviceProxy>* proxies)
    {
        for (int d = 0; d < C_dspDevices; ++d)
        {
            const juce::int64 physicalID = 9100 + d;
            if (proxies != nullptr)
            {
                auto* identity = new XDevoziDeviceID();
                identity->deviceID = (juce::uint64) physicalID;
                identity->name = "Processor " + juce::String (d + 1);
                auto* proxy = new XDevoziDeviceProxy (identity);
                proxy->XobjectInitialize();
                proxies->add (proxy);
                auto* processor = new XBenchProxiedDevoziProcessor (proxy);
                processor->XobjectInitialize();
                processor->proxyOnline = true;
                XPhysicalDeviceManager::XgetInstance().XaddDevice (physicalID, processor);
            }
            else
            {
                auto* processor = new XBenchDevoziProcessor();
                processor->identity.deviceID = (juce::uint64) physicalID;
                processor->identity.name = "Processor " + juce::String (d + 1);
                XPhysicalDeviceManager::XgetInstance().XaddDevice (physicalID, processor);
            }

            auto* device = xmake<XDevoziDSPDevice> (C_devoziDSP1U, &project);
            device->XsetName ("DSP " + juce::String (d + 1));
            device->XcreateDefaultChild();
            project.XaddChild (device);
            device->XmapPhysicalDevice (physicalID);

            auto* schematic = device->XgetSchematic();
            XDSPCompilableComponent* previous = nullptr;

            for (int m = 0; m < C_modulesPerDSPDevice; ++m)
            {
                auto* module = xmake<XDSPCompilableComponent> (C_gainModule, schematic);
                module->XreConstructIOPointsFromDefinition();
                schematic->XaddChild (module);

                if (previous != nullptr)
                    previous->outputPoints[0]->XcreateNewOutputLink (previous->componentID, 0, module->componentID, 0);

                previous = module;
            }
        }
    }

    struct XBenchCompileProject
    {
        explicit XBenchCompileProject (bool withProxies = false)
        {
            XregisterModelClasses();
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_compile");

            XDefinitionLibraryManager::XcleanupLibraries();
            XGenericProtocolDefinitionLibrary::XinstallInCatalogue();
            XDefinitionLibraryManager::XloadEmbeddedLibraries();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();

            project.reset (xmake<XProjectContainer> (130001, nullptr));
            xaddControlDevices (*project);
            xaddControlSchematic (*project);
            xaddDSPDevices (*project, withProxies ? &proxies : nullptr);
        }

        ~XBenchCompileProject()
        {
            project.reset();
            XPhysicalDeviceManager::XgetInstance().XclearDevices();
            folder.deleteRecursively();
        }

        juce::ReferenceCountedArray<XDevoziDeviceProxy> proxies;     // outlive the processors that use them
        juce::File folder;
        std::unique_ptr<XProjectContainer> project;
    };
}

