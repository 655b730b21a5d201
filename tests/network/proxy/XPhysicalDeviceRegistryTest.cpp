#include "network/proxy/XProxyTestSupport.h"
#include "foundation/XUtility.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XDeviceListReplay.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XIP232DeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XDeviceListFile.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/physical/XIP232PhysicalDevice.h"

using namespace HVTest;

namespace
{
    /** Records what a physical device tells its status listeners. */
    class XStatusRecorder : public XPhysicalDeviceStatusListener
    {
    public:
        void XdeviceOnlineStatusChangedHandler (XComponent*, bool online) override  { events.add (online ? "online" : "offline"); }
        void XdeviceReadyStatusChangedHandler (XComponent*, QueltaDeviceReadyStatus s) override { events.add ("ready " + juce::String ((int) s)); }
        void XdeviceStatusFlagChangedHandler (XComponent*) override                  { events.add ("flag"); }
        void XdeviceDanteComponentAddedHandler (XComponent*) override                { events.add ("dante"); }
        void XdeviceDestroyedHandler (XComponent*) override                          { events.add ("destroyed"); }
        juce::StringArray events;
    };

    class XPhysicalDeviceRegistryTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            xwire();
        }

        /** The start-up wiring: the registry listens to every manager, the view to the registry. */
        void xwire()
        {
            auto& registry = XPhysicalDeviceManager::XgetInstance();

            for (XDeviceProxyManagerBase* manager : { (XDeviceProxyManagerBase*) &virentol, (XDeviceProxyManagerBase*) &devozi,
                                                      (XDeviceProxyManagerBase*) &zu232 })
            {
                manager->XaddProxyAddedListener (&registry);
                manager->XaddProxyRemovedListener (&registry);
            }

            registry.XaddDeviceAddedListener (&view);
            registry.XaddDeviceRemovedListener (&view);
            registry.XsetOfflineProxyRemovers ({ &virentol, &devozi, &zu232 });
        }

        juce::File xdeviceList() const
        {
            return XSystemSetting::XgetApplicationDataFolder().getChildFile ("Devices.xml");
        }

        void TearDown() override
        {
            XPhysicalDeviceManager::XgetInstance().XsetOfflineProxyRemovers ({});
            XProxyFixture::TearDown();
        }

        XRecordingDeviceListener view;
        XVirentolDeviceProxyManager virentol;
        XDevoziDeviceProxyManager devozi;
        XIP232DeviceProxyManager zu232;
    };
}

TEST_F (XPhysicalDeviceRegistryTest, ADiscoveredDeviceIsRegisteredAnnouncedAndWrittenToTheDeviceList)
{
    auto identity = XmakeVirentol (0x0102030405ull);
    virentol.XDeviceInfoReceived (identity->deviceID, identity.get(), true);

    auto& registry = XPhysicalDeviceManager::XgetInstance();
    auto* device = registry.XgetDevice ((juce::int64) identity->deviceID);
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->name, "Dev-" + juce::String (identity->deviceID));
    EXPECT_EQ (device->XgetDeviceProxy(), virentol.XgetDeviceProxy (identity->deviceID).get());
    EXPECT_TRUE (view.events.isEmpty());        // announced on the message thread

    XpumpMessages();
    EXPECT_EQ (view.events, juce::StringArray ("added " + juce::String (identity->deviceID)));

    const auto text = xdeviceList().loadFileAsString();
    EXPECT_TRUE (text.contains ("<DEVICES>"));
    EXPECT_TRUE (text.contains ("<DEVICE_VIRENTOL"));
    EXPECT_TRUE (text.contains ("\"" + juce::String (identity->deviceID) + "\""));
    EXPECT_FALSE (XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_Devices.xml").exists());
}

