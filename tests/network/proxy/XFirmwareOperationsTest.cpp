// The firmware operations of the physical devices: which files each family takes, what a
// refusal says, and that only a checked image is handed to the proxy.

#include "network/proxy/XProxyTestSupport.h"

#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/firmware/XDevoziFirmware.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XDevoziDSPPhysicalDevice.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "model/physical/XKPLOrlinaPhysicalDevice.h"
#include "model/physical/XMurvelPhysicalDevice.h"
#include "model/physical/XTactraPhysicalDevice.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"
#include "support/TestEnvironment.h"
#include "support/XFirmwareFixtures.h"

#include <mutex>
#include <type_traits>

using namespace HVFirmwareFixtures;

namespace
{
    /** A proxy of class P that records the commands handed to it instead of running them (so a
        handed-over firmware job stays marked as running). */
    template <typename P>
    class XRecording : public P
    {
    public:
        using P::P;

        bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            commands.push_back ({ (int) command, a1 });
            return true;
        }

        bool XperformRemoteCommand (XProxyCommandType command) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            commands.push_back ({ (int) command, juce::var() });
            return true;
        }

        using P::XperformRemoteCommand;

        /** The commands once count arrived (or what arrived within the bound). */
        std::vector<std::pair<int, juce::var>> XwaitForCommands (size_t count)
        {
            const auto end = juce::Time::getMillisecondCounter() + HVTest::C_hangMilliseconds;

            while (juce::Time::getMillisecondCounter() < end)
            {
                {
                    const std::lock_guard<std::mutex> guard (mutex);
                    if (commands.size() >= count)
                        return commands;
                }
                juce::Thread::sleep (5);
            }

            const std::lock_guard<std::mutex> guard (mutex);
            return commands;
        }

        size_t XcountNow()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return commands.size();
        }

    private:
        std::mutex mutex;
        std::vector<std::pair<int, juce::var>> commands;
    };

    struct FirmwareOperations : HVTest::XProxyFixture
    {
        void SetUp() override
        {
            XProxyFixture::SetUp();
            folder = HVTest::XmakeScratchFolder ("firmware-operations");
        }

        template <typename P>
        XRecording<P>* xproxy (juce::uint16 bootID, const juce::String& version = "4.1.0", const juce::String& mainBoard = "6.0",
                               bool online = true)
        {
            XDeviceID* identity = nullptr;

            if constexpr (std::is_base_of_v<XDevoziDeviceProxy, P>)
            {
                auto devozi = XmakeDevozi (0x020000000153ull);
                devozi->version = version;
                devozi->XsetDeviceMainBoardVersion (mainBoard);
                identity = devozi.release();
            }
            else
            {
                auto virentol = XmakeVirentol (0x020000000154ull);
                virentol->version = version;
                identity = virentol.release();
            }

            auto* proxy = new XRecording<P> (identity);
            auto definition = std::make_unique<XDevoziDeviceDefinition>();
            definition->modelID = bootID;
            proxy->XsetDeviceDefinitionCache (definition.get());
            definitions.push_back (std::move (definition));
            proxy->XsetProxyOnlineStatus (online);
            proxies.add (proxy);
            return proxy;
        }

        juce::File xwrite (const juce::String& name, const juce::MemoryBlock& bytes)
        {
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (XwriteFile (file, bytes));
            return file;
        }

        static XQueltaFirmware* xhanded (const std::vector<std::pair<int, juce::var>>& commands)
        {
            return commands.empty() || commands.back().first != XProxyCommandLoadFirmware
                       ? nullptr : dynamic_cast<XQueltaFirmware*> (commands.back().second.getObject());
        }

        juce::File folder;
        std::vector<std::unique_ptr<XDevoziDeviceDefinition>> definitions;
        juce::ReferenceCountedArray<XBaseProxy> proxies;
    };

    juce::String xmessage (int id)   { return XLiteral::XgetText (id); }
}

