#include "foundation/XUtility.h"
#include "foundation/XThreadStop.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/support/XLogCapture.h"
#include "network/services/XIP232Service.h"
#include "network/proxy/XIP232DeviceProxy.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedZU232Adapter.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPIP232Server.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    /** An adapter's answer: MAC, version, target, own address and port, gateway, serial settings, mask. */
    std::vector<juce::uint8> xanswer (juce::uint8 lastMacByte, const juce::uint8 (&ipLastOctetFirst)[4])
    {
        std::vector<juce::uint8> a (35, 0);
        const juce::uint8 head[] = { 0x00, 0x1E, 0xC0, 0x00, 0x00, lastMacByte,
                                     0x23,                       // version 2.3
                                     20, 0, 77, 10,              // target 10.77.0.20
                                     0x39, 0x30,                 // target port 12345
                                     ipLastOctetFirst[0], ipLastOctetFirst[1], ipLastOctetFirst[2], ipLastOctetFirst[3],
                                     0xDC, 0x05,                 // own port 1500
                                     1, 0, 77, 10,               // gateway 10.77.0.1
                                     2,                          // mode
                                     0x00, 0xC2, 0x01,           // 115200 baud
                                     3,                          // 8N1
                                     0x07, 0x00,                 // adapter 7
                                     1,                          // ID type
                                     0, 255, 255, 255 };         // mask 255.255.255.0
        std::copy (std::begin (head), std::end (head), a.begin());
        return a;
    }

    struct XAdapterListener : XIP232DeviceServiceListener
    {
        void XIP232DeviceInfoReceived (juce::uint64 id, XIP232DeviceID* identity, bool online) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            heard.push_back ({ id, identity->ipText, online });
        }
        size_t xcount()   { const std::lock_guard<std::mutex> g (mutex); return heard.size(); }

        struct Heard { juce::uint64 id; juce::String ip; bool online; };
        std::mutex mutex;
        std::vector<Heard> heard;
    };
}

TEST (XIP232Service, AnAnswerBecomesTheAdaptersIdentity)
{
    const juce::uint8 ip[4] = { 10, 1, 168, 192 };
    const auto answer = xanswer (0x42, ip);
    XIP232DeviceID identity;
    ASSERT_TRUE (XIP232Service::XreadAnswer (answer.data(), (juce::uint32) answer.size(), identity));
    EXPECT_EQ (identity.deviceID, 0x001EC0000042ull);
    EXPECT_EQ (identity.versionText, "2.3");
    EXPECT_EQ (identity.ipText, "192.168.1.10");
    EXPECT_EQ (identity.broadcastText, "192.168.1.255");
    EXPECT_EQ (identity.targetIPText, "10.77.0.20");
    EXPECT_EQ (identity.targetPort, 12345);
    EXPECT_EQ (identity.devicePort, 1500);
    EXPECT_EQ (XUtility::XconvertIpAddressToString (identity.gateway), "10.77.0.1");
    EXPECT_EQ (identity.baudRate, 115200u);
    EXPECT_EQ (identity.lineParameters, 3);
    EXPECT_EQ (identity.identifier, 7);
    EXPECT_EQ (identity.identifierType, 1);
    EXPECT_EQ (identity.modelName, XIP232DeviceID().modelName);

    XIP232DeviceID untouched;
    EXPECT_FALSE (XIP232Service::XreadAnswer (answer.data(), 34, untouched));
    EXPECT_EQ (untouched.deviceID, 0u);
}

TEST (XIP232Service, TheFirstDiscoveryLeavesAtOnceAndAnswersFromTheirOwnAddressReachTheListeners)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    // A plain socket stands where the adapters listen (the ZU232 server takes only 35 bytes).
    bool ok = false;
    juce::DatagramSocket rawSocket (false);
    ASSERT_TRUE (rawSocket.bindToPort (0, "127.0.0.1"));

    XUDPClient client;
    client.XstartClient();
    XIP232Service service;
    service.XsetUDPClient (&client);
    service.destination = "127.0.0.1";
    service.port = rawSocket.getBoundPort();
    service.localPort = 0;
    service.startThread();

    char buffer[64] = {};
    ASSERT_EQ (rawSocket.waitUntilReady (true, 2000), 1);     // well before the ten seconds
    juce::String senderIP;
    int senderPort = 0;
    ASSERT_EQ (rawSocket.read (buffer, sizeof (buffer), false, senderIP, senderPort), 40);
    EXPECT_EQ (std::string (buffer, 40), "0123456789012345678901234567890123456789");
    EXPECT_TRUE (service.XstopService());

    // Answers, through the real server.
    XUDPIP232Server server (0, ok, "127.0.0.1");
    ASSERT_TRUE (ok);
    XAdapterListener listener;
    service.XaddDeviceServiceListener (&listener);
    server.XaddListener (&service);
    server.startThread();

    HVTest::XLogCapture log ("zu232answers");
    const juce::uint8 loopback[4] = { 1, 0, 0, 127 };
    const juce::uint8 elsewhere[4] = { 9, 0, 77, 10 };
    for (const auto& answer : { xanswer (1, loopback), xanswer (2, loopback), xanswer (1, loopback), xanswer (3, elsewhere) })
        ASSERT_EQ (rawSocket.write ("127.0.0.1", server.XgetPort(), answer.data(), (int) answer.size()), 35);
    const std::vector<juce::uint8> shortAnswer (34, 1);
    rawSocket.write ("127.0.0.1", server.XgetPort(), shortAnswer.data(), (int) shortAnswer.size());

    ASSERT_TRUE (HVTest::XwaitFor ([&] { return listener.xcount() >= 3; }));
    juce::Thread::sleep (200);
    {
        const std::lock_guard<std::mutex> g (listener.mutex);
        ASSERT_EQ (listener.heard.size(), 3u);
        std::multiset<juce::uint64> ids;
        for (const auto& h : listener.heard)
        {
            ids.insert (h.id);
            EXPECT_EQ (h.ip, "127.0.0.1");
            EXPECT_TRUE (h.online);
        }
        EXPECT_EQ (ids.count (0x001EC0000001ull), 2u);
        EXPECT_EQ (ids.count (0x001EC0000002ull), 1u);
    }
    EXPECT_TRUE (log.XcontainsLine ("claims the address 10.77.0.9"));

    server.XstopServer();
    server.stopThread (XThreadStop::C_limitMs);
    service.XremoveDeviceServiceListener (&listener);
    service.XsetUDPClient (nullptr);
    client.XstopClient();
}

