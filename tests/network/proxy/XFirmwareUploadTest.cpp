// The network firmware uploads of the proxies (command 23) against simulated devices: what goes
// where on the device, the read-back check, and which start request follows.

#include "network/proxy/XVirentolProxyRig.h"

#include "model/firmware/XDevoziFirmware.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "foundation/text/XLabelText.h"
#include "model/support/XLogCapture.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XDevoziPanelDeviceProxy.h"
#include "network/support/XSimulatedDevoziLink.h"
#include "support/TestEnvironment.h"
#include "support/XFirmwareFixtures.h"

#include <gtest/gtest.h>

using namespace HVFirmwareFixtures;
using Fault = XSimulatedDevoziStore::XFault;

namespace
{
    constexpr juce::uint64 C_deviceID = 0x0200DE000153ull;

    const juce::String C_cpu ("/root/tmp/Firmware.zip"), C_main ("/root/tmp/board/mainboard.xfw"),
                       C_card ("/root/tmp/board/io-fp.xfw"), C_cards ("/root/tmp/board/io.zip"),
                       C_kplFrontPanel ("/root/tmp/board/frontpanel.bin");

    /** A Devozi device on its own address, the proxy classes built around an identity at it
        with a definition of the boot ID the test gives, and firmware files made on the spot. */
    struct DevoziFirmwareUpload : ::testing::Test
    {
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            XDevoziService::XresetForTesting();
            link.requestHandler = [this] (QueltaDevoziCommandID command, const auto&, juce::MemoryBlock&)
            {
                // A test may hold the uploads back to keep a firmware job running.
                if (command == QueltaDevoziCommandUploadFile && holdUploads)
                    released.wait (HVTest::C_hangMilliseconds);

                return false;
            };
            ASSERT_NO_FATAL_FAILURE (link.XstartLink ("10.77.0.153", 120000, 5000, 10));
            folder = HVTest::XmakeScratchFolder ("firmware-upload");
        }

        void TearDown() override
        {
            if (HasFailure())
                std::cout << log.XgetText().getLastCharacters (4000) << std::endl;

            holdUploads = false;
            released.signal();
            proxies.clear();
            XProxyProcessorPool::XdeleteInstance();
            link.XstopLink();
            XDevoziService::XresetForTesting();
        }

        template <typename P>
        P* xmakeProxy (juce::uint16 bootID, const juce::String& version, const juce::String& slotVersion)
        {
            auto* identity = new XDevoziDeviceID();
            link.XfillIdentity (*identity, C_deviceID);
            identity->version = version;
            identity->XsetDeviceMainBoardVersion (slotVersion);
            auto* proxy = new P (identity);
            definition.modelID = bootID;
            proxy->XsetDeviceDefinitionCache (&definition);
            proxies.add (proxy);
            return proxy;
        }

        juce::File xwrite (const juce::String& name, const juce::MemoryBlock& bytes)
        {
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (XwriteFile (file, bytes));
            return file;
        }

        /** A 0x5020 bundle whose main-board image is version mainVersion. */
        XDevoziFirmware::Ptr xbundle (const juce::String& mainVersion, juce::uint16 bootID = 0x5020)
        {
            cpuPackage = XmakeDevoziImageFile (bootID, XmakePayload (1500000, 7));     // two chunks of 1 MiB
            mainImage = XmakePayload (5000, 8);
            auto file = xwrite ("bundle.zip", XmakeBundle (XDevoziFirmware::C_cpuFWPrefix + "4.1.2.zip", cpuPackage,
                                                            XDevoziFirmware::C_mjFWPrefix + mainVersion + ".xfw", mainImage, "", {}));
            XDevoziFirmware::Ptr firmware (new XDevoziFirmware());
            juce::String error;
            EXPECT_TRUE (firmware->XisFirmwareIncludeCPUAndMain (0x5020, file, error)) << error;
            EXPECT_TRUE (firmware->XloadFirmwareIncludeCPUAndMain (0x5020, QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, file));
            return firmware;
        }