TEST_F (XPhysicalDeviceRegistryTest, RemovingAnOfflineDeviceDetachesItsListenersBeforeItGoes)
{
    auto identity = XmakeVirentol (77);
    virentol.XDeviceInfoReceived (77, identity.get(), true);
    auto& registry = XPhysicalDeviceManager::XgetInstance();
    XStatusRecorder status;
    registry.XgetDevice (77)->XaddStatusListener (&status);
    XpumpMessages();

    EXPECT_FALSE (registry.XremoveOfflinePhysicalDevice (77));      // still online
    EXPECT_FALSE (registry.XremoveOfflinePhysicalDevice (78));      // nobody knows it
    EXPECT_TRUE (log->XcontainsLine ("XIP232DeviceProxyManager::XremoveOfflineProxy: Device Not found! Device ID:78"));

    Xtick (4);
    XpumpMessages();
    EXPECT_EQ (status.events, juce::StringArray ("online", "offline"));

    EXPECT_TRUE (registry.XremoveOfflinePhysicalDevice (77));
    EXPECT_EQ (registry.XgetDevice (77), nullptr);
    EXPECT_EQ (status.events, juce::StringArray ("online", "offline", "destroyed"));
    EXPECT_TRUE (view.events.contains ("removed 77"));
    XpumpMessages();
    EXPECT_FALSE (xdeviceList().loadFileAsString().contains ("\"77\""));

    // Texts the proxy posted before it went reach nobody.
    XpumpMessages();
}

TEST_F (XPhysicalDeviceRegistryTest, OneAnnouncementCarriesEveryDeviceAddedBeforeIt)
{
    for (juce::uint64 id : { 5, 3, 9 })
    {
        auto identity = XmakeVirentol (id);
        virentol.XDeviceInfoReceived (id, identity.get(), false);
    }

    // A device that goes before its announcement is never announced.
    Xtick();
    ASSERT_TRUE (virentol.XremoveOfflineProxy (3));

    XpumpMessages();
    EXPECT_EQ (view.events, juce::StringArray ("removed 3", "added 5", "added 9"));
}

TEST_F (XPhysicalDeviceRegistryTest, ProxiesOfNoListedClassOrWithoutDefinitionAreRefused)
{
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    XDeviceProxy::Ptr plain (new XDeviceProxy (XmakeVirentol (1).release()));
    plain->objectID = (QueltaObjectID) 300000;
    registry.XproxyAddedHandler (plain.get());
    EXPECT_TRUE (log->XcontainsLine ("XPhysicalDeviceManager::XproxyAddedHandler: Unexpected Proxy Type \"300000\". Abort Adding Device!"));

    XDeviceProxy::Ptr bare (new XDeviceProxy (XmakeVirentol (2).release()));
    bare->objectID = (QueltaObjectID) 300008;
    registry.XproxyAddedHandler (bare.get());
    EXPECT_TRUE (log->XcontainsLine ("XPhysicalDeviceManager::XproxyAddedHandler: Virentol PC Device Definition is null. Abort Adding Device!"));

    registry.XproxyAddedHandler (nullptr);
    EXPECT_TRUE (log->XcontainsLine ("Null Device Proxy object to add. Abort Adding Device!"));
    EXPECT_EQ (registry.XgetNumDevices(), 0);
}

TEST_F (XPhysicalDeviceRegistryTest, ASecondProxyOfOneDeviceIsADuplicate)
{
    auto identity = XmakeVirentol (15);
    virentol.XDeviceInfoReceived (15, identity.get(), true);

    XDevoziDeviceProxyManager other;
    other.XaddProxyAddedListener (&XPhysicalDeviceManager::XgetInstance());
    auto devoziIdentity = XmakeDevozi (15);
    other.XDeviceInfoReceived (15, devoziIdentity.get(), true, false);

    EXPECT_TRUE (log->XcontainsLine ("XPhysicalDeviceManager::XaddDevice: try to add in duplicate device"));
    EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetDevice (15)->XgetDeviceProxy(), virentol.XgetDeviceProxy (15).get());
}

TEST_F (XPhysicalDeviceRegistryTest, StatusTextsReachTheListenersOncePerChange)
{
    auto identity = XmakeVirentol (20);
    virentol.XDeviceInfoReceived (20, identity.get(), false);
    auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice (20);
    XStatusRecorder status;
    device->XaddStatusListener (&status);
    auto proxy = virentol.XgetDeviceProxy (20);

    // Repeated texts with an unchanged state call nobody.
    proxy->XsetDeviceOnlineStatus (true);
    proxy->XpostActionText (2);
    proxy->XpostActionText (2);
    proxy->XsetReadyStatus (1);
    proxy->XsetReadyStatus (1);
    proxy->XsetDeviceIDStatusFlag (3);
    XpumpMessages();
    EXPECT_EQ (status.events, juce::StringArray ("online", "ready 1", "flag"));
    EXPECT_TRUE (device->proxyOnline);

    // A rename reaches the component name; a Dante text without a Dante proxy is ignored.
    identity->name = "Renamed";
    virentol.XDeviceInfoReceived (20, identity.get(), true);
    proxy->XpostActionText (21);
    XpumpMessages();
    EXPECT_EQ (device->name, "Renamed");
    EXPECT_FALSE (log->XcontainsLine ("Unhandled Action"));
    EXPECT_TRUE (xdeviceList().loadFileAsString().contains ("Renamed"));
    device->XremoveStatusListener (&status);
}

