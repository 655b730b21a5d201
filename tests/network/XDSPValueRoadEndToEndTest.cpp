#include "network/support/XDeviceServicesFixture.h"

#include "model/controls/XControlBaseComponent.h"
#include "model/dsp/XDSPTestSupport.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDSPQueltaProxy.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/transport/XTCPClient.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"

#include <array>
#include <mutex>

using namespace HVTest;

namespace
{
    const juce::uint8 C_devoziMac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x81 };
    const juce::uint8 C_virentolMac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x82 };
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x80 };
    constexpr int C_moduleID = 9817;

    /**
        The program's value road as the console wires it: the real Devozi and Virentol services
        on free ports with their clients, the managers, the device registry and the parameter
        registry connected by the start-up's one call, on the fixture's hand-driven tick; a
        simulated Devozi and a simulated Virentol device announce themselves to them. Controls of
        the control model are bound to parameters of both devices.
    */
    class XDSPValueRoadEndToEndTest : public XDeviceServicesFixture
    {
    protected:
        void SetUp() override
        {
            XMessageThreadGateFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.81"));
            ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.82"));

            if (XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_moduleID) == nullptr)
                ASSERT_NE (XaddModule (C_moduleID, "RoadGain",
                                       Xparameter (1, "MODULE", "D_MIN=\"-100\" D_MAX=\"100\" DEFAULT=\"0\"")
                                       + Xparameter (2, "MODULE", "D_MIN=\"0\" D_MAX=\"100\" DEFAULT=\"0\"", 1)), nullptr);

            ASSERT_NO_FATAL_FAILURE (XstartServices (C_ownMac));
            update.XstartClient (nullptr, 0, true);
            devoziService->XsetUpdateClient (&update);

            virentolClient.replyWaitLimitMs = 2000;
            virentolClient.XstartClient();
            virentolService->XsetTCPClient (&virentolClient);

            ASSERT_NO_FATAL_FAILURE (XstartServers());
        }

        void TearDown() override
        {
            controls.clear();
            devoziDevice.reset();
            virentolDevice.reset();
            XstopServers();
            virentolClient.XstopClient();
            XstopServices();
            XMessageThreadGateFixture::TearDown();
        }

        void xstartDevices()
        {
            devoziDevice = std::make_unique<XSimulatedDevoziDevice> (
                XSimulatedDevoziDevice::XannouncingConfig ("10.77.0.81", C_devoziMac, devoziServer->XgetPort(), 100, 30000));
            ASSERT_TRUE (devoziDevice->XstartDevice());

            virentolDevice = std::make_unique<XSimulatedVirentolDevice> (
                XSimulatedVirentolDevice::XannouncingConfig ("10.77.0.82", C_virentolMac, virentolServer->XgetPort(), 100, 30000));
            ASSERT_TRUE (virentolDevice->XstartDevice());
            virentolService->tcpPort = virentolDevice->XgetTCPPort();

            // Both known, online and with the Devozi device's control port from its information.
            ASSERT_TRUE (XwaitDelivering ([&]
            {
                auto v = XVirentolDeviceProxyManager::XgetInstance().XgetDeviceProxy (XdeviceIDOf (C_virentolMac));
                auto d = XDevoziDeviceProxyManager::XgetInstance().XgetDeviceProxy (XdeviceIDOf (C_devoziMac));

                if (v == nullptr || ! v->XisProxyOnline() || d == nullptr)
                    return false;

                const juce::ScopedLock scope (d->XgetIdentityLock());
                auto* identity = dynamic_cast<XDevoziDeviceID*> (d->XgetDeviceID());
                return identity != nullptr && identity->controlPort == (juce::uint32) devoziDevice->XgetControlPort();
            }, 8000));
        }

        /** A dial of the control model bound to one parameter, online. */
        XControlBaseComponent* xbind (XDSPQueltaParameterID* parameter)
        {
            auto made = std::make_unique<XControlBaseComponent>();
            made->XobjectInitialize();
            made->controlType = 1;
            EXPECT_TRUE (made->XaddDSPParameter (parameter));
            made->valueMode = 1;
            EXPECT_TRUE (made->xremapAllDSPProxy());
            controls.push_back (std::move (made));
            return controls.back().get();
        }

        static XDSPQueltaParameterID* xparameter (juce::uint64 device, QueltaDSPType type, int number, int moduleType)
        {
            auto* id = new XDSPQueltaParameterID();
            id->XsetDSPType (type);
            id->XsetModuleDefinitionName ("RoadGain");
            id->XsetModulePermID (5);
            id->XsetDSPModType ((juce::uint8) moduleType);
            id->XsetDevoziProcessType (moduleType == 1 ? XDevoziProcessTypeCTL : XDevoziProcessTypeDSP);
            id->XsetDSPChannelID (255);
            id->XsetDSPAuxID (0);
            id->XsetDSPParamID ((juce::uint8) number);
            id->XsetDevicePhysicalID (device);
            id->XregenerateProxyKey();
            id->XregenerateParamKey();
            return id;
        }

        int xcountRequests (const juce::String& start) const
        {
            int count = 0;

            for (auto& request : devoziDevice->XgetRequests())
                if (juce::String (request).substring (1).startsWith (start))
                    ++count;

            return count;
        }

        XTCPDevoziClient update;
        XTCPClient virentolClient;
        std::unique_ptr<XSimulatedDevoziDevice> devoziDevice;
        std::unique_ptr<XSimulatedVirentolDevice> virentolDevice;
        std::vector<std::unique_ptr<XControlBaseComponent>> controls;
    };
}

