#include "network/proxy/XProxyTestSupport.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XIP232DeviceProxyManager.h"
#include "network/proxy/XMarvessaDeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XIP232DeviceID.h"

using namespace HVTest;

namespace
{
    class XCountingVirentolLink : public XVirentolDeviceProxyManager::Link
    {
    public:
        bool XsendDeviceInfoRequest() override  { ++requests; return true; }
        std::atomic<int> requests { 0 };
    };

    class XProxyManagerTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            virentol.XaddProxyAddedListener (&listener);
            virentol.XaddProxyRemovedListener (&listener);
            virentol.XsetServiceLink (&link);
            virentol.XsetClock (&clock);
            devozi.XaddProxyAddedListener (&listener);
            devozi.XaddProxyRemovedListener (&listener);
            devozi.XsetClock (&clock);
        }

        XRecordingProxyListener listener;
        XCountingVirentolLink link;
        XManualClock clock;
        XVirentolDeviceProxyManager virentol;
        XDevoziDeviceProxyManager devozi;
    };
}

//==============================================================================
// Virentol heartbeats

TEST_F (XProxyManagerTest, AnUnknownDeviceIsAskedForItsInformationWithBackOff)
{
    juce::Array<int> requestedAt;

    for (int beat = 1; beat <= 512; ++beat)
    {
        const int before = link.requests;
        virentol.XDeviceHeartBeatReceived (77, 0);

        if (link.requests != before)
            requestedAt.add (beat);
    }

    EXPECT_EQ (requestedAt, juce::Array<int> ({ 1, 2, 4, 8, 16, 32, 64, 128, 256, 384, 512 }));
    // How every Virentol device is found: routine, at INFO.
    EXPECT_EQ (log->Xcount ("*INFO   * XVirentolDeviceProxyManager::XDeviceHeartBeatReceived: *** Sending missed device info request!"), 8);
    EXPECT_EQ (virentol.XgetNumProxies(), 0);
}

TEST_F (XProxyManagerTest, HeartbeatsOfManyUnknownIDsStillAskButLogABoundedNumberOfLines)
{
    // One host sending heartbeats of ever new IDs: each is asked for (the service itself holds
    // the broadcasts to one a second), but the log does not grow with the IDs.
    for (juce::uint64 id = 1000; id < 3000; ++id)
    {
        virentol.XDeviceHeartBeatReceived (id, 0);
        virentol.XDeviceHeartBeatReceived (id, 0);
    }

    EXPECT_EQ (link.requests.load(), 4000);
    EXPECT_LE (log->Xcount ("*** Sending missed device info request!"), 20);
    EXPECT_GE (log->Xcount ("*** Sending missed device info request!"), 1);
}

TEST_F (XProxyManagerTest, MadeUpIDsNeitherKeepARealDeviceOutNorStayInMemory)
{
    // A host fills the table of unknown IDs: a real device's first heartbeat still asks.
    for (juce::uint64 id = 100000; id < 100000 + (juce::uint64) XDeviceProxyManagerBase::C_maxDevices; ++id)
        virentol.XDeviceHeartBeatReceived (id, 0);
    EXPECT_EQ (virentol.XgetMissedInfoCount (100000), 1);
    const int before = link.requests;
    virentol.XDeviceHeartBeatReceived (7, 0);
    EXPECT_EQ (link.requests, before + 1);
    EXPECT_EQ (virentol.XgetMissedInfoCount (7), 1);

    // Made-up IDs that stop leave the table after a minute; a device still beating stays.
    for (juce::uint64 id = 200000; id < 201000; ++id)
        virentol.XDeviceHeartBeatReceived (id, 0);
    EXPECT_EQ (virentol.XgetMissedInfoCount (200000), 1);
    for (int second = 0; second < 80; second += 5)
    {
        clock.now += 5000;
        virentol.XDeviceHeartBeatReceived (7, 0);
    }
    EXPECT_EQ (virentol.XgetMissedInfoCount (200000), 0);
    EXPECT_EQ (virentol.XgetMissedInfoCount (7), 17);
}

TEST_F (XProxyManagerTest, WithoutTheServiceTheRequestIsNotAvailable)
{
    virentol.XsetServiceLink (nullptr);
    virentol.XDeviceHeartBeatReceived (77, 0);
    EXPECT_TRUE (log->XcontainsLine ("Virentol service not available"));
}

