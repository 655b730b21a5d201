#include "network/proxy/XVirentolProxyRig.h"

#include "model/compiler/XDSPQueltaSchematic.h"
#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XMarvessaDSPDeviceProxy.h"
#include "network/services/XMarvessaService.h"
#include "network/support/XHTTPStub.h"

using namespace HVTest;

namespace
{
    juce::var xjson (const char* text)
    {
        return juce::JSON::parse (juce::String (text));
    }

    /** A Marvessa device on port 8000 of an address of its own, the registry singleton and a
        proxy of the device. */
    class MarvessaDSPDevice : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress (address));
            stub = std::make_unique<XHTTPStub> (address, 8000, 60000);
            ASSERT_TRUE (stub->XstartStub());
            XDSPProxyManager::XgetInstance().XclearAll();

            auto identity = std::make_unique<XMarvessaDeviceID>();
            identity->deviceID = deviceID;
            identity->ipText = address;
            proxy = new XMarvessaDSPDeviceProxy (identity.release());
            proxy->XsetClock (&clock);
        }

        void TearDown() override
        {
            proxy = nullptr;
            XProxyProcessorPool::XdeleteInstance();
            XDSPProxyManager::XdeleteInstance();
            stub.reset();
            XProxyFixture::TearDown();
        }

        static juce::String xtarget (const juce::String& module, const juce::String& handle, int offset)
        {
            return XDSPMarvessaParameterID::XgenerateProtocolTargetString (0, module, handle, offset);
        }

        XDSPProxy::Ptr xproxyOf (const juce::String& module, const juce::String& handle, int offset)
        {
            XDSPMarvessaParameterID parameter;
            parameter.handle = handle;
            parameter.offset = offset;
            parameter.XsetDevicePhysicalID (deviceID);
            parameter.XsetAWModuleName (module);
            return XDSPProxyManager::XgetInstance().XfindProxy (deviceID, parameter.XregenerateProxyKey());
        }

        /** ctest runs the tests of this fixture side by side in one namespace: each test has an
            address of its own, so no two stubs ask for one port. */
        static juce::String xaddressOfThisTest()
        {
            const juce::String name (::testing::UnitTest::GetInstance()->current_test_info()->name());
            const char* const names[] = { "GoingOnlineTurnsTheControlListIntoProxiesWithTheDevicesValues",
                                          "ProxiesThatOthersMadeStayTheirsAndAnUnreadableValueIsLoggedAlone",
                                          "ADeviceThatNeverAnswersGetsThreeAttemptsFifteenSecondsInAll" };
            for (int i = 0; i < (int) std::size (names); ++i)
                if (name == names[i])
                    return "10.77.0." + juce::String (126 + i);
            return "10.77.0.129";
        }

        const juce::String address { xaddressOfThisTest() };
        const juce::uint64 deviceID = 0x0200AA000126ull;
        std::unique_ptr<XHTTPStub> stub;
        XRecordingClock clock;
        juce::ReferenceCountedObjectPtr<XMarvessaDSPDeviceProxy> proxy;
    };
}

TEST (MarvessaControlList, SizesAreReadAsTheDevicesWriteThemAndBounded)
{
    const struct { juce::var size; int expected; } sizes[] = {
        { juce::var ("10"), 16 }, { juce::var ("0"), 0 }, { juce::var (10), 10 }, { juce::var (0), 0 }, { juce::var (-4), 0 },
        { juce::var ("ff"), 255 }, { juce::var ("-1"), 0 }, { juce::var ("1 0"), 0 }, { juce::var ("0x10"), 0 }, { juce::var (""), 0 }, { juce::var(), 0 },
        { juce::var ("FFFFFFFFFF"), std::numeric_limits<int>::max() }, { juce::var (1e12), std::numeric_limits<int>::max() },
    };

    for (const auto& c : sizes)
        EXPECT_EQ (XMarvessaDSPDeviceProxy::XreadControlSize (c.size), c.expected) << c.size.toString();

    bool bounded = false;
    auto entries = XMarvessaDSPDeviceProxy::XreadControlList (
        xjson (R"([{"mod_name":"Mix","ctrlList":[{"ctrl_name":"Gain","size":"10"},{"ctrl_name":"Mute","size":0}]},
                   {"mod_name":"Eq"},{"ctrlList":"no"},5,
                   {"mod_name":"Big","ctrlList":[{"ctrl_name":"All","size":"FFFFFF"},{"ctrl_name":"None"}]}])"), bounded);
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_EQ (entries[0].moduleName, "Mix");
    EXPECT_EQ (entries[0].handle, "Gain");
    EXPECT_EQ (entries[0].size, 16);
    EXPECT_EQ (entries[1].size, XMarvessaDSPDeviceProxy::C_maxControlSize);
    EXPECT_TRUE (bounded);

    // Many controls: the proxies of one device stop at the bound.
    juce::String many ("[{\"mod_name\":\"M\",\"ctrlList\":[");
    for (int i = 0; i < 40; ++i)
        many << (i > 0 ? "," : "") << "{\"ctrl_name\":\"c" << i << "\",\"size\":4096}";
    many << "]}]";
    entries = XMarvessaDSPDeviceProxy::XreadControlList (juce::JSON::parse (many), bounded);
    int total = 0;
    for (const auto& e : entries)
        total += e.size;
    EXPECT_EQ (total, XMarvessaDSPDeviceProxy::C_maxParameters);
    EXPECT_TRUE (bounded);

    EXPECT_TRUE (XMarvessaDSPDeviceProxy::XreadControlList (xjson (R"({"a":1})"), bounded).empty());
    EXPECT_FALSE (bounded);

    // A reply nested far beyond any list never reaches the parser's recursion.
    const auto deep = juce::String::repeatedString ("[", 200000) + juce::String::repeatedString ("]", 200000);
    EXPECT_TRUE (XMarvessaDSPDeviceProxy::XparseControlListReply (deep).isVoid());
    EXPECT_TRUE (XMarvessaDSPDeviceProxy::XparseControlListReply ("").isVoid());
}

