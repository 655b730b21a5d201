#include "network/support/XMessageThreadWait.h"

#include "HVBinaryData.h"
#include "foundation/XThreadStop.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/controls/button/XControlButtonComponent.h"
#include "model/core/components/XNamedComponent.h"
#include "model/devices/XVirentolDSPDevice.h"
#include "model/devices/XVirentolMiniDevice.h"
#include "model/devices/XVirentolPCDevice.h"
#include "model/devices/XVirentolPageDevice.h"
#include "model/devices/XVirentolPanelDeviceSteps.h"
#include "model/devices/XVirentolSMDevice.h"
#include "model/devices/XVirentolTouchDevice.h"
#include "model/drawing/XDrawingImageComponent.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/panel/XVirentolWebFileListConfig.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/panels/XControlPanelContainer.h"
#include "model/panels/XControlPanelWebContainer.h"
#include "model/panels/XProjectWebServerContainer.h"
#include "model/project/XProjectContainer.h"
#include "model/physical/XProxyServiceConnection.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDeviceListReplay.h"
#include "network/proxy/XVirentolDSPDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPVirentolServer.h"
#include "network/virentol/XVirentolCPUCommand.h"

#include <map>

using namespace HVTest;

namespace
{
    void xputU16 (juce::uint8* at, juce::uint32 value)
    {
        at[0] = (juce::uint8) (value >> 8);
        at[1] = (juce::uint8) value;
    }

    struct XSimulated
    {
        const char* address;
        const char* model;
        int definitionID;       // the project device of that kind
        juce::uint8 lastMacByte;
    };

    const XSimulated C_devices[] = {
        { "10.77.0.181", "VIRENTOL-A0808", 700001, 0x81 },
        { "10.77.0.182", "VIRPANEL-K1", 700110, 0x82 },
        { "10.77.0.183", "VIRPANEL-PC", 700100, 0x83 },
        { "10.77.0.184", "VIRPANEL-T7", 700104, 0x84 },
        { "10.77.0.185", "VIRENTOL-SM", 700070, 0x85 },
    };
    constexpr int C_dsp = 0, C_mini = 1, C_pc = 2, C_touch = 3, C_site = 4;

    juce::uint64 xid (juce::uint8 last)
    {
        return 0x0200EE0002ull << 8 | last;
    }

    juce::String xmd5 (const juce::MemoryBlock& block)
    {
        return juce::MD5 (block.getData(), block.getSize()).toHexString();
    }

    /** A picture's bytes: unlike every other picture's of the fixture. */
    juce::MemoryBlock xpicture (juce::uint8 seed, size_t size)
    {
        juce::MemoryBlock bytes (size);
        auto* at = static_cast<juce::uint8*> (bytes.getData());
        for (size_t i = 0; i < size; ++i)
            at[i] = (juce::uint8) (seed + 7 * i + (i >> 8));
        return bytes;
    }

    /** The first child of that class, or null. */
    template <typename Type>
    Type* xfirst (const XBaseContainer& container)
    {
        for (auto* child : container.XgetChildren())
            if (auto* typed = dynamic_cast<Type*> (child))
                return typed;
        return nullptr;
    }

    /** An object made by the factory and added to the page. */
    template <typename Type>
    Type* xplace (XBaseContainer& page, int objectType)
    {
        auto* object = XBaseObject::XcreateObject ((QueltaObjectID) objectType, dynamic_cast<XBaseObject*> (&page), nullptr);
        auto* typed = dynamic_cast<Type*> (object);
        if (typed == nullptr)
        {
            delete object;
            ADD_FAILURE() << "no object of type " << objectType;
            return nullptr;
        }
        page.XaddChild (object);
        return typed;
    }