TEST_F (XPhysicalDeviceRegistryTest, ADanteModuleWaitsForItsHostAndIsPairedBeforeTheHostIsAnnounced)
{
    auto* danteIdentity = new XDanteDeviceID();
    danteIdentity->deviceID = 900;
    danteIdentity->name = "dante-module";
    danteIdentity->productType = "Devozi Module";
    const juce::uint8 danteMac[] = { 0x00, 0x1D, 0xC1, 0x00, 0x00, 0x09 };
    std::copy (danteMac, danteMac + 6, danteIdentity->interfaceMAC[0]);
    XDeviceProxy::Ptr dante (new XDanteDeviceProxy (danteIdentity));
    dante->objectID = (QueltaObjectID) 300006;

    auto& registry = XPhysicalDeviceManager::XgetInstance();
    registry.XproxyAddedHandler (dante.get());
    EXPECT_EQ (registry.XgetNumDevices(), 0);       // waits, no device of its own

    auto host = XmakeDevozi (901);
    std::copy (danteMac, danteMac + 6, host->dante1MAC);
    devozi.XDeviceInfoReceived (901, host.get(), true, false);

    auto* device = registry.XgetDevice (901);
    ASSERT_NE (device, nullptr);
    EXPECT_EQ (device->XgetDanteAuxDeviceProxy(), dante.get());
    EXPECT_TRUE (device->XisDanteCapable());

    XpumpMessages();
    EXPECT_EQ (view.events, juce::StringArray ("dante 901", "added 901"));

    // The Dante proxy goes: the pairing goes with it.
    registry.XproxyRemovedHandler (dante.get());
    EXPECT_EQ (device->XgetDanteAuxDeviceProxy(), nullptr);
}

// A Dante device named by its host's MAC text (any case) is that processor's Dante module: it is
// paired at once when the host is known, or waits by that name until the host appears; either way
// it gets no tile of its own and the host's tile hears of its Dante module.
TEST_F (XPhysicalDeviceRegistryTest, ADanteDeviceNamedByItsHostsMacPairsWithItOrWaitsForIt)
{
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    for (bool hostFirst : { true, false })
    {
        SCOPED_TRACE (hostFirst ? "host first" : "Dante device first");
        const juce::uint64 hostID = hostFirst ? 0x0A0B0C0D01ull : 0x0A0B0C0D02ull;
        auto host = XmakeVirentol (hostID);
        auto* danteIdentity = new XDanteDeviceID();
        danteIdentity->deviceID = hostID + 0x100;
        danteIdentity->name = XUtility::XconvertMacAddressToString (host->mac).toLowerCase();
        ASSERT_EQ (danteIdentity->name.length(), 17);
        XDeviceProxy::Ptr dante (new XDanteDeviceProxy (danteIdentity));
        dante->objectID = (QueltaObjectID) 300006;
        const int before = registry.XgetNumDevices();
        view.events.clear();

        if (hostFirst)
        {
            virentol.XDeviceInfoReceived (hostID, host.get(), true);
            XpumpMessages();
        }

        registry.XproxyAddedHandler (dante.get());

        if (! hostFirst)
        {
            EXPECT_EQ (registry.XgetNumDevices(), before);      // waits, no device of its own
            virentol.XDeviceInfoReceived (hostID, host.get(), true);
        }

        auto* device = registry.XgetDevice ((juce::int64) hostID);
        ASSERT_NE (device, nullptr);
        EXPECT_EQ (device->XgetDanteAuxDeviceProxy(), dante.get());
        EXPECT_EQ (registry.XgetDevice ((juce::int64) danteIdentity->deviceID), nullptr);
        EXPECT_EQ (registry.XgetNumDevices(), before + 1);
        XpumpMessages();
        EXPECT_TRUE (view.events.contains ("dante " + juce::String (hostID))) << view.events.joinIntoString (", ");
        EXPECT_TRUE (view.events.contains ("added " + juce::String (hostID))) << view.events.joinIntoString (", ");

        registry.XproxyRemovedHandler (dante.get());
        EXPECT_EQ (device->XgetDanteAuxDeviceProxy(), nullptr);
    }
}