TEST_F (XDSPValueRoadEndToEndTest, TurnedValuesArriveAndDeviceValuesReachEveryBoundControl)
{
    // A dial bound before its device is known: the turn fails (no device yet) and the proxy
    // returns to idle; once the device is there the next turn finds it.
    auto* early = xbind (xparameter (XdeviceIDOf (C_devoziMac), QueltaDSPTypeDevozi, 1, 3));
    ASSERT_EQ (early->dspProxies.size(), 1);
    early->XupdateNetworkDSPValue (5);
    ASSERT_TRUE (XwaitDelivering ([&] { return log->XcontainsLine ("XDSPQueltaProxy->xDSPWrite: Null device ID object or Null parameter ID."); }));
    ASSERT_TRUE (XwaitDelivering ([&] { return early->dspProxies.getFirst()->useCount.load() == 1; }));

    xstartDevices();
    const auto devoziID = XdeviceIDOf (C_devoziMac);
    const auto virentolID = XdeviceIDOf (C_virentolMac);

    // Two dials on one Devozi gain share one proxy; a turn arrives as one "Set" with "-3".
    auto* gainA = xbind (xparameter (devoziID, QueltaDSPTypeDevozi, 1, 3));
    auto* gainB = xbind (xparameter (devoziID, QueltaDSPTypeDevozi, 1, 3));
    ASSERT_EQ (gainA->dspProxies.size(), 1);
    ASSERT_EQ (gainA->dspProxies.getFirst(), gainB->dspProxies.getFirst());
    auto* gainProxy = gainA->dspProxies.getFirst();
    EXPECT_TRUE (gainProxy->XisOnline()) << "the device's proxy is online";
    const auto gainTarget = static_cast<XDSPQueltaParameterID*> (gainProxy->XgetParameterID())->XgetControlString();

    EXPECT_EQ (gainProxy, early->dspProxies.getFirst());
    gainA->XupdateNetworkDSPValue (-3);
    ASSERT_TRUE (XwaitDelivering ([&] { return devoziDevice->XgetValue (gainTarget) == "-3"; })) << log->XgetText();
    EXPECT_EQ (xcountRequests ("Set " + gainTarget + ":-3"), 1);

    // The native strings the user can copy: the message text without its framing bytes.
    auto* quelta = dynamic_cast<XDSPQueltaProxy*> (gainProxy);
    ASSERT_NE (quelta, nullptr);
    juce::String native;
    quelta->XobtainDSPWriteCommandString (juce::var (-3), native);
    EXPECT_EQ (native, "Set " + gainTarget + ":-3");
    quelta->XobtainDSPReadCommandString (native);
    EXPECT_EQ (native, "Get " + gainTarget + ":");

    // A meter the device pushes: subscribed once for two dials, its value reaches both.
    auto* meterA = xbind (xparameter (devoziID, QueltaDSPTypeDevozi, 2, 1));
    auto* meterB = xbind (xparameter (devoziID, QueltaDSPTypeDevozi, 2, 1));
    ASSERT_EQ (meterA->dspProxies.getFirst(), meterB->dspProxies.getFirst());
    const auto meterTarget = static_cast<XDSPQueltaParameterID*> (meterA->dspProxies.getFirst()->XgetParameterID())->XgetControlString();
    meterA->XsubscribeDevoziDSPValueUpdate (true);
    meterB->XsubscribeDevoziDSPValueUpdate (true);
    ASSERT_TRUE (XwaitDelivering ([&] { return xcountRequests ("Subscribe " + meterTarget) == 1; }));
    EXPECT_EQ (XDSPProxyManager::XgetInstance().XgetSubscriptions (devoziID), juce::StringArray (meterTarget));

    devoziDevice->XsetValue (meterTarget, "42", true);
    ASSERT_TRUE (XwaitDelivering ([&]
    {
        return meterA->dspValue.toString() == "42" && meterB->dspValue.toString() == "42";
    })) << meterA->dspProxies.getFirst()->XgetCurrentValue().toString() << " " << meterA->dspValue.toString() << " "
        << meterA->dspProxies.getFirst()->XisSynchronized() << "\n" << log->XgetText();
    EXPECT_TRUE (meterA->dspProxies.getFirst()->XisSynchronized());

    // A Virentol dial: the turn arrives as a DSP write frame holding the value.
    auto* level = xbind (xparameter (virentolID, QueltaDSPTypeVirentol, 1, 3));
    ASSERT_EQ (level->dspProxies.size(), 1);
    level->XupdateNetworkDSPValue (17);
    ASSERT_TRUE (XwaitDelivering ([&]
    {
        for (auto& frame : virentolDevice->XgetRequests())
            if (frame.getSize() == 38 && static_cast<const juce::uint8*> (frame.getData())[17] == XVirentolMessage::PayloadTypeDSP)
                return true;
        return false;
    }));

    // Read back through the proxy: the value the device holds reaches the dial.
    level->dspProxies.getFirst()->XreadProxyDSPValueFromNetwork();
    ASSERT_TRUE (XwaitDelivering ([&] { return level->dspProxies.getFirst()->XisSynchronized(); }));
    EXPECT_EQ ((int) level->dspProxies.getFirst()->XgetCurrentValue(), 17);

    // A value the device broadcasts reaches the dial.
    {
        auto* own = static_cast<XDSPQueltaParameterID*> (level->dspProxies.getFirst()->XgetParameterID());
        XVirentolDSPWriteMessage write;
        write.XinitializeMessage (nullptr, nullptr, 0);
        write.XgetEntry()->XloadDSPParameter (own);
        write.XgetEntry()->XsetValue (23);
        write.XsetSourceID (C_virentolMac);
        write.XupdateMessageLengthAndCRC();
        juce::DatagramSocket socket (false);
        ASSERT_TRUE (socket.bindToPort (0, "10.77.0.82"));
        ASSERT_GT (socket.write ("10.77.0.1", virentolServer->XgetPort(), write.XgetBuffer(), (int) write.XgetFrameSize()), 0);
        ASSERT_TRUE (XwaitDelivering ([&] { return level->dspValue.toString() == "23"; })) << log->XgetText();
    }

    // The last meter dial goes: at the next tick the proxy goes and the device is unsubscribed.
    const int before = XDSPProxyManager::XgetInstance().XgetNumProxies (devoziID);
    controls.erase (controls.begin() + 3, controls.begin() + 5);
    EXPECT_TRUE (XControlDSPProxy::C_needDSPProxyCleanup.load());
    tick.XtickNow();
    EXPECT_EQ (XDSPProxyManager::XgetInstance().XgetNumProxies (devoziID), before - 1);
    ASSERT_TRUE (XwaitDelivering ([&] { return xcountRequests ("Unsubscribe " + meterTarget) == 1; }));
    EXPECT_TRUE (XDSPProxyManager::XgetInstance().XgetSubscriptions (devoziID).isEmpty());
}

