#include "XProxyTestSupport.h"

#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "network/proxy/XDSP3rdPartyProxy.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/services/X3rdPartyService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedRawPeer.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPClient.h"

using namespace HVTest;

namespace
{
    juce::String xtext (const juce::MemoryBlock& bytes)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
    }
}

/** A raw peer on its own address, the 3rd-party service with its clients, a registry. */
class DSP3rdPartyProxy : public XProxyFixture
{
protected:
    void SetUp() override
    {
        XProxyFixture::SetUp();
        HV_REQUIRE_ISOLATED_NETWORK();
        ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.85"));
        peer = std::make_unique<XSimulatedRawPeer> ("10.77.0.85");
        ASSERT_TRUE (peer->XstartPeer());

        X3rdPartyService::XresetForTesting();
        service = X3rdPartyService::XgetInstance();
        tcp.replyWaitLimitMs = 1000;
        tcp.XstartClient();
        udp.XstartClient();
        service->XsetTCPClient (&tcp);
        service->XsetUDPClient (&udp);
        registry = std::make_unique<XDSPProxyManager>();
    }

    void TearDown() override
    {
        XProxyProcessorPool::XdeleteInstance();
        registry.reset();

        if (service != nullptr)
        {
            service->XsetTCPClient (nullptr);
            service->XsetUDPClient (nullptr);
        }

        tcp.XstopClient();
        udp.XstopClient();
        peer.reset();
        X3rdPartyService::XresetForTesting();
        XProxyFixture::TearDown();
    }

    /** "SET ??????" with a text value of 6 characters and 2 decimals at byte 5; "GET" read with
        the reply "VAL ??????" and its value at byte 5. */
    std::unique_ptr<XDSP3rdPartyParameterID> xparameter (int transport, bool readable)
    {
        auto id = std::make_unique<XDSP3rdPartyParameterID>();
        id->deviceIP = "10.77.0.85";
        id->port = transport == 0 ? peer->XgetTCPPort() : peer->XgetUDPPort();
        id->transport = transport;
        id->valueFormat = Quelta3rdPartyValueFormatStringDecimal;
        id->numOfDecimals = 2;
        id->writeValueStart = 5;
        id->writeValueLength = 6;
        id->xconvertStringToBinary ("SET ??????", id->binaryWriteCommand, id->writeTokens, false);
        bool changed = false;
        id->XregenerateProxyKey();              // also files the device under its address and port

        if (readable)
        {
            id->XsetReadEnable (true, changed);
            id->XsetReadRawString ("GET", changed);
            id->XsetReadResultRawString ("VAL ??????", changed);
            id->readResultValueStart = 5;
            id->readResultValueLength = 6;
        }

        return id;
    }

    std::unique_ptr<XSimulatedRawPeer> peer;
    X3rdPartyService* service = nullptr;
    XTCPClient tcp;
    XUDPClient udp;
    std::unique_ptr<XDSPProxyManager> registry;
};

TEST_F (DSP3rdPartyProxy, AWriteArrivesAsTheCommandWithTheFormattedValueOverTCPAndUDP)
{
    // transport, value, what the peer receives
    struct Case { int transport; int value; const char* text; };
    const Case cases[] = { { 0, 1234, "SET 012.34" }, { 1, 7, "SET 000.07" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.transport);
        auto id = xparameter (c.transport, false);
        auto proxy = registry->XgetOrCreateProxy (id->XgetDevicePhysicalID(), id.get());
        ASSERT_NE (proxy, nullptr);
        EXPECT_TRUE (proxy->XisOnline()) << "3rd-party proxies start online";
        EXPECT_TRUE (proxy->XisSynchronized()) << "a write-only parameter has nothing to wait for";

        const auto before = peer->XgetReceived().size();
        juce::var value (c.value);
        ASSERT_TRUE (proxy->XupdateNetwork (value, false));
        ASSERT_TRUE (XwaitFor ([&] { return peer->XgetReceived().size() > before; }));
        const auto got = peer->XgetReceived().back();
        EXPECT_EQ (got.overUDP, c.transport == 1) << xtext (got.bytes) << " " << peer->XgetReceived().size();
        EXPECT_EQ (xtext (got.bytes), c.text);
        ASSERT_TRUE (XwaitFor ([&] { return proxy->useCount.load() == 0; }));
        EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::idle);
    }
}