TEST_F (MarvessaDSPDevice, GoingOnlineTurnsTheControlListIntoProxiesWithTheDevicesValues)
{
    const juce::String list (R"([{"mod_name":"Mixer 1","ctrlList":[{"ctrl_name":"Gain","size":"2"},{"ctrl_name":"Gain","size":3},
                                                                     {"ctrl_name":"Mute","size":"0"}]}])");
    stub->XsetReplyFor (XMarvessaService::C_controlListCmd, 200, list);
    stub->XsetReply (404, "");
    for (int offset = 0; offset < 3; ++offset)
        stub->XsetReplyFor (xtarget ("Mixer 1", "Gain", offset), 200, "[" + juce::String (10 + offset) + "]");

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (proxy->XgetReadyStatus(), (int) QueltaDeviceReady);

    // Sizes 2 and 3 of one name: offsets 0, 1 and 2, each once.
    EXPECT_EQ (proxy->XgetNumListedDSPProxies(), 3);
    EXPECT_EQ (XDSPProxyManager::XgetInstance().XgetNumProxies (deviceID), 3);
    for (int offset = 0; offset < 3; ++offset)
    {
        auto parameterProxy = xproxyOf ("Mixer 1", "Gain", offset);
        ASSERT_NE (parameterProxy, nullptr) << offset;
        EXPECT_EQ (parameterProxy->useCount.load(), 1) << offset;
        EXPECT_EQ (parameterProxy->XgetCurrentValue().toString(), juce::String (10 + offset)) << offset;
    }

    // The list is the device's schematic image, preset 1000, name empty.
    const auto& image = proxy->XgetSchematicImage();
    ASSERT_EQ (image.bufferSize, (juce::uint32) list.getNumBytesAsUTF8());
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) image.buffer.get(), (int) image.bufferSize), list);
    EXPECT_EQ (image.powerOnPreset, 1000);
    EXPECT_EQ (image.deviceID, deviceID);
}

TEST_F (MarvessaDSPDevice, ProxiesThatOthersMadeStayTheirsAndAnUnreadableValueIsLoggedAlone)
{
    XDSPMarvessaParameterID parameter;
    parameter.handle = "Gain";
    parameter.offset = 0;
    parameter.XsetDevicePhysicalID (deviceID);
    parameter.XsetAWModuleName ("Mix");
    parameter.XregenerateProxyKey();
    auto theirs = XDSPProxyManager::XgetInstance().XgetOrCreateProxy (deviceID, &parameter);
    ++theirs->useCount;

    stub->XsetReplyFor (XMarvessaService::C_controlListCmd, 200, R"([{"mod_name":"Mix","ctrlList":[{"ctrl_name":"Gain","size":2}]}])");
    stub->XsetReply (500, "");
    stub->XsetReplyFor (xtarget ("Mix", "Gain", 0), 200, "[4]");

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (proxy->XgetNumListedDSPProxies(), 1);
    EXPECT_EQ (theirs->useCount.load(), 1);
    EXPECT_EQ (theirs->XgetCurrentValue().toString(), "4");
    EXPECT_TRUE (log->XcontainsLine ("XMarvessaDSPDeviceProxy->XupdateAllDSPValueFromNetwork: error reading or applying Target : "
                                     + xtarget ("Mix", "Gain", 1)));

    // Dropping the device proxy gives its own proxies back; the others' stay in use.
    auto own = xproxyOf ("Mix", "Gain", 1);
    proxy = nullptr;
    EXPECT_EQ (own->useCount.load(), 0);
    EXPECT_EQ (theirs->useCount.load(), 1);
    --theirs->useCount;
}

TEST_F (MarvessaDSPDevice, ADeviceThatNeverAnswersGetsThreeAttemptsFifteenSecondsInAll)
{
    stub->XsetReply (503, "");
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction));
    EXPECT_EQ (clock.XgetSleeps(), (std::vector<int> { 5000, 5000, 5000 }));
    EXPECT_EQ (stub->XgetRequests().size(), 3u);
    EXPECT_TRUE (log->XcontainsLine ("XMarvessaDSPDeviceProxy->xcheckDSPDeviceOnlineAction: error reading control list from device.!"));
    EXPECT_TRUE (log->XcontainsLine ("XMarvessaDSPDeviceProxy->XperformRemoteCommand: Online Full Read action failed after all retry."));
    EXPECT_NE (proxy->XgetReadyStatus(), (int) QueltaDeviceReady);

    // Other commands are the base's: logged and failed.
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandRemoteReset));
    EXPECT_FALSE (proxy->XperformRemoteCommand (XProxyCommandOnlineAction, juce::var (1)));
    EXPECT_TRUE (proxy->XperformRemoteCommand (XProxyCommandOfflineAction));
}
