#include "XProxyTestSupport.h"

#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "network/proxy/XDSPMarvessaProxy.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/services/XMarvessaService.h"
#include "network/support/XHTTPStub.h"
#include "network/support/XNetworkTestSupport.h"

using namespace HVTest;

/** An HTTP stub as a Marvessa device on port 8000, known to a registry. Each test of the fixture
    has an address of its own: ctest runs them at once, and port 8000 is fixed. */
class DSPMarvessaProxy : public XProxyFixture
{
protected:
    void SetUp() override
    {
        XProxyFixture::SetUp();
        HV_REQUIRE_ISOLATED_NETWORK();
        address = xaddressOfThisTest();
        ASSERT_TRUE (XaddNamespaceAddress (address));
        stub = std::make_unique<XHTTPStub> (address, 8000);
        ASSERT_TRUE (stub->XstartStub());

        device.deviceID = 0x0200AA000086ull;
        device.ipText = address;
        registry = std::make_unique<XDSPProxyManager>();
        registry->XsetDeviceLookup ([this] (juce::uint64 id) -> XDeviceID* { return id == device.deviceID ? &device : nullptr; });

        parameter.instance = 1;
        parameter.handle = "Gain";
        parameter.offset = 0;
        parameter.XsetDevicePhysicalID (device.deviceID);
        parameter.XsetAWModuleName ("Mixer");
        parameter.XregenerateProxyKey();
    }

    void TearDown() override
    {
        XProxyProcessorPool::XdeleteInstance();
        registry.reset();
        stub.reset();
        XProxyFixture::TearDown();
    }

    static juce::String xaddressOfThisTest()
    {
        const juce::String name (::testing::UnitTest::GetInstance()->current_test_info()->name());
        const char* const C_tests[] = { "AWriteIsAPutOfTheValueOnTheParametersPathAndAFailedPutFails",
                                        "AReadTakesTheFirstElementOfTheRepliesArrayAsText",
                                        "TargetsAndDevicesThatCouldRedirectTheRequestAreRefusedUnsent" };
        for (int i = 0; i < (int) std::size (C_tests); ++i)
            if (name == C_tests[i])
                return "10.77.0." + juce::String (111 + i);
        return "10.77.0.119";
    }

    juce::String address;
    std::unique_ptr<XHTTPStub> stub;
    XMarvessaDeviceID device;
    XDSPMarvessaParameterID parameter;
    std::unique_ptr<XDSPProxyManager> registry;
};

TEST_F (DSPMarvessaProxy, AWriteIsAPutOfTheValueOnTheParametersPathAndAFailedPutFails)
{
    auto proxy = registry->XgetOrCreateProxy (device.deviceID, &parameter);
    ASSERT_NE (proxy, nullptr);
    ASSERT_FALSE (parameter.XgetProtocolTargetText().isEmpty());

    stub->XsetReply (200, "");
    juce::var value (12);
    ASSERT_TRUE (proxy->XupdateNetwork (value, false));
    ASSERT_TRUE (XwaitFor ([&] { return proxy->useCount.load() == 0; }));
    ASSERT_EQ (stub->XgetRequests().size(), 1u);
    EXPECT_EQ (stub->XgetRequests()[0].method, "PUT");
    EXPECT_EQ (stub->XgetRequests()[0].path, parameter.XgetProtocolTargetText());
    EXPECT_EQ (stub->XgetRequests()[0].body, "[12]") << stub->XgetRequests()[0].head;

    // A refused PUT fails the write; the proxy goes back to idle and asks the device's value.
    stub->XsetReply (500, "[3]");
    juce::var other (-4);
    ASSERT_TRUE (proxy->XupdateNetwork (other, false));
    ASSERT_TRUE (XwaitFor ([&] { return stub->XgetRequests().size() == 3 && proxy->useCount.load() == 0; }));
    EXPECT_EQ (stub->XgetRequests()[1].body, "[-4]");
    EXPECT_EQ (stub->XgetRequests()[2].method, "GET");
    EXPECT_TRUE (log->XcontainsLine ("XDSPMarvessaProxy->xDSPWrite: Error sending Marvessa DSP write command"));
    EXPECT_EQ (proxy->XgetWriteState(), QueltaDSPWriteState::idle);
    EXPECT_EQ (proxy->XgetCurrentValue().toString(), "3") << "the read after the failure takes the device's value";
}