TEST_F (XPhysicalDeviceRegistryTest, AStandAloneDanteDeviceGetsItsOwnTile)
{
    auto* danteIdentity = new XDanteDeviceID();
    danteIdentity->deviceID = 910;
    danteIdentity->name = "Mixer";
    danteIdentity->numOutputs = 2;
    XDeviceProxy::Ptr dante (new XDanteDeviceProxy (danteIdentity));
    dante->objectID = (QueltaObjectID) 300006;
    static_cast<XDanteDeviceProxy*> (dante.get())->transmitChannelName[1] = "Out 2";

    auto& registry = XPhysicalDeviceManager::XgetInstance();
    registry.XproxyAddedHandler (dante.get());
    auto* device = registry.XgetDevice (910);
    ASSERT_NE (device, nullptr);
    EXPECT_TRUE (device->XisDantePhysicalDevice());
    EXPECT_EQ (device->XgetNetworkViewGUIObjectID(), 410007);
    EXPECT_EQ (device->width, 250);
    EXPECT_EQ (device->XgetDanteTransmitChannelName (1), "Out 2");
    EXPECT_EQ (device->XgetDanteDeviceIp (2), nullptr);
    // A Dante device names itself in the line of a bad interface number.
    EXPECT_TRUE (log->XcontainsLine ("XDanteDevice->XgetDanteDeviceIp: Invalid interface Number 2"));

    registry.XproxyRemovedHandler (dante.get());
    EXPECT_EQ (registry.XgetDevice (910), nullptr);
}

TEST_F (XPhysicalDeviceRegistryTest, TheDeviceListKeepsNoPasswordAndReplaysOfflineBeforeTheDevicesAnswer)
{
    auto a = XmakeVirentol (101);
    auto b = XmakeDevozi (102);
    b->devicePassword = "very-secret";
    b->localPassword = "also-secret";
    b->remote = false;
    XIP232DeviceID adapter;
    adapter.deviceID = 103;
    adapter.name = "Adapter";

    virentol.XDeviceInfoReceived (101, a.get(), true);
    devozi.XDeviceInfoReceived (102, b.get(), true, false);
    zu232.XIP232DeviceInfoReceived (103, &adapter, true);
    XpumpMessages();

    const auto text = xdeviceList().loadFileAsString();
    EXPECT_FALSE (text.contains ("very-secret"));
    EXPECT_FALSE (text.contains ("also-secret"));

    // Next start: a new registry and new managers replay the file.
    XPhysicalDeviceManager::XdeleteInstance();
    XVirentolDeviceProxyManager virentol2;
    XDevoziDeviceProxyManager devozi2;
    XIP232DeviceProxyManager zu2322;
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    for (XDeviceProxyManagerBase* manager : { (XDeviceProxyManagerBase*) &virentol2, (XDeviceProxyManagerBase*) &devozi2,
                                              (XDeviceProxyManagerBase*) &zu2322 })
    {
        manager->XaddProxyAddedListener (&registry);
        manager->XaddProxyRemovedListener (&registry);
    }

    EXPECT_EQ (XDeviceListReplay::XreplayDeviceList (xdeviceList(), &virentol2, &devozi2, &zu2322), 3);
    EXPECT_EQ (registry.XgetNumDevices(), 3);

    for (juce::int64 id : { 101, 102, 103 })
    {
        ASSERT_NE (registry.XgetDevice (id), nullptr) << id;
        EXPECT_FALSE (registry.XgetDevice (id)->proxyOnline) << id;
        EXPECT_FALSE (registry.XgetDevice (id)->XgetDeviceProxy()->XisProxyOnline()) << id;
    }

    EXPECT_EQ (registry.XgetDevice (102)->name, "Devozi-102");

    // The device answers: the same entry goes online.
    virentol2.XDeviceInfoReceived (101, a.get(), true);
    EXPECT_TRUE (registry.XgetDevice (101)->XgetDeviceProxy()->XisProxyOnline());
    EXPECT_EQ (registry.XgetNumDevices(), 3);

    XPhysicalDeviceManager::XdeleteInstance();
}