    /** The panel file of a PC or touch device as its push writes it (the page-device file's
        header, the device's element with the kind's writer flags). */
    juce::MemoryBlock xpanelFile (XVirentolPageDevice& device, bool secondWriterFlag)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE (XXMLUtility::XwriteXMLHeader (&out, (QueltaXMLType) XVirentolPanelDeviceSteps::C_pageDeviceFileType)
                     && device.XupdateXML (&out, false, secondWriterFlag, true) && XXMLUtility::XwriteXMLFooter (&out));
        return out.getMemoryBlock();
    }

    /** What a site manager's upload must leave on the device: target path and bytes. */
    std::map<juce::String, juce::MemoryBlock> xsiteContent (const XVirentolWebFileListConfig& files, const XVirentolPanelImageConfig& images)
    {
        std::map<juce::String, juce::MemoryBlock> content;
        EXPECT_EQ (files.fileContents.size(), files.fileTargets.size());
        for (int i = 0; i < files.fileTargets.size() && i < files.fileContents.size(); ++i)
            content[files.fileTargets[i]] = files.fileContents[i];
        for (int j = 0; j < files.resourceNames.size() && j < files.resourceTargets.size(); ++j)
        {
            int size = 0;
            const auto name = XUtility::XconvertFileNameToResourceName (files.resourceNames[j]);
            const auto* data = HVBinaryData::getNamedResource (name.toRawUTF8(), size);
            content[files.resourceTargets[j]] = data != nullptr ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
        }
        for (int k = 0; k < images.XgetNumImages(); ++k)
            if (images.XgetImage (k)->getSize() > 0)
                content["images/" + juce::String (XVirentolPanelImageConfig::C_imageNamePrefix) + juce::String (k + 1)] = *images.XgetImage (k);
        return content;
    }

    /**
        Going online end to end: the real Virentol service (UDP server on a free port, TCP client),
        the managers, the device registry and the parameter registry connected as the start-up
        connects them, on the fixture's hand-driven tick; a Virentol DSP processor, a mini, a PC
        and a touch panel and a site manager, simulated on addresses of their own, announce
        themselves and are found. A project with a device of each kind is compiled and pushed to
        the physical devices the services found.
    */
    class VirentolGoingOnlineEndToEnd : public XMessageThreadGateFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();

            for (const auto& d : C_devices)
                ASSERT_TRUE (XaddNamespaceAddress (d.address));

            XVirentolService::XresetForTesting();
            service = XVirentolService::XgetInstance();
            ASSERT_NE (service, nullptr);
            client.replyWaitLimitMs = 3000;
            client.XstartClient();
            service->XsetTCPClient (&client);
            service->tcpPort = C_tcpPort;
            service->busyRetryDelayMs = 50;
            xconnect();

            bool ok = false;
            server = std::make_unique<XUDPVirentolServer> (0, ok);
            ASSERT_TRUE (ok);
            server->XaddListener (service);
            server->startThread();

            for (const auto& d : C_devices)
            {
                XSimulatedVirentolDevice::XConfig config;
                config.address = d.address;
                config.announceTo = "10.77.0.1";
                config.announcePort = server->XgetPort();
                config.requestPort = 0;
                config.tcpPort = C_tcpPort;
                config.heartbeatMs = 200;
                config.lifetimeMs = 240000;
                config.model = d.model;
                config.name = juce::String ("Sim ") + d.model;
                const juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x02, d.lastMacByte };
                std::memcpy (config.mac, mac, 6);
                devices.push_back (std::make_unique<XSimulatedVirentolDevice> (config));
            }

            xholdOldProject (*devices[C_dsp]);

            for (auto& d : devices)
                ASSERT_TRUE (d->XstartDevice());

            project.reset (dynamic_cast<XProjectContainer*> (XBaseObject::XcreateObject ((QueltaObjectID) 130001, nullptr, nullptr)));
            ASSERT_NE (project, nullptr);
        }

        void TearDown() override
        {
            project.reset();

            for (auto& d : devices)
                d->XstopDevice();

            if (server != nullptr)
            {
                server->XstopServer();
                server->stopThread (XThreadStop::C_limitMs);
            }

            XdisconnectProxyManagersFromServices();

            // A skipped or failed set-up may end before the service is taken.
            if (service != nullptr)
                service->XsetTCPClient (nullptr);

            client.XstopClient();
            XVirentolService::XresetForTesting();
            XMessageThreadGateFixture::TearDown();
        }

        void xconnect()
        {
            XconnectProxyManagersToServices (&tick);
        }

        /** The processor starts with a small project of its own, so its first going-online read
            succeeds at once. */
        static void xholdOldProject (XSimulatedVirentolDevice& processor)
        {
            XDSPVirentolNetlist netlist;
            netlist.XinitializeNetlistHeader (processor.XgetDeviceID(), 1);
            for (int i = 0; i < 2; ++i)
                xputU16 (netlist.moduleNumberSection + 2 * i, (juce::uint16) (50 + i));
            processor.store.XsetNetlist (juce::MemoryBlock (netlist.XgetBuffer(), netlist.bufferSize), netlist.XgenerateHash());
            const juce::MemoryBlock schematic ("<SCHEMATIC/>", 12);
            processor.store.XsetSchematic (schematic, xmd5 (schematic));
        }

        /** Delivers messages and ticks until done answers true or the limit passes. */
        bool xwaitFor (const std::function<bool()>& done, int limitMs = 60000)
        {
            // The network tick comes once a second, as in the program: faster ticks would take
            // devices heartbeating five times a second offline between their heartbeats.
            auto nextTick = juce::Time::getMillisecondCounter() + 1000;
            return XwaitDelivering ([&]
            {
                if (juce::Time::getMillisecondCounter() >= nextTick)
                {
                    Xtick();
                    nextTick += 1000;
                }
                return done();
            }, limitMs);
        }

        XDeviceProxy* xproxy (int k)
        {
            auto* physical = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) xid (C_devices[k].lastMacByte));
            return physical != nullptr ? physical->XgetDeviceProxy() : nullptr;
        }

        XVirentolDeviceID* xidentity (int k)
        {
            auto* proxy = xproxy (k);
            return proxy != nullptr ? dynamic_cast<XVirentolDeviceID*> (proxy->XgetDeviceID()) : nullptr;
        }

        bool xallFoundAndReady()
        {
            for (int k = 0; k < (int) std::size (C_devices); ++k)
            {
                auto* proxy = xproxy (k);
                if (proxy == nullptr || ! proxy->XisProxyOnline() || proxy->XgetReadyStatus() != QueltaDeviceReady)
                    return false;
            }
            return true;
        }

        /** Adds and maps a device of each kind; answers the devices. */
        juce::Array<XBaseDevice*> xmakeProject()
        {
            juce::Array<XBaseDevice*> made;

            for (int k = 0; k < (int) std::size (C_devices); ++k)
            {
                auto* object = XBaseObject::XcreateObject ((QueltaObjectID) C_devices[k].definitionID, project.get(), nullptr);
                auto* device = dynamic_cast<XBaseDevice*> (object);
                auto* named = dynamic_cast<XNamedComponent*> (object);
                EXPECT_TRUE (device != nullptr && named != nullptr) << C_devices[k].definitionID;
                if (device == nullptr || named == nullptr)
                {
                    delete object;
                    continue;
                }
                EXPECT_TRUE (device->XcreateDefaultChild());
                xfurnish (k, *device);
                project->XaddChild (object);
                named->XsetName ("Dev " + juce::String (k));
                EXPECT_TRUE (device->XmapPhysicalDevice ((juce::int64) xid (C_devices[k].lastMacByte)));
                made.add (device);
            }
            return made;
        }

        /** Gives the panels a page with a control and pictures, and the site manager's web page
            a picture, so that their compiles make images:
            - PC: a picture toggle with its picture and its on-state picture (PanelImage_1, _2);
            - touch: a picture toggle with a picture but none for its on state, then a picture item
              (PanelImage_1, an empty place that is never sent, PanelImage_3);
            - site manager: a picture item on its web page ("images/PanelImage_1"). */
        static void xfurnish (int k, XBaseDevice& device)
        {
            if (k == C_pc || k == C_touch)
            {
                auto* page = xfirst<XControlPanelContainer> (device);
                ASSERT_NE (page, nullptr);
                auto* button = xplace<XControlButtonComponent> (*page, 112005);
                ASSERT_NE (button, nullptr);
                button->buttonType = 8;        // a toggle with a picture for each state
                button->buttonOffText = "Mute";
                button->buttonImageName = "mute-off.png";
                button->buttonImageData = xpicture (k == C_pc ? 0x11 : 0x33, 5000);

                if (k == C_pc)
                {
                    button->buttonOnImageName = "mute-on.png";
                    button->buttonOnImageData = xpicture (0x22, 3000);
                }
                else
                {
                    auto* item = xplace<XDrawingImageComponent> (*page, 112101);
                    ASSERT_NE (item, nullptr);
                    item->image.name = "stage.png";
                    item->image.data = xpicture (0x44, 6000);
                }
            }
            else if (k == C_site)
            {
                auto* server = xfirst<XProjectWebServerContainer> (device);
                ASSERT_NE (server, nullptr);
                auto* page = xfirst<XControlPanelWebContainer> (*server);
                ASSERT_NE (page, nullptr);
                auto* item = xplace<XDrawingImageComponent> (*page, 112101);
                ASSERT_NE (item, nullptr);
                item->image.name = "logo.png";
                item->image.data = xpicture (0x55, 9000);     // three file segments
            }
        }

        /** Compiles every device of the project; the panels and the site manager without a
            warning. */
        void xcompile (const juce::Array<XBaseDevice*>& made)
        {
            XDeviceIDMap ids, dspIDs;
            XDeviceParameterMap parameters;
            XDSPTypeMap types;

            for (auto* device : made)
            {
                bool hasTarget = false, online = false;
                juce::String targetName, message;
                auto modified = QueltaDSPNetlistModifiedTypeNotCompared;
                auto status = QueltaResultStatusOkay;
                EXPECT_TRUE (device->XcompileDevice (ids, dspIDs, parameters, types, hasTarget, targetName, online, modified, message, status))
                    << message;
                const int k = made.indexOf (device);
                if (k == C_pc || k == C_touch || k == C_site)
                    EXPECT_EQ (status, QueltaResultStatusOkay) << "device " << k << ": " << message;
            }
        }

        void xpush (const juce::Array<XBaseDevice*>& made)
        {
            for (auto* device : made)
            {
                juce::Array<XPhysicalDevice*> watched;
                juce::String message;
                EXPECT_TRUE (device->XpushProjectToPhysicalDevice (watched, false, true, message)) << message;
            }
        }

        /** The panel holds its configuration as the push wrote it, in the proxy's cache too, and
            every picture of the list under its number; an empty place is not sent. */
        void xexpectPanelHolds (int k, const XVirentolPanelImageConfig& images, const char* fileName, const juce::MemoryBlock& panelFile)
        {
            SCOPED_TRACE (C_devices[k].model);
            const auto& store = devices[(size_t) k]->store;
            int pictures = 0;

            for (int p = 0; p < images.XgetNumImages(); ++p)
            {
                const auto name = juce::String (XVirentolPanelImageConfig::C_imageNamePrefix) + juce::String (p + 1);
                const auto& image = *images.XgetImage (p);
                if (image.getSize() == 0)
                    EXPECT_EQ (store.XgetFile (name).getSize(), 0u) << name;
                else
                {
                    EXPECT_EQ (xmd5 (store.XgetFile (name)), xmd5 (image)) << name;
                    ++pictures;
                }
            }

            EXPECT_EQ (xmd5 (store.XgetFile (fileName)), xmd5 (panelFile)) << store.XgetFile (fileName).toString().substring (0, 600);
            XVirentolPanelConfig probe;
            probe.deviceID = xid (C_devices[k].lastMacByte);
            juce::MemoryBlock cached;
            EXPECT_TRUE (probe.XgetCacheFile().loadFileAsData (cached));
            EXPECT_EQ (xmd5 (cached), xmd5 (panelFile));
            EXPECT_EQ (store.XgetFileCount(), (juce::uint32) (1 + pictures));
        }

        /** The site manager holds every listed file, resource and picture with the compiled
            bytes, and nothing else. */
        void xexpectSiteHolds (const std::map<juce::String, juce::MemoryBlock>& content)
        {
            const auto& store = devices[C_site]->store;
            for (const auto& [target, bytes] : content)
                EXPECT_EQ (xmd5 (store.XgetFile (target)), xmd5 (bytes)) << target;
            EXPECT_EQ (store.XgetFileCount(), (juce::uint32) content.size());
        }

        static constexpr int C_tcpPort = 10001;
        XVirentolService* service = nullptr;
        XTCPClient client;
        std::unique_ptr<XUDPVirentolServer> server;
        std::vector<std::unique_ptr<XSimulatedVirentolDevice>> devices;
        std::unique_ptr<XProjectContainer> project;
    };
}

