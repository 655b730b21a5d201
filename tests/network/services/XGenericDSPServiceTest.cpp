#include <gtest/gtest.h>

#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedUserProtocolPeer.h"

#include "network/services/XGenericDSPService.h"
#include "network/transport/XTCPGenericClient.h"
#include "network/transport/XUDPClient.h"
#include "network/protocols/generic/XGenericProtocolDescription.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "foundation/text/XLiteral.h"

#include <mutex>

namespace
{
    /** A projector-like protocol: "%1POWR <value>\r" to set, "%1POWR=<value>\r" reported back;
        a start-up greeting and a periodic poll. */
    juce::String xprotocolXml (int port, const char* extra = "")
    {
        return juce::String ("<DEFINITION ID=\"2000500\" REMOTE_PORT=\"") + juce::String (port) + "\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\""
               " FRAME_TYPE=\"1\" START_BYTES=\"25\" STOP_BYTES=\"0d\" PROCESS_MESSAGE_ID_LIST=\"3\" " + extra + ">"
               "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"Command\" DEFAULT=\"POWR\"/>"
               "<MSG ID=\"1\" NAME=\"Power\">"
               "  <FIELD ID=\"0\" WIDTH=\"2\" FIELD_D_TYPE=\"30\" DEFINED_V=\"%1\"/>"
               "  <FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"30\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
               "  <FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/>"
               "</MSG>"
               "<MSG ID=\"2\" NAME=\"Hello\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"%1HELO\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
               "<MSG ID=\"4\" NAME=\"Poll\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"%1POLL\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
               "<MSG ID=\"3\" NAME=\"Power reply\" IN_OUT=\"1\">"
               "  <FIELD ID=\"0\" WIDTH=\"2\" FIELD_D_TYPE=\"30\" DEFINED_V=\"%1\" VALIDATE=\"TRUE\"/>"
               "  <FIELD ID=\"1\" IS_KEY=\"TRUE\" FIELD_D_TYPE=\"30\" READ_TERM=\"TRUE\" TERM_BYTE=\"3d\"/>"
               "  <FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" TERM_BYTE=\"0d\"/>"
               "  <PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\" CREATE_PROXY_IF_NEEDED=\"TRUE\"/>"
               "</MSG>"
               "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"2\"/></TCP_START_MESSAGE>"
               "<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"4\" PERIODIC_TIME=\"1000\"/></TCP_PERIODIC_MESSAGE>"
               "</DEFINITION>";
    }

    std::unique_ptr<XGenericProtocolDescription> xprotocol (const juce::String& xml)
    {
        auto element = juce::parseXML (xml);
        EXPECT_NE (element, nullptr);
        auto protocol = std::make_unique<XGenericProtocolDescription>();
        protocol->XloadXML (element.get());
        return protocol;
    }

    juce::MemoryBlock xtext (const char* text)
    {
        return juce::MemoryBlock (text, std::strlen (text));
    }

    juce::String xstring (const juce::MemoryBlock& bytes)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
    }

    class XRecordingListener : public XGenericDSPServiceListener
    {
    public:
        void XDSPGenericDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool create) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            values.add (parameter->XgetKeyAttrValueText (0) + "=" + value.toString() + (create ? " new" : "")
                        + " @" + parameter->deviceIP);
        }

        juce::StringArray XgetValues() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return values;
        }

    private:
        mutable std::mutex mutex;
        juce::StringArray values;
    };

    /** The service with its own clients, as the console makes them. */
    struct XServiceFixture
    {
        XServiceFixture()
        {
            tcp.idleTimeoutMs = 500;
            tcp.XstartClient();
            udp.XstartClient();
            service.XsetTCPClient (&tcp);
            service.XsetUDPClient (&udp);
            service.XaddDSPServiceListener (&listener);
        }

        ~XServiceFixture()
        {
            service.XclearAllGenericProtocolProcessing();
            service.XsetTCPClient (nullptr);
            service.XsetUDPClient (nullptr);
            tcp.XstopClient();
            udp.XstopClient();
        }

        XTCPGenericClient tcp;
        XUDPClient udp;
        XGenericDSPService service;
        XRecordingListener listener;
    };
}

