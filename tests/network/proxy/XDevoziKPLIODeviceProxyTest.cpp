#include "HVBinaryData.h"
#include "foundation/XSystemSetting.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/support/XLogCapture.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedDevoziLink.h"
#include "network/support/XTestProxyRelease.h"
#include "network/transport/XTCPDevoziClient.h"

#include <gtest/gtest.h>

namespace
{
    constexpr juce::uint64 C_deviceID = 0x0200DE000144ull;
    const char* const C_address = "10.77.0.144";

    struct XCountingClock : XProxyClock
    {
        void XsleepMilliseconds (int milliseconds) const override   { sleeps.push_back (milliseconds); }
        mutable std::vector<int> sleeps;
    };

    /** A KPL I/O proxy of a model against one simulated device whose store keeps what it is sent. */
    struct XKPLIOProxyFixture : ::testing::Test
    {
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            XSystemSetting::XensureInitialized();
            ASSERT_NO_FATAL_FAILURE (link.XstartLink (C_address, 60000, 3000, 10));
            device = link.device.get();
        }

        void TearDown() override
        {
            if (HasFailure())
                std::cout << log.XgetText().getLastCharacters (6000) << std::endl;
            HVTest::XreleaseTestProxy (proxy);      // while the link its commands use is up
            link.XstopLink();
        }

        /** A proxy of the model whose definition just became known. */
        XDevoziKPLIODeviceProxy& xmakeProxy (const juce::String& model)
        {
            auto* identity = new XDevoziDeviceID();
            link.XfillIdentity (*identity, C_deviceID);
            identity->name = "Wall";
            identity->modelName = model;
            proxy = new XDevoziKPLIODeviceProxy (identity);
            proxy->XsetClock (&clock);
            proxy->XsetDeviceDefinitionCache (nullptr);
            return *proxy;
        }

        juce::uint32 xflags() const   { return proxy->XgetDeviceID()->localStatusFlags; }
        XDevoziDeviceID& xidentity()  { return *dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()); }
        XSimulatedDevoziStore& store() { return link.store(); }

        /** A netlist of the device other than its model's own. */
        XDSPDevoziNetlist::Ptr xprojectNetlist()
        {
            XDSPDevoziNetlist::Ptr netlist (new XDSPDevoziNetlist());
            netlist->XinitializeNetlistHeader (C_deviceID, 1);
            netlist->XwriteParameterTarget ("/D_1/Gain", "5");
            netlist->XupdateNetlistSize();
            netlist->XgenerateHash();
            return netlist;
        }

        bool xupload (XDSPDevoziNetlist& netlist, bool force)
        {
            XDSPQueltaSchematic::Ptr schematic (new XDSPQueltaSchematic());
            const juce::String text ("<SCHEMATIC NAME=\"Wall\"/>");
            std::memcpy (schematic->XcreateSchematicBuffer ((juce::uint32) text.length()), text.toRawUTF8(), (size_t) text.length());
            schematic->XsetDeviceID (C_deviceID, "Project 1", 0);
            schematic->XgenerateHash();
            XDSPDevoziPreset::Ptr presets (new XDSPDevoziPreset());
            XDSPDevozi3rdPartyControlConfig::Ptr configuration (new XDSPDevozi3rdPartyControlConfig());
            return proxy->XperformRemoteCommand (force ? XProxyCommandForceLoadDSPImages : XProxyCommandLoadDSPImages,
                                                 juce::var (&netlist), juce::var (schematic.get()), juce::var (presets.get()),
                                                 juce::var (configuration.get()), juce::var (false), juce::var ("Wall Panel"), juce::var());
        }

        HVTest::XLogCapture log { "kpl-io-proxy", XLogLevelWarning };
        HVTest::XSimulatedDevoziLink link;
        XSimulatedDevoziDevice* device = nullptr;
        XCountingClock clock;
        juce::ReferenceCountedObjectPtr<XDevoziKPLIODeviceProxy> proxy;      // counted: pooled commands hold it too
    };
}

