#include "XProxyTestSupport.h"

#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/core/XObjectFactory.h"
#include "network/XNetworkClassRegistry.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDSPQueltaProxy.h"
#include "network/support/XNetworkTestSupport.h"

using namespace HVTest;

namespace
{
    constexpr juce::uint64 C_deviceA = 0x0200DE0000A1ull, C_deviceB = 0x0200DE0000B2ull;

    /** A Devozi parameter of module "name" (ID 7), channel 255, aux 0. */
    std::unique_ptr<XDSPQueltaParameterID> xdevoziParameter (juce::uint64 device, const juce::String& name, int parameter,
                                                             int moduleType = 3, XDevoziProcessType type = XDevoziProcessTypeDSP)
    {
        auto id = std::make_unique<XDSPQueltaParameterID>();
        id->XsetDSPType (QueltaDSPTypeDevozi);
        id->XsetDevicePhysicalID (device);
        id->XsetModuleDefinitionName (name);
        id->XsetModulePermID (7);
        id->XsetDSPModType ((juce::uint8) moduleType);
        id->XsetDevoziProcessType (type);
        id->XsetDSPChannelID (255);
        id->XsetDSPAuxID (0);
        id->XsetDSPParamID ((juce::uint8) parameter);
        id->XregenerateProxyKey();
        return id;
    }
}

namespace
{
    /** A parameter of a Lua-driven (user-protocol kind) device at 10.77.0.41, keyed by name. */
    std::unique_ptr<XDSPGenericParameterID> xdriverParameter (const char* name)
    {
        auto id = std::make_unique<XDSPGenericParameterID>();
        id->XsetDevicePhysicalID (0x0A4D0029);
        id->XaddKeyAttr (name);
        id->XregenerateProxyKey();
        return id;
    }
}

class DSPProxyRegistry : public XProxyFixture
{
protected:
    void SetUp() override
    {
        XProxyFixture::SetUp();
        XregisterNetworkClasses();
        XControlDSPProxy::C_needDSPProxyCleanup = false;
        registry = std::make_unique<XDSPProxyManager>();
        registry->XsetTickSource (&tick);
    }

    void TearDown() override
    {
        registry.reset();
        XControlDSPProxy::C_needDSPProxyCleanup = false;
        XProxyFixture::TearDown();
    }

    std::unique_ptr<XDSPProxyManager> registry;
};

TEST_F (DSPProxyRegistry, OneProxyPerDeviceAndParameter)
{
    auto gain = xdevoziParameter (C_deviceA, "Gain", 1);
    auto sameGain = xdevoziParameter (C_deviceA, "Gain", 1);
    auto otherDevice = xdevoziParameter (C_deviceB, "Gain", 1);

    auto* first = registry->XgetDSPProxyObject ((juce::int64) C_deviceA, gain.get());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (registry->XgetDSPProxyObject ((juce::int64) C_deviceA, sameGain.get()), first);
    EXPECT_NE (registry->XgetDSPProxyObject ((juce::int64) C_deviceB, otherDevice.get()), first);
    EXPECT_EQ (registry->XgetNumProxies(), 2);
    EXPECT_TRUE (first->XisQueltaProxy());
    EXPECT_FALSE (first->XisOnline()) << "no device proxy knows the device";
    EXPECT_NE (first->XgetParameterID(), gain.get()) << "the proxy keeps its own copy";
}