TEST_F (DSP3rdPartyProxy, AReadTakesTheValueOutOfTheReplyAndUDPReadsAreRefused)
{
    // The service's DSP listeners hear of each successful read.
    struct XReadListener : public X3rdPartyDSPServiceListener
    {
        void XDSP3rdPartyDataUpdated (XDSP3rdPartyParameterID* parameter, juce::MemoryBlock& reply) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            replies.push_back (std::string (static_cast<const char*> (reply.getData()), reply.getSize()));
            parameters.push_back (parameter);
        }

        std::mutex mutex;
        std::vector<std::string> replies;
        std::vector<XDSP3rdPartyParameterID*> parameters;
    } listener;

    service->XaddDSPServiceListener (&listener);
    peer->XsetReply (juce::MemoryBlock ("VAL 004.20", 10));
    auto id = xparameter (0, true);
    auto proxy = registry->XgetOrCreateProxy (id->XgetDevicePhysicalID(), id.get());
    ASSERT_NE (proxy, nullptr);
    EXPECT_FALSE (proxy->XisSynchronized());

    proxy->XreadProxyDSPValueFromNetwork();
    ASSERT_TRUE (XwaitFor ([&] { return proxy->XisSynchronized(); })) << log->XgetText();
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 420);
    EXPECT_EQ (xtext (peer->XgetReceived().back().bytes), "GET");
    {
        const std::lock_guard<std::mutex> guard (listener.mutex);
        ASSERT_EQ (listener.replies.size(), 1u);
        EXPECT_EQ (listener.replies[0], "VAL 004.20");
        EXPECT_NE (listener.parameters[0], nullptr);
    }
    service->XremoveDSPServiceListener (&listener);

    auto overUDP = xparameter (1, true);
    auto udpProxy = registry->XgetOrCreateProxy (overUDP->XgetDevicePhysicalID(), overUDP.get());
    ASSERT_NE (udpProxy, nullptr);
    udpProxy->XreadProxyDSPValueFromNetwork();
    ASSERT_TRUE (XwaitFor ([&] { return ! udpProxy->XisReadRunning(); }));
    EXPECT_TRUE (log->XcontainsLine ("X3rdPartyService->XsendDSPReadCommand: Error sending DSP read command. Does not support NON-TCP Read. Send Aborted!"));
    EXPECT_FALSE (udpProxy->XisSynchronized());
}

TEST_F (DSP3rdPartyProxy, TheRegistryReadsThirdPartyProxiesPeriodicallyAndSkipsOneStillReading)
{
    XSystemSetting::C_Singleton.DSP_3RD_PARTY_PERIODIC_READ = 2;
    registry->XsetTickSource (&tick);
    peer->XsetReply (juce::MemoryBlock ("VAL 001.00", 10));
    auto id = xparameter (0, true);
    auto proxy = registry->XgetOrCreateProxy (id->XgetDevicePhysicalID(), id.get());
    ASSERT_NE (proxy, nullptr);
    ++proxy->useCount;

    tick.XtickNow();
    tick.XtickNow();
    EXPECT_EQ (peer->XgetReceived().size(), 0u) << "no periodic read before the flag is set";

    registry->XsetPeriodicRead (true);
    tick.XtickNow();
    EXPECT_EQ (peer->XgetReceived().size(), 0u) << "the first pass comes on the second tick";
    tick.XtickNow();
    ASSERT_TRUE (XwaitFor ([&] { return proxy->XisSynchronized(); }));
    EXPECT_EQ ((int) proxy->XgetCurrentValue(), 100);
    EXPECT_EQ (peer->XgetReceived().size(), 1u);
    ASSERT_TRUE (XwaitFor ([&] { return ! proxy->XisReadRunning(); }));

    // The device goes silent: the next read waits for its answer, and the pass after it leaves
    // the proxy alone instead of queueing another read behind it.
    peer->XsetReply ({});
    tick.XtickNow();
    tick.XtickNow();
    ASSERT_TRUE (XwaitFor ([&] { return peer->XgetReceived().size() == 2; }));
    EXPECT_TRUE (proxy->XisReadRunning());
    tick.XtickNow();
    tick.XtickNow();
    ASSERT_TRUE (XwaitFor ([&] { return ! proxy->XisReadRunning(); }));
    EXPECT_EQ (peer->XgetReceived().size(), 2u);
    --proxy->useCount;
    XSystemSetting::C_Singleton.DSP_3RD_PARTY_PERIODIC_READ = 5;
}
