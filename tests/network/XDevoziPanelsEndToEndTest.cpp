#include "network/support/XMessageThreadWait.h"

#include "foundation/XSystemSetting.h"
#include "foundation/XThreadStop.h"
#include "foundation/XUtility.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/devices/XDevoziKPLIODevice.h"
#include "model/compiler/XDSPDevozi3rdPartyControlConfig.h"
#include "model/ctl/base/XCTLCompilableComponent.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDSPProxyManager.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "HVBinaryData.h"
#include "model/devices/XMurvelDevice.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/physical/XMurvelPhysicalDevice.h"
#include "model/physical/XProxyServiceConnection.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XUDPDevoziServer.h"

using namespace HVTest;

namespace
{
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x75 };

    /** A simulated panel of a model; its store keeps the files it is sent. */
    struct XSimulatedPanel
    {
        XSimulatedPanel (const char* address, juce::uint8 lastMacByte, const char* model, int announcePort)
        {
            const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x07, lastMacByte };
            auto config = XSimulatedDevoziDevice::XannouncingConfig (address, mac, announcePort, 50, 60000);
            config.model = model;
            id = XdeviceIDOf (mac);
            device = std::make_unique<XSimulatedDevoziDevice> (config);
        }

        XSimulatedDevoziStore& store()      { return device->XgetStore(); }

        juce::uint64 id = 0;
        std::unique_ptr<XSimulatedDevoziDevice> device;
    };

    /**
        The real Devozi service on a UDP server of a free port, connected to the real managers
        and registry through the start-up's connection call; a Murvel and a Tactra panel
        announce themselves, get their real proxies and take the configuration that the
        project's device models compile and push.
    */
    class XDevoziPanelsEndToEndTest : public XMessageThreadGateFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.73"));
            ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.74"));
            XDevoziService::XresetForTesting();
            service = XDevoziService::XgetInstance();
            service->XsetSystemMac (C_ownMac);
            control.replyTimeoutMs = 5000;
            control.busyRetryDelayMs = 20;
            control.XstartClient (nullptr, 0, false);
            update.XstartClient (nullptr, 0, true);
            service->XsetControlClient (&control);
            service->XsetUpdateClient (&update);
            service->fetchDeviceInfo = true;
            // As in the program: the service runs (it announces nothing here), so a processor's
            // value read takes every value the device reports, not only those controls want.
            service->startThread();
            XconnectProxyManagersToServices (&tick);

            bool ok = false;
            server = std::make_unique<XUDPDevoziServer> (0, ok);
            ASSERT_TRUE (ok);
            server->XaddListener (service);
            server->startThread();
        }

        void TearDown() override
        {
            controls.clear();
            murvel.reset();
            tactra.reset();

            if (server != nullptr)
            {
                server->XstopServer();
                server->stopThread (XThreadStop::C_limitMs);
            }

            XdisconnectProxyManagersFromServices();

            if (service != nullptr)
            {
                service->XstopClient();
                service->XstopService();
            }

            XDevoziService::XresetForTesting();
            XMessageThreadGateFixture::TearDown();
        }

        /** Waits (delivering the message thread's messages) until the registry has the device with a proxy of P
            that discovery has finished with: online on its heartbeats, its information read from
            the device itself and its going-online read done (ready status 1, or 3 for a
            processor without a project). A device goes online on its first heartbeat, while its
            information is still being fetched over the connection the push would use. */
        template <typename P>
        P* xwaitForProxy (juce::uint64 id, int readyStatus = (int) QueltaDeviceReady)
        {
            P* found = nullptr;
            XwaitDelivering ([&]
            {
                auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) id);
                found = device != nullptr ? dynamic_cast<P*> (device->XgetDeviceProxy()) : nullptr;
                return found != nullptr && found->XisProxyOnline() && found->informationRead.load()
                       && found->XgetReadyStatus() == readyStatus;
            }, 60000);
            return found;
        }

        /** Compiles and pushes a device model, then waits for its upload to end. */
        template <typename Model>
        void xcompileAndPush (Model& model, XDeviceProxy& proxy)
        {
            XDeviceIDMap ids, dspIDs;
            XDeviceParameterMap parameters;
            XDSPTypeMap types;
            bool hasTarget = false, online = false;
            juce::String targetName, message;
            auto modified = (QueltaDSPNetlistModifiedType) 0;
            auto status = QueltaResultStatusOkay;
            ASSERT_TRUE (model.XcompileDevice (ids, dspIDs, parameters, types, hasTarget, targetName, online, modified, message, status)) << message;
            ASSERT_TRUE (hasTarget);
            juce::Array<XPhysicalDevice*> watch;
            ASSERT_TRUE (model.XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
            ASSERT_TRUE (XwaitDelivering ([&] { return proxy.XgetReadyStatus() == (int) QueltaDeviceReady; }, 60000))
                << "ready status " << proxy.XgetReadyStatus();
        }

        template <typename Model>
        static std::unique_ptr<Model> xmakeModel (int definitionID, const juce::String& name)
        {
            std::unique_ptr<Model> model (new Model (nullptr));
            model->objectID = (QueltaObjectID) definitionID;
            model->XobjectInitialize();
            model->name = name;
            return model;
        }

        /** The local cache of the configuration last written for a device: the compiled image. */
        static juce::MemoryBlock xcompiledImage (juce::uint64 id)
        {
            XVirentolPanelConfig configuration;
            configuration.deviceID = id;
            juce::MemoryBlock bytes;
            configuration.XgetCacheFile().loadFileAsData (bytes);
            return bytes;
        }

        /** A project with one processor of the unit's model, an evening preset (preset 4) and a
            3rd-party configuration of one of its modules, mapped to the unit and compiled. As
            the project controller it also runs the project's control logic: one "Logic AND". */
        struct XProcessorProject
        {
            XProjectContainer project;
            XDevoziDSPDevice* dsp = nullptr;
            XDSPDevoziNetlist::Ptr netlist;
            XDSPQueltaSchematic::Ptr schematic;
            XDSPDevoziPreset::Ptr presets;
            XDSPDevozi3rdPartyControlConfig::Ptr configuration;
        };

        static void xcompileProcessor (XProcessorProject& made, juce::uint64 unitID, bool controller = false)
        {
            made.project.objectID = (QueltaObjectID) 130001;
            ASSERT_NE (made.project.XgetPresetContainer(), nullptr);
            ASSERT_TRUE (made.project.XgetPresetContainer()->XaddProjectPresetData (4, "Evening", false));
            auto* dsp = new XDevoziDSPDevice (nullptr);
            made.dsp = dsp;
            dsp->objectID = (QueltaObjectID) 701008;
            dsp->parent = &made.project;
            dsp->XobjectInitialize();
            dsp->name = "Hall DSP";
            dsp->projectControllerEnabled = controller;
            made.project.XaddChild (dsp);
            ASSERT_TRUE (dsp->XcreateDefaultChild());
            ASSERT_TRUE (dsp->XsetCurrentValueToPreset (4));

            if (controller)
            {
                auto* logic = dynamic_cast<XControlSchematicContainer*> (made.project.XgetControlSchematic());
                ASSERT_NE (logic, nullptr);
                auto* block = dynamic_cast<XCTLCompilableComponent*> (XBaseObject::XcreateObject ((QueltaObjectID) 800100, logic, nullptr));
                ASSERT_NE (block, nullptr);
                block->XreConstructIOPointsFromDefinition();
                logic->XaddChild (block);
            }
            ASSERT_TRUE (dsp->XmapPhysicalDevice ((juce::int64) unitID));

            // A 3rd-party configuration of one of the design's modules travels with the project.
            ASSERT_NE (dsp->XgetSchematic(), nullptr);
            const auto modules = dsp->XgetSchematic()->XgetAllModules();
            ASSERT_FALSE (modules.isEmpty());
            juce::String configurationName ("Hall Level");
            ASSERT_TRUE (dsp->Xset3rdPartyControlConfig (1, (juce::uint16) modules.getFirst()->componentID, configurationName));

            XDeviceIDMap ids, dspIDs;
            XDeviceParameterMap parameters;
            XDSPTypeMap types;
            dspIDs.set ((int) dsp->componentID, dsp->mappedDeviceID);
            bool hasTarget = false, online = false;
            juce::String targetName, message;
            auto modified = (QueltaDSPNetlistModifiedType) 0;
            auto status = QueltaResultStatusOkay;
            ASSERT_TRUE (dsp->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, targetName, online, modified, message, status)) << message;
            ASSERT_TRUE (hasTarget);
            made.netlist = dsp->netlistImage;
            made.schematic = dsp->schematicImage;
            made.presets = dsp->presetImage;
            made.configuration = dsp->thirdPartyImage;
            ASSERT_NE (made.netlist, nullptr);
            ASSERT_NE (made.schematic, nullptr);
            ASSERT_NE (made.presets, nullptr);
            ASSERT_NE (made.configuration, nullptr);
        }

        /** Pushes the compiled processor and waits until the unit is ready and the transfer over. */
        static void xpushProcessor (XProcessorProject& made, XDevoziDSPDeviceProxy& proxy)
        {
            juce::Array<XPhysicalDevice*> watch;
            juce::String message;
            ASSERT_TRUE (made.dsp->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
            ASSERT_TRUE (XwaitDelivering ([&] { return proxy.XgetReadyStatus() == (int) QueltaDeviceReady
                                                       && ! proxy.transferInProgress.load(); }, 60000))
                << "ready status " << proxy.XgetReadyStatus();
        }

        /** The "target:value" records of one preset of a compiled preset image, in order. */
        static std::vector<std::pair<juce::String, int>> xpresetRecords (XDSPDevoziPreset& presets, juce::uint16 number)
        {
            std::vector<std::pair<juce::String, int>> records;
            juce::uint32 length = 0;
            const auto* block = presets.XgetFilledPresetBuffer (number, &length);

            if (block == nullptr || length <= XDSPDevoziPreset::C_headerSize)
                return records;

            const auto* text = block + XDSPDevoziPreset::C_headerSize;
            const int size = (int) (length - XDSPDevoziPreset::C_headerSize);
            int offset = 0;
            const juce::uint8* target = nullptr;
            const juce::uint8* data = nullptr;
            int targetLength = 0, dataLength = 0;

            while (offset < size && XUtility::XobtainNextTargetDataPairFromBuffer (text, size, offset, target, targetLength, data, dataLength))
                records.emplace_back (juce::String::fromUTF8 ((const char*) target, targetLength),
                                      data != nullptr ? juce::String::fromUTF8 ((const char*) data, dataLength).getIntValue() : 0);

            return records;
        }

        /** The targets of the parameters of a compiled netlist, in order. */
        static juce::StringArray xnetlistTargets (const XDSPDevoziNetlist& netlist)
        {
            juce::StringArray targets;
            const int size = (int) netlist.parameterWritePosition;
            int offset = 0;
            const juce::uint8* target = nullptr;
            const juce::uint8* data = nullptr;
            int targetLength = 0, dataLength = 0;

            while (netlist.parameterSection != nullptr && offset < size
                   && XUtility::XobtainNextTargetDataPairFromBuffer (netlist.parameterSection, size, offset, target, targetLength, data, dataLength))
            {
                const auto text = juce::String::fromUTF8 ((const char*) target, targetLength);

                targets.add (text);
            }

            return targets;
        }

        /** The identity of a parameter of the unit as the device names it. */
        static std::unique_ptr<XDSPQueltaParameterID> xparameterOf (juce::uint64 unitID, const juce::String& target)
        {
            auto parameter = std::make_unique<XDSPQueltaParameterID>();
            parameter->XsetDSPType (QueltaDSPTypeDevozi);
            parameter->XsetDevicePhysicalID (unitID);
            EXPECT_TRUE (parameter->XdecodeParameterFromControlString (target)) << target;
            parameter->XupdateQueltaControlString();
            parameter->XregenerateParamKey();
            parameter->XregenerateProxyKey();
            return parameter;
        }

        XDevoziService* service = nullptr;
        std::vector<std::unique_ptr<XControlBaseComponent>> controls;
        XTCPDevoziClient control, update;
        std::unique_ptr<XUDPDevoziServer> server;
        std::unique_ptr<XSimulatedPanel> murvel, tactra;
    };
}