TEST (GenericDSPService, TCPProtocolSendsStartupPeriodicAndWritesAndReadsReportedValues)
{
    HV_REQUIRE_ISOLATED_NETWORK();

    XSimulatedUserProtocolPeer peer;
    ASSERT_TRUE (peer.XstartPeer());
    auto protocol = xprotocol (xprotocolXml (peer.XgetTCPPort()));
    XServiceFixture fixture;

    juce::String error;
    ASSERT_TRUE (fixture.service.XregisterGenericProtocolProcessing ("127.0.0.1", protocol.get(), nullptr, error)) << error;
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return xstring (peer.XgetTCPBytes()) == "%1HELO\r"; })) << xstring (peer.XgetTCPBytes());

    // The periodic poll: on the first step, then every five.
    for (int step = 1; step <= 6; ++step)
        fixture.service.XprocessPeriodicMessages();

    EXPECT_TRUE (HVTest::XwaitFor ([&] { return xstring (peer.XgetTCPBytes()) == "%1HELO\r%1POLL\r%1POLL\r"; }))
        << xstring (peer.XgetTCPBytes());

    // A write of the parameter "POWR".
    XDSPGenericParameterID parameter;
    protocol->XinitializeParameterIDData (&parameter);
    parameter.deviceIP = "127.0.0.1";
    juce::var value = 1;
    ASSERT_TRUE (fixture.service.XsendDSPTCPCommand (protocol.get(), protocol->XgetMessage (1), nullptr, &parameter, nullptr, value));
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return xstring (peer.XgetTCPBytes()).endsWith ("%1POWR 1\r"); }));

    // The device reports on its own, a frame cut across two sends and noise before it.
    peer.XpushTCP (xtext ("xx%1POWR"));
    juce::Thread::sleep (30);
    peer.XpushTCP (xtext ("=0\r"));
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetValues().contains ("POWR=0 new @127.0.0.1"); }))
        << fixture.listener.XgetValues().joinIntoString ("|");

    // A read with a reply: the reply's value reaches the listeners.
    peer.XsetReply (xtext ("%1POWR=1\r"));
    value = 0;
    ASSERT_TRUE (fixture.service.XsendDSPTCPCommand (protocol.get(), protocol->XgetMessage (1), protocol->XgetMessage (3),
                                                     &parameter, nullptr, value));
    EXPECT_TRUE (fixture.listener.XgetValues().contains ("POWR=1 @127.0.0.1")) << fixture.listener.XgetValues().joinIntoString ("|");
    EXPECT_EQ (peer.XgetConnectionCount(), 1);
}

TEST (GenericDSPService, RegistrationRefusalsCarryTheirTexts)
{
    HV_REQUIRE_ISOLATED_NETWORK();

    XSimulatedUserProtocolPeer peer;
    ASSERT_TRUE (peer.XstartPeer());
    auto first = xprotocol (xprotocolXml (peer.XgetTCPPort()));
    auto other = xprotocol (xprotocolXml (peer.XgetTCPPort()));
    XServiceFixture fixture;
    juce::String error;

    ASSERT_TRUE (fixture.service.XregisterGenericProtocolProcessing ("127.0.0.1", first.get(), nullptr, error));
    const int lists = fixture.service.XgetNumLists();
    EXPECT_TRUE (fixture.service.XregisterGenericProtocolProcessing ("127.0.0.1", first.get(), nullptr, error));
    EXPECT_EQ (fixture.service.XgetNumLists(), lists);   // the same protocol again: one set of lists

    EXPECT_FALSE (fixture.service.XregisterGenericProtocolProcessing ("127.0.0.1", other.get(), nullptr, error));
    EXPECT_EQ (error, XLiteral::XgetText (236) + "127.0.0.1");

    // Framings without a reader are refused before anything is opened.
    for (const char* kind : { "0", "3", "5", "6" })
    {
        auto unframed = xprotocol (xprotocolXml (peer.XgetTCPPort() + 1).replace ("FRAME_TYPE=\"1\"", juce::String ("FRAME_TYPE=\"") + kind + "\""));
        error.clear();
        EXPECT_FALSE (fixture.service.XregisterGenericProtocolProcessing ("127.0.0.2", unframed.get(), nullptr, error)) << kind;
        EXPECT_TRUE (error.contains ("not supported")) << kind;
    }

    // A UDP server port in use by another registration.
    auto udpOne = xprotocol ("<DEFINITION TRANSPORT=\"1\" REMOTE_PORT=\"9\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\"0\" FRAME_TYPE=\"4\"/>");
    auto udpTwo = xprotocol ("<DEFINITION TRANSPORT=\"1\" REMOTE_PORT=\"9\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\"0\" FRAME_TYPE=\"4\"/>");
    EXPECT_TRUE (fixture.service.XregisterGenericProtocolProcessing ("127.0.0.1", udpOne.get(), nullptr, error));
    EXPECT_FALSE (fixture.service.XregisterGenericProtocolProcessing ("127.0.0.1", udpTwo.get(), nullptr, error));
    EXPECT_EQ (error, XLiteral::XgetText (239) + "127.0.0.1:0");

    fixture.service.XclearAllGenericProtocolProcessing();
    EXPECT_EQ (fixture.service.XgetNumLists(), 0);
    EXPECT_FALSE (fixture.service.XisEnabled());
}

