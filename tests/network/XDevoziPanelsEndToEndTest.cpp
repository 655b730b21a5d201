#include "network/proxy/XProxyTestSupport.h"

#include "foundation/XSystemSetting.h"
#include "foundation/XThreadStop.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/dsp/schematic/XSchematicContainer.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPresetContainer.h"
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
            XSimulatedDevoziDevice::XConfig config;
            config.address = address;
            config.announceTo = "10.77.0.1";
            config.announcePort = announcePort;
            config.controlPort = 0;
            config.updatePort = 0;
            config.heartbeatMs = 50;
            config.lifetimeMs = 60000;
            config.model = model;
            const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x07, lastMacByte };
            std::memcpy (config.mac, mac, 6);
            for (int i = 0; i < 6; ++i)
                id = (id << 8) | mac[i];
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
    class XDevoziPanelsEndToEndTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.73"));
            ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.74"));
            XDevoziService::XresetForTesting();
            service = XDevoziService::XgetInstance();
            service->XsetSystemMac (C_ownMac);
            control.replyTimeoutMs = 5000;
            control.busyRetryDelayMs = 20;
            control.XstartClient (nullptr, 0, false);
            service->XsetControlClient (&control);
            service->fetchDeviceInfo = true;
            XconnectProxyManagersToServices (&tick);

            bool ok = false;
            server = std::make_unique<XUDPDevoziServer> (0, ok);
            ASSERT_TRUE (ok);
            server->XaddListener (service);
            server->startThread();
        }

        void TearDown() override
        {
            murvel.reset();
            tactra.reset();

            if (server != nullptr)
            {
                server->XstopServer();
                server->stopThread (XThreadStop::C_limitMs);
            }

            XdisconnectProxyManagersFromServices();

            if (service != nullptr)
                service->XstopClient();

            XDevoziService::XresetForTesting();
            XProxyFixture::TearDown();
        }

        /** Waits (pumping the message thread) until the registry has the device with a proxy of P
            that discovery has finished with: online on its heartbeats, its information read from
            the device itself and its going-online read done (ready status 1, or 3 for a
            processor without a project). A device goes online on its first heartbeat, while its
            information is still being fetched over the connection the push would use. */
        template <typename P>
        P* xwaitForProxy (juce::uint64 id, int readyStatus = (int) QueltaDeviceReady)
        {
            P* found = nullptr;
            XwaitFor ([&]
            {
                XpumpMessages (1);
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
            ASSERT_TRUE (XwaitFor ([&] { XpumpMessages (1); return proxy.XgetReadyStatus() == (int) QueltaDeviceReady; }, 60000))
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

        XDevoziService* service = nullptr;
        XTCPDevoziClient control;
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
        EXPECT_TRUE (XwaitFor ([&]
        {
            XpumpMessages (1);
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

    // The project: one processor of the model with an evening preset, mapped to the unit.
    XProjectContainer project;
    project.objectID = (QueltaObjectID) 130001;
    ASSERT_NE (project.XgetPresetContainer(), nullptr);
    ASSERT_TRUE (project.XgetPresetContainer()->XaddProjectPresetData (4, "Evening", false));
    auto* dsp = new XDevoziDSPDevice (nullptr);
    dsp->objectID = (QueltaObjectID) 701008;
    dsp->parent = &project;
    dsp->XobjectInitialize();
    dsp->name = "Hall DSP";
    dsp->projectControllerEnabled = false;
    project.XaddChild (dsp);
    ASSERT_TRUE (dsp->XcreateDefaultChild());
    ASSERT_TRUE (dsp->XsetCurrentValueToPreset (4));
    ASSERT_TRUE (dsp->XmapPhysicalDevice ((juce::int64) unit.id));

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
    XDSPDevoziNetlist::Ptr netlist (dsp->netlistImage);
    XDSPQueltaSchematic::Ptr schematic (dsp->schematicImage);
    XDSPDevoziPreset::Ptr presets (dsp->presetImage);
    ASSERT_NE (netlist, nullptr);
    ASSERT_TRUE (presets->XhasPreset (4));

    juce::Array<XPhysicalDevice*> watch;
    ASSERT_TRUE (dsp->XpushProjectToPhysicalDevice (watch, true, true, message)) << message;
    ASSERT_TRUE (XwaitFor ([&] { XpumpMessages (1); return proxy->XgetReadyStatus() == (int) QueltaDeviceReady
                                                           && ! proxy->transferInProgress.load(); }, 60000))
        << "ready status " << proxy->XgetReadyStatus();

    // The unit holds the compiled images; the proxy's caches and the identity say the same.
    auto& store = unit.store();
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (store.XgetImage ("/Dev/Netlist")),
               XSimulatedDevoziStore::Xmd5 (juce::MemoryBlock (netlist->XgetBuffer(), netlist->netlistSize)));
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (store.XgetImage ("/Dev/Schematic")), schematic->hash);
    EXPECT_GT (store.XgetPreset (4).getSize(), 0u) << "preset 4 goes to /Dev/Preset/5";
    EXPECT_EQ (store.XgetGroupIDs(), schematic->projectGroupIDs);
    EXPECT_EQ (proxy->XgetNetlistImage().hash, netlist->hash);
    EXPECT_EQ (proxy->XgetSchematicImage().hash, schematic->hash);
    EXPECT_EQ (physical->XgetPhysicalDeviceNetlistHash(), netlist->hash);
    EXPECT_EQ (physical->XgetPhysicalDeviceSchematicHash(), schematic->hash);
    juce::MemoryBlock cached;
    const auto dataFolder = XSystemSetting::XgetApplicationDataFolder();
    ASSERT_TRUE (dataFolder.getChildFile (juce::String (unit.id) + XDSPQueltaNetlist::C_cacheFileSuffix).loadFileAsData (cached));
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (cached), XSimulatedDevoziStore::Xmd5 (store.XgetImage ("/Dev/Netlist")));
    EXPECT_EQ (unit.device->XgetValue ("/Dev/Name"), "Hall DSP");

    // A second proxy of the unit that knows nothing reads the design back over the network and
    // exports it: the schematic opens, with the preset the unit holds.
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
    ASSERT_TRUE (reader->xcheckDSPDeviceOnlineAction (true, false, false));
    EXPECT_EQ (reader->XgetNetlistImage().hash, netlist->hash);
    EXPECT_EQ (reader->XgetSchematicImage().hash, schematic->hash);
    EXPECT_EQ (reader->XgetPresetImage().XgetHash (4), presets->XgetHash (4));

    XDevoziDSPPhysicalDevice exporter (reader.get());
    auto target = dataFolder.getChildFile ("ReadBack_Export.xml");
    ASSERT_TRUE (exporter.XexportDeviceSchamaticAndPresetToFile (target));
    juce::MemoryBlock written;
    ASSERT_TRUE (target.loadFileAsData (written));
    XSchematicContainer reopened;
    EXPECT_TRUE (reopened.XloadContainerXMLFromDataBuffer (static_cast<unsigned char*> (written.getData()), (unsigned int) written.getSize()));
    EXPECT_TRUE (reopened.XgetCardModules().isEmpty()) << "card modules are left out";
    EXPECT_FALSE (reopened.XgetAllModules().isEmpty());
    target.deleteFile();
}

TEST_F (XDevoziPanelsEndToEndTest, ADiscoveredKPLPanelWithoutANetlistRunsItsModelsOwn)
{
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.146"));
    XSimulatedPanel wall ("10.77.0.146", 0x46, "KPL-IO-XLR", server->XgetPort());
    ASSERT_TRUE (wall.device->XstartDevice());

    // Discovery takes it online; its going-online read gives it the model's netlist and ends ready.
    auto* proxy = xwaitForProxy<XDevoziKPLIODeviceProxy> (wall.id);
    ASSERT_NE (proxy, nullptr) << "ready status " << (proxy != nullptr ? proxy->XgetReadyStatus() : -1);
    int size = 0;
    const auto* data = HVBinaryData::getNamedResource ("KemoXLR_Netlist_dat", size);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (wall.store().XgetImage ("/Dev/Netlist")),
               XSimulatedDevoziStore::Xmd5 (juce::MemoryBlock (data, (size_t) size)));
    EXPECT_EQ (wall.store().XgetConfig ("/Dev/Netlist/Hash"), proxy->XgetDefaultNetlistHash());
    EXPECT_TRUE (wall.store().XisNetlistRunning());
    EXPECT_EQ (proxy->XgetDeviceID()->localStatusFlags & XDevoziKPLIODeviceProxy::C_foreignNetlist, 0u);
    EXPECT_NE (dynamic_cast<XDevoziDSPPhysicalDevice*> (XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) wall.id)), nullptr);
}