TEST_F (XPhysicalDeviceRegistryTest, ADamagedDeviceListReplaysWhatItCan)
{
    for (juce::uint64 id : { 201, 202, 203 })
    {
        auto identity = XmakeVirentol (id);
        virentol.XDeviceInfoReceived (id, identity.get(), true);
    }

    XpumpMessages();
    const auto full = xdeviceList().loadFileAsString();
    const auto cut = full.substring (0, full.indexOf ("\"203\"") - 30);
    auto damaged = XSystemSetting::XgetApplicationDataFolder().getChildFile ("damaged.xml");
    damaged.replaceWithText (cut);

    XPhysicalDeviceManager::XdeleteInstance();
    XVirentolDeviceProxyManager again;
    again.XaddProxyAddedListener (&XPhysicalDeviceManager::XgetInstance());

    EXPECT_EQ (XDeviceListReplay::XreplayDeviceList (damaged, &again, nullptr, nullptr), 2);
    EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetNumDevices(), 2);

    // Hostile content: garbage and a forged record with a huge name earn nothing.
    damaged.replaceWithText ("<QUELTA><DEVICES><DEVICE_VIRENTOL ID=\"0\" NAME=\"x\"/><DEVICE_VIRENTOL ID=\"5\" MODEL_NAME=\"VIRENTOL-A0808\" NAME=\""
                             + juce::String::repeatedString ("n", 10000) + "\"/>\x01\x02</DEVICES>");
    EXPECT_EQ (XDeviceListReplay::XreplayDeviceList (damaged, &again, nullptr, nullptr), 2);
    EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetNumDevices(), 2);

    XPhysicalDeviceManager::XdeleteInstance();
}

TEST_F (XPhysicalDeviceRegistryTest, AnUnwritableDataFolderLeavesTheRegistryAsItWas)
{
    XLogger::Xlog (XLogLevelError, "test: the log file stays where it was opened");
    auto folder = XSystemSetting::XgetApplicationDataFolder();
    auto blocked = folder.getChildFile ("blocked");
    blocked.createDirectory();
    blocked.getChildFile ("temp_Devices.xml").createDirectory();     // the temp file cannot be made
    XSystemSetting::C_Singleton.applicationDataFolder = blocked.getFullPathName();

    auto identity = XmakeVirentol (301);
    virentol.XDeviceInfoReceived (301, identity.get(), true);
    XpumpMessages();

    EXPECT_TRUE (log->XcontainsLine ("XPhysicalDeviceManager->xupdateDeviceListXML: Cannot open device list file"));
    EXPECT_NE (XPhysicalDeviceManager::XgetInstance().XgetDevice (301), nullptr);
    EXPECT_FALSE (blocked.getChildFile ("Devices.xml").exists());
    XSystemSetting::C_Singleton.applicationDataFolder = folder.getFullPathName();
}

TEST_F (XPhysicalDeviceRegistryTest, TheZU232ConfigurationNeedsAZU232Proxy)
{
    XIP232DeviceID answer;
    answer.deviceID = 401;
    zu232.XIP232DeviceInfoReceived (401, &answer, true);
    auto* adapter = dynamic_cast<XIP232PhysicalDevice*> (XPhysicalDeviceManager::XgetInstance().XgetDevice (401));
    ASSERT_NE (adapter, nullptr);
    EXPECT_EQ (adapter->XgetNetworkViewGUIObjectID(), 410010);
    EXPECT_EQ (adapter->XgetDeviceVendor(), "Quelta");

    XIP232DeviceID::Ptr configuration (new XIP232DeviceID());
    EXPECT_TRUE (adapter->XconfigZU232Device (configuration.get()));   // handed over; fails on the thread (no service)

    XIP232PhysicalDevice withoutProxy (nullptr);
    EXPECT_FALSE (withoutProxy.XconfigZU232Device (configuration.get()));
}