TEST_F (DSPProxyRegistry, ABlockLookUpAnswersEachKeyInItsPlaceAndCreatesNothing)
{
    auto gain = xdevoziParameter (C_deviceA, "Gain", 1);
    auto mute = xdevoziParameter (C_deviceA, "Mute", 2);
    auto elsewhere = xdevoziParameter (C_deviceB, "Level", 3);
    auto* gainProxy = registry->XgetDSPProxyObject ((juce::int64) C_deviceA, gain.get());
    auto* muteProxy = registry->XgetDSPProxyObject ((juce::int64) C_deviceA, mute.get());
    ASSERT_TRUE (registry->XgetDSPProxyObject ((juce::int64) C_deviceB, elsewhere.get()) != nullptr);
    const auto unknownKey = gain->XgetCachedProxyKey() ^ 0x5A5A;

    const struct { juce::uint64 device; std::vector<juce::int64> keys; std::vector<XControlDSPProxy*> expected; } cases[] = {
        { C_deviceA, { mute->XgetCachedProxyKey(), unknownKey, gain->XgetCachedProxyKey() }, { muteProxy, nullptr, gainProxy } },
        { C_deviceA, { elsewhere->XgetCachedProxyKey() }, { nullptr } },              // filed under the other device only
        { 0x0200DE0000C3ull, { gain->XgetCachedProxyKey() }, { nullptr } },           // a device with no proxies
        { C_deviceA, {}, {} },
    };

    for (const auto& c : cases)
    {
        const auto found = registry->XfindProxies (c.device, c.keys);
        ASSERT_EQ (found.size(), c.expected.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ (static_cast<XControlDSPProxy*> (found[i].get()), c.expected[i]) << i;
    }

    EXPECT_EQ (registry->XgetNumProxies(), 3);
}

TEST_F (DSPProxyRegistry, PushedDevoziValuesReachTheirProxyOnlyByDeviceAndTargetHash)
{
    auto level = xdevoziParameter (C_deviceA, "Gain", 1);
    auto* proxy = registry->XgetDSPProxyObject ((juce::int64) C_deviceA, level.get());
    ASSERT_NE (proxy, nullptr);
    const auto key = XDSPProxyManager::XhashText (level->XgetControlString());
    EXPECT_EQ (key, level->XgenerateProxyKey()) << "the service's target hash is the proxy key";

    // value text, what the proxy holds afterwards
    const std::pair<const char*, int> cases[] = { { "-3", -3 }, { "12", 12 }, { "x", 0 } };

    for (auto& [text, expected] : cases)
    {
        registry->XDSPDevoziDataUpdated (C_deviceA, key, text);
        EXPECT_EQ ((int) proxy->XgetCurrentValue(), expected) << text;
    }

    EXPECT_TRUE (proxy->XisOnline());
    EXPECT_TRUE (proxy->XisSynchronized());

    registry->XDSPDevoziDataUpdated (C_deviceB, key, "5");
    registry->XDSPDevoziDataUpdated (C_deviceA, key + 1, "5");
    EXPECT_EQ (registry->XgetNumProxies(), 1) << "a value for an unknown key creates nothing";
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 0);
}

TEST_F (DSPProxyRegistry, VirentolValuesReachTheirProxyAndANullIdentityIsLogged)
{
    XDSPQueltaParameterID id;
    id.XsetDSPType (QueltaDSPTypeVirentol);
    id.XsetDevicePhysicalID (C_deviceA);
    id.XsetModulePermID (3);
    id.XsetDSPParamID (2);
    id.XregenerateProxyKey();
    auto* proxy = registry->XgetDSPProxyObject ((juce::int64) C_deviceA, &id);
    ASSERT_NE (proxy, nullptr);

    bool interested = false;
    registry->XDSPQueryInterestedInDevice (C_deviceA, interested);
    EXPECT_TRUE (interested);
    interested = false;
    registry->XDSPQueryInterestedInDevice (C_deviceB, interested);
    EXPECT_FALSE (interested);

    registry->XDSPVirentolDataUpdated (C_deviceA, &id, 41);
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 41);
    registry->XDSPVirentolDataUpdated (C_deviceA, nullptr, 42);
    EXPECT_TRUE (log->XcontainsLine ("XDSPProxyManager->XDSPVirentolDataUpdated: Parameter ID not valid"));
}

TEST_F (DSPProxyRegistry, AProxyGoesAtTheTickAfterItsLastUseEndsAndNotBefore)
{
    auto gain = xdevoziParameter (C_deviceA, "Gain", 1);
    auto* proxy = registry->XgetDSPProxyObject ((juce::int64) C_deviceA, gain.get());
    ASSERT_NE (proxy, nullptr);
    ++proxy->useCount;                                // a control attached
    XControlDSPProxy::C_needDSPProxyCleanup = true;   // another proxy's use ended
    tick.XtickNow();
    EXPECT_EQ (registry->XgetNumProxies(), 1);

    // A pushed value holds its own reference: the proxy outlives the registry's entry.
    auto held = registry->XfindProxy (C_deviceA, gain->XgenerateProxyKey());
    --proxy->useCount;
    XControlDSPProxy::C_needDSPProxyCleanup = true;
    tick.XtickNow();
    EXPECT_EQ (registry->XgetNumProxies(), 0);
    EXPECT_FALSE (XControlDSPProxy::C_needDSPProxyCleanup.load());
    held->XapplyPushedValue (juce::var (3));
    EXPECT_EQ ((int) held->XgetCurrentValue(), 3);
}