TEST_F (XDSPValueRoadEndToEndTest, AVirentolDialsNativeStringsAreTheFramesItSendsInLowercaseHex)
{
    xstartDevices();
    auto* level = xbind (xparameter (XdeviceIDOf (C_virentolMac), QueltaDSPTypeVirentol, 1, 3));
    ASSERT_EQ (level->dspProxies.size(), 1);
    auto* proxy = dynamic_cast<XDSPQueltaProxy*> (level->dspProxies.getFirst());
    ASSERT_NE (proxy, nullptr);

    // The DSP frame the device received after the first `after` requests.
    const auto dspFrameAfter = [this] (size_t after, juce::String& hex)
    {
        const auto frames = virentolDevice->XgetRequests();

        for (auto i = after; i < frames.size(); ++i)
            if (frames[i].getSize() > 17 && static_cast<const juce::uint8*> (frames[i].getData())[17] == XVirentolMessage::PayloadTypeDSP)
            {
                hex = juce::String::toHexString (frames[i].getData(), (int) frames[i].getSize(), 0);
                return true;
            }

        return false;
    };

    auto before = virentolDevice->XgetRequests().size();
    level->XupdateNetworkDSPValue (-17);
    juce::String sentWrite;
    ASSERT_TRUE (XwaitDelivering ([&] { return dspFrameAfter (before, sentWrite); }));

    juce::String native ("before");
    proxy->XobtainDSPWriteCommandString (juce::var (-17), native);
    EXPECT_EQ (native, sentWrite) << "the write frame byte for byte, as the device got it";
    EXPECT_EQ (native, native.toLowerCase());
    EXPECT_EQ (native.length(), 76) << "38 bytes, two digits each, no separators";

    ASSERT_TRUE (XwaitDelivering ([&] { return proxy->XgetWriteState() == QueltaDSPWriteState::idle; }));
    before = virentolDevice->XgetRequests().size();
    proxy->XreadProxyDSPValueFromNetwork();
    juce::String sentRead;
    ASSERT_TRUE (XwaitDelivering ([&] { return dspFrameAfter (before, sentRead); }));
    proxy->XobtainDSPReadCommandString (native);
    EXPECT_EQ (native, sentRead);

    EXPECT_FALSE (log->XcontainsLine ("obtain string method not defined yet!"));
}