TEST_F (XKPLIOProxyFixture, EachModelTakesItsOwnDefaultImagesAndSettings)
{
    for (const auto& m : XDevoziKPLIODeviceProxy::C_modelImages)
    {
        SCOPED_TRACE (m.model);
        auto& kpl = xmakeProxy (m.model);
        int size = 0;
        const auto* schematic = HVBinaryData::getNamedResource (m.schematicResource, size);
        ASSERT_NE (schematic, nullptr);
        EXPECT_EQ (kpl.XgetDefaultSchematicSize(), (juce::uint32) size);
        EXPECT_EQ (kpl.XgetDefaultSchematicHash(), XSimulatedDevoziStore::Xmd5 (juce::MemoryBlock (schematic, (size_t) size)));
        ASSERT_NE (HVBinaryData::getNamedResource (m.netlistResource, size), nullptr);
        EXPECT_EQ (kpl.XgetDefaultNetlistSize(), (juce::uint32) size);
        EXPECT_EQ (kpl.XgetDefaultNetlistHash().length(), 32);
        EXPECT_EQ (kpl.XhasBluetooth(), m.bluetooth);
        EXPECT_EQ (kpl.XhasUSB(), m.usb);
        EXPECT_EQ (kpl.XhasAmplifier(), m.amplifier);
    }

    auto& other = xmakeProxy ("KPL-IO-XYZ");
    EXPECT_TRUE (log.XcontainsLine ("XDevoziKPLIODeviceProxy->XDevoziKPLIODeviceProxy: Unexpected model name : KPL-IO-XYZ"));
    EXPECT_EQ (other.XgetDefaultNetlistSize(), 0u);
    EXPECT_TRUE (other.XgetDefaultNetlistHash().isEmpty());
}

TEST_F (XKPLIOProxyFixture, ADeviceWithoutANetlistIsGivenItsModelsOwnAndGoesOnline)
{
    auto& kpl = xmakeProxy ("KPL-IO-XLR");
    proxy->XupdateDeviceIDLocalStatusFlag (XDevoziKPLIODeviceProxy::C_foreignNetlist, true);
    ASSERT_TRUE (kpl.XperformRemoteCommand (XProxyCommandOnlineAction));

    EXPECT_EQ (kpl.XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (store().XgetImage ("/Dev/Netlist")).length(), 32);
    EXPECT_EQ (store().XgetImage ("/Dev/Netlist").getSize(), (size_t) kpl.XgetDefaultNetlistSize());
    EXPECT_EQ (store().XgetConfig ("/Dev/Netlist/Hash"), kpl.XgetDefaultNetlistHash());
    EXPECT_EQ (store().XgetConfig ("/Dev/Schematic/Hash"), kpl.XgetDefaultSchematicHash());
    EXPECT_TRUE (store().XisNetlistRunning());
    EXPECT_EQ (xflags() & XDevoziKPLIODeviceProxy::C_foreignNetlist, 0u);
    EXPECT_EQ (xidentity().netlistHash, kpl.XgetDefaultNetlistHash());
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandGetStr, "/Sys/Clock"), 0) << "no clock check";
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandGet, "/Dev/Scheduler"), 0) << "no scheduler or controller";
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandDownload, "/Dev/Schematic"), 0) << "no schematic read";
    EXPECT_FALSE (proxy->transferInProgress.load());
}

