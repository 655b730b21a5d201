#include "XProxyTestSupport.h"

#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "network/proxy/XDSPGenericProxy.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/services/XGenericDSPService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedUserProtocolPeer.h"
#include "network/transport/XTCPGenericClient.h"
#include "network/transport/XUDPClient.h"

using namespace HVTest;

namespace
{
    // Each test enters its protocol under an ID of its own: the libraries keep the first.
    juce::uint32 C_protocolID = 2999000;

    juce::String xtext (const juce::MemoryBlock& bytes)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
    }

    /** "VOL <channel> <value>\r" to set, "LVL <channel> <level>\r" as the level of a channel, read
        with "GET <channel>\r" and answered "VOL <channel>=<value>\r". The write message also
        carries the level of the same channel, taken from that parameter's proxy; so does the
        second read message, "ASK <channel> <level>\r". "HI\r" opens each connection. */
    juce::String xprotocolXml (int port)
    {
        return "<DEFINITION REMOTE_PORT=\"" + juce::String (port) + "\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\""
               " STOP_BYTES=\"0d\" PROCESS_MESSAGE_ID_LIST=\"3\">"
               "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"Command\" DEFAULT=\"VOL\"/>"
               "<KEY_PARAM_ID ID=\"1\" PARAM_ID_D_TYPE=\"8\" NAME=\"Channel\" DEFAULT=\"1\"/>"
               "<MSG ID=\"1\"><FIELD ID=\"0\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"30\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
               "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
               "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
               "<FIELD ID=\"3\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\">"
               "<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" VALUE_WIDTH=\"3\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"LVL\"/>"
               "</FIELD_PROXY></FIELD></MSG>"
               "<MSG ID=\"2\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"GET \"/>"
               "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
               "<MSG ID=\"3\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" TERM_BYTE=\"20\" READ_TERM=\"TRUE\"/>"
               "<FIELD ID=\"1\" FIELD_D_TYPE=\"35\" TERM_BYTE=\"3d\" READ_TERM=\"TRUE\"/>"
               "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" TERM_BYTE=\"0d\"/>"
               "<PROCESS_PROXY KEY_FIELDS=\"0 1\" VALUE_FIELD=\"2\" CREATE_PROXY_IF_NEEDED=\"TRUE\"/></MSG>"
               "<MSG ID=\"4\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"HI\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
               "<MSG ID=\"5\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"ASK \"/>"
               "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
               "<FIELD ID=\"2\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\">"
               "<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" VALUE_WIDTH=\"3\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"LVL\"/>"
               "</FIELD_PROXY></FIELD></MSG>"
               "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"4\"/></TCP_START_MESSAGE>"
               "</DEFINITION>";
    }
}

class DSPGenericProxy : public XProxyFixture
{
protected:
    void SetUp() override
    {
        XProxyFixture::SetUp();
        HV_REQUIRE_ISOLATED_NETWORK();
        ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.87"));
        peer = std::make_unique<XSimulatedUserProtocolPeer> ("10.77.0.87");
        ASSERT_TRUE (peer->XstartPeer());

        auto definition = std::make_unique<XGenericProtocolDefinition>();
        definition->definitionID = ++C_protocolID;
        definition->name = "Test volume protocol";
        auto element = juce::parseXML (xprotocolXml (peer->XgetTCPPort()));
        definition->protocolDescription.XloadXML (element.get());
        protocol = &definition->protocolDescription;
        ASSERT_TRUE (XDefinitionLibraryManager::XaddDefinition (std::move (definition)));

        XGenericDSPService::XresetForTesting();
        service = XGenericDSPService::XgetInstance();
        tcp.XstartClient();
        udp.XstartClient();
        service->XsetTCPClient (&tcp);
        service->XsetUDPClient (&udp);
        registry = std::make_unique<XDSPProxyManager>();
        service->XaddDSPServiceListener (registry.get());

        juce::String error;
        ASSERT_TRUE (service->XregisterGenericProtocolProcessing ("10.77.0.87", protocol, nullptr, error)) << error;
    }