TEST_F (FirmwareOperations, VirentolUpgradeChecksTheTrailerOfImagesOnlyAndRefusesWhileOffline)
{
    auto* proxy = xproxy<XVirentolDeviceProxy> (0x4001);
    XVirentolPhysicalDevice device (proxy);
    juce::String error;

    // A zipped image of any content goes without a boot-ID test.
    auto zip = xwrite ("any.zip", XmakeZip ({ { "x", XmakePayload (100) } }));
    ASSERT_TRUE (device.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeVirentolZip, QueltaDevoziFWUpgradeTypeCPU, zip, error));
    auto* handed = xhanded (proxy->XwaitForCommands (1));
    ASSERT_NE (handed, nullptr);
    EXPECT_EQ (handed, device.XgetFirmwareImage());
    EXPECT_EQ (handed->XgetFirmwareType(), QueltaFirmwareTypeVirentolZip);

    // While that job is marked as running, a second operation loads nothing.
    auto matching = xwrite ("ok.img", XmakeVirentolImage (XmakePayload (50), "4001", "00"));
    EXPECT_FALSE (device.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeVirentolImg, QueltaDevoziFWUpgradeTypeCPU, matching, error));
    EXPECT_EQ (error, XLabelText::XgetText (624));
    EXPECT_EQ (device.XgetFirmwareImage(), handed);

    // Image files need the device's boot ID and sub-type 0.
    auto* second = xproxy<XVirentolDeviceProxy> (0x4001);
    XVirentolPhysicalDevice other (second);
    auto wrong = xwrite ("wrong.img", XmakeVirentolImage (XmakePayload (50), "4040", "00"));
    EXPECT_FALSE (other.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeVirentolImg, QueltaDevoziFWUpgradeTypeCPU, wrong, error));
    EXPECT_EQ (error, xmessage (213) + "0x4040->4001");
    EXPECT_EQ (other.XgetFirmwareImage(), nullptr);
    ASSERT_TRUE (other.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeVirentolImg, QueltaDevoziFWUpgradeTypeCPU, matching, error));
    EXPECT_NE (xhanded (second->XwaitForCommands (1)), nullptr);

    // Offline first; network recovery is not for this family; no WAN reconnection.
    auto* offline = xproxy<XVirentolDeviceProxy> (0x4001, "1.0", "", false);
    XVirentolPhysicalDevice away (offline);
    EXPECT_FALSE (away.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeVirentolZip, QueltaDevoziFWUpgradeTypeCPU, zip, error));
    EXPECT_EQ (error, xmessage (210));
    EXPECT_FALSE (away.XperformDeviceNetworkRecovery (QueltaFirmwareTypeDevoziXfw, zip, error));
    EXPECT_EQ (error, xmessage (327));
    EXPECT_FALSE (away.XreconnectWanDevice());
    EXPECT_EQ (offline->XcountNow(), 0u);
}

TEST_F (FirmwareOperations, AVirentolUpgradeThatFailsIsKeptForTheTile)
{
    // The upload runs on a pool thread long after the request was taken: its failure must
    // stay where the tile reads it, not only in the log.
    juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> proxy (new XVirentolDeviceProxy (XmakeVirentol (0x020000000155ull).release()));
    auto zip = xwrite ("any.zip", XmakeZip ({ { "x", XmakePayload (100) } }));
    XQueltaFirmware::Ptr firmware (new XQueltaFirmware());
    juce::String error;
    ASSERT_TRUE (firmware->XloadFirmwareFile (QueltaFirmwareTypeVirentolZip, zip, error));
    EXPECT_FALSE (proxy->XhasFirmwareJobFailed());

    // No device answers at the identity's address.
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var (firmware.get())));
    EXPECT_TRUE (proxy->XhasFirmwareJobFailed());
    EXPECT_TRUE (log->XcontainsLine ("XVirentolDeviceProxy::xloadDeviceFirmware: error loading device firmware!"));
    EXPECT_FALSE (proxy->XisFirmwareJobRunning());
}