TEST_F (XKPLIOProxyFixture, ADeviceRunningAnotherNetlistIsMarkedAndReadOnThatNetlist)
{
    auto& kpl = xmakeProxy ("KPL-IO-USB");
    const auto netlist = xprojectNetlist();
    store().XsetImage ("/Dev/Netlist", juce::MemoryBlock (netlist->XgetBuffer(), netlist->netlistSize));
    store().XsetConfig ("/Dev/Netlist/Hash", netlist->hash);
    store().XsetConfig ("/Dev/Netlist/Size", juce::String (netlist->netlistSize));
    store().XsetConfig ("/CPU/USB/Name", "Wall USB");
    store().XsetConfig ("/CPU/USB/ID", "2");

    ASSERT_TRUE (kpl.XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (kpl.XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_EQ (xflags() & XDevoziKPLIODeviceProxy::C_foreignNetlist, XDevoziKPLIODeviceProxy::C_foreignNetlist);
    EXPECT_EQ (kpl.XgetNetlistImage().hash, netlist->hash);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Netlist"), 0) << "the device keeps its netlist";
    EXPECT_EQ (xidentity().usbName, "Wall USB") << "the USB model reads its settings while going online";
    EXPECT_EQ (xidentity().usbID, 2);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandGet, "/CPU/BT/"), 0) << "not a Bluetooth model";
}

TEST_F (XKPLIOProxyFixture, AnUnreadableConfigurationFailsThreeTimesAtReadyStatusTwo)
{
    auto& kpl = xmakeProxy ("KPL-IO-XLR");
    store().XreportConfig ("/Dev/Netlist/Size", "4294967295");
    EXPECT_FALSE (kpl.XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (kpl.XgetReadyStatus(), QueltaDeviceReadyCommunicationError);
    EXPECT_EQ (clock.sleeps, std::vector<int> ({ 5000, 5000, 5000 }));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziKPLIODeviceProxy->xcheckDSPDeviceOnlineAction: error reading device config!"));
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Netlist"), 0);
}

TEST_F (XKPLIOProxyFixture, AModelWithoutDefaultImagesLeavesAnEmptyDeviceEmpty)
{
    auto& kpl = xmakeProxy ("KPL-IO-XYZ");
    EXPECT_FALSE (kpl.xcheckDSPDeviceOnlineAction (false, false, false));
    EXPECT_EQ (kpl.XgetReadyStatus(), QueltaDeviceReadyNoConfiguration);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Netlist"), 0) << "nothing empty is sent";
    EXPECT_TRUE (log.XcontainsLine ("XDevoziKPLIODeviceProxy->xreloadDefaultNetlistSchematic: no default netlist for the model"));
}

TEST_F (XKPLIOProxyFixture, AnUploadSendsOnlyTheNetlistVerifiesItAndAnIdenticalOneOnlyNamesTheDevice)
{
    auto& kpl = xmakeProxy ("KPL-IO-BT");
    const auto netlist = xprojectNetlist();
    ASSERT_TRUE (xupload (*netlist, false));
    EXPECT_EQ (kpl.XgetReadyStatus(), QueltaDeviceReady);
    EXPECT_EQ (XSimulatedDevoziStore::Xmd5 (store().XgetImage ("/Dev/Netlist")),
               XSimulatedDevoziStore::Xmd5 (juce::MemoryBlock (netlist->XgetBuffer(), netlist->netlistSize)));
    EXPECT_EQ (store().XgetConfig ("/Dev/Netlist/Hash"), netlist->hash);
    EXPECT_EQ (xidentity().netlistHash, netlist->hash);
    EXPECT_EQ (device->XgetValue ("/Dev/Name"), "Wall Panel");
    EXPECT_TRUE (store().XisNetlistRunning());
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Schematic"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Preset/"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/3rdPartyConfig"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandSet, "/Dev/PowerOnPreset"), 0);
    EXPECT_EQ (xflags() & XDevoziDSPDeviceProxy::C_uploadFailed, 0u);

    store().XclearLog();
    ASSERT_TRUE (xupload (*netlist, false));
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandUpload, "/Dev/Netlist"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandRun, "/Dev/NetlistRun"), 0);
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandSetStr, "/Dev/Name"), 1);
}

