#include "network/proxy/XProxyTestSupport.h"

#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/physical/XMarvessaDSPPhysicalDevice.h"
#include "model/physical/XProxyServiceConnection.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XMarvessaDSPDeviceProxy.h"
#include "network/proxy/XMarvessaDeviceProxyManager.h"
#include "network/services/XMarvessaService.h"
#include "network/support/XHTTPStub.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/transport/XURLClientConnection.h"

using namespace HVTest;

namespace
{
    /**
        The real Marvessa service, managers and registries connected by the start-up's one call;
        a Marvessa processor on port 8000 of an address of its own is awaited by the service,
        and the answer from that address announces it.
    */
    class XMarvessaEndToEndTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress (C_address));
            stub = std::make_unique<XHTTPStub> (C_address, 8000, 60000);
            ASSERT_TRUE (stub->XstartStub());
            XMarvessaService::XresetForTesting();
            service = XMarvessaService::XgetInstance();
            ASSERT_NE (service, nullptr);
            XconnectProxyManagersToServices (&tick);
        }

        void TearDown() override
        {
            XdisconnectProxyManagersFromServices();
            XMarvessaService::XresetForTesting();
            stub.reset();
            XProxyFixture::TearDown();
        }

        /** The request the service awaits, sent to the device; its completion handed to the service. */
        void xanswerAwaitedRequest()
        {
            const auto url = XMarvessaService::C_httpPrefix + C_address + XMarvessaService::C_httpPortString
                             + XMarvessaService::C_controlListCmd;
            XURLClientConnection connection;
            juce::var reply;
            int status = 0;
            bool success = false;
            connection.XsendURLRequest (reply, url, XMarvessaService::C_httpGetCmd, {}, status, success);
            ASSERT_EQ (status, 200);
            bool handled = false;
            service->XURLCompleted (1, url, success, status, handled, connection.XgetReplyText());
        }

        XDSPProxy::Ptr xproxyOf (const juce::String& module, const juce::String& handle, int offset)
        {
            XDSPMarvessaParameterID parameter;
            parameter.handle = handle;
            parameter.offset = offset;
            parameter.XsetDevicePhysicalID (C_deviceID);
            parameter.XsetAWModuleName (module);
            return XDSPProxyManager::XgetInstance().XfindProxy (C_deviceID, parameter.XregenerateProxyKey());
        }

        static constexpr const char* C_address = "10.77.0.149";
        static constexpr juce::uint64 C_deviceID = 0x0200AA000149ull;
        XMarvessaService* service = nullptr;
        std::unique_ptr<XHTTPStub> stub;
    };
}

TEST_F (XMarvessaEndToEndTest, AnAnnouncedProcessorsControlsBecomeParameterProxiesWithItsValues)
{
    // Two modules: a control of size "10" (hexadecimal: 16 parameters), one of size 2, and a
    // module without a control list, which gives nothing.
    const juce::String list (R"([{"mod_name":"Zone Mix","classID":7,"ctrlList":[{"ctrl_name":"Level","size":"10","handle":3},
                                                                              {"ctrl_name":"Mute","size":2}]},
                                 {"mod_name":"Spare"}])");
    stub->XsetReply (404, "");
    stub->XsetReplyFor (XMarvessaService::C_controlListCmd, 200, list);
    const auto target = [] (const juce::String& handle, int offset)
    {
        return XDSPMarvessaParameterID::XgenerateProtocolTargetString (0, "Zone Mix", handle, offset);
    };
    for (int offset = 0; offset < 16; ++offset)
        stub->XsetReplyFor (target ("Level", offset), 200, "[" + juce::String (-40 + offset) + "]");
    stub->XsetReplyFor (target ("Mute", 0), 200, "[1]");
    stub->XsetReplyFor (target ("Mute", 1), 200, "[0]");

    service->XaddPendingDevice (C_address, C_deviceID, "MARVESSA-DSP");
    xanswerAwaitedRequest();
    ASSERT_FALSE (HasFatalFailure());

    // The registry wraps the new proxy, which goes online, reads the list and every value.
    XMarvessaDSPDeviceProxy* proxy = nullptr;
    ASSERT_TRUE (XwaitFor ([&]
    {
        XpumpMessages (1);
        auto* device = XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) C_deviceID);
        proxy = device != nullptr ? dynamic_cast<XMarvessaDSPDeviceProxy*> (device->XgetDeviceProxy()) : nullptr;
        return proxy != nullptr && proxy->XgetReadyStatus() == (int) QueltaDeviceReady;
    }, 60000)) << log->XgetText();
    EXPECT_NE (dynamic_cast<XMarvessaDSPPhysicalDevice*> (XPhysicalDeviceManager::XgetInstance().XgetDevice ((juce::int64) C_deviceID)), nullptr);
    EXPECT_EQ (XMarvessaDeviceProxyManager::XgetInstance().XgetDeviceProxy (C_deviceID).get(), proxy);

    EXPECT_EQ (proxy->XgetNumListedDSPProxies(), 18);
    EXPECT_EQ (XDSPProxyManager::XgetInstance().XgetNumProxies (C_deviceID), 18);
    for (int offset = 0; offset < 16; ++offset)
    {
        auto level = xproxyOf ("Zone Mix", "Level", offset);
        ASSERT_NE (level, nullptr) << offset;
        EXPECT_TRUE (level->XisSynchronized()) << offset;
        EXPECT_EQ ((int) level->XgetCurrentValue(), -40 + offset) << offset;
    }
    EXPECT_EQ ((int) xproxyOf ("Zone Mix", "Mute", 0)->XgetCurrentValue(), 1);
    EXPECT_EQ ((int) xproxyOf ("Zone Mix", "Mute", 1)->XgetCurrentValue(), 0);
    EXPECT_EQ (xproxyOf ("Zone Mix", "Level", 16), nullptr);

    // The device was asked only for its list and its 18 values.
    int valueReads = 0, listReads = 0;
    for (const auto& request : stub->XgetRequests())
    {
        EXPECT_EQ (request.method, "GET") << request.path;
        listReads += request.path == XMarvessaService::C_controlListCmd ? 1 : 0;
        valueReads += request.path.contains ("Zone Mix") || request.path.contains ("Zone%20Mix") ? 1 : 0;
    }
    EXPECT_EQ (listReads, 2) << "the request that announced it and the proxy's own";
    EXPECT_EQ (valueReads, 18);
}