TEST (XIP232Service, SendingWithoutAClientFailsWithALogLine)
{
    HVTest::XLogCapture log ("zu232noclient");
    XIP232Service service;
    EXPECT_FALSE (service.XsendDiscoveryRequest());
    EXPECT_TRUE (log.XcontainsLine ("XIP232Service->xsendDiscoveryMessage: UDP Client not available. Send Aborted!"));
}

//==============================================================================
// The simulated adapter of the end-to-end runs must speak the wire the service and the proxy
// speak: its record reads back as its settings, and a configuration the proxy builds becomes
// its settings (another adapter's, a short one or a discovery request leave them alone).
TEST (XIP232Service, TheSimulatedAdapterReadsTheProxysConfigurationAndAnswersWithIt)
{
    const juce::uint8 mac[6] = { 0x02, 0x00, 0x5A, 0x32, 0x01, 0x07 };
    XSimulatedZU232Adapter::XSettings held;

    XIP232DeviceID configuration;
    std::memcpy (configuration.mac, mac, 6);
    const juce::uint8 ip[4] = { 10, 77, 0, 24 }, mask[4] = { 255, 255, 0, 0 }, gateway[4] = { 10, 77, 0, 254 },
                      target[4] = { 10, 77, 0, 9 };
    configuration.XsetDeviceIP (ip);
    std::memcpy (configuration.subnetMask, mask, 4);
    std::memcpy (configuration.gateway, gateway, 4);
    std::memcpy (configuration.targetIP, target, 4);
    configuration.targetPort = 50001;
    configuration.devicePort = 4100;
    configuration.mode = 1;
    configuration.baudRate = 115200;
    configuration.lineParameters = 0x1B;
    configuration.identifier = 513;
    configuration.identifierType = 2;
    const auto datagram = XIP232DeviceProxy::XbuildConfigDatagram (configuration);
    const auto* bytes = static_cast<const juce::uint8*> (datagram.getData());

    // Refused: another MAC, a cut datagram, the discovery request.
    const juce::uint8 otherMac[6] = { 0x02, 0x00, 0x5A, 0x32, 0x01, 0x08 };
    EXPECT_FALSE (XSimulatedZU232Adapter::XreadConfiguration (bytes, (int) datagram.getSize(), otherMac, held));
    EXPECT_FALSE (XSimulatedZU232Adapter::XreadConfiguration (bytes, (int) datagram.getSize() - 1, mac, held));
    EXPECT_FALSE (XSimulatedZU232Adapter::XreadConfiguration (XIP232Service::C_discoverRequest, 40, mac, held));
    EXPECT_EQ (held.mode, XSimulatedZU232Adapter::XSettings().mode);

    ASSERT_TRUE (XSimulatedZU232Adapter::XreadConfiguration (bytes, (int) datagram.getSize(), mac, held));
    EXPECT_EQ (held.mode, 1);
    EXPECT_EQ (held.baudRate, 115200);
    EXPECT_EQ (held.lineParameters, 0x1B);
    EXPECT_EQ (held.targetPort, 50001);
    EXPECT_EQ (held.devicePort, 4100);
    EXPECT_EQ (held.identifier, 513);
    EXPECT_EQ (held.identifierType, 2);
    EXPECT_EQ (std::memcmp (held.ip, ip, 4), 0);
    EXPECT_EQ (std::memcmp (held.mask, mask, 4), 0);
    EXPECT_EQ (std::memcmp (held.gateway, gateway, 4), 0);
    EXPECT_EQ (std::memcmp (held.targetIP, target, 4), 0);

    const auto record = XSimulatedZU232Adapter::XbuildRecord (mac, held);
    ASSERT_EQ ((int) record.getSize(), XIP232Service::C_answerSize);
    XIP232DeviceID answer;
    ASSERT_TRUE (XIP232Service::XreadAnswer (static_cast<const juce::uint8*> (record.getData()), (juce::uint32) record.getSize(), answer));
    EXPECT_EQ (answer.deviceID, 0x02005A320107ull);
    EXPECT_EQ (answer.ipText, "10.77.0.24");
    EXPECT_EQ (answer.targetIPText, "10.77.0.9");
    EXPECT_EQ ((int) answer.targetPort, 50001);
    EXPECT_EQ ((int) answer.devicePort, 4100);
    EXPECT_EQ ((int) answer.mode, 1);
    EXPECT_EQ (answer.baudRate, 115200u);
    EXPECT_EQ ((int) answer.lineParameters, 0x1B);
    EXPECT_EQ ((int) answer.identifier, 513);
    EXPECT_EQ ((int) answer.identifierType, 2);
    EXPECT_EQ (std::memcmp (answer.subnetMask, mask, 4), 0);
    EXPECT_EQ (std::memcmp (answer.gateway, gateway, 4), 0);
}