        static bool xupload (XBaseProxy& proxy, XQueltaFirmware* firmware)
        {
            return proxy.XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var (firmware));
        }

        juce::StringArray xfilesOnDevice()
        {
            auto names = store().XgetFileNames();
            names.sort (false);
            return names;
        }

        XSimulatedDevoziStore& store()      { return link.store(); }

        /** The start requests once count of them arrived: they get no answer, so the proxy is
            done before the device has read them. */
        juce::StringArray xrequests (int count)
        {
            HVTest::XwaitFor ([&] { return store().XgetFirmwareRequests().size() >= count; }, (int) HVTest::C_hangMilliseconds);
            return store().XgetFirmwareRequests();
        }

        HVTest::XLogCapture log { "firmware-upload", XLogLevelDebug };
        HVTest::XSimulatedDevoziLink link;
        XDevoziDeviceDefinition definition;
        juce::ReferenceCountedArray<XBaseProxy> proxies;
        juce::File folder;
        juce::MemoryBlock cpuPackage, mainImage;
        std::atomic<bool> holdUploads { false };
        juce::WaitableEvent released;
    };
}

TEST_F (DevoziFirmwareUpload, ProcessorBundleGoesAsCPUAndMainBoardReadBackThenSetTwo)
{
    auto* proxy = xmakeProxy<XDevoziDSPDeviceProxy> (0x5020, "4.1.0", "6.0");
    auto firmware = xbundle ("6.1");

    ASSERT_TRUE (xupload (*proxy, firmware.get()));
    EXPECT_EQ (store().XgetFile (C_cpu), cpuPackage);
    EXPECT_EQ (store().XgetFile (C_main), mainImage);
    EXPECT_EQ (xrequests (1), juce::StringArray ("Set 2"));
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownloadFile, C_cpu), 2);
    // The device is about to restart: the transfer stays marked until the next full read.
    EXPECT_TRUE (proxy->transferInProgress.load());
    EXPECT_EQ (proxy->transferStepCount.load(), 4);
    EXPECT_FALSE (proxy->XisFirmwareJobRunning());
}

TEST_F (DevoziFirmwareUpload, ProcessorChoosesPartsAndStartByVersionsAndUpgradeType)
{
    struct Case
    {
        const char* name;
        juce::uint16 bootID;
        const char* version;
        const char* mainBoard;
        int load;                   // 0 bundle with main board "6.1", 1 ".xfw" (kind 3), 2 package (kind 7), 3 CPU image (kind 1)
        juce::StringArray files;
        juce::StringArray requests;
    };

    const Case cases[] =
    {
        { "TL main board too old for 4.1",  0x5021, "4.1.0", "4.0", 0, { C_cpu }, { "Set 1" } },
        { "main board already at 6.1",      0x5020, "4.1.0", "6.1", 0, { C_cpu }, { "Set 1" } },
        { "all cards, older CPU",           0x5020, "4.0.9", "6.0", 2, { C_cards }, {} },
        { "one card image",                 0x5020, "4.1.0", "6.0", 1, { C_card }, { "Set 3" } },
        { "CPU image, older CPU",           0x5020, "4.0.9", "6.0", 3, { C_cpu }, { "Run " + C_cpu } },
        { "bundle, older CPU",              0x5020, "4.0.9", "6.0", 0, { C_cpu, C_main }, { "Run " + C_cpu } },
    };

    for (const auto& c : cases)
    {
        for (const auto& name : store().XgetFileNames())
            store().XsetFile (name, {});
        auto* proxy = xmakeProxy<XDevoziDSPDeviceProxy> (c.bootID, c.version, c.mainBoard);
        const auto before = store().XgetFirmwareRequests().size();

        XDevoziFirmware::Ptr firmware;
        juce::String error;

        switch (c.load)
        {
            case 0:
                firmware = xbundle ("6.1", c.bootID);
                break;

            case 1:
            {
                firmware = new XDevoziFirmware();
                auto file = xwrite ("card.xfw", XmakePayload (3000, 2));
                ASSERT_TRUE (firmware->XloadXFWFirmwareFile (QueltaDevoziFWUpgradeTypeFrontPanel, file, error));
                break;
            }

            case 2:
            {
                firmware = new XDevoziFirmware();
                auto file = xwrite ("io.zip", XmakeZip ({ { "card1.xfw", XmakePayload (100) } }));
                ASSERT_TRUE (firmware->XloadDataFromPlainZipFirmwareFile (QueltaFirmwareTypeDevoziXfw, file, QueltaDevoziFWUpgradeTypeAllCards, error));
                break;
            }

            default:
            {
                firmware = new XDevoziFirmware();
                auto file = xwrite ("cpu.zip", XmakeDevoziImageFile (c.bootID, XmakePayload (2000)));
                ASSERT_TRUE (firmware->XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, file, error));
                break;
            }
        }

        EXPECT_TRUE (xupload (*proxy, firmware.get())) << c.name;

        juce::StringArray sent;
        for (const auto& name : xfilesOnDevice())
            if (store().XgetFile (name).getSize() > 0)
                sent.add (name);

        EXPECT_EQ (sent, c.files) << c.name;
        auto requests = xrequests (before + c.requests.size());
        requests.removeRange (0, before);
        EXPECT_EQ (requests, c.requests) << c.name;
    }
}