TEST_F (XDevoziPanelsEndToEndTest, DiscoveredMurvelAndTactraPanelsTakeTheConfigurationTheProjectCompiles)
{
    murvel = std::make_unique<XSimulatedPanel> ("10.77.0.73", 0x73, "MURVEL-8", server->XgetPort());
    tactra = std::make_unique<XSimulatedPanel> ("10.77.0.74", 0x74, "TACTRA-T10", server->XgetPort());
    ASSERT_TRUE (murvel->device->XstartDevice());
    ASSERT_TRUE (tactra->device->XstartDevice());

    auto* murvelProxy = xwaitForProxy<XMurvelDeviceProxy> (murvel->id);
    auto* tactraProxy = xwaitForProxy<XTactraDeviceProxy> (tactra->id);
    ASSERT_NE (murvelProxy, nullptr);
    ASSERT_NE (tactraProxy, nullptr);
    EXPECT_NE (dynamic_cast<XMurvelPhysicalDevice*> (XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) murvel->id)), nullptr);
    EXPECT_NE (dynamic_cast<XTactraPhysicalDevice*> (XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) tactra->id)), nullptr);

    // The wall panel of the project, mapped to the Murvel panel.
    auto wall = xmakeModel<XMurvelDevice> (701021, "Entrance");
    ASSERT_TRUE (wall->XmapPhysicalDevice ((juce::int64) murvel->id));
    xcompileAndPush (*wall, *murvelProxy);

    // The control device of the project, mapped to the Tactra panel.
    auto touch = xmakeModel<XDevoziControlDevice> (701029, "Lobby");
    ASSERT_TRUE (touch->XmapPhysicalDevice ((juce::int64) tactra->id));
    xcompileAndPush (*touch, *tactraProxy);

    for (auto* panel : { murvel.get(), tactra.get() })
    {
        SCOPED_TRACE (juce::String::toHexString ((juce::int64) panel->id));
        // A panel that was ready before its push is ready again only after the upload, which
        // runs on the proxy's thread: wait until the files and the run are there.
        EXPECT_TRUE (XwaitDelivering ([&]
        {
            const auto image = xcompiledImage (panel->id);
            return image.getSize() > 0
                && XSimulatedDevoziStore::Xmd5 (panel->store().XgetFile ("/./ControlPanelConfig.xml")) == XSimulatedDevoziStore::Xmd5 (image)
                && panel->store().XgetCount (QueltaDevoziCommandRun, "/Dev/NetlistRun") >= 1;
        }, 60000));
        const auto compiled = xcompiledImage (panel->id);
        const auto held = panel->store().XgetFile ("/./ControlPanelConfig.xml");
        ASSERT_GT (compiled.getSize(), 0u);
        EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (held), XSimulatedDevoziStore::Xmd5 (compiled));
        EXPECT_TRUE (panel->store().XisNetlistRunning());
        EXPECT_EQ (panel->store().XgetCount (QueltaDevoziCommandRun, "/Dev/NetlistRun"), 1);
    }

    EXPECT_EQ (murvel->device->XgetValue ("/Dev/Name"), "Entrance");
    EXPECT_EQ (tactra->device->XgetValue ("/Dev/Name"), "Lobby");
    EXPECT_TRUE (xcompiledImage (murvel->id).toString().contains ("MURVEL"));
    EXPECT_TRUE (xcompiledImage (tactra->id).toString().contains ("DEVOZI_CONTROL_DEVICE"));
}