TEST_F (DSPProxyRegistry, PeriodicQueriesListUsedProxiesWhoseValuesAreNotPushed)
{
    auto gain = xdevoziParameter (C_deviceA, "Gain", 1);
    auto unused = xdevoziParameter (C_deviceA, "Gain", 2);
    auto meter = xdevoziParameter (C_deviceA, "Meter", 1, 1);

    for (auto* id : { gain.get(), unused.get(), meter.get() })
        ASSERT_NE (registry->XgetDSPProxyObject ((juce::int64) C_deviceA, id), nullptr);

    ++registry->XgetDSPProxyObject ((juce::int64) C_deviceA, gain.get())->useCount;
    ++registry->XgetDSPProxyObject ((juce::int64) C_deviceA, meter.get())->useCount;

    juce::Array<XDSPParameterID*> listed;
    registry->XgetAllDSPProxyParametersForDevice (C_deviceA, listed);
    ASSERT_EQ (listed.size(), 1);
    EXPECT_EQ (listed[0]->XgenerateProxyKey(), gain->XgenerateProxyKey());

    --registry->XgetDSPProxyObject ((juce::int64) C_deviceA, gain.get())->useCount;
    --registry->XgetDSPProxyObject ((juce::int64) C_deviceA, meter.get())->useCount;
}

TEST_F (DSPProxyRegistry, SubscriptionListsKeepATargetOnceAndRefuseUnknownOnes)
{
    auto meter = xdevoziParameter (C_deviceA, "Meter", 1, 1);
    ASSERT_NE (registry->XgetDSPProxyObject ((juce::int64) C_deviceA, meter.get()), nullptr);
    const auto target = meter->XgetControlString();

    registry->XsubscriptionChangedHandler (C_deviceA, target, true);
    registry->XsubscriptionChangedHandler (C_deviceA, target, true);
    EXPECT_EQ (registry->XgetSubscriptions (C_deviceA), juce::StringArray (target));

    juce::Array<const juce::String*> handed;
    registry->XObtainStartupSubscriptionList (C_deviceA, handed);
    ASSERT_EQ (handed.size(), 1);
    EXPECT_EQ (*handed[0], target);

    registry->XsubscriptionChangedHandler (C_deviceA, "/DSP/Other/9/1/255/0/9", false);
    EXPECT_TRUE (log->XcontainsLine ("XDSPProxyManager::XDSPSubscriptionStateChangedHandler: Cannot locate target to unsubscribe"));
    registry->XsubscriptionChangedHandler (C_deviceB, target, true);
    EXPECT_TRUE (log->XcontainsLine ("XDSPProxyManager::XDSPSubscriptionStateChangedHandler: Cannot locate device subscription list"));

    registry->XsubscriptionChangedHandler (C_deviceA, target, false);
    EXPECT_TRUE (registry->XgetSubscriptions (C_deviceA).isEmpty());
}

TEST_F (DSPProxyRegistry, DataTypesAreKeptByModuleNameAndParameterNumber)
{
    registry->XsetParamDataType ("Logic3", QueltaValueDataTypeBoolean);
    EXPECT_EQ (registry->XgetParamDataType ("Logic3"), QueltaValueDataTypeBoolean);
    EXPECT_EQ (registry->XgetParamDataType ("Logic4"), QueltaValueDataTypeInteger);

    auto logic = xdevoziParameter (C_deviceA, "Logic", 3, 3, XDevoziProcessTypeCTL);
    auto proxy = registry->XgetOrCreateProxy (C_deviceA, logic.get());
    auto* quelta = dynamic_cast<XDSPQueltaProxy*> (proxy.get());
    ASSERT_NE (quelta, nullptr);
    EXPECT_EQ (quelta->XgetValueDataType(), QueltaValueDataTypeBoolean);

    // The catalogue's table replaces what was set by hand.
    registry->XconstructParamDataTypeCache();
    EXPECT_EQ (registry->XgetParamDataType ("Logic3"), QueltaValueDataTypeInteger);
}

TEST_F (DSPProxyRegistry, TheShippedCatalogueGivesEachModuleParameterOneDataType)
{
    // The hardware module's name is shared by a control-logic and a DSP definition; a value
    // type is looked up by name and parameter ID, so a clash would give the phantom power
    // switch the type of a byte stream. (The fixture holds the embedded catalogue.)
    registry->XconstructParamDataTypeCache();

    EXPECT_FALSE (log->XcontainsLine ("duplicate parameter ID"));
    EXPECT_EQ (registry->XgetParamDataType ("CORANLG01"), QueltaValueDataTypeBoolean);
    EXPECT_EQ (registry->XgetParamDataType ("CORANLG04"), QueltaValueDataTypeBinary);
    EXPECT_EQ (registry->XgetParamDataType ("CORANLG07"), QueltaValueDataTypeBinary);
}