TEST_F (XPhysicalDeviceRegistryTest, LookUpsByModelNameAndMac)
{
    auto a = XmakeVirentol (0x0A0B0C0D0E0Full, "VIRENTOL-A0808", "Left");
    auto b = XmakeVirentol (502, "VIRPANEL-K1", "Right");
    virentol.XDeviceInfoReceived (a->deviceID, a.get(), true);
    virentol.XDeviceInfoReceived (502, b.get(), true);
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    juce::Array<juce::int64> ids;
    EXPECT_TRUE (registry.XgetDeviceListForModel ("VIRPANEL-K1", ids));
    EXPECT_EQ (ids, juce::Array<juce::int64> ({ 502 }));
    EXPECT_FALSE (registry.XgetDeviceListForModel ("virpanel-k1", ids));

    EXPECT_FALSE (registry.XcheckAvailableDeviceName ("Left"));
    EXPECT_TRUE (registry.XcheckAvailableDeviceName ("left"));

    EXPECT_EQ (registry.XgetDeviceWithMacName ("0A-0B-0C-0D-0E-0F"), registry.XgetDevice ((juce::int64) a->deviceID));
    EXPECT_EQ (registry.XgetDeviceWithMacName ("0a-0b-0c-0d-0e-0f"), nullptr);
}

namespace
{
    class XDanteRecorder : public XPhysicalDanteDeviceStatusListener
    {
    public:
        void XdeviceDanteTransmitNameChanged (bool second, int channel, const juce::String& name) override
        {
            events.add ("tx-name " + juce::String ((int) second) + " " + juce::String (channel) + " " + name);
        }

        void XdeviceDanteDeviceOnlineStatusChangedHandler (XComponent*, bool online) override  { events.add (online ? "online" : "offline"); }
        void XdeviceDanteDeviceDetailChangedHandler() override                                { events.add ("detail"); }
        juce::StringArray events;
    };
}

TEST_F (XPhysicalDeviceRegistryTest, DanteTextsCarryTheirChannelIndex)
{
    auto* danteIdentity = new XDanteDeviceID();
    danteIdentity->deviceID = 920;
    danteIdentity->name = "Stage box";
    danteIdentity->numOutputs = 8;
    XDeviceProxy::Ptr dante (new XDanteDeviceProxy (danteIdentity));
    dante->objectID = (QueltaObjectID) 300006;
    static_cast<XDanteDeviceProxy*> (dante.get())->transmitChannelName[3] = "Vocal";

    auto& registry = XPhysicalDeviceManager::XgetInstance();
    registry.XproxyAddedHandler (dante.get());
    auto* device = registry.XgetDevice (920);
    ASSERT_NE (device, nullptr);
    XDanteRecorder recorder;
    device->XaddDanteStatusListener (&recorder);

    device->actionListenerCallback ("v@3");
    device->actionListenerCallback ("E@3");
    device->actionListenerCallback ("N@1");          // compared by its letter
    device->actionListenerCallback ("L");
    device->actionListenerCallback ("v");            // no index: no channel text
    device->actionListenerCallback ("p@2");          // compared as a whole text
    dante->XsetDeviceOnlineStatus (true);
    XpumpMessages();

    EXPECT_EQ (recorder.events, juce::StringArray ("tx-name 0 3 Vocal", "tx-name 1 3 Vocal", "detail", "detail", "online"));
    EXPECT_EQ (log->Xcount ("XComponent::actionListenerCallback: Unhandled Action:"), 2);
    device->XremoveDanteStatusListener (&recorder);

    // As its manager would before letting the proxy go.
    registry.XproxyRemovedHandler (dante.get());
}

TEST_F (XPhysicalDeviceRegistryTest, AClosedGateAnnouncesNothing)
{
    gate.XsetClosed (true);
    auto identity = XmakeVirentol (930);
    virentol.XDeviceInfoReceived (930, identity.get(), true);
    gate.XsetClosed (false);

    EXPECT_NE (virentol.XgetDeviceProxy (930), nullptr);
    EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetDevice (930), nullptr);
}

TEST_F (XPhysicalDeviceRegistryTest, ALongDeviceListRestsBetweenRewritesButLosesNoChange)
{
    auto& registry = XPhysicalDeviceManager::XgetInstance();
    const int count = XPhysicalDeviceManager::C_pacedListSize + 20;
    std::vector<std::unique_ptr<XVirentolDeviceID>> identities;
    for (int i = 0; i < count; ++i)
    {
        identities.push_back (XmakeVirentol (0x0200EE100000ull + (juce::uint64) i));
        virentol.XDeviceInfoReceived (identities.back()->deviceID, identities.back().get(), true);
    }
    XpumpMessages();
    ASSERT_EQ (registry.XgetNumDevices(), count);

    // Changes that come while the last rewrite's rest lasts are written when it ends.
    for (int i = 0; i < 3; ++i)
    {
        identities[(size_t) i]->name = "Renamed " + juce::String (i);
        virentol.XDeviceInfoReceived (identities[(size_t) i]->deviceID, identities[(size_t) i].get(), true);
        XpumpMessages (1);
    }
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while (! xdeviceList().loadFileAsString().contains ("Renamed 2") && juce::Time::getMillisecondCounter() < deadline)
        XpumpMessages (10);
    const auto text = xdeviceList().loadFileAsString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (text.contains ("Renamed " + juce::String (i))) << i;
}