TEST_F (VirentolGoingOnlineEndToEnd, ACompiledProjectReachesTheFoundDevicesAndARestartReadsNothingAgain)
{
    ASSERT_TRUE (xwaitFor ([this] { return xallFoundAndReady(); })) << log->XgetText().getLastCharacters (4000);

    const auto made = xmakeProject();
    ASSERT_EQ (made.size(), 5);
    xcompile (made);
    auto* dsp = dynamic_cast<XVirentolDSPDevice*> (made[C_dsp]);
    auto* mini = dynamic_cast<XVirentolMiniDevice*> (made[C_mini]);
    auto* pc = dynamic_cast<XVirentolPCDevice*> (made[C_pc]);
    auto* touch = dynamic_cast<XVirentolTouchDevice*> (made[C_touch]);
    ASSERT_TRUE (dsp != nullptr && mini != nullptr && pc != nullptr && touch != nullptr);
    ASSERT_NE (dsp->netlistImage, nullptr);
    const auto netlistHash = dsp->netlistImage->hash;
    const auto schematicHash = dsp->schematicImage->hash;
    ASSERT_NE (mini->miniPanelImage, nullptr);
    const auto miniHash = mini->miniPanelImage->XgenerateHash();
    auto* site = dynamic_cast<XVirentolSMDevice*> (made[C_site]);
    ASSERT_NE (site, nullptr);

    // The compile outputs; the pushes let go of some of them, these references keep them.
    XVirentolPanelImageConfig::Ptr pcImages (pc->imageList), touchImages (touch->imageList), siteImages (site->panelImageList);
    XVirentolWebFileListConfig::Ptr siteFiles (site->webFileList);
    ASSERT_TRUE (pcImages != nullptr && touchImages != nullptr && siteImages != nullptr && siteFiles != nullptr);
    ASSERT_EQ (pcImages->XgetNumImages(), 2);
    ASSERT_EQ (touchImages->XgetNumImages(), 3);
    EXPECT_EQ (touchImages->XgetImage (1)->getSize(), 0u);
    ASSERT_EQ (siteImages->XgetNumImages(), 1);

    xpush (made);

    auto& dspDevice = *devices[C_dsp];
    ASSERT_TRUE (xwaitFor ([&] { return dspDevice.store.XgetNetlistHash() == netlistHash && xallFoundAndReady()
                                        && ! xproxy (C_dsp)->transferInProgress.load()
                                        && devices[C_site]->store.XgetCount (XVirentolCPUSiteReloadConfig) == 1
                                        && devices[C_mini]->store.XgetCount (XVirentolCPULoadNetlistInfo) >= 2
                                        && devices[C_pc]->store.XgetCount (XVirentolCPUPCPanelConfigLoad) == 1
                                        && devices[C_touch]->store.XgetCount (XVirentolCPUPCPanelConfigLoad) == 1; }))
        << log->XgetText().getLastCharacters (6000);

    // The PC and touch panels hold their compiled files and pictures, the site manager its site.
    const auto pcFile = xpanelFile (*pc, false);
    const auto touchFile = xpanelFile (*touch, true);
    EXPECT_TRUE (pcFile.toString().contains ("BUTTON_IMG_NAME=\"PanelImage_1\" BUTTON_ON_IMG_NAME=\"PanelImage_2\"")) << pcFile.toString();
    EXPECT_TRUE (touchFile.toString().contains ("BUTTON_IMG_NAME=\"PanelImage_1\"")) << touchFile.toString();
    EXPECT_FALSE (touchFile.toString().contains ("BUTTON_ON_IMG_NAME")) << touchFile.toString();
    EXPECT_TRUE (touchFile.toString().contains ("IMAGE=\"PanelImage_3\"")) << touchFile.toString();
    xexpectPanelHolds (C_pc, *pcImages, "PCPanel.xml", pcFile);
    xexpectPanelHolds (C_touch, *touchImages, "TouchPanel.xml", touchFile);
    const auto siteContent = xsiteContent (*siteFiles, *siteImages);
    EXPECT_EQ (siteContent.count ("images/PanelImage_1"), 1u);
    EXPECT_EQ (siteContent.at ("images/PanelImage_1").getSize(), 9000u);
    xexpectSiteHolds (siteContent);

    // The processor holds the compiled images; identity and caches hold the same hashes.
    EXPECT_EQ (xmd5 (dspDevice.store.XgetSchematic()), schematicHash);
    EXPECT_EQ (xidentity (C_dsp)->netlistHash, netlistHash);
    EXPECT_EQ (xidentity (C_dsp)->schematicHash, schematicHash);
    const auto folder = XSystemSetting::XgetApplicationDataFolder();
    juce::MemoryBlock cached;
    ASSERT_TRUE (folder.getChildFile (juce::String (dspDevice.XgetDeviceID()) + "_Schematic.xml").loadFileAsData (cached));
    EXPECT_EQ (xmd5 (cached), schematicHash);

    // The mini holds its configuration; the identity its hash.
    EXPECT_EQ (xidentity (C_mini)->netlistHash, devices[C_mini]->store.XgetNetlistHash());
    EXPECT_EQ (devices[C_mini]->store.XgetNetlistHash(), miniHash);
    EXPECT_EQ (devices[C_pc]->store.XgetName(), "Dev 2");

    // The parameter proxies carry the processor's current values.
    auto* processor = dynamic_cast<XVirentolDSPDeviceProxy*> (xproxy (C_dsp));
    ASSERT_NE (processor, nullptr);
    juce::uint32 index = 0;
    XDSPQueltaParameterID parameter;
    ASSERT_TRUE (processor->XgetNetlistImage().XobtainParamIDFromIndex (index, parameter));
    parameter.XsetDSPType (QueltaDSPTypeVirentol);
    parameter.XregenerateProxyKey();
    auto* value = XDSPProxyManager::XgetInstance().XgetDSPProxy (dspDevice.XgetDeviceID(), parameter);
    ASSERT_NE (value, nullptr);
    EXPECT_EQ ((int) value->XgetCurrentValue(), 1000);

    // A second push without change sends no processor image and no site file or picture.
    // The PC and touch panels' command has no comparison step and the mini's push always
    // forces its upload: they send the same bytes under the same names again.
    const int dspLoads = dspDevice.store.XgetImageLoads();
    const int siteLoads = devices[C_site]->store.XgetImageLoads();
    const int siteFileLoads = devices[C_site]->store.XgetCount (XVirentolCPUFileLoadBegin);
    const int pcPictureLoads = devices[C_pc]->store.XgetCount (XVirentolCPUPCImageLoad);
    const int touchPictureLoads = devices[C_touch]->store.XgetCount (XVirentolCPUPCImageLoad);
    EXPECT_EQ (pcPictureLoads, 2);
    EXPECT_EQ (touchPictureLoads, 2);
    xcompile (made);
    XVirentolPanelImageConfig::Ptr pcImagesAgain (pc->imageList), touchImagesAgain (touch->imageList), siteImagesAgain (site->panelImageList);
    XVirentolWebFileListConfig::Ptr siteFilesAgain (site->webFileList);
    ASSERT_TRUE (pcImagesAgain != nullptr && touchImagesAgain != nullptr && siteImagesAgain != nullptr && siteFilesAgain != nullptr);
    xpush (made);
    ASSERT_TRUE (xwaitFor ([&] { return devices[C_site]->store.XgetCount (XVirentolCPUSiteReloadConfig) == 2
                                        && dspDevice.store.XgetCount (XVirentolCPUPresetEnableMask) >= 2 && xallFoundAndReady()
                                        && ! xproxy (C_dsp)->transferInProgress.load()
                                        && devices[C_pc]->store.XgetCount (XVirentolCPUPCPanelConfigLoad) == 2
                                        && devices[C_touch]->store.XgetCount (XVirentolCPUPCPanelConfigLoad) == 2; }))
        << log->XgetText().getLastCharacters (6000);
    EXPECT_EQ (dspDevice.store.XgetImageLoads(), dspLoads);
    EXPECT_EQ (devices[C_mini]->store.XgetNetlistHash(), miniHash);
    EXPECT_EQ (devices[C_site]->store.XgetImageLoads(), siteLoads);
    EXPECT_EQ (devices[C_site]->store.XgetCount (XVirentolCPUFileLoadBegin), siteFileLoads);
    EXPECT_EQ (devices[C_pc]->store.XgetCount (XVirentolCPUPCImageLoad), 2 * pcPictureLoads);
    EXPECT_EQ (devices[C_touch]->store.XgetCount (XVirentolCPUPCImageLoad), 2 * touchPictureLoads);

    // The recompile gave every picture its number again: the same files as the first time.
    EXPECT_EQ (xpanelFile (*pc, false), pcFile);
    EXPECT_EQ (xpanelFile (*touch, true), touchFile);
    xexpectPanelHolds (C_pc, *pcImagesAgain, "PCPanel.xml", pcFile);
    xexpectPanelHolds (C_touch, *touchImagesAgain, "TouchPanel.xml", touchFile);
    EXPECT_TRUE (xsiteContent (*siteFilesAgain, *siteImagesAgain) == siteContent);
    xexpectSiteHolds (siteContent);

    // A restart: the device list is written, the managers go and come back from the list;
    // going online reads no image again.
    // The device list keeps the new hashes (written on the message loop after the upload).
    const auto listFile = folder.getChildFile ("Devices.xml");
    ASSERT_TRUE (xwaitFor ([&] { return listFile.loadFileAsString().fromFirstOccurrenceOf ("VIRENTOL-A0808", false, false)
                                            .upToFirstOccurrenceOf ("</DEVICE_VIRENTOL>", false, false).contains (netlistHash); }));
    project.reset();
    server->XremoveListener (service);      // as at a start: nothing is heard before the list is replayed
    XdisconnectProxyManagersFromServices();
    const int netlistReads = dspDevice.store.XgetCount (XVirentolCPUNetlistReadBegin);
    const int schematicReads = dspDevice.store.XgetCount (XVirentolCPUSchematicReadBegin);
    XPhysicalDeviceManager::XgetInstance().XclearDevices();
    XreopenGate();     // a new start opens the gate again
    xconnect();
    EXPECT_GE (XDeviceListReplay::XreplayDeviceList (folder.getChildFile ("Devices.xml"), &XVirentolDeviceProxyManager::XgetInstance(),
                                                     nullptr, nullptr), 5);
    server->XaddListener (service);
    ASSERT_TRUE (xwaitFor ([this] { return xallFoundAndReady(); }));
    XpumpMessages (200);
    EXPECT_EQ (dspDevice.store.XgetCount (XVirentolCPUNetlistReadBegin), netlistReads)
        << folder.getChildFile ("Devices.xml").loadFileAsString().fromFirstOccurrenceOf ("A0808", true, false).substring (0, 1500) ;
    EXPECT_EQ (dspDevice.store.XgetCount (XVirentolCPUSchematicReadBegin), schematicReads);
    EXPECT_EQ (xidentity (C_dsp)->netlistHash, netlistHash);
}