TEST_F (XDevoziPanelsEndToEndTest, ADiscoveredDSPProcessorHoldsTheCompiledImagesAndItsDesignReadsBackOverTheNetwork)
{
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.145"));
    XSimulatedPanel unit ("10.77.0.145", 0x45, "DEVOZI-TL1616", server->XgetPort());
    ASSERT_TRUE (unit.device->XstartDevice());
    auto* proxy = xwaitForProxy<XDevoziDSPDeviceProxy> (unit.id, (int) QueltaDeviceReadyNoConfiguration);
    ASSERT_NE (proxy, nullptr);
    auto* physical = dynamic_cast<XDevoziDSPPhysicalDevice*> (XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) unit.id));
    ASSERT_NE (physical, nullptr);

    XProcessorProject made;
    xcompileProcessor (made, unit.id);
    ASSERT_FALSE (HasFatalFailure());
    ASSERT_EQ (made.configuration->XgetNumOfConfig(), 1);
    ASSERT_TRUE (made.presets->XhasPreset (4));

    // The unit runs the design with values of its own: each of preset 4's parameters holds
    // another value than the project's.
    const auto records = xpresetRecords (*made.presets, 4);
    ASSERT_FALSE (records.empty());
    std::map<juce::String, int> held;
    for (const auto& [target, value] : records)
    {
        held[target] = value == 0 ? 1 : 0;
        unit.device->XsetValue (target, juce::String (held[target]));
    }

    xpushProcessor (made, *proxy);
    ASSERT_FALSE (HasFatalFailure());

    // The unit holds the compiled images; the proxy's caches and the identity say the same.
    auto& store = unit.store();
    const auto& netlist = made.netlist;
    const auto& schematic = made.schematic;
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (store.XgetImage ("/Dev/Netlist")),
               XSimulatedDevoziStore::Xmd5 (juce::MemoryBlock (netlist->XgetBuffer(), netlist->netlistSize)));
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (store.XgetImage ("/Dev/Schematic")), schematic->hash);
    EXPECT_GT (store.XgetPreset (4).getSize(), 0u) << "preset 4 goes to /Dev/Preset/5";
    EXPECT_EQ (store.XgetGroupIDs(), schematic->projectGroupIDs);
    EXPECT_EQ (store.XgetImage ("/Dev/3rdPartyConfig"),
               juce::MemoryBlock (made.configuration->XgetBuffer(), (size_t) made.configuration->XgetImageSize()))
        << "the whole configuration image, its one record included";
    EXPECT_EQ (proxy->XgetNetlistImage().hash, netlist->hash);
    EXPECT_EQ (proxy->XgetSchematicImage().hash, schematic->hash);
    EXPECT_EQ (physical->XgetPhysicalDeviceNetlistHash(), netlist->hash);
    EXPECT_EQ (physical->XgetPhysicalDeviceSchematicHash(), schematic->hash);
    juce::MemoryBlock cached;
    const auto dataFolder = XSystemSetting::XgetApplicationDataFolder();
    ASSERT_TRUE (dataFolder.getChildFile (juce::String (unit.id) + XDSPQueltaNetlist::C_cacheFileSuffix).loadFileAsData (cached));
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (cached), XSimulatedDevoziStore::Xmd5 (store.XgetImage ("/Dev/Netlist")));
    EXPECT_EQ (unit.device->XgetValue ("/Dev/Name"), "Hall DSP");

    // Asked again, the unit says what it holds now; re-flashed (nothing held) the identity
    // follows, so that a compile no longer takes the design for loaded.
    ASSERT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandRecheckDSPDevice));
    EXPECT_EQ (physical->XgetPhysicalDeviceNetlistHash(), netlist->hash);
    EXPECT_EQ (physical->XgetPhysicalDeviceSchematicHash(), schematic->hash);
    const auto keptNetlist = store.XgetImage ("/Dev/Netlist");
    const auto keptSchematic = store.XgetImage ("/Dev/Schematic");
    const auto keptConfig = store.XgetConfig ("/Dev/Netlist/Size");
    const auto keptSchematicSize = store.XgetConfig ("/Dev/Schematic/Size");
    store.XsetConfig ("/Dev/Netlist/Size", "0");
    store.XsetConfig ("/Dev/Schematic/Size", "0");
    ASSERT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandRecheckDSPDevice));
    EXPECT_EQ (physical->XgetPhysicalDeviceNetlistHash(), juce::String());
    EXPECT_EQ (physical->XgetPhysicalDeviceSchematicHash(), juce::String());
    store.XsetConfig ("/Dev/Netlist/Size", keptConfig);
    store.XsetConfig ("/Dev/Schematic/Size", keptSchematicSize);
    ASSERT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingImmediate, XProxyCommandRecheckDSPDevice));
    EXPECT_EQ (physical->XgetPhysicalDeviceNetlistHash(), netlist->hash);
    EXPECT_EQ (store.XgetImage ("/Dev/Netlist"), keptNetlist);
    EXPECT_EQ (store.XgetImage ("/Dev/Schematic"), keptSchematic);

    // A second proxy of the unit that knows nothing reads the design back over the network and
    // exports it: the schematic opens, with the preset the unit holds and the unit's values.
    auto* identity = new XDevoziDeviceID();
    {
        const juce::ScopedLock scope (proxy->XgetIdentityLock());
        auto* known = dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID());
        ASSERT_NE (known, nullptr);
        identity->deviceID = known->deviceID;
        identity->ipText = known->ipText;
        identity->controlPort = known->controlPort;
        identity->name = known->name;
    }
    juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> reader (new XDevoziDSPDeviceProxy (identity));
    // The processor's cores, as its definition gives them; no cache is read.
    reader->XgetNetlistImage().XinitializeNetlistHeader (unit.id, proxy->XgetNetlistImage().numOfCores);
    ASSERT_TRUE (reader->xcheckDSPDeviceOnlineAction (true, true, false));
    EXPECT_EQ (reader->XgetNetlistImage().hash, netlist->hash);
    EXPECT_EQ (reader->XgetSchematicImage().hash, schematic->hash);
    EXPECT_EQ (reader->XgetPresetImage().XgetHash (4), made.presets->XgetHash (4));

    XDevoziDSPPhysicalDevice exporter (reader.get());
    auto target = dataFolder.getChildFile ("ReadBack_Export.xml");
    ASSERT_TRUE (exporter.XexportDeviceSchamaticAndPresetToFile (target));
    juce::MemoryBlock written;
    ASSERT_TRUE (target.loadFileAsData (written));
    target.deleteFile();
    XSchematicContainer reopened;
    ASSERT_TRUE (reopened.XloadContainerXMLFromDataBuffer (static_cast<unsigned char*> (written.getData()), (unsigned int) written.getSize()));
    EXPECT_TRUE (reopened.XgetCardModules().isEmpty()) << "card modules are left out";
    ASSERT_FALSE (reopened.XgetAllModules().isEmpty());

    // Every value of the design the unit reported is the reopened module's current value, and
    // preset 4 keeps the project's own.
    int compared = 0;
    for (const auto& [text, projectValue] : records)
    {
        SCOPED_TRACE (text);
        auto parameter = xparameterOf (unit.id, text);
        XDSPModuleComponent* module = nullptr;
        for (auto* candidate : reopened.XgetAllModules())
            if ((juce::uint16) candidate->componentID == parameter->XgetModulePermID())
                module = candidate;
        ASSERT_NE (module, nullptr);
        juce::var current;
        ASSERT_TRUE (module->XgetCurrentValue (parameter->XgetDSPModType(), parameter->XgetDSPChannelID(),
                                               parameter->XgetDSPAuxID(), parameter->XgetDSPParamID(), current));
        EXPECT_EQ ((int) current, held[text]);
        auto* preset = module->XgetPreset (4);
        ASSERT_NE (preset, nullptr);
        auto* stored = preset->XgetValue (XModuleValue::XpackKey (parameter->XgetDSPModType(), parameter->XgetDSPChannelID(),
                                                                   parameter->XgetDSPAuxID(), parameter->XgetDSPParamID()));
        ASSERT_NE (stored, nullptr);
        EXPECT_EQ (XModuleValue::XgetIntValueOf (stored->value), projectValue);
        ++compared;
    }
    EXPECT_EQ (compared, (int) records.size());
}