// A page or panel control of a module-wide or aux parameter arrives bound as channel 0 (the
// page templates and older files say so); it must reach the device where the compiled netlist
// addresses that parameter, channel 255, on both families, like a per-channel one.
TEST_F (XDSPValueRoadEndToEndTest, ModuleWideAndAuxControlsReachTheDeviceAtTheModulesAddress)
{
    constexpr int C_mixID = 9818;

    if (XDefinitionLibraryManager::XgetDefinition ((unsigned int) C_mixID) == nullptr)
        ASSERT_NE (XaddModule (C_mixID, "RoadMix",
                               Xparameter (0, "CHANNEL", "D_MIN=\"-100\" D_MAX=\"100\" DEFAULT=\"0\"")
                               + Xparameter (2, "AUX", "D_MIN=\"-100\" D_MAX=\"100\" DEFAULT=\"0\"")
                               + Xparameter (3, "MODULE", "D_MIN=\"-100\" D_MAX=\"100\" DEFAULT=\"0\"")), nullptr);

    std::mutex writesLock;
    std::vector<std::array<int, 4>> virentolWrites;     // channel, aux, parameter, value
    xstartDevices();
    virentolDevice->dspWriteObserver = [&] (const juce::MemoryBlock& address, juce::int32 value)
    {
        auto* a = static_cast<const juce::uint8*> (address.getData());
        const std::lock_guard<std::mutex> guard (writesLock);
        virentolWrites.push_back ({ a[11], a[12], a[13], value });
    };

    struct Case { int parameter, channel, aux, expectedChannel, expectedAux, value; };
    const Case cases[] {
        { 3, 0, 0, 255, 0, -7 },    // the module's gain
        { 2, 0, 1, 255, 1, 11 },    // an output's gain
        { 0, 2, 0, 2, 0, 13 },      // an input's gain
    };

    for (auto type : { QueltaDSPTypeDevozi, QueltaDSPTypeVirentol })
    {
        const auto deviceID = XdeviceIDOf (type == QueltaDSPTypeDevozi ? C_devoziMac : C_virentolMac);

        for (const auto& c : cases)
        {
            const juce::String where = juce::String (type == QueltaDSPTypeDevozi ? "Devozi" : "Virentol") + " P" + juce::String (c.parameter);

            // Read as a panel file holds it, then put online on the device.
            auto made = std::make_unique<XControlBaseComponent>();
            made->XobjectInitialize();
            auto element = juce::parseXML ("<COMPONENT DEF_ID=\"112000\"><DSP_CONTROL MN=\"RoadMix\" MID=\"6\" MT=\"3\" DSP_TYPE=\""
                                           + juce::String ((int) type) + "\" COR_PROC_T=\"" + juce::String ((int) XDevoziProcessTypeDSP)
                                           + "\" C=\"" + juce::String (c.channel) + "\" A=\""
                                           + juce::String (c.aux) + "\" P=\"" + juce::String (c.parameter) + "\"/></COMPONENT>");
            ASSERT_TRUE (made->XloadXML (element.get())) << where;
            made->valueMode = 1;
            ASSERT_TRUE (made->xremapAllDSPProxyToNewDevice ((juce::int64) deviceID, nullptr)) << where;
            auto* control = made.get();
            controls.push_back (std::move (made));
            ASSERT_EQ (control->dspProxies.size(), 1) << where;

            // The proxy the device's own reads fill is the control's.
            XDSPQueltaParameterID expected;
            expected.XsetDSPType (type);
            expected.XsetModuleDefinitionName ("RoadMix");
            expected.XsetModulePermID (6);
            expected.XsetDSPModType (3);
            expected.XsetDevoziProcessType (XDevoziProcessTypeDSP);
            expected.XsetDSPChannelID ((juce::uint8) c.expectedChannel);
            expected.XsetDSPAuxID ((juce::uint8) c.expectedAux);
            expected.XsetDSPParamID ((juce::uint8) c.parameter);
            expected.XsetDevicePhysicalID (deviceID);
            expected.XregenerateProxyKey();
            EXPECT_EQ (control->dspProxies.getFirst(), XDSPProxyManager::XgetInstance().XgetDSPProxy (deviceID, expected)) << where;

            control->XupdateNetworkDSPValue (c.value);

            if (type == QueltaDSPTypeDevozi)
            {
                const auto target = expected.XgetControlString();
                ASSERT_TRUE (XwaitDelivering ([&] { return devoziDevice->XgetValue (target) == juce::String (c.value); }))
                    << where << " " << target << "\n" << log->XgetText();
            }
            else
            {
                ASSERT_TRUE (XwaitDelivering ([&]
                {
                    const std::lock_guard<std::mutex> guard (writesLock);
                    for (const auto& w : virentolWrites)
                        if (w[0] == c.expectedChannel && w[1] == c.expectedAux && w[2] == c.parameter && w[3] == c.value)
                            return true;
                    return false;
                })) << where;
            }

            // What the device holds comes back to the control.
            control->dspProxies.getFirst()->XreadProxyDSPValueFromNetwork();
            ASSERT_TRUE (XwaitDelivering ([&] { return control->dspProxies.getFirst()->XisSynchronized(); })) << where;
            EXPECT_EQ ((int) control->dspProxies.getFirst()->XgetCurrentValue(), c.value) << where;
        }
    }
}