TEST_F (XProxyManagerTest, AHeartbeatFlaggingMissingInformationKeepsAnOfflineProxyOffline)
{
    auto identity = XmakeVirentol (5);
    virentol.XDeviceInfoReceived (5, identity.get(), false);
    auto proxy = virentol.XgetDeviceProxy (5);
    ASSERT_NE (proxy, nullptr);

    virentol.XDeviceHeartBeatReceived (5, 1);
    EXPECT_FALSE (proxy->XisProxyOnline());
    EXPECT_EQ (virentol.XgetMissedInfoCount (5), 1);
    EXPECT_EQ (link.requests.load(), 1);

    virentol.XDeviceHeartBeatReceived (5, 0x10);
    EXPECT_TRUE (proxy->XisProxyOnline());
    EXPECT_EQ (virentol.XgetMissedInfoCount (5), 0);
    EXPECT_EQ (proxy->XgetDeviceID()->statusFlag, 0x10u);

    // Online, bit 0 no longer matters.
    virentol.XDeviceHeartBeatReceived (5, 1);
    EXPECT_TRUE (proxy->XisProxyOnline());
    EXPECT_EQ (virentol.XgetMissedInfoCount (5), 0);
}

//==============================================================================
// Device information

TEST_F (XProxyManagerTest, ReplayedInformationCreatesAnAnnouncedOfflineProxyOfTheDefinitionsClass)
{
    auto identity = XmakeVirentol (9);
    virentol.XDeviceInfoReceived (9, identity.get(), false);

    auto proxy = virentol.XgetDeviceProxy (9);
    ASSERT_NE (proxy, nullptr);
    EXPECT_EQ ((int) proxy->objectID, 300002);
    EXPECT_NE (proxy->XgetDeviceDefinitionCache(), nullptr);
    EXPECT_EQ (proxy->XgetDeviceModelDescription(), "Virentol DSP Processor A0808");
    EXPECT_NE (proxy->XgetDeviceID(), identity.get());           // a copy, owned by the proxy
    EXPECT_FALSE (proxy->XisProxyOnline());
    EXPECT_EQ (listener.XgetEvents(), juce::StringArray ("added 9"));
    EXPECT_EQ (virentol.XgetDeviceProxyByName ("Dev-9"), proxy);

    // From the device itself: the same proxy goes online, nobody is told again.
    virentol.XDeviceInfoReceived (9, identity.get(), true);
    EXPECT_TRUE (proxy->XisProxyOnline());
    EXPECT_EQ (listener.XgetEvents(), juce::StringArray ("added 9"));
}

TEST_F (XProxyManagerTest, AnOfflineDeviceOfAnotherModelIsRemovedThenAdded)
{
    auto first = XmakeVirentol (11, "VIRENTOL-A0808");
    virentol.XDeviceInfoReceived (11, first.get(), false);
    auto old = virentol.XgetDeviceProxy (11);

    auto panel = XmakeVirentol (11, "VIRPANEL-K1");
    virentol.XDeviceInfoReceived (11, panel.get(), true);

    auto replaced = virentol.XgetDeviceProxy (11);
    ASSERT_NE (replaced, nullptr);
    EXPECT_NE (replaced, old);
    EXPECT_EQ ((int) replaced->objectID, 300003);
    EXPECT_TRUE (replaced->XisProxyOnline());
    EXPECT_EQ (listener.XgetEvents(), juce::StringArray ("added 11", "removed 11", "added 11"));
}

TEST_F (XProxyManagerTest, AnOnlineDeviceOfAnotherModelOnlyUpdatesItsIdentity)
{
    auto first = XmakeVirentol (12, "VIRENTOL-A0808");
    virentol.XDeviceInfoReceived (12, first.get(), true);
    auto proxy = virentol.XgetDeviceProxy (12);

    auto panel = XmakeVirentol (12, "VIRPANEL-K1");
    virentol.XDeviceInfoReceived (12, panel.get(), true);

    EXPECT_EQ (virentol.XgetDeviceProxy (12), proxy);
    EXPECT_EQ ((int) proxy->objectID, 300002);
    EXPECT_EQ (proxy->XgetDeviceID()->modelName, "VIRPANEL-K1");
    EXPECT_EQ (listener.XgetEvents(), juce::StringArray ("added 12"));
}