TEST_F (XKPLIOProxyFixture, ANetlistThatCannotBeReadBackFailsTheUploadAndMarksIt)
{
    auto& kpl = xmakeProxy ("KPL-IO-XLR");
    store().XaddFault (XSimulatedDevoziStore::XFault::fail, QueltaDevoziCommandDownload, "/Dev/Netlist", 1, 1);
    const auto netlist = xprojectNetlist();
    EXPECT_FALSE (xupload (*netlist, true));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziKPLIODeviceProxy->xloadDeviceNetlistPresetSchematic: Netlist verification error"));
    EXPECT_EQ (xflags() & XDevoziDSPDeviceProxy::C_uploadFailed, XDevoziDSPDeviceProxy::C_uploadFailed);
    EXPECT_FALSE (proxy->transferInProgress.load());
    EXPECT_EQ (store().XgetCount (QueltaDevoziCommandSetStr, "/Dev/Name"), 0) << "nothing after a failed verification";
    EXPECT_NE (xidentity().netlistHash, netlist->hash);
    (void) kpl;
}

TEST_F (XKPLIOProxyFixture, SettingsReadsFillTheIdentityOnlyWhenBothRequestsAreAnswered)
{
    auto& kpl = xmakeProxy ("AUREL-AMP");
    store().XsetConfig ("/CPU/BT/Enable", "1");
    store().XsetConfig ("/CPU/BT/ConnectionMode", "1");
    store().XsetConfig ("/CPU/BT/SupportedProfile", "2");
    store().XsetConfig ("/CPU/BT/PinCode", "0042");
    store().XsetConfig ("/CPU/BT/BroadcastName", "Room 4");
    ASSERT_TRUE (kpl.XperformRemoteCommand (XProxyCommandReadBluetoothInfo));
    EXPECT_TRUE (xidentity().bluetoothEnabled);
    EXPECT_FALSE (xidentity().bluetoothPairing);
    EXPECT_EQ (xidentity().bluetoothConnectionMode, 1);
    EXPECT_EQ (xidentity().bluetoothSupportedProfile, 2);
    EXPECT_EQ (xidentity().bluetoothPinCode, "0042") << "a PIN stays text";
    EXPECT_EQ (xidentity().bluetoothBroadcastName, "Room 4");

    // The second (text) request of the USB read fails: nothing changes.
    xidentity().usbName = "before";
    xidentity().usbID = 1;
    store().XsetConfig ("/CPU/USB/ID", "2");
    store().XaddFault (XSimulatedDevoziStore::XFault::fail, QueltaDevoziCommandGetStr, "/CPU/USB/", 1, 1);
    EXPECT_FALSE (kpl.XperformRemoteCommand (XProxyCommandReadUSBInfo));
    EXPECT_EQ (xidentity().usbName, "before");
    EXPECT_EQ (xidentity().usbID, 1);
    EXPECT_TRUE (log.XcontainsLine ("XDevoziKPLIODeviceProxy->XperformRemoteCommand: Error reading device usb info"));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XreadDeviceUSBInfo: Error writing TCP message to remote. Checking whether need to retry..."));

    // An amplifier without a test volume stores 0; the names and figures land in their places.
    xidentity().ampFigures[10] = 33;
    store().XsetConfig ("/CPU/AUREL-AMP/InStatus", "1");
    store().XsetConfig ("/CPU/AUREL-AMP/Out3Status", "2");
    store().XsetConfig ("/CPU/AUREL-AMP/StartTest", "1");
    store().XsetConfig ("/CPU/AUREL-AMP/MicName", "Lectern");
    store().XsetConfig ("/CPU/AUREL-AMP/Ch4Name", "Ceiling");
    ASSERT_TRUE (kpl.XperformRemoteCommand (XProxyCommandQueryAmplifierInfo));
    EXPECT_EQ (xidentity().ampFigures[0], 1);
    EXPECT_EQ (xidentity().ampFigures[3], 2);
    EXPECT_EQ (xidentity().ampFigures[10], 0);
    EXPECT_EQ (xidentity().ampFigures[11], 1);
    EXPECT_EQ (xidentity().ampNames[0], "Lectern");
    EXPECT_EQ (xidentity().ampNames[4], "Ceiling");
}