TEST_F (DSPMarvessaProxy, AReadTakesTheFirstElementOfTheRepliesArrayAsText)
{
    // reply body, read succeeds, value text
    struct Case { juce::String body; bool ok; const char* value; };
    const juce::String full = "[" + juce::String::repeatedString (" ", XMarvessaService::C_maxReplyBytes - 3) + "1]";
    const Case cases[] = { { "[5.6]", true, "5.6" }, { "[]", true, "0" }, { "[-3, 7]", true, "-3" },
                           { "{\"value\": 1}", false, "" }, { "", false, "" }, { "[5.6", false, "" },
                           { full, true, "1" }, { full + " ", false, "" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.body.substring (0, 20) + " (" + juce::String (c.body.length()) + ")");
        stub->XsetReply (200, c.body);
        juce::String value ("unchanged");
        EXPECT_EQ (XMarvessaService::XsendDSPRead (&device, parameter.XgetProtocolTargetText(), value), c.ok);
        EXPECT_EQ (value, c.ok ? juce::String (c.value) : juce::String ("unchanged"));
    }

    // Through the proxy: a text value, so a later integer write of the same number is not a repeat.
    stub->XsetReply (200, "[7]");
    auto proxy = registry->XgetOrCreateProxy (device.deviceID, &parameter);
    proxy->XreadProxyDSPValueFromNetwork();
    ASSERT_TRUE (XwaitFor ([&] { return proxy->XisSynchronized(); }));
    EXPECT_TRUE (proxy->XgetCurrentValue().isString());
    const auto before = stub->XgetRequests().size();
    juce::var seven (7);
    proxy->XupdateNetwork (seven, false);
    ASSERT_TRUE (XwaitFor ([&] { return stub->XgetRequests().size() == before + 1; }));
}

TEST_F (DSPMarvessaProxy, TargetsAndDevicesThatCouldRedirectTheRequestAreRefusedUnsent)
{
    const char* targets[] = { "//elsewhere/x", "/a@10.77.0.1/x", "/a\\b", "/a\r\nHost: x", "relative", "" };
    juce::String value;

    for (auto* target : targets)
        EXPECT_FALSE (XMarvessaService::XsendDSPRead (&device, target, value)) << target;

    XDeviceID other;
    other.ipText = address;
    EXPECT_FALSE (XMarvessaService::XsendDSPRead (&other, "/x", value)) << "not a Marvessa device";

    XMarvessaDeviceID named;
    named.ipText = address + ".example";
    EXPECT_FALSE (XMarvessaService::XsendDSPWrite (&named, "/x", 1)) << "not a dotted IPv4 address";
    EXPECT_TRUE (stub->XgetRequests().empty());
}

TEST (MarvessaHTTPAnswer, BodiesAreTakenByLengthChunksOrCloseAndCutAnswersAreRefused)
{
    // answer, read, status, body
    struct Case { const char* answer; bool ok; int status; const char* body; };
    const Case cases[] =
    {
        { "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n[5.6]", true, 200, "[5.6]" },
        { "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n[5.6]", true, 200, "[5." },
        { "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n[5.6]", false, 200, "" },
        { "HTTP/1.1 204 None\r\nContent-Length: -4\r\n\r\n[1]", true, 204, "[1]" },
        { "HTTP/1.0 500 Bad\r\n\r\n[]", true, 500, "[]" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n[5.\r\n2\r\n6]\r\n0\r\n\r\n", true, 200, "[5.6]" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n[5.\r\n", false, 200, "" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFF\r\n", false, 200, "" },
        { "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n[5.6]", false, 0, "" },
        { "SMTP ready\r\n\r\n[1]", false, 0, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        juce::MemoryBlock answer (c.answer, std::strlen (c.answer));
        int status = 0;
        juce::MemoryBlock body;
        ASSERT_EQ (XURLClientConnection::XreadHTTPAnswer (answer, status, body), c.ok);

        if (c.ok)
        {
            EXPECT_EQ (status, c.status);
            EXPECT_EQ (body.toString(), c.body);
        }
    }
}