TEST_F (XProxyManagerTest, AnUnknownModelGetsNoProxyAndOneLogLinePerModel)
{
    for (int i = 0; i < 50; ++i)
    {
        auto identity = XmakeVirentol (100 + (juce::uint64) i, "NOT-A-MODEL");
        virentol.XDeviceInfoReceived (identity->deviceID, identity.get(), true);
    }

    auto other = XmakeVirentol (300, "ALSO-UNKNOWN");
    virentol.XDeviceInfoReceived (300, other.get(), true);

    EXPECT_EQ (virentol.XgetNumProxies(), 0);
    EXPECT_TRUE (listener.XgetEvents().isEmpty());
    EXPECT_EQ (log->Xcount ("Unknown device model proxy object NOT created! Device Name=\"Dev-100\" device Model \"NOT-A-MODEL\""), 1);
    EXPECT_EQ (log->Xcount ("Unknown device model proxy object NOT created!"), 2);
}

TEST_F (XProxyManagerTest, HostileIdentitiesEarnNothing)
{
    struct Case { juce::uint64 argumentID; juce::uint64 identityID; int nameLength; int modelExtra; };
    const Case cases[] =
    {
        { 0, 0, 4, 0 },                                         // no ID
        { 0x8000000000000001ull, 0x8000000000000001ull, 4, 0 },  // top bit set
        { 21, 22, 4, 0 },                                       // the message and its identity disagree
        { 23, 23, 5000, 0 },                                    // oversized name
        { 24, 24, 4, 500 },                                     // oversized model name
    };

    for (const auto& c : cases)
    {
        auto identity = XmakeVirentol (c.identityID, "VIRENTOL-A0808" + juce::String::repeatedString ("X", c.modelExtra),
                                       juce::String::repeatedString ("n", c.nameLength));
        virentol.XDeviceInfoReceived (c.argumentID, identity.get(), true);
        devozi.XDeviceInfoReceived (c.argumentID, identity.get(), true, false);
    }

    virentol.XDeviceInfoReceived (25, nullptr, true);

    EXPECT_EQ (virentol.XgetNumProxies(), 0);
    EXPECT_EQ (devozi.XgetNumProxies(), 0);
    EXPECT_TRUE (listener.XgetEvents().isEmpty());
    EXPECT_GE (log->Xcount ("Device information refused"), 5);
}

TEST_F (XProxyManagerTest, TwoDevicesWithOneNameBothStayListed)
{
    auto a = XmakeVirentol (31, "VIRENTOL-A0808", "Same");
    auto b = XmakeVirentol (32, "VIRENTOL-A0808", "Same");
    virentol.XDeviceInfoReceived (31, a.get(), true);
    virentol.XDeviceInfoReceived (32, b.get(), true);

    EXPECT_EQ (virentol.XgetNumProxies(), 2);
    EXPECT_EQ (virentol.XgetDeviceProxyByName ("Same"), virentol.XgetDeviceProxy (32));
    EXPECT_EQ (log->Xcount ("try to add in duplicate device Name"), 1);
    EXPECT_TRUE (log->XcontainsLine ("XVirentolDeviceProxyManager::xaddDeviceProxy: try to add in duplicate device Name \"32\" device Name \"Same\""));

    auto c = XmakeDevozi (33);
    auto d = XmakeDevozi (34);
    c->name = d->name = "Twin";
    devozi.XDeviceInfoReceived (33, c.get(), true, false);
    devozi.XDeviceInfoReceived (34, d.get(), true, false);
    EXPECT_EQ (devozi.XgetNumProxies(), 2);
    EXPECT_TRUE (log->XcontainsLine ("XDevoziDeviceProxyManager::xaddDeviceProxy: try to add in duplicate device Name for ID \"34\" device Name \"Twin\""))
        << log->XgetText();
}

