#include "network/proxy/XProxyTestSupport.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPServer.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"

using namespace HVTest;

// A Virentol device the program knows at one address (from the list of known devices, or from
// before it fell silent) whose heartbeats now come from another: the service has not heard it
// yet, so nothing in front of the proxy manager filters them. The device must not be set online
// at the address it left; its information is asked for where it speaks from, and its answer
// moves it there.
namespace
{
    const juce::uint8 C_movedMac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x57 };

    /** A heartbeat; its sequence is the device's status (bit 0: its information has changed). */
    juce::MemoryBlock xheartbeatOf (const juce::uint8* mac, juce::uint16 sequence)
    {
        XVirentolCPUCommandMessage message;
        message.XinitializeMessage (nullptr, nullptr, 0);
        message.XloadCommand (XVirentolCPUHeartBeat, 0, sequence);
        message.XsetSourceID (mac);
        message.XsetBroadcastDestination();
        message.XsetTransport (XVirentolMessage::C_transportUDP);
        message.XupdateMessageLengthAndCRC();
        return juce::MemoryBlock (message.XgetBuffer(), message.XgetFrameSize());
    }

    juce::MemoryBlock xrecordOf (const juce::uint8* mac, const char* address)
    {
        XSimulatedVirentolDevice::XConfig config;
        config.address = address;
        config.model = "VIRENTOL-A0808";
        std::memcpy (config.mac, mac, 6);
        return XSimulatedVirentolDevice (config).XbuildDeviceInfo();
    }

    /** Handles a frame as if the UDP server had heard it from sender. */
    unsigned char xhearFrom (XVirentolService& service, const char* sender, juce::MemoryBlock frame)
    {
        unsigned char result = 0xEE;
        XUDPServer::XsetCurrentSender (sender);
        service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), &result);
        XUDPServer::XsetCurrentSender ({});
        return result;
    }

    /** The device-information requests a socket received, addressed to which MAC. */
    std::vector<juce::MemoryBlock> xrequestsAt (juce::DatagramSocket& socket, int firstWaitMs)
    {
        std::vector<juce::MemoryBlock> received;
        juce::HeapBlock<juce::uint8> buffer (2048);
        while (socket.waitUntilReady (true, received.empty() ? firstWaitMs : 300) == 1)
        {
            const int got = socket.read (buffer.get(), 2048, false);
            if (got <= 0)
                break;
            received.emplace_back (buffer.get(), (size_t) got);
        }
        return received;
    }

    class XVirentolHeardElsewhere : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            udp.XstartClient();
            service.XsetUDPClient (&udp);
            service.infoRequestIntervalMs = 60000;
            service.XaddDeviceServiceListener (&manager);
            manager.XsetServiceLink (&service);
            manager.XsetClock (&clock);
        }

        void TearDown() override
        {
            service.XremoveDeviceServiceListener (&manager);
            udp.XstopClient();
            XProxyFixture::TearDown();
        }

        /** The proxy of a device known at address but not heard yet (as the list replay makes it). */
        XDeviceProxy::Ptr xknownAt (const char* address)
        {
            auto identity = XmakeVirentol (id);
            const juce::IPAddress ip (address);
            identity->XsetDeviceIP (ip.address);
            manager.XDeviceInfoReceived (id, identity.get(), false);
            XpumpMessages (5);      // its announcement reaches the listeners
            return manager.XgetDeviceProxy (id);
        }

        juce::String xaddressOf (XDeviceProxy& proxy)
        {
            const juce::ScopedLock scope (proxy.XgetIdentityLock());
            return proxy.XgetDeviceID() != nullptr ? proxy.XgetDeviceID()->ipText : juce::String();
        }

        const juce::uint64 id = XdeviceIDOf (C_movedMac);
        XManualClock clock;
        XUDPClient udp;
        XVirentolService service;
        XVirentolDeviceProxyManager manager;
    };
}

TEST_F (XVirentolHeardElsewhere, AKnownDeviceHeardFromAnotherAddressIsAskedThereAndGoesOnlineOnlyWithItsAnswer)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (XaddNamespaceAddress ("10.77.0.57"));
    juce::DatagramSocket fresh (false);
    ASSERT_TRUE (fresh.bindToPort (0, "10.77.0.57"));
    service.udpPort = fresh.getBoundPort();

    auto proxy = xknownAt ("10.77.0.56");
    ASSERT_NE (proxy, nullptr);
    ASSERT_FALSE (proxy->XisProxyOnline());

    // Its heartbeats from .57 pass the service (it has heard nothing of the device yet) and
    // leave the proxy offline at .56.
    for (juce::uint16 k = 0; k < 10; ++k)
        EXPECT_EQ (xhearFrom (service, "10.77.0.57", xheartbeatOf (C_movedMac, (juce::uint16) (2 * k))), 0);
    EXPECT_FALSE (proxy->XisProxyOnline()) << "set online at " << xaddressOf (*proxy) << ", which the device left";

    // .57 is asked once, for this device.
    const auto received = xrequestsAt (fresh, 5000);
    ASSERT_EQ (received.size(), 1u);
    const auto* frame = static_cast<const juce::uint8*> (received[0].getData());
    const auto n = (juce::uint32) received[0].getSize();
    ASSERT_TRUE (XVirentolMessage::XvalidateFrameCRC (frame, n));
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (frame, n), XVirentolCPUDeviceInfoRequest);
    EXPECT_EQ (std::memcmp (frame + 11, C_movedMac, 6), 0) << "addressed to the device";

    // Its answer from there moves it and sets it online; its heartbeats keep it so.
    EXPECT_EQ (xhearFrom (service, "10.77.0.57", xrecordOf (C_movedMac, "10.77.0.57")), 0);
    EXPECT_EQ (manager.XgetDeviceProxy (id), proxy);
    EXPECT_TRUE (proxy->XisProxyOnline());
    EXPECT_EQ (xaddressOf (*proxy), "10.77.0.57");
    EXPECT_EQ (xhearFrom (service, "10.77.0.57", xheartbeatOf (C_movedMac, 22)), 0);
    EXPECT_TRUE (proxy->XisProxyOnline());
}

TEST_F (XVirentolHeardElsewhere, AKnownDeviceHeardFromItsOwnAddressGoesOnlineAtItsFirstHeartbeat)
{
    // What the list replay is for: a device that is where it was is online at once, unasked.
    auto proxy = xknownAt ("10.77.0.58");
    ASSERT_NE (proxy, nullptr);
    EXPECT_EQ (xhearFrom (service, "10.77.0.58", xheartbeatOf (C_movedMac, 2)), 0);
    EXPECT_TRUE (proxy->XisProxyOnline()) << "at " << xaddressOf (*proxy);
    EXPECT_EQ (xaddressOf (*proxy), "10.77.0.58");
}