// A value read from a Virentol device goes to the service's DSP listeners as well as to the
// proxy that read it, as a broadcast value would.
TEST_F (XDSPValueRoadEndToEndTest, AVirentolReadReachesTheServicesDSPListeners)
{
    struct Recorder : XVirentolDSPServiceListener
    {
        void XDSPVirentolDataUpdated (juce::uint64 deviceID, XDSPQueltaParameterID* parameter, int value) override
        {
            const std::lock_guard<std::mutex> scope (lock);
            seen.push_back ({ deviceID, parameter != nullptr ? parameter->XgenerateProxyKey() : 0, value });
        }

        void XDSPQueryInterestedInDevice (juce::uint64, bool&) override {}

        struct Seen { juce::uint64 device; juce::int64 key; int value; };
        std::mutex lock;
        std::vector<Seen> seen;
    } recorder;

    xstartDevices();
    const auto virentolID = XdeviceIDOf (C_virentolMac);
    auto* level = xbind (xparameter (virentolID, QueltaDSPTypeVirentol, 1, 3));
    ASSERT_EQ (level->dspProxies.size(), 1);
    auto* proxy = dynamic_cast<XDSPQueltaProxy*> (level->dspProxies.getFirst());
    ASSERT_NE (proxy, nullptr);
    const auto key = proxy->XgetParameterID()->XgenerateProxyKey();

    level->XupdateNetworkDSPValue (29);
    ASSERT_TRUE (XwaitDelivering ([&] { return proxy->XgetWriteState() == QueltaDSPWriteState::idle && (int) proxy->XgetCurrentValue() == 29; }));

    virentolService->XaddDSPServiceListener (&recorder);
    proxy->XreadProxyDSPValueFromNetwork();
    const bool heard = XwaitDelivering ([&]
    {
        const std::lock_guard<std::mutex> scope (recorder.lock);
        return ! recorder.seen.empty();
    });
    virentolService->XremoveDSPServiceListener (&recorder);

    ASSERT_TRUE (heard) << "the listener never heard of the value read";
    const std::lock_guard<std::mutex> scope (recorder.lock);
    ASSERT_EQ (recorder.seen.size(), 1u);
    EXPECT_EQ (recorder.seen[0].device, virentolID);
    EXPECT_EQ (recorder.seen[0].key, key);
    EXPECT_EQ (recorder.seen[0].value, 29);
}