TEST_F (XProxyManagerTest, RemovingAnOfflineDeviceAsksItsState)
{
    auto identity = XmakeVirentol (40);
    virentol.XDeviceInfoReceived (40, identity.get(), true);

    EXPECT_FALSE (virentol.XremoveOfflineProxy (41));
    EXPECT_TRUE (log->XcontainsLine ("XVirentolDeviceProxyManager::XremoveOfflineProxy: Device Not found! Device ID:41"));
    EXPECT_FALSE (virentol.XremoveOfflineProxy (40));
    EXPECT_TRUE (log->XcontainsLine ("XVirentolDeviceProxyManager::XremoveOfflineProxy: Device is ONLINE! Device ID:40"));

    Xtick (4);
    EXPECT_TRUE (virentol.XremoveOfflineProxy (40));
    EXPECT_EQ (virentol.XgetDeviceProxy (40), nullptr);
    EXPECT_EQ (virentol.XgetDeviceProxyByName ("Dev-40"), nullptr);
    EXPECT_EQ (listener.XgetEvents(), juce::StringArray ("added 40", "removed 40"));
}

TEST_F (XProxyManagerTest, UDPTestRepliesFallIntoTheirBins)
{
    struct Case { juce::int64 ms; int bin; };
    const Case cases[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 5, 3 }, { 10, 4 }, { 20, 5 }, { 30, 6 }, { 50, 7 },
                           { 100, 8 }, { 500, 9 }, { 1000, 10 }, { 2000, 11 }, { 2001, 12 } };

    for (const auto& c : cases)
        EXPECT_EQ (XVirentolDeviceProxyManager::XgetReplyTimeBin (c.ms), c.bin) << c.ms;

    auto identity = XmakeVirentol (50);
    virentol.XDeviceInfoReceived (50, identity.get(), true);
    auto proxy = virentol.XgetDeviceProxy (50);

    virentol.XDeviceUDPTestResultReceived (50);         // no test running
    EXPECT_EQ (proxy->udpTest.state, 2);

    proxy->udpTest.repeatedTestRunning = true;
    virentol.XDeviceUDPTestResultReceived (50);         // no reply awaited: nothing
    EXPECT_EQ (proxy->udpTest.replyCount, 0);

    proxy->udpTest.awaitedReplyTicks = 1;
    proxy->udpTest.sendMilliseconds = clock.now - 2500;
    virentol.XDeviceUDPTestResultReceived (50);
    EXPECT_EQ (proxy->udpTest.replyCount, 1);
    EXPECT_EQ (proxy->udpTest.replyTimeBins[12], 1);
    EXPECT_EQ (proxy->udpTest.repliesLost, 0) << "a late reply is not a lost one";
    EXPECT_EQ (proxy->udpTest.awaitedReplyTicks, -1);
}

//==============================================================================
// Devozi

TEST_F (XProxyManagerTest, DevoziHeartbeatsRepeatWithin99MsAndRefreshEvery10001Ms)
{
    bool repeated = false, unknown = false, refresh = false;

    devozi.XDeviceHeartBeatReceived (60, repeated, unknown, refresh);
    EXPECT_FALSE (repeated);
    EXPECT_TRUE (unknown);
    EXPECT_TRUE (refresh);

    clock.now += 99;
    devozi.XDeviceHeartBeatReceived (60, repeated, unknown, refresh);
    EXPECT_TRUE (repeated);
    EXPECT_FALSE (unknown || refresh);

    clock.now += 1;     // 100 ms after the accepted one
    devozi.XDeviceHeartBeatReceived (60, repeated, unknown, refresh);
    EXPECT_FALSE (repeated);

    auto identity = XmakeDevozi (60);
    devozi.XDeviceInfoReceived (60, identity.get(), true, false);

    clock.now += 200;
    devozi.XDeviceHeartBeatReceived (60, repeated, unknown, refresh);
    EXPECT_FALSE (unknown);
    EXPECT_TRUE (refresh);      // never refreshed before

    clock.now += 9900;
    devozi.XDeviceHeartBeatReceived (60, repeated, unknown, refresh);
    EXPECT_FALSE (refresh);

    clock.now += 101;           // 10001 ms after the refresh
    devozi.XDeviceHeartBeatReceived (60, repeated, unknown, refresh);
    EXPECT_TRUE (refresh);
}