TEST (GenericDSPService, UDPProtocolTakesFramesOnlyFromItsDevice)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.41"));
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.42"));

    XSimulatedUserProtocolPeer device ("10.77.0.41"), stranger ("10.77.0.42");
    ASSERT_TRUE (device.XstartPeer());
    ASSERT_TRUE (stranger.XstartPeer());

    auto protocol = xprotocol (juce::String ("<DEFINITION TRANSPORT=\"1\" REMOTE_PORT=\"") + juce::String (device.XgetUDPPort())
                               + "\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\"0\" FRAME_TYPE=\"2\" STOP_BYTES=\"0d\""
                                 " PROCESS_MESSAGE_ID_LIST=\"3\">"
                                 "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" NAME=\"Channel\" DEFAULT=\"1\"/>"
                                 "<MSG ID=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" DEFINED_V=\"83\"/>"
                                 "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"10\"/>"
                                 "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"11\"/><FIELD ID=\"3\" FIELD_D_TYPE=\"10\" DEFINED_V=\"13\"/></MSG>"
                                 "<MSG ID=\"3\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\" DEFINED_V=\"82\" VALIDATE=\"TRUE\"/>"
                                 "<FIELD ID=\"1\" IS_KEY=\"TRUE\" FIELD_D_TYPE=\"10\"/><FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"10\"/>"
                                 "<PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\"/></MSG>"
                                 "</DEFINITION>");
    XServiceFixture fixture;
    juce::String error;
    ASSERT_TRUE (fixture.service.XregisterGenericProtocolProcessing ("10.77.0.41", protocol.get(), nullptr, error)) << error;
    const int serverPort = fixture.service.XgetUDPServerPort ("10.77.0.41", 0);
    ASSERT_GT (serverPort, 0);

    // 'R' channel 2 value 7, CR.
    const juce::uint8 report[] = { 82, 2, 7, 13 };
    EXPECT_TRUE (stranger.XsendUDP ("127.0.0.1", serverPort, juce::MemoryBlock (report, 4)));
    EXPECT_TRUE (device.XsendUDP ("127.0.0.1", serverPort, juce::MemoryBlock (report, 4)));
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return fixture.listener.XgetValues().size() >= 1; }));
    juce::Thread::sleep (50);
    EXPECT_EQ (fixture.listener.XgetValues().joinIntoString ("|"), "2=7 @10.77.0.41");

    // A write goes out as a datagram from the protocol's server port.
    XDSPGenericParameterID parameter;
    protocol->XinitializeParameterIDData (&parameter);
    parameter.deviceIP = "10.77.0.41";
    juce::var value = 0x0102;
    ASSERT_TRUE (fixture.service.XsendDSPUDPCommand (protocol.get(), protocol->XgetMessage (1), &parameter, nullptr, value));
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return device.XgetDatagrams().size() == 1; }));
    const juce::uint8 written[] = { 83, 1, 1, 2, 13 };
    ASSERT_EQ (device.XgetDatagrams().size(), 1u);
    EXPECT_EQ (device.XgetDatagrams()[0], juce::MemoryBlock (written, 5));
}

// Periodic messages due on one step go out in order with each one's send gap after it, but no
// wait follows the last of the list.
TEST (GenericDSPService, PeriodicMessagesAreSeparatedByTheirSendGapsButNotAfterTheLast)
{
    HV_REQUIRE_ISOLATED_NETWORK();

    XSimulatedUserProtocolPeer peer;
    ASSERT_TRUE (peer.XstartPeer());
    auto xml = xprotocolXml (peer.XgetTCPPort()).replace (
        "<OUT_MESSAGE MESSAGE_ID=\"4\" PERIODIC_TIME=\"1000\"/>",
        "<OUT_MESSAGE MESSAGE_ID=\"4\" PERIODIC_TIME=\"1000\" MSG_SEND_GAP=\"300\"/>"
        "<OUT_MESSAGE MESSAGE_ID=\"2\" PERIODIC_TIME=\"1000\" MSG_SEND_GAP=\"8000\"/>");
    auto protocol = xprotocol (xml);
    XServiceFixture fixture;

    juce::String error;
    ASSERT_TRUE (fixture.service.XregisterGenericProtocolProcessing ("127.0.0.1", protocol.get(), nullptr, error)) << error;
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return xstring (peer.XgetTCPBytes()) == "%1HELO\r"; })) << xstring (peer.XgetTCPBytes());

    const auto start = juce::Time::getMillisecondCounterHiRes();
    fixture.service.XprocessPeriodicMessages();
    const auto took = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_TRUE (HVTest::XwaitFor ([&] { return xstring (peer.XgetTCPBytes()) == "%1HELO\r%1POLL\r%1HELO\r"; }))
        << xstring (peer.XgetTCPBytes());
    EXPECT_GE (took, 290.0) << "the gap after the first message";
    EXPECT_LT (took, 6000.0) << "a gap after the last message was slept";
}