TEST_F (DevoziFirmwareUpload, ReadBackDifferingInItsFirstByteStopsBeforeAnyRequestAndARetrySucceeds)
{
    auto* proxy = xmakeProxy<XDevoziDSPDeviceProxy> (0x5020, "4.1.0", "6.0");
    auto firmware = xbundle ("6.1");
    store().XaddFault (Fault::corrupt, QueltaDevoziCommandDownloadFile, C_cpu, 1, 1);

    EXPECT_FALSE (xupload (*proxy, firmware.get()));
    const auto first = (unsigned int) static_cast<const juce::uint8*> (cpuPackage.getData())[0];
    EXPECT_TRUE (log.XgetText().contains ("XDevoziDSPDeviceProxy::xloadDeviceFirmware: CPU FW Validation error at positoin :0 value:"
                                          + juce::String (first) + " device value:" + juce::String (first ^ 0x5A)));
    EXPECT_TRUE (store().XgetFirmwareRequests().isEmpty());
    EXPECT_FALSE (proxy->transferInProgress.load());

    ASSERT_TRUE (xupload (*proxy, firmware.get()));
    EXPECT_EQ (xrequests (1), juce::StringArray ("Set 2"));
}

TEST_F (DevoziFirmwareUpload, BaseUploadTakesTouchPanelAndDevoziImagesOnlyToTheProxysPath)
{
    auto* devozi = xmakeProxy<XDevoziDeviceProxy> (0x6024, "1.0", "");
    auto virentolZip = xwrite ("v.zip", XmakeZip ({ { "a", XmakePayload (100) } }));
    XQueltaFirmware::Ptr wrongType (new XQueltaFirmware());
    juce::String error;
    ASSERT_TRUE (wrongType->XloadFirmwareFile (QueltaFirmwareTypeVirentolZip, virentolZip, error));

    EXPECT_FALSE (xupload (*devozi, wrongType.get()));
    EXPECT_TRUE (log.XgetText().contains ("XDevoziDeviceProxy::xloadDeviceFirmware: Invalid firmware type."));
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUploadFile), 0);

    // The touch panel keeps its firmware under "/./"; the Run request names the usual path.
    auto* tactra = xmakeProxy<XTactraDeviceProxy> (0x6024, "1.0", "");
    auto package = XmakeZip ({ { "app.apk", XmakePayload (20000) } });
    XQueltaFirmware::Ptr android (new XQueltaFirmware());
    auto packageFile = xwrite ("t.zip", package);
    ASSERT_TRUE (android->XloadFirmwareFile (QueltaFirmwareTypeAndroidZip, packageFile, error));

    ASSERT_TRUE (xupload (*tactra, android.get()));
    EXPECT_EQ (store().XgetFile ("/./Firmware.zip"), package);
    EXPECT_EQ (xrequests (1), juce::StringArray ("Run " + C_cpu));
    EXPECT_FALSE (tactra->transferInProgress.load());

    // The Orlina panel sends other images through the same base upload, to its own path.
    auto* orlina = xmakeProxy<XKPLOrlinaDeviceProxy> (0x6120, "1.0", "");
    ASSERT_TRUE (xupload (*orlina, android.get()));
    EXPECT_EQ (store().XgetFile (C_cpu), package);
    EXPECT_EQ (xrequests (2), juce::StringArray ("Run " + C_cpu, "Run " + C_cpu));
}