TEST_F (FirmwareOperations, PanelsTakeTheirFamilysImages)
{
    juce::String error;

    // A Murvel panel (0x3022) takes a Devozi image built for the KPL panels (0x6024).
    auto* murvelProxy = xproxy<XMurvelDeviceProxy> (0x3022);
    XMurvelPhysicalDevice murvel (murvelProxy);
    auto kpl = xwrite ("kpl.zip", XmakeDevoziImageFile (0x6024, XmakePayload (300)));
    ASSERT_TRUE (murvel.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeCPU, kpl, error)) << error;
    EXPECT_NE (xhanded (murvelProxy->XwaitForCommands (1)), nullptr);

    auto* otherMurvel = xproxy<XMurvelDeviceProxy> (0x3022);
    XMurvelPhysicalDevice strict (otherMurvel);
    auto dsp = xwrite ("dsp.zip", XmakeDevoziImageFile (0x5020, XmakePayload (300)));
    EXPECT_FALSE (strict.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeCPU, dsp, error));
    EXPECT_EQ (error, xmessage (213) + "5020->3022");

    // A touch panel takes only its package, with no message for anything else.
    auto* tactraProxy = xproxy<XTactraDeviceProxy> (0x6024);
    XTactraPhysicalDevice tactra (tactraProxy);
    error = "untouched";
    EXPECT_FALSE (tactra.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeCPU, kpl, error));
    EXPECT_EQ (error, "untouched");
    auto package = xwrite ("t.zip", XmakeZip ({ { "app.apk", XmakePayload (100) } }));
    ASSERT_TRUE (tactra.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeAndroidZip, QueltaDevoziFWUpgradeTypeCPU, package, error));
    EXPECT_EQ (xhanded (tactraProxy->XwaitForCommands (1))->XgetFirmwareType(), QueltaFirmwareTypeAndroidZip);

    // KPL I/O and Orlina panels take bundles of their family only.
    auto* kplProxy = xproxy<XDevoziKPLIODeviceProxy> (0x6121);
    XDevoziKPLIOPhysicalDevice kplIO (kplProxy);
    auto single = xwrite ("single.zip", XmakeDevoziImageFile (0x6121, XmakePayload (300)));
    EXPECT_FALSE (kplIO.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeCPU, single, error));
    EXPECT_EQ (error, xmessage (451));

    auto* orlinaProxy = xproxy<XKPLOrlinaDeviceProxy> (0x6120);
    XKPLOrlinaPhysicalDevice orlina (orlinaProxy);
    auto bundle = xwrite ("orlina.zip", XmakeBundle (XDevoziFirmware::C_orlinaCpuFWPrefix + "3.0.zip", XmakeDevoziImageFile (0x6120, XmakePayload (200)),
                                                      XDevoziFirmware::C_orlinaMainFWPrefix + "1.1.xfw", XmakePayload (50), "", {}));
    ASSERT_TRUE (orlina.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeCPU, bundle, error)) << error;
    auto* orlinaImage = dynamic_cast<XDevoziFirmware*> (xhanded (orlinaProxy->XwaitForCommands (1)));
    ASSERT_NE (orlinaImage, nullptr);
    EXPECT_EQ (orlinaImage->XgetMainBoardVersion(), "1.1");
}

TEST_F (FirmwareOperations, ProcessorCardImagesNeedNewEnoughFirmwareAndMainBoard)
{
    struct Case { juce::uint16 bootID; const char* version; const char* mainBoard; juce::String message; };
    const Case cases[] =
    {
        { 0x5020, "4.0.9", "6.0", xmessage (441) + xmessage (442) },
        { 0x5020, "4.1.0", "5.0", xmessage (441) + xmessage (443) },
        { 0x5020, "4.0.9", "5.0", xmessage (441) + xmessage (442) + xmessage (443) },
        { 0x6121, "4.1.0", "9.9", xmessage (441) + xmessage (443) },
        { 0x5020, "4.1.0", "6.0", {} },
        { 0x5021, "4.2.0", "4.1", {} },
    };

    auto card = xwrite ("card.xfw", XmakePayload (500));

    for (const auto& c : cases)
    {
        for (auto kind : { QueltaDevoziFWUpgradeTypeFrontPanel, QueltaDevoziFWUpgradeTypeCardImage })
        {
            auto* proxy = xproxy<XDevoziDSPDeviceProxy> (c.bootID, c.version, c.mainBoard);
            XDevoziDSPPhysicalDevice device (proxy);
            juce::String error;
            const bool started = device.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, kind, card, error);
            EXPECT_EQ (started, c.message.isEmpty()) << c.version << " " << c.mainBoard;
            EXPECT_EQ (error, c.message) << c.version << " " << c.mainBoard;

            if (started)
            {
                auto* image = dynamic_cast<XDevoziFirmware*> (xhanded (proxy->XwaitForCommands (1)));
                ASSERT_NE (image, nullptr);
                EXPECT_EQ (image->XgetIOImage().getSize(), 500u);
                EXPECT_EQ ((int) image->XgetUpgradeType(), (int) kind);
            }
            else
            {
                EXPECT_EQ (proxy->XcountNow(), 0u);
            }
        }
    }

    // Only Devozi images: another firmware type is refused without a message.
    auto* proxy = xproxy<XDevoziDSPDeviceProxy> (0x5020);
    XDevoziDSPPhysicalDevice device (proxy);
    juce::String error ("untouched");
    EXPECT_FALSE (device.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeVirentolZip, QueltaDevoziFWUpgradeTypeBundle, card, error));
    EXPECT_EQ (error, "untouched");
}