TEST_F (DSPProxyRegistry, LuaDriverValuesReachTheirProxyAndDriversReadOnlyValuesAProxyHolds)
{
    XLuaDeviceDriverListener& drivers = *registry;
    auto power = xdriverParameter ("POWR");
    auto input = xdriverParameter ("INPT");
    const auto device = power->XgetDevicePhysicalID();

    // Asking creates nothing; a proxy without a value from the device answers the empty text.
    juce::var state (99);
    drivers.XLuaDeviceDriverDataGetState (power.get(), state);
    EXPECT_TRUE (state.isString() && state.toString().isEmpty());
    EXPECT_EQ (registry->XgetNumProxies(), 0);

    // A user-protocol proxy needs no reading: it holds its value from the start.
    auto* attached = registry->XgetDSPProxyObject ((juce::int64) device, input.get());
    ASSERT_NE (attached, nullptr);
    drivers.XLuaDeviceDriverDataGetState (input.get(), state);
    EXPECT_TRUE (state.isInt() && (int) state == 0) << state.toString();

    // A proxy going offline forgets that it holds the device's value.
    registry->XfindProxy (device, input->XgenerateProxyKey())->XsetProxyOnlineStatus (false);
    drivers.XLuaDeviceDriverDataGetState (input.get(), state);
    EXPECT_TRUE (state.isString() && state.toString().isEmpty());

    // A value without create reaches only a proxy that exists.
    juce::var value (1);
    drivers.XLuaDeviceDriverDataUpdated (power.get(), value, false);
    EXPECT_EQ (registry->XgetNumProxies(), 1);
    value = 7;
    drivers.XLuaDeviceDriverDataUpdated (input.get(), value, false);
    EXPECT_EQ ((int) attached->XgetCurrentValue(), 7);
    EXPECT_TRUE (attached->XisSynchronized());
    drivers.XLuaDeviceDriverDataGetState (input.get(), state);
    EXPECT_EQ ((int) state, 7);

    // With create the proxy is made, online, and holds the value.
    value = 1;
    drivers.XLuaDeviceDriverDataUpdated (power.get(), value, true);
    EXPECT_EQ (registry->XgetNumProxies (device), 2);
    auto made = registry->XfindProxy (device, power->XgenerateProxyKey());
    ASSERT_NE (made, nullptr);
    EXPECT_TRUE (made->XisOnline());
    EXPECT_TRUE (made->XisSynchronized());
    EXPECT_EQ ((int) made->XgetCurrentValue(), 1);

    // Null identities are logged and change nothing; a console text does nothing.
    drivers.XLuaDeviceDriverDataUpdated (nullptr, value, true);
    drivers.XLuaDeviceDriverDataGetState (nullptr, state);
    juce::String text ("driver says hello");
    drivers.XLuaDeviceDriverZuvovazLogUpdated (text);
    EXPECT_EQ (registry->XgetNumProxies(), 2);
    EXPECT_TRUE (log->XcontainsLine ("XDSPProxyManager->XLuaDeviceDriverDataUpdated: Generic Parameter Parameter ID not valid"));
    EXPECT_TRUE (log->XcontainsLine ("XDSPProxyManager->XLuaDeviceDriverDataGetState: Generic Parameter Parameter ID not valid"));
}

TEST_F (DSPProxyRegistry, TheUserProtocolProxyComesFromTheObjectFactory)
{
    auto input = xdriverParameter ("INPT");
    const auto device = (juce::int64) input->XgetDevicePhysicalID();

    auto* made = registry->XgetDSPProxyObject (device, input.get());
    ASSERT_NE (made, nullptr);
    auto* proxy = dynamic_cast<XDSPProxy*> (made);
    ASSERT_NE (proxy, nullptr);
    EXPECT_EQ ((int) proxy->objectID, 310003);
    EXPECT_TRUE (proxy->XisOnline());

    // Without a class for it the factory makes nothing, and there is no proxy.
    const auto constructor = XObjectFactory::XgetConstructor ("XDSPGenericProxy");
    XObjectFactory::XregisterClass ("XDSPGenericProxy", nullptr);
    auto other = xdriverParameter ("POWR");
    EXPECT_EQ (registry->XgetDSPProxyObject (device, other.get()), nullptr);
    EXPECT_EQ (registry->XgetNumProxies (device), 1);
    XObjectFactory::XregisterClass ("XDSPGenericProxy", constructor);
}