TEST_F (XProxyManagerTest, ANewDevoziHeartbeatListsTheDeviceOfflineWithWhatParses)
{
    devozi.XNewDeviceHeartBeatReceived (0x001A2B3C4D5Eull, {}, "10.0.0.5", "10.0.0.1", "255.255.255.0", false);
    EXPECT_EQ (devozi.XgetNumProxies(), 0);

    devozi.XNewDeviceHeartBeatReceived (0x001A2B3C4D5Eull, "DEVOZI-TL1616", "not an address", "10.0.0.1", "255.255.255.0", false);
    auto proxy = devozi.XgetDeviceProxy (0x001A2B3C4D5Eull);
    ASSERT_NE (proxy, nullptr);
    EXPECT_FALSE (proxy->XisProxyOnline());

    const auto* identity = proxy->XgetDeviceID();
    const juce::uint8 mac[] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    EXPECT_TRUE (std::equal (mac, mac + 6, identity->mac));
    EXPECT_EQ (juce::String (identity->ip[0]) + juce::String (identity->ip[3]), "00");
    EXPECT_EQ (identity->gateway[3], 1);
    EXPECT_FALSE (identity->dhcp);
    EXPECT_TRUE (identity->name.isEmpty());

    devozi.XNewDeviceHeartBeatReceived (0x42, "NO-SUCH-MODEL", "10.0.0.6", {}, {}, true);
    EXPECT_EQ (devozi.XgetDeviceProxy (0x42), nullptr);
    EXPECT_TRUE (log->XcontainsLine ("XDevoziDeviceProxyManager::XDeviceInfoReceived: Unknown device model proxy object NOT created!"));
}

TEST_F (XProxyManagerTest, ADevoziDeviceThatNeverAnswersIsForgottenOnceOffline)
{
    // Two devices heard by their heartbeats; one answers with its information, one never does.
    for (juce::uint64 id : { 0x0200DE600001ull, 0x0200DE600002ull })
        devozi.XNewDeviceHeartBeatReceived (id, "DEVOZI-TL1616", "10.77.0.160", "10.77.0.1", "255.255.255.0", false);
    auto answered = XmakeDevozi (0x0200DE600001ull);
    devozi.XDeviceInfoReceived (answered->deviceID, answered.get(), true, false);
    ASSERT_EQ (devozi.XgetNumProxies(), 2);

    // Heartbeats of another device carry the time on: after the limit the silent one goes.
    bool repeated = false, unknown = false, refresh = false;
    clock.now += XDevoziDeviceProxyManager::C_unansweredForgetMs - 1000;
    devozi.XDeviceHeartBeatReceived (0x0200DE6000FFull, repeated, unknown, refresh);
    EXPECT_NE (devozi.XgetDeviceProxy (0x0200DE600002ull), nullptr);
    clock.now += 2000;
    devozi.XDeviceHeartBeatReceived (0x0200DE6000FFull, repeated, unknown, refresh);
    XpumpMessages();
    EXPECT_EQ (devozi.XgetDeviceProxy (0x0200DE600002ull), nullptr);
    EXPECT_NE (devozi.XgetDeviceProxy (0x0200DE600001ull), nullptr);
}

TEST_F (XProxyManagerTest, DevoziInformationOfAKnownDeviceIsAnUpdate)
{
    auto identity = XmakeDevozi (61);
    devozi.XDeviceInfoReceived (61, identity.get(), true, false);
    identity->name = "Renamed";
    devozi.XDeviceInfoReceived (61, identity.get(), true, false);
    devozi.XDeviceInfoReceived (61, identity.get(), true, false);

    EXPECT_EQ (listener.XgetEvents(), juce::StringArray ("added 61", "updated 61", "updated 61"));
    EXPECT_EQ (devozi.XgetDeviceIDObj (61)->name, "Renamed");
}