TEST_F (DevoziFirmwareUpload, PanelsSendTheirPartsWhoseVersionsDifferThenSet)
{
    // KPL I/O: without version texts only the CPU image goes; a new front panel adds its part.
    const auto cpu = XmakeDevoziImageFile (0x6121, XmakePayload (3000));
    const auto main = XmakePayload (400, 2), fp = XmakePayload (300, 3);
    auto bundle = xwrite ("kemo.zip", XmakeBundle (XDevoziFirmware::C_kemoCpuFWPrefix + "2.1.zip", cpu,
                                                    XDevoziFirmware::C_kemoBTMainFWPrefix + "1.3.xfw", main,
                                                    XDevoziFirmware::C_kemoBTFPFWPrefix + "0.9.bin", fp));
    auto* kpl = xmakeProxy<XDevoziKPLIODeviceProxy> (0x6121, "2.0", "1.3-0.8");
    XDevoziFirmware::Ptr firmware (new XDevoziFirmware());
    juce::String error;
    ASSERT_TRUE (firmware->XisFirmwareIncludeCPUAndMain (0x6121, bundle, error));
    ASSERT_TRUE (firmware->XloadFirmwareIncludeCPUAndMain (0x6121, QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeCPU, bundle));

    ASSERT_TRUE (xupload (*kpl, firmware.get()));
    EXPECT_EQ (store().XgetFile (C_cpu), cpu);
    EXPECT_FALSE (store().XhasFile (C_main));
    EXPECT_EQ (store().XgetFile (C_kplFrontPanel), fp);
    EXPECT_EQ (xrequests (1), juce::StringArray ("Set 4"));

    // A single image carries no versions: the CPU image alone, Set 1. A non-Devozi image is refused.
    XDevoziFirmware::Ptr single (new XDevoziFirmware());
    auto singleFile = xwrite ("one.zip", cpu);
    ASSERT_TRUE (single->XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, singleFile, error));
    ASSERT_TRUE (xupload (*kpl, single.get()));
    EXPECT_EQ (xrequests (2), juce::StringArray ({ "Set 4", "Set 1" }));
    XQueltaFirmware::Ptr plain (new XQueltaFirmware());
    auto plainFile = xwrite ("p.img", XmakePayload (10));
    ASSERT_TRUE (plain->XloadFirmwareFile (QueltaFirmwareTypeVirentolImg, plainFile, error));
    EXPECT_FALSE (xupload (*kpl, plain.get()));

    // Orlina: the main board goes when its version differs (Set 2).
    auto* orlina = xmakeProxy<XKPLOrlinaDeviceProxy> (0x6120, "1.0", "0.9");
    const auto orlinaCpu = XmakeDevoziImageFile (0x6120, XmakePayload (1000));
    auto orlinaBundle = xwrite ("orlina.zip", XmakeBundle (XDevoziFirmware::C_orlinaCpuFWPrefix + "3.0.zip", orlinaCpu,
                                                            XDevoziFirmware::C_orlinaMainFWPrefix + "1.0.xfw", main, "", {}));
    XDevoziFirmware::Ptr orlinaFirmware (new XDevoziFirmware());
    ASSERT_TRUE (orlinaFirmware->XisFirmwareIncludeCPUAndMain (0x6120, orlinaBundle, error));
    ASSERT_TRUE (orlinaFirmware->XloadFirmwareIncludeCPUAndMain (0x6120, QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeCPU, orlinaBundle));
    ASSERT_TRUE (xupload (*orlina, orlinaFirmware.get()));
    EXPECT_EQ (store().XgetFile (C_main), main);
    EXPECT_EQ (xrequests (3), juce::StringArray ({ "Set 4", "Set 1", "Set 2" }));
}

TEST_F (DevoziFirmwareUpload, AnUploadCutOrStoppedBetweenChunksStartsNothing)
{
    auto* proxy = xmakeProxy<XDevoziDSPDeviceProxy> (0x5020, "4.1.0", "6.0");
    auto firmware = xbundle ("6.1");

    // The connection drops at the second chunk of the CPU image.
    store().XaddFault (Fault::drop, QueltaDevoziCommandUploadFile, C_cpu, 2, 1);
    EXPECT_FALSE (xupload (*proxy, firmware.get()));
    EXPECT_TRUE (store().XgetFirmwareRequests().isEmpty());
    EXPECT_FALSE (store().XhasFile (C_cpu));

    // A processor asked to stop before a chunk sends no chunk and no request.
    struct XStoppingThread : juce::Thread
    {
        XStoppingThread (XBaseProxy& p, XQueltaFirmware* f) : juce::Thread ("firmware stop"), proxy (p), firmware (f) {}
        void run() override
        {
            signalThreadShouldExit();
            result = xupload (proxy, firmware);
        }
        XBaseProxy& proxy;
        XQueltaFirmware* firmware;
        std::atomic<bool> result { true };
    };

    store().XclearFaults();
    const auto chunksBefore = store().XgetCount (QueltaDevoziCommandUploadFile);
    XStoppingThread thread (*proxy, firmware.get());
    thread.startThread();
    ASSERT_TRUE (thread.waitForThreadToExit (HVTest::C_hangMilliseconds));
    EXPECT_FALSE (thread.result.load());
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUploadFile), chunksBefore);
    EXPECT_TRUE (store().XgetFirmwareRequests().isEmpty());
}

