#include "network/proxy/XProxyTestSupport.h"

#include "model/controls/XControlBaseComponent.h"
#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/devices/XDeviceControlRegistration.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/physical/XProxyServiceConnection.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/services/XGenericDSPService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedUserProtocolPeer.h"
#include "network/transport/XTCPGenericClient.h"
#include "network/transport/XUDPClient.h"

using namespace HVTest;

namespace
{
    /** A matrix switcher-like device: "SET <output> <input>\r" switches an output; it reports
        "OUT <output>=<input>\r" on its own; "HI\r" greets it when a connection opens. */
    juce::String xprotocolXml (int port)
    {
        return "<DEFINITION REMOTE_PORT=\"" + juce::String (port) + "\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\""
               " STOP_BYTES=\"0d\" PROCESS_MESSAGE_ID_LIST=\"3\">"
               "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"8\" NAME=\"Output\" DEFAULT=\"1\"/>"
               "<MSG ID=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"SET \"/>"
               "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
               "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
               "<MSG ID=\"2\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"HI\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
               "<MSG ID=\"3\" IN_OUT=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" WIDTH=\"4\" DEFINED_V=\"OUT \" VALIDATE=\"TRUE\"/>"
               "<FIELD ID=\"1\" FIELD_D_TYPE=\"35\" TERM_BYTE=\"3d\" READ_TERM=\"TRUE\"/>"
               "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" TERM_BYTE=\"0d\"/>"
               "<PROCESS_PROXY KEY_FIELDS=\"1\" VALUE_FIELD=\"2\"/></MSG>"
               "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"2\"/></TCP_START_MESSAGE>"
               "</DEFINITION>";
    }

    juce::uint32 C_protocolID = 2998000;   // one per test: the libraries keep the first

    /**
        The user-protocol road as the console wires it: the program's user-protocol service with
        its own TCP (idle 500 ms) and UDP clients, the parameter registry connected by the
        start-up's one call, the device pushed through the system's control registration, a
        simulated device on its own address, and dials of the control model bound to it.
    */
    class XUserProtocolValueRoadEndToEndTest : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.88"));
            peer = std::make_unique<XSimulatedUserProtocolPeer> ("10.77.0.88");
            ASSERT_TRUE (peer->XstartPeer());

            auto made = std::make_unique<XGenericProtocolDefinition>();
            made->definitionID = ++C_protocolID;
            made->name = "Road switcher " + juce::String (C_protocolID);
            auto element = juce::parseXML (xprotocolXml (peer->XgetTCPPort()));
            made->protocolDescription.XloadXML (element.get());
            definition = made.get();
            ASSERT_TRUE (XDefinitionLibraryManager::XaddDefinition (std::move (made)));

            XGenericDSPService::XresetForTesting();
            service = XGenericDSPService::XgetInstance();
            tcp.idleTimeoutMs = 500;
            tcp.XstartClient();
            udp.XstartClient();
            service->XsetTCPClient (&tcp);
            service->XsetUDPClient (&udp);
            service->startThread();
            XconnectProxyManagersToServices (&tick);
        }

        void TearDown() override
        {
            controls.clear();
            XdisconnectProxyManagersFromServices();

            if (service != nullptr)
            {
                service->XstopService();
                service->XclearAllGenericProtocolProcessing();
                service->XsetTCPClient (nullptr);
                service->XsetUDPClient (nullptr);
            }

            tcp.XstopClient();
            udp.XstopClient();
            peer.reset();
            XGenericDSPService::XresetForTesting();
            XProxyFixture::TearDown();
        }

        /** A dial of the control model on the device's output, online; the UI and device
            ranges are both 0 to 100, so the device gets the value turned. */
        XControlBaseComponent* xbind (int output)
        {
            auto made = std::make_unique<XControlBaseComponent>();
            made->XobjectInitialize();
            made->XcreateInitialGenericControlParameter();
            auto* parameter = dynamic_cast<XDSPGenericParameterID*> (made->dspParameters.getFirst());
            EXPECT_NE (parameter, nullptr);
            parameter->protocolID = definition->definitionID;
            parameter->writeMessageID = 1;
            parameter->deviceIP = "10.77.0.88";
            parameter->dspMin = 0;
            parameter->dspMax = 100;
            parameter->XclearData();
            parameter->XaddKeyAttr ((juce::int32) output);
            parameter->XregenerateProxyKey();
            made->uiMin = 0;
            made->uiMax = 100;
            made->valueMode = 1;
            EXPECT_TRUE (made->xremapAllDSPProxy());
            controls.push_back (std::move (made));
            return controls.back().get();
        }

        juce::String xreceived() const
        {
            const auto bytes = peer->XgetTCPBytes();
            return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
        }

        std::unique_ptr<XSimulatedUserProtocolPeer> peer;
        XGenericProtocolDefinition* definition = nullptr;
        XGenericDSPService* service = nullptr;
        XTCPGenericClient tcp;
        XUDPClient udp;
        std::vector<std::unique_ptr<XControlBaseComponent>> controls;
    };
}

TEST_F (XUserProtocolValueRoadEndToEndTest, TurnedValuesArriveAsFramesAndReportedValuesReachEveryBoundControl)
{
    // The push of the device registers its protocol; the greeting goes out on the new connection.
    juce::String address = "10.77.0.88", message;
    ASSERT_TRUE (XDeviceControlRegistration::XgetInstance().XregisterProtocol (address, definition, nullptr, message)) << message;
    ASSERT_TRUE (XwaitFor ([&] { return xreceived() == "HI\r"; })) << xreceived();

    // Two dials on output 3 share one proxy; a turn arrives as the set frame.
    auto* dialA = xbind (3);
    auto* dialB = xbind (3);
    ASSERT_EQ (dialA->dspProxies.size(), 1);
    ASSERT_EQ (dialA->dspProxies.getFirst(), dialB->dspProxies.getFirst());
    dialA->XupdateNetworkDSPValue (2);
    ASSERT_TRUE (XwaitFor ([&] { return xreceived().endsWith ("SET 3 2\r"); })) << xreceived() << "\n" << log->XgetText();
    auto* proxy = dynamic_cast<XDSPProxy*> (dialA->dspProxies.getFirst());
    ASSERT_NE (proxy, nullptr);
    ASSERT_TRUE (XwaitFor ([&] { return proxy->XgetWriteState() == QueltaDSPWriteState::idle; }));

    // The device switches output 3 on its own: both dials follow; output 4's report reaches no dial.
    peer->XpushTCP (juce::MemoryBlock ("OUT 4=1\rOUT 3=5\r", 16));
    ASSERT_TRUE (XwaitFor ([&]
    {
        XpumpMessages (1);
        return dialA->dspValue.toString() == "5" && dialB->dspValue.toString() == "5";
    })) << dialA->dspValue.toString() << "\n" << log->XgetText();
    EXPECT_EQ (peer->XgetConnectionCount(), 1);

    // Another protocol for the same device and port is refused with the user's text.
    auto other = std::make_unique<XGenericProtocolDefinition>();
    auto element = juce::parseXML (xprotocolXml (peer->XgetTCPPort()));
    other->protocolDescription.XloadXML (element.get());
    message.clear();
    EXPECT_FALSE (XDeviceControlRegistration::XgetInstance().XregisterProtocol (address, other.get(), nullptr, message));
    EXPECT_TRUE (message.contains ("10.77.0.88")) << message;
}