// When a heard device goes online: at its heartbeat when its information was read (this run or
// from the device list), it is heard where it is listed and names its proxy's model; otherwise
// once its information has been read there.
TEST_F (XProxyManagerTest, ADevoziDeviceGoesOnlineAtItsHeartbeatOnlyWhenReadListedThereAndOfItsModel)
{
    using Wait = XDevoziDeviceServiceListener::XInfoWait;
    enum class State { unknown, heartbeatOnly, readOnline, readOffline };
    struct Row { const char* name; State state; const char* address; const char* model; Wait wait; bool onlineAfter; };
    const Row rows[] {
        { "unknown",                                   State::unknown,       "10.77.0.63", "DEVOZI-TL1616", Wait::readFirst,  false },
        { "known from its heartbeat only",             State::heartbeatOnly, "10.77.0.63", "DEVOZI-TL1616", Wait::readFirst,  false },
        { "online where it is listed",                 State::readOnline,    "10.77.0.63", "DEVOZI-TL1616", Wait::none,       true },
        { "online, heartbeat naming no model",         State::readOnline,    "10.77.0.63", "",              Wait::none,       true },
        { "online, heard at another address",          State::readOnline,    "10.77.0.64", "DEVOZI-TL1616", Wait::readFirst,  true },
        { "online, naming another model",              State::readOnline,    "10.77.0.63", "K7",            Wait::readFirst,  false },
        { "offline, listed there, its model",          State::readOffline,   "10.77.0.63", "DEVOZI-TL1616", Wait::readBeside, false },
        { "offline, naming no model",                  State::readOffline,   "10.77.0.63", "",              Wait::readFirst,  false },
        { "offline, naming another model",             State::readOffline,   "10.77.0.63", "K7",            Wait::readFirst,  false },
        { "offline, naming a model that only differs in case", State::readOffline, "10.77.0.63", "devozi-tl1616", Wait::readFirst, false },
        { "offline, heard at another address",         State::readOffline,   "10.77.0.64", "DEVOZI-TL1616", Wait::readFirst,  false },
    };
    juce::uint64 id = 0x0200DE600100ull;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        ++id;
        if (row.state == State::heartbeatOnly)
            devozi.XNewDeviceHeartBeatReceived (id, "DEVOZI-TL1616", "10.77.0.63", "10.77.0.1", "255.255.255.0", false);
        if (row.state == State::readOnline || row.state == State::readOffline)
        {
            auto identity = XmakeDevozi (id);
            const juce::uint8 address[4] = { 10, 77, 0, 63 };
            identity->XsetDeviceIP (address);
            // Offline: replayed from the device list.
            devozi.XDeviceInfoReceived (id, identity.get(), row.state == State::readOnline, false);
        }
        XpumpMessages();

        EXPECT_EQ ((int) devozi.XDeviceAwaitsInfo (id, row.address, row.model), (int) row.wait);
        XpumpMessages();
        auto proxy = devozi.XgetDeviceProxy (id);
        EXPECT_EQ (proxy != nullptr && proxy->XisProxyOnline(), row.onlineAfter);
        // A failed read counts online only a proxy of the model the heartbeat names (or of any
        // model when it names none).
        EXPECT_EQ (devozi.XDeviceIsOtherModel (id, row.model),
                   proxy != nullptr && juce::String (row.model).isNotEmpty() && juce::String (row.model) != "DEVOZI-TL1616");
    }
}

// A device forgotten for never answering is not listed again from its heartbeats (it was listed
// again at its next one, and forgotten again half a minute later, without end); its information
// lists it.
TEST_F (XProxyManagerTest, ADevoziDeviceForgottenForNeverAnsweringIsListedAgainOnlyByItsInformation)
{
    const juce::uint64 id = 0x0200DE600200ull;
    bool repeated = false, unknown = false, refresh = false;
    devozi.XDeviceHeartBeatReceived (id, repeated, unknown, refresh);
    EXPECT_TRUE (unknown);
    devozi.XNewDeviceHeartBeatReceived (id, "DEVOZI-TL1616", "10.77.0.65", "10.77.0.1", "255.255.255.0", false);
    ASSERT_NE (devozi.XgetDeviceProxy (id), nullptr);

    clock.now += XDevoziDeviceProxyManager::C_unansweredForgetMs + 1000;
    devozi.XDeviceHeartBeatReceived (0x0200DE6002FFull, repeated, unknown, refresh);
    XpumpMessages();
    ASSERT_EQ (devozi.XgetDeviceProxy (id), nullptr);

    clock.now += 1000;
    devozi.XDeviceHeartBeatReceived (id, repeated, unknown, refresh);
    EXPECT_FALSE (unknown) << "listed again";
    EXPECT_TRUE (refresh);
    EXPECT_EQ (devozi.XDeviceAwaitsInfo (id, "10.77.0.65", "DEVOZI-TL1616"), XDevoziDeviceServiceListener::XInfoWait::readFirst);

    auto identity = XmakeDevozi (id);
    devozi.XDeviceInfoReceived (id, identity.get(), true, false);
    XpumpMessages();
    ASSERT_NE (devozi.XgetDeviceProxy (id), nullptr);
    EXPECT_TRUE (devozi.XgetDeviceProxy (id)->XisProxyOnline());
}