TEST_F (DevoziFirmwareUpload, ASecondFirmwareJobIsRefusedWhileTheFirstRuns)
{
    auto* proxy = xmakeProxy<XDevoziDSPDeviceProxy> (0x5020, "4.1.0", "6.0");
    auto firmware = xbundle ("6.1");
    holdUploads = true;

    juce::String error;
    ASSERT_TRUE (proxy->XloadFirmwareFile (firmware.get(), error));
    EXPECT_TRUE (proxy->XisFirmwareJobRunning());

    juce::String second;
    EXPECT_FALSE (proxy->XloadFirmwareFile (firmware.get(), second));
    EXPECT_EQ (second, XLabelText::XgetText (624));

    holdUploads = false;
    released.signal();
    HVTest::XwaitFor ([&] { return ! proxy->XisFirmwareJobRunning(); }, (int) HVTest::C_hangMilliseconds);
    EXPECT_FALSE (proxy->XisFirmwareJobRunning());
    EXPECT_EQ (xrequests (1), juce::StringArray ("Set 2"));
    EXPECT_FALSE (proxy->XloadFirmwareFile (nullptr, error));
}

//==============================================================================
namespace
{
    struct VirentolFirmwareUpload : HVTest::XVirentolProxyRig
    {
        VirentolFirmwareUpload() : XVirentolProxyRig ("10.77.0.154", 0x54) {}

        XQueltaFirmware::Ptr xfirmware (QueltaFirmwareType type, const juce::MemoryBlock& bytes)
        {
            auto file = HVTest::XmakeScratchFolder ("virentol-firmware").getChildFile ("image");
            EXPECT_TRUE (XwriteFile (file, bytes));
            XQueltaFirmware::Ptr firmware (new XQueltaFirmware());
            juce::String error;
            EXPECT_TRUE (firmware->XloadFirmwareFile (type, file, error)) << error;
            return firmware;
        }
    };
}

TEST_F (VirentolFirmwareUpload, CPUImagesAreLoadedReadBackComparedAndRun)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    HVTest::XRecordingActions actions (*proxy);

    for (auto type : { QueltaFirmwareTypeVirentolImg, QueltaFirmwareTypeVirentolZip })
    {
        const auto image = type == QueltaFirmwareTypeVirentolImg ? XmakeVirentolImage (XmakePayload (1500), "4040", "00")
                                                                 : XmakeZip ({ { "cpu.bin", XmakePayload (9000) } });
        auto firmware = xfirmware (type, image);
        const auto runs = device->store.XgetFirmwareRuns();

        ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var (firmware.get()))) << (int) type;
        EXPECT_EQ (device->store.XgetFirmware(), image);
        // The run request gets no answer: the device reads it after the proxy is done.
        HVTest::XwaitFor ([&] { return device->store.XgetFirmwareRuns() > runs; }, (int) HVTest::C_hangMilliseconds);
        EXPECT_EQ (device->store.XgetFirmwareRuns(), runs + 1);
        EXPECT_TRUE (proxy->XisFirmwareUpgrading());
        EXPECT_FALSE (proxy->transferInProgress.load());
    }

    HVTest::XpumpMessages (5);
    EXPECT_EQ (actions.XcountOf ("j"), 2);
}

TEST_F (VirentolFirmwareUpload, ADifferingReadBackStopsBeforeTheRunAndOtherTypesAreNotLoaded)
{
    auto* proxy = XmakeProxy<XVirentolDeviceProxy>();
    const auto image = XmakeVirentolImage (XmakePayload (700), "4040", "00");
    auto firmware = xfirmware (QueltaFirmwareTypeVirentolImg, image);
    device->store.XcorruptRead (0x0023);

    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var (firmware.get())));
    EXPECT_TRUE (log->XgetText().contains ("XVirentolDeviceProxy::xloadDeviceFirmware: Validation error at positoin :0 value:"));
    EXPECT_EQ (device->store.XgetFirmwareRuns(), 0);
    EXPECT_FALSE (proxy->XisFirmwareUpgrading());

    // A Devozi image is no CPU image of this family: nothing is sent.
    XDevoziFirmware::Ptr devozi (new XDevoziFirmware());
    const auto commands = XcommandsReceived().size();
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var (devozi.get())));
    EXPECT_EQ (XcommandsReceived().size(), commands);
}