TEST_F (XPhysicalDeviceRegistryTest, RecordsNotReadAtStartUpStayInTheListUntilTheirDeviceIsRegistered)
{
    auto& registry = XPhysicalDeviceManager::XgetInstance();
    std::vector<std::unique_ptr<juce::XmlElement>> unread;
    for (juce::uint64 id : { 0x0200EE300001ull, 0x0200EE300002ull })
    {
        auto element = std::make_unique<juce::XmlElement> ("DEVICE_VIRENTOL");
        element->setAttribute ("ID", juce::String (id));
        element->setAttribute ("NAME", "Kept " + juce::String (id));
        unread.push_back (std::move (element));
    }
    registry.XkeepUnreadDeviceRecords (std::move (unread));

    // A rewrite for another device keeps both records.
    auto other = XmakeVirentol (0x0200EE300010ull);
    virentol.XDeviceInfoReceived (other->deviceID, other.get(), true);
    XpumpMessages();
    ASSERT_TRUE (registry.xupdateDeviceListXML());
    auto text = xdeviceList().loadFileAsString();
    EXPECT_TRUE (text.contains ("Kept " + juce::String (0x0200EE300001ull)));
    EXPECT_TRUE (text.contains ("Kept " + juce::String (0x0200EE300002ull)));

    // One of them answers: its own identity replaces the kept record.
    auto back = XmakeVirentol (0x0200EE300001ull);
    virentol.XDeviceInfoReceived (back->deviceID, back.get(), true);
    XpumpMessages();
    ASSERT_TRUE (registry.xupdateDeviceListXML());
    text = xdeviceList().loadFileAsString();
    EXPECT_FALSE (text.contains ("Kept " + juce::String (0x0200EE300001ull)));
    EXPECT_TRUE (text.contains (back->name));
    EXPECT_TRUE (text.contains ("Kept " + juce::String (0x0200EE300002ull)));
    EXPECT_NE (XDeviceListFile::XparseIdentityFile (xdeviceList()), nullptr);
}

TEST_F (XPhysicalDeviceRegistryTest, ALongDeviceListIsWrittenByTheWriterFromASnapshot)
{
    auto& registry = XPhysicalDeviceManager::XgetInstance();
    const int count = XPhysicalDeviceManager::C_pacedListSize + 50;
    for (int i = 0; i < count; ++i)
    {
        auto identity = XmakeVirentol (0x0200EE400000ull + (juce::uint64) i);
        virentol.XDeviceInfoReceived (identity->deviceID, identity.get(), true);
    }
    XpumpMessages();
    ASSERT_EQ (registry.XgetNumDevices(), count);

    // The message thread only took the snapshot; the file follows on the writer's thread.
    const auto last = juce::String (0x0200EE400000ull + (juce::uint64) (count - 1));
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while (! xdeviceList().loadFileAsString().contains ("\"" + last + "\"") && juce::Time::getMillisecondCounter() < deadline)
        XpumpMessages (10);
    const auto parsed = XDeviceListFile::XparseIdentityFile (xdeviceList());
    ASSERT_NE (parsed, nullptr);
    EXPECT_TRUE (xdeviceList().loadFileAsString().contains ("\"" + last + "\""));
    EXPECT_GE (registry.XgetNumDeviceListWrites(), 1);
    registry.XflushDeviceList();        // waits for a write under way
    EXPECT_FALSE (XSystemSetting::XgetApplicationDataFolder().getChildFile ("temp_Devices.xml").exists());
}