TEST_F (XProxyManagerTest, AWanDeviceWaitsTenTicksLonger)
{
    auto identity = XmakeDevozi (62);
    devozi.XDeviceInfoReceived (62, identity.get(), true, true);
    auto proxy = devozi.XgetDeviceProxy (62);

    EXPECT_EQ (proxy->XgetHeartbeatCountdown(), 13);
    EXPECT_TRUE (static_cast<XDevoziDeviceID*> (proxy->XgetDeviceID())->remote);
    Xtick (13);
    EXPECT_TRUE (proxy->XisProxyOnline());
    Xtick();
    EXPECT_FALSE (proxy->XisProxyOnline());
}

TEST_F (XProxyManagerTest, CardSlotsFollowTheModelsCardTableAndUnknownCodesAreNoCard)
{
    auto identity = XmakeDevozi (63);
    identity->slotCardTypes[0] = 0;
    identity->slotCardTypes[1] = 1;
    identity->slotCardTypes[2] = 22;
    identity->slotCardTypes[3] = 23;        // outside the table
    identity->slotCardTypes[4] = -7;
    identity->slotCardTypes[5] = 1 << 30;
    devozi.XDeviceInfoReceived (63, identity.get(), false, false);

    auto proxy = devozi.XgetDeviceProxy (63);
    ASSERT_NE (proxy, nullptr);
    const auto* model = proxy->XgetDeviceDefinitionCache()->deviceModel;
    ASSERT_NE (model, nullptr);
    const auto* held = static_cast<const XDevoziDeviceID*> (proxy->XgetDeviceID());

    EXPECT_EQ (held->slotCardDefinitions[0], model->cardTable[0]);
    EXPECT_EQ (held->slotCardDefinitions[1], model->cardTable[1]);
    EXPECT_EQ (held->slotCardDefinitions[2], model->cardTable[22]);

    for (int slot : { 3, 4, 5 })
        EXPECT_EQ (held->slotCardDefinitions[slot], XDevoziDeviceProxyManager::C_noCard) << slot;
}

TEST_F (XProxyManagerTest, AFailedRequestAppliesTheAddressesOnceAndMarksACommunicationError)
{
    auto identity = XmakeDevozi (64);
    // Listed offline, so no going-online read runs beside the test; then marked ready.
    devozi.XDeviceInfoReceived (64, identity.get(), false, false);
    auto proxy = devozi.XgetDeviceProxy (64);
    proxy->XsetReadyStatus (1);
    XpumpMessages();

    devozi.XUpdateDeviceIPConfigAfterFailed (64, "10.1.1.9", "10.1.1.1", "255.255.0.0", false);
    EXPECT_EQ (proxy->XgetDeviceID()->ipText, "10.1.1.9");
    EXPECT_EQ (proxy->XgetDeviceID()->broadcastText, "10.1.255.255");
    EXPECT_EQ (proxy->XgetReadyStatus(), 2);

    juce::StringArray texts;
    struct Recorder : juce::ActionListener
    {
        juce::StringArray* texts;
        void actionListenerCallback (const juce::String& t) override { texts->add (t); }
    } recorder;
    recorder.texts = &texts;
    proxy->addActionListener (&recorder);

    devozi.XUpdateDeviceIPConfigAfterFailed (64, "10.1.1.9", "10.1.1.1", "255.255.0.0", false);
    XpumpMessages();
    EXPECT_TRUE (texts.isEmpty()) << texts.joinIntoString (",");
    proxy->removeActionListener (&recorder);
}

//==============================================================================
// ZU232

TEST_F (XProxyManagerTest, TheFirstZU232AnswerCreatesTheSecondUpdates)
{
    XIP232DeviceProxyManager zu232;
    zu232.XaddProxyAddedListener (&listener);
    zu232.XaddProxyRemovedListener (&listener);

    XIP232DeviceID answer;
    answer.deviceID = 70;
    answer.name = "Adapter";
    zu232.XIP232DeviceInfoReceived (70, &answer, true);
    answer.name = "Adapter 2";
    zu232.XIP232DeviceInfoReceived (70, &answer, true);

    auto proxy = zu232.XgetDeviceProxy (70);
    ASSERT_NE (proxy, nullptr);
    EXPECT_EQ ((int) proxy->objectID, 300010);
    EXPECT_EQ (proxy->XgetDeviceID()->name, "Adapter 2");
    EXPECT_EQ (proxy->XgetReadyStatus(), 1);
    EXPECT_EQ (proxy->XgetHeartbeatCountdown(), 13);
    EXPECT_EQ (listener.XgetEvents(), juce::StringArray ("added 70"));

    EXPECT_FALSE (zu232.XremoveOfflineProxy (70));
    EXPECT_TRUE (log->XcontainsLine ("XIP232DeviceProxyManager::XremoveOfflineProxy: Device is ONLINE! Device ID:70"));
}