    void TearDown() override
    {
        XProxyProcessorPool::XdeleteInstance();

        if (service != nullptr)
        {
            service->XremoveDSPServiceListener (registry.get());
            service->XclearAllGenericProtocolProcessing();
            service->XsetTCPClient (nullptr);
            service->XsetUDPClient (nullptr);
        }

        registry.reset();
        tcp.XstopClient();
        udp.XstopClient();
        peer.reset();
        XGenericDSPService::XresetForTesting();
        XProxyFixture::TearDown();
    }

    std::unique_ptr<XDSPGenericParameterID> xparameter (int channel, const char* command = "VOL", juce::uint32 definition = C_protocolID)
    {
        auto id = std::make_unique<XDSPGenericParameterID>();
        id->protocolID = definition;
        id->writeMessageID = 1;
        id->readMessageID = 2;
        id->readReplyMessageID = 0;
        id->deviceIP = "10.77.0.87";
        id->XaddKeyAttr (command);
        id->XaddKeyAttr ((juce::int32) channel);
        id->XregenerateProxyKey();
        return id;
    }

    std::unique_ptr<XSimulatedUserProtocolPeer> peer;
    XGenericProtocolDescription* protocol = nullptr;
    XGenericDSPService* service = nullptr;
    XTCPGenericClient tcp;
    XUDPClient udp;
    std::unique_ptr<XDSPProxyManager> registry;
};

TEST_F (DSPGenericProxy, AWriteCarriesTheValueAndTheCurrentValueOfItsProxyField)
{
    // The level of channel 1 is 42 on the device: it reports it, the registry makes its proxy.
    peer->XpushTCP (juce::MemoryBlock ("LVL 1=42\r", 9));
    auto level = xparameter (1, "LVL");
    ASSERT_TRUE (XwaitFor ([&] { auto p = registry->XfindProxy (level->XgetDevicePhysicalID(), level->XgenerateProxyKey());
                                 return p != nullptr && (int) p->XgetCurrentValue() == 42; }));

    auto id = xparameter (1);
    auto proxy = registry->XgetOrCreateProxy (id->XgetDevicePhysicalID(), id.get());
    ASSERT_NE (proxy, nullptr);
    EXPECT_NE (dynamic_cast<XDSPGenericProxy*> (proxy.get()), nullptr);

    juce::var value (-6);
    ASSERT_TRUE (proxy->XupdateNetwork (value, false));
    ASSERT_TRUE (XwaitFor ([&] { return xtext (peer->XgetTCPBytes()).contains ("VOL 1 -6 42\r"); })) << xtext (peer->XgetTCPBytes());
    ASSERT_TRUE (XwaitFor ([&] { return proxy->useCount.load() == 0 && proxy->XgetWriteState() == QueltaDSPWriteState::idle; }));

    // The device reports a new value of the parameter: it reaches the proxy.
    peer->XpushTCP (juce::MemoryBlock ("VOL 1=-9\r", 9));
    EXPECT_TRUE (XwaitFor ([&] { return (int) proxy->XgetCurrentValue() == -9; }));
}

TEST_F (DSPGenericProxy, AReadCarriesTheCurrentValueOfItsProxyField)
{
    peer->XpushTCP (juce::MemoryBlock ("LVL 2=17\r", 9));
    auto level = xparameter (2, "LVL");
    ASSERT_TRUE (XwaitFor ([&] { auto p = registry->XfindProxy (level->XgetDevicePhysicalID(), level->XgenerateProxyKey());
                                 return p != nullptr && (int) p->XgetCurrentValue() == 17; }));

    // Read before any write: the field still carries the level the device reported.
    auto id = xparameter (2);
    id->readMessageID = 5;
    auto proxy = registry->XgetOrCreateProxy (id->XgetDevicePhysicalID(), id.get());
    ASSERT_NE (proxy, nullptr);
    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadDSPValue));
    EXPECT_TRUE (XwaitFor ([&] { return xtext (peer->XgetTCPBytes()).contains ("ASK 2 17\r"); })) << xtext (peer->XgetTCPBytes());
}