TEST_F (FirmwareOperations, ProcessorFirmwareUpdateTakesABundleOrASingleImage)
{
    auto* proxy = xproxy<XDevoziDSPDeviceProxy> (0x5020);
    XDevoziDSPPhysicalDevice device (proxy);
    juce::String error;

    // A single image is loaded as such; the bundle test's message stays, the result is true.
    auto single = xwrite ("single.zip", XmakeDevoziImageFile (0x5021, XmakePayload (300)));
    ASSERT_TRUE (device.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, single, error));
    EXPECT_EQ (error, xmessage (451));
    auto* image = dynamic_cast<XDevoziFirmware*> (xhanded (proxy->XwaitForCommands (1)));
    ASSERT_NE (image, nullptr);
    EXPECT_EQ (image->XgetBootIDLow(), 0x21);

    // A bundle for another family is refused by its boot ID.
    auto* other = xproxy<XDevoziDSPDeviceProxy> (0x5020);
    XDevoziDSPPhysicalDevice second (other);
    auto foreign = xwrite ("foreign.zip", XmakeBundle (XDevoziFirmware::C_cpuFWPrefix + "4.1.zip", XmakeDevoziImageFile (0x6121, XmakePayload (10)),
                                                        XDevoziFirmware::C_mjFWPrefix + "6.0.xfw", XmakePayload (10), "", {}));
    error.clear();
    EXPECT_FALSE (second.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, foreign, error));
    EXPECT_EQ (error, xmessage (213) + "6121->5020");
    EXPECT_EQ (other->XcountNow(), 0u);
    EXPECT_EQ (second.XgetFirmwareImage(), nullptr);

    // Bundles made for other models say what they lack for this device, not the checksum
    // that their zip trips when it is tried as a single image.
    struct Foreign { const char* name; juce::MemoryBlock bytes; int message; };
    const Foreign bundles[] =
    {
        { "tl.zip", XmakeBundle (XDevoziFirmware::C_cpuFWPrefix + "4.1.zip", XmakeDevoziImageFile (0x5021, XmakePayload (10)),
                                 XDevoziFirmware::C_tlFWPrefix + "6.0.xfw", XmakePayload (10), "", {}), 452 },
        { "kemo.zip", XmakeBundle (XDevoziFirmware::C_kemoCpuFWPrefix + "2.0.zip", XmakeDevoziImageFile (0x6121, XmakePayload (10)),
                                   XDevoziFirmware::C_kemoBTMainFWPrefix + "1.0.xfw", XmakePayload (10),
                                   XDevoziFirmware::C_kemoBTFPFWPrefix + "1.0.bin", XmakePayload (10)), 451 },
    };
    for (const auto& bundle : bundles)
    {
        error.clear();
        auto file = xwrite (bundle.name, bundle.bytes);
        EXPECT_FALSE (second.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, file, error))
            << bundle.name;
        EXPECT_EQ (error, xmessage (bundle.message)) << bundle.name;
    }
    EXPECT_EQ (other->XcountNow(), 0u);

    // Every hostile file is refused with a message and nothing is handed over.
    auto empty = folder.getChildFile ("empty.zip");
    ASSERT_TRUE (empty.create());
    auto cut = XmakeDevoziImageFile (0x5020, XmakePayload (5000));
    cut.setSize (cut.getSize() / 2);
    for (auto file : { empty, xwrite ("cut.zip", cut), xwrite ("plain.zip", XmakePayload (1000)) })
    {
        error.clear();
        EXPECT_FALSE (second.XperformDeviceFirmwareUpgrade (QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, file, error))
            << file.getFileName();
        EXPECT_TRUE (error.isNotEmpty()) << file.getFileName();
    }
    EXPECT_EQ (other->XcountNow(), 0u);
}