TEST_F (XPhysicalDeviceRegistryTest, ADeviceKnownOnlyFromItsHeartbeatIsListedOnlyOnceItAnswers)
{
    // Heard, not yet answered: registered (it has a tile) but not kept in "Devices.xml", so a
    // host sending heartbeats of made-up devices leaves nothing behind for the next start.
    const juce::uint64 id = 0x0200DE500001ull;
    devozi.XNewDeviceHeartBeatReceived (id, "DEVOZI-TL1616", "10.77.0.150", "10.77.0.1", "255.255.255.0", false);
    XpumpMessages();
    auto& registry = XPhysicalDeviceManager::XgetInstance();
    ASSERT_NE (registry.XgetDevice ((juce::int64) id), nullptr);
    ASSERT_TRUE (registry.xupdateDeviceListXML());
    EXPECT_FALSE (xdeviceList().loadFileAsString().contains ("\"" + juce::String (id) + "\""));

    // Its information, read from its own address, makes it a device of the list.
    auto identity = XmakeDevozi (id);
    identity->ipText = "10.77.0.150";
    devozi.XDeviceInfoReceived (id, identity.get(), true, false);
    XpumpMessages();
    registry.XflushDeviceList();
    EXPECT_TRUE (xdeviceList().loadFileAsString().contains ("\"" + juce::String (id) + "\""));
}

namespace
{
    /** Managers that record the device information the replay hands them, proxies made by none. */
    struct XRecordingVirentolManager : public XVirentolDeviceProxyManager
    {
        void XDeviceInfoReceived (juce::uint64 id, XDeviceID* identity, bool online) override
        {
            seen.add ("virentol " + juce::String (id) + " " + identity->modelName + (online ? " online" : " offline"));
        }

        juce::StringArray seen;
    };

    struct XRecordingDevoziManager : public XDevoziDeviceProxyManager
    {
        void XDeviceInfoReceived (juce::uint64 id, XDeviceID* identity, bool online, bool wan) override
        {
            seen.add ("devozi " + juce::String (id) + " " + identity->modelName + (online ? " online" : " offline") + (wan ? " wan" : ""));
        }

        juce::StringArray seen;
    };

    struct XRecordingZU232Manager : public XIP232DeviceProxyManager
    {
        void XIP232DeviceInfoReceived (juce::uint64 id, XIP232DeviceID* identity, bool online) override
        {
            seen.add ("zu232 " + juce::String (id) + " " + identity->modelName + (online ? " online" : " offline"));
        }

        juce::StringArray seen;
    };
}

TEST_F (XPhysicalDeviceRegistryTest, TheDeviceListReplaySkipsControlDeviceRecordsAndListsNoDanteDevice)
{
    auto file = XSystemSetting::XgetApplicationDataFolder().getChildFile ("replay-rules.xml");
    file.replaceWithText ("<QUELTA><DEVICES>"
                          "<DEVICE_VIRENTOL ID=\"501\" MODEL_NAME=\"DEVOZI_CONTROL\" NAME=\"Ctl\"/>"
                          "<DEVICE_VIRENTOL ID=\"502\" MODEL_NAME=\"VIRENTOL-A0808\" NAME=\"Dsp\"/>"
                          "<device_dante ID=\"503\" MODEL_NAME=\"DANTE-AVIO\" NAME=\"Avio\"/>"
                          "<DEVICE_DEVOZI ID=\"504\" MODEL_NAME=\"DEVOZI-TL1616\" NAME=\"Tl\" REMOTE=\"TRUE\"/>"
                          "<DEVICE_ZU232 ID=\"505\" MODEL_NAME=\"ZU-232\" NAME=\"Zu\"/>"
                          "<DEVICE_OTHER ID=\"506\" MODEL_NAME=\"VIRENTOL-A0808\" NAME=\"Other\"/>"
                          "</DEVICES></QUELTA>");

    XRecordingVirentolManager virentolSeen;
    XRecordingDevoziManager devoziSeen;
    XRecordingZU232Manager zu232Seen;
    EXPECT_EQ (XDeviceListReplay::XreplayDeviceList (file, &virentolSeen, &devoziSeen, &zu232Seen), 3);
    EXPECT_EQ (virentolSeen.seen.joinIntoString ("|"), "virentol 502 VIRENTOL-A0808 offline");
    EXPECT_EQ (devoziSeen.seen.joinIntoString ("|"), "devozi 504 DEVOZI-TL1616 offline wan");
    EXPECT_EQ (zu232Seen.seen.joinIntoString ("|"), "zu232 505 ZU-232 offline");
    EXPECT_EQ (XPhysicalDeviceManager::XgetInstance().XgetNumDevices(), 0) << "no manager made a proxy, so nothing is listed";
}