TEST_F (XDevoziPanelsEndToEndTest, APushedProcessorsValuesReachItsDSPProxiesAndABoundMeterFollowsTheUnit)
{
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.148"));
    XSimulatedPanel unit ("10.77.0.148", 0x48, "DEVOZI-TL1616", server->XgetPort());
    ASSERT_TRUE (unit.device->XstartDevice());
    auto* proxy = xwaitForProxy<XDevoziDSPDeviceProxy> (unit.id, (int) QueltaDeviceReadyNoConfiguration);
    ASSERT_NE (proxy, nullptr);

    XProcessorProject made;
    xcompileProcessor (made, unit.id, true);
    ASSERT_FALSE (HasFatalFailure());
    const auto records = xpresetRecords (*made.presets, 4);
    ASSERT_GE (records.size(), 2u);
    // A value of the control logic (which runs on the processor) and a level meter of the
    // design (module type 1, parameter 5 of an input).
    juce::String logic, watched;
    for (const auto& target : xnetlistTargets (*made.netlist))
    {
        if (logic.isEmpty() && target.startsWith ("/CTL/"))
            logic = target;
        auto parameter = xparameterOf (unit.id, target);
        if (watched.isEmpty() && parameter->XgetDSPModType() == 1 && parameter->XgetDSPParamID() == 5)
            watched = target;
    }
    ASSERT_TRUE (logic.isNotEmpty()) << "the control logic runs on the processor";
    ASSERT_TRUE (watched.isNotEmpty()) << "the design has a level meter";

    // The unit's values of the design, one apart from the project's, set before the push; the
    // control logic's values are texts, reported with a zero byte before their ';'.
    std::map<juce::String, int> held;
    for (const auto& [target, value] : records)
    {
        held[target] = value == 0 ? 1 : 0;
        unit.device->XsetValue (target, juce::String (held[target]));
    }
    held[logic] = 1;
    unit.device->XsetValue (logic, "1", true);
    held[watched] = -30000;
    unit.device->XsetValue (watched, "-30000");

    xpushProcessor (made, *proxy);
    ASSERT_FALSE (HasFatalFailure());

    // The push ends with a read of every current value: each reaches a parameter proxy of the
    // unit, synchronized, without any control asking for it.
    auto& registry = XDSPProxyManager::XgetInstance();
    for (const auto& [target, value] : held)
    {
        SCOPED_TRACE (target);
        auto parameter = xparameterOf (unit.id, target);
        auto* parameterProxy = registry.XgetDSPProxy (unit.id, *parameter);
        ASSERT_NE (parameterProxy, nullptr);
        EXPECT_TRUE (parameterProxy->XisSynchronized());
        EXPECT_EQ ((int) parameterProxy->XgetCurrentValue(), value);
    }

    // A meter display bound to the design's level meter shows the unit's value, and follows a
    // change on the unit at the proxy's next value read (the one its periodic read queues: a
    // "/DSP/" value is read, never pushed by the device).
    const int before = held[watched];
    controls.push_back (std::make_unique<XControlBaseComponent>());
    auto* meter = controls.back().get();
    meter->XobjectInitialize();
    meter->controlType = 1;
    ASSERT_TRUE (meter->XaddDSPParameter (xparameterOf (unit.id, watched).release()));
    meter->valueMode = 1;
    ASSERT_TRUE (meter->xremapAllDSPProxy());
    ASSERT_EQ (meter->dspProxies.size(), 1);
    EXPECT_EQ (meter->dspProxies.getFirst(), registry.XgetDSPProxy (unit.id, *xparameterOf (unit.id, watched)))
        << "the control takes the proxy the read made";
    EXPECT_EQ ((int) meter->dspProxies.getFirst()->XgetCurrentValue(), before);

    const int changed = -12000;
    unit.device->XsetValue (watched, juce::String (changed));
    ASSERT_TRUE (proxy->XprocessRemoteCommand (XProxyProcessingPooled, XProxyCommandReadAllDSPValues));
    ASSERT_TRUE (XwaitDelivering ([&]
    {
        return meter->dspValue.toString() == juce::String (changed);
    })) << meter->dspValue.toString() << "\n" << log->XgetText();
    EXPECT_EQ ((int) meter->dspProxies.getFirst()->XgetCurrentValue(), changed);
}