TEST_F (FirmwareOperations, NetworkRecoveryUploadsTheModulesPayloadOrTheRecoveryArchive)
{
    juce::String error;

    // The Zoror module (type 5): the payload after the six-byte header.
    auto* murvelProxy = xproxy<XMurvelDeviceProxy> (0x3022);
    XMurvelPhysicalDevice murvel (murvelProxy);
    const auto payload = XmakePayload (800);
    auto zoror = xwrite ("zoror.xfw", XmakeRecoveryFile (0x3022, payload));
    ASSERT_TRUE (murvel.XperformDeviceNetworkRecovery ((QueltaFirmwareType) 5, zoror, error)) << error;
    auto* handed = xhanded (murvelProxy->XwaitForCommands (1));
    ASSERT_NE (handed, nullptr);
    ASSERT_EQ (handed->XgetDataLength(), (juce::uint32) payload.getSize());
    EXPECT_EQ (std::memcmp (handed->XgetData(), payload.getData(), payload.getSize()), 0);

    // The CPU board (type 4): "recovery.zip" built from parts 3 and 4.
    auto* dspProxy = xproxy<XDevoziDSPDeviceProxy> (0x5020);
    XDevoziDSPPhysicalDevice dsp (dspProxy);
    auto cpu = xwrite ("cpu.xfw", XmakeCPURecoveryFile (0x5020, XmakePayload (100), XmakePayload (300), XmakePayload (200)));
    ASSERT_TRUE (dsp.XperformDeviceNetworkRecovery (QueltaFirmwareTypeDevoziXfw, cpu, error)) << error;
    handed = xhanded (dspProxy->XwaitForCommands (1));
    ASSERT_NE (handed, nullptr);
    juce::MemoryBlock archive;
    ASSERT_TRUE (XSystemSetting::XgetApplicationDataFolder().getChildFile ("recovery.zip").loadFileAsData (archive));
    ASSERT_EQ (handed->XgetDataLength(), (juce::uint32) archive.getSize());
    EXPECT_EQ (std::memcmp (handed->XgetData(), archive.getData(), archive.getSize()), 0);

    // Refusals: another boot ID or a wrong CRC (301), a file that ends early (214), offline (210).
    auto* refusing = xproxy<XDevoziDSPDeviceProxy> (0x5020);
    XDevoziDSPPhysicalDevice strict (refusing);
    auto foreign = xwrite ("foreign.xfw", XmakeRecoveryFile (0x5021, payload));
    EXPECT_FALSE (strict.XperformDeviceNetworkRecovery (QueltaFirmwareTypeDevoziXfw, foreign, error));
    EXPECT_EQ (error, xmessage (301));
    EXPECT_FALSE (strict.XperformDeviceNetworkRecovery (QueltaFirmwareTypeVirentolImg, cpu, error));
    EXPECT_EQ (error, xmessage (301));
    auto shortFile = xwrite ("short.xfw", XmakeRecoveryFile (0x5020, payload));
    EXPECT_FALSE (strict.XperformDeviceNetworkRecovery (QueltaFirmwareTypeDevoziXfw, shortFile, error));
    EXPECT_EQ (error, xmessage (214));
    EXPECT_EQ (refusing->XcountNow(), 0u);

    auto* away = xproxy<XDevoziDSPDeviceProxy> (0x5020, "4.1.0", "6.0", false);
    XDevoziDSPPhysicalDevice offline (away);
    EXPECT_FALSE (offline.XperformDeviceNetworkRecovery (QueltaFirmwareTypeDevoziXfw, cpu, error));
    EXPECT_EQ (error, xmessage (210));
}

TEST_F (FirmwareOperations, OnlyAWanDeviceIsAskedToReconnect)
{
    auto* local = xproxy<XDevoziDSPDeviceProxy> (0x5020);
    XDevoziDSPPhysicalDevice device (local);
    EXPECT_FALSE (device.XreconnectWanDevice());
    EXPECT_EQ (local->XcountNow(), 0u);

    auto* wan = xproxy<XDevoziDeviceProxy> (0x5020);
    wan->XsetDeviceAsWanBased (true);
    XDevoziDSPPhysicalDevice remote (wan);
    EXPECT_TRUE (remote.XreconnectWanDevice());
    const auto commands = wan->XwaitForCommands (1);
    ASSERT_EQ (commands.size(), 1u);
    EXPECT_EQ (commands[0].first, (int) XProxyCommandReconnectWanDevice);
}