TEST_F (XProxyManagerTest, AZU232AnswerWithOtherSettingsTellsWhoShowsTheAdapterAndTheSameAnswerDoesNot)
{
    XIP232DeviceProxyManager zu232;
    XIP232DeviceID answer;
    answer.deviceID = 71;
    answer.baudRate = 9600;
    zu232.XIP232DeviceInfoReceived (71, &answer, true);
    auto proxy = zu232.XgetDeviceProxy (71);
    ASSERT_NE (proxy, nullptr);
    XpumpMessages();

    juce::StringArray texts;
    struct Recorder : juce::ActionListener
    {
        juce::StringArray* texts;
        void actionListenerCallback (const juce::String& t) override { texts->add (t); }
    } recorder;
    recorder.texts = &texts;
    proxy->addActionListener (&recorder);

    zu232.XIP232DeviceInfoReceived (71, &answer, true);
    XpumpMessages();
    EXPECT_FALSE (texts.contains (XBaseProxy::C_actionText[0])) << texts.joinIntoString (",");

    // A new baud rate (same ID, same name) is news: the physical device re-reads on text 0.
    answer.baudRate = 115200;
    zu232.XIP232DeviceInfoReceived (71, &answer, true);
    XpumpMessages();
    EXPECT_TRUE (texts.contains (XBaseProxy::C_actionText[0])) << texts.joinIntoString (",");
    EXPECT_EQ (dynamic_cast<XIP232DeviceID*> (proxy->XgetDeviceID())->baudRate, 115200u);
    proxy->removeActionListener (&recorder);
}

//==============================================================================
// Marvessa

TEST_F (XProxyManagerTest, MarvessaDevicesAreUpdatedAndAnnouncedAsUpdates)
{
    XMarvessaDeviceProxyManager marvessa;
    marvessa.XaddProxyAddedListener (&listener);

    bool unknown = false;
    marvessa.XDeviceHeartBeatReceived (80, unknown);
    EXPECT_TRUE (unknown);

    marvessa.XNewDeviceHeartBeatReceived (80, "MARVESSA-DSP", "10.0.0.8", "10.0.0.1", "255.255.255.0", false);
    auto proxy = marvessa.XgetDeviceProxy (80);
    ASSERT_NE (proxy, nullptr);
    EXPECT_EQ ((int) proxy->objectID, 300016);
    EXPECT_FALSE (proxy->XisProxyOnline());

    marvessa.XDeviceHeartBeatReceived (80, unknown);
    EXPECT_FALSE (unknown);

    auto identity = std::make_unique<XDeviceID>();
    identity->XcopyFromIDObject (proxy->XgetDeviceID(), false);
    identity->name = "Amp rack";
    marvessa.XDeviceInfoReceived (80, identity.get(), true);
    EXPECT_EQ (proxy->XgetDeviceID()->name, "Amp rack");
    EXPECT_TRUE (proxy->XisProxyOnline());

    marvessa.XupdateDeviceOnlineCount (80, 9);
    EXPECT_EQ (proxy->XgetDeviceID()->statusFlag, 9u);
    EXPECT_EQ (listener.XgetEvents(), juce::StringArray ("added 80", "updated 80"));
}

TEST_F (XProxyManagerTest, TheApplicationsManagersAreCreatedOnFirstUse)
{
    auto& first = XVirentolDeviceProxyManager::XgetInstance();
    EXPECT_EQ (&first, &XVirentolDeviceProxyManager::XgetInstance());
    EXPECT_NE ((void*) &first, (void*) &XDevoziDeviceProxyManager::XgetInstance());

    XVirentolDeviceProxyManager::XdeleteInstance();
    XDevoziDeviceProxyManager::XdeleteInstance();
    XVirentolDeviceProxyManager::XdeleteInstance();     // twice is harmless
}