TEST_F (DSPGenericProxy, WritesThatCannotRunReturnToIdle)
{
    struct Case { const char* name; juce::uint32 definition; juce::uint32 writeMessage; };
    const Case cases[] =
    {
        { "protocol not in the libraries", 2999999, 1 },
        { "no write message", C_protocolID, 0 },
        { "driver script parameter", 4000001, 1 },
    };

    int channel = 20;

    for (const auto& c : cases)
    {
        auto id = xparameter (++channel, "VOL", c.definition);
        id->writeMessageID = c.writeMessage;
        auto proxy = registry->XgetOrCreateProxy (id->XgetDevicePhysicalID(), id.get());
        ASSERT_NE (proxy, nullptr) << c.name;

        juce::var value (3);
        proxy->XupdateNetwork (value, false);
        EXPECT_TRUE (XwaitFor ([&] { return proxy->useCount.load() == 0 && proxy->XgetWriteState() == QueltaDSPWriteState::idle; }))
            << c.name;
    }

    EXPECT_FALSE (xtext (peer->XgetTCPBytes()).contains ("VOL 2"));
}

// A parameter of a protocol spoken over UDP is written and read in datagrams to the protocol's
// port (nothing goes over TCP); a driver-script parameter is never read.
TEST_F (DSPGenericProxy, AUDPParameterIsWrittenAndReadInDatagramsAndADriverParameterIsNotRead)
{
    auto definition = std::make_unique<XGenericProtocolDefinition>();
    definition->definitionID = ++C_protocolID;
    definition->name = "Test volume protocol over UDP";
    auto element = juce::parseXML ("<DEFINITION REMOTE_PORT=\"" + juce::String (peer->XgetUDPPort()) + "\" TRANSPORT=\"1\""
                                   " FRAME_TYPE=\"2\" STOP_BYTES=\"0d\">"
                                   "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"Command\" DEFAULT=\"VOL\"/>"
                                   "<KEY_PARAM_ID ID=\"1\" PARAM_ID_D_TYPE=\"8\" NAME=\"Channel\" DEFAULT=\"1\"/>"
                                   "<MSG ID=\"1\"><FIELD ID=\"0\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"30\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
                                   "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
                                   "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
                                   "<MSG ID=\"2\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"GET \"/>"
                                   "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
                                   "</DEFINITION>");
    ASSERT_NE (element, nullptr);
    definition->protocolDescription.XloadXML (element.get());
    ASSERT_TRUE (XDefinitionLibraryManager::XaddDefinition (std::move (definition)));

    auto datagrams = [this]
    {
        juce::StringArray texts;
        for (const auto& d : peer->XgetDatagrams())
            texts.add (xtext (d));
        return texts;
    };

    auto id = xparameter (3, "VOL", C_protocolID);
    auto proxy = registry->XgetOrCreateProxy (id->XgetDevicePhysicalID(), id.get());
    ASSERT_NE (proxy, nullptr);
    juce::var value (-6);
    ASSERT_TRUE (proxy->XupdateNetwork (value, false));
    ASSERT_TRUE (XwaitFor ([&] { return datagrams().contains ("VOL 3 -6\r"); })) << datagrams().joinIntoString ("|") << log->XgetText();
    ASSERT_TRUE (XwaitFor ([&] { return proxy->useCount.load() == 0 && proxy->XgetWriteState() == QueltaDSPWriteState::idle; }));

    ASSERT_TRUE (proxy->XperformRemoteCommand (XProxyCommandReadDSPValue)) << log->XgetText();
    EXPECT_TRUE (XwaitFor ([&] { return datagrams().contains ("GET 3\r"); })) << datagrams().joinIntoString ("|");
    const auto overTCP = xtext (peer->XgetTCPBytes());
    EXPECT_FALSE (overTCP.contains ("VOL 3") || overTCP.contains ("GET 3")) << overTCP;

    auto driver = xparameter (4, "VOL", 4000001);
    auto driverProxy = registry->XgetOrCreateProxy (driver->XgetDevicePhysicalID(), driver.get());
    ASSERT_NE (driverProxy, nullptr);
    const auto sent = peer->XgetDatagrams().size();
    driverProxy->XperformRemoteCommand (XProxyCommandReadDSPValue);      // the command itself always answers true
    EXPECT_TRUE (log->XcontainsLine ("XDSPGenericProxy->xDSPRead: Does not support DSP read for Lua Driver parameters"));
    EXPECT_EQ (peer->XgetDatagrams().size(), sent);
}
