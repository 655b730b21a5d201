#pragma once

#include "network/proxy/XProxyTestSupport.h"

#include "network/proxy/XVirentolDeviceProxy.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPClient.h"

#include <mutex>
#include <vector>

namespace HVTest
{
    /** A clock the test sets; waits are recorded and move its time on instead of sleeping. */
    class XRecordingClock : public XProxyClock
    {
    public:
        juce::int64 XgetMilliseconds() const override   { return now.load(); }

        void XsleepMilliseconds (int milliseconds) const override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            sleeps.push_back (milliseconds);
            now += milliseconds;
        }

        std::vector<int> XgetSleeps() const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return sleeps;
        }

        mutable std::atomic<juce::int64> now { 1700000000000 };

    private:
        mutable std::mutex mutex;
        mutable std::vector<int> sleeps;
    };

    /** Records the action texts a proxy posts (delivered while messages are pumped). */
    class XRecordingActions : public juce::ActionListener
    {
    public:
        explicit XRecordingActions (XBaseProxy& watched) : proxy (watched)    { proxy.addActionListener (this); }
        ~XRecordingActions() override                                        { proxy.removeActionListener (this); }

        void actionListenerCallback (const juce::String& text) override
        {
            const std::lock_guard<std::mutex> guard (mutex);
            texts.add (text);
        }

        int XcountOf (const juce::String& text) const
        {
            const std::lock_guard<std::mutex> guard (mutex);
            int n = 0;
            for (const auto& t : texts)
                n += t == text ? 1 : 0;
            return n;
        }

    private:
        XBaseProxy& proxy;
        mutable std::mutex mutex;
        juce::StringArray texts;
    };

    /**
        One simulated Virentol device on an address of its own, the Virentol service singleton
        whose clients talk to it (TCP on the device's free port, UDP to its request port), and
        proxies of any Virentol class built around an identity at that address. Busy devices
        are asked again after 20 ms; a missing reply is given up after a second.
    */
    class XVirentolProxyRig : public XProxyFixture
    {
    protected:
        XVirentolProxyRig (const char* address, juce::uint8 lastMacByte) : rigAddress (address), macByte (lastMacByte) {}

        void SetUp() override
        {
            XProxyFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress (rigAddress));

            auto config = XSimulatedVirentolDevice::XquietConfig (rigAddress, 120000);
            config.tcpPort = 0;
            const juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x01, macByte };
            std::memcpy (config.mac, mac, 6);
            std::memcpy (deviceMac, mac, 6);
            device = std::make_unique<XSimulatedVirentolDevice> (config);
            ASSERT_TRUE (device->XstartDevice());

            XVirentolService::XresetForTesting();
            service = XVirentolService::XgetInstance();
            ASSERT_NE (service, nullptr);
            client.replyWaitLimitMs = 1000;
            client.XstartClient();
            udp.XstartClient();
            service->XsetTCPClient (&client);
            service->XsetUDPClient (&udp);
            service->tcpPort = device->XgetTCPPort();
            service->udpPort = device->XgetRequestPort();
            service->busyRetryDelayMs = 20;
        }

        void TearDown() override
        {
            proxies.clear();

            if (service != nullptr)
            {
                service->XsetTCPClient (nullptr);
                service->XsetUDPClient (nullptr);
            }

            client.XstopClient();
            udp.XstopClient();

            if (device != nullptr)
                device->XstopDevice();

            XVirentolService::XresetForTesting();
            XVirentolMessage::C_systemDevice = nullptr;
            XProxyFixture::TearDown();
        }

        juce::uint64 XdeviceID() const
        {
            juce::uint64 id = 0;
            for (auto byte : deviceMac)
                id = (id << 8) | byte;
            return id;
        }

        /** A proxy of class P for the rig's device (model as given), using the rig's clock. */
        template <typename P>
        P* XmakeProxy (const juce::String& model = "VIRENTOL-A0808", std::function<void (XVirentolDeviceID&)> adjust = {})
        {
            auto identity = XmakeVirentol (XdeviceID(), model);
            juce::uint8 ip[4] = {};
            XUtility::XconvertStringToIPAddress (rigAddress, ip);
            identity->XsetDeviceIP (ip);
            if (adjust)
                adjust (*identity);
            auto* proxy = new P (identity.release());
            proxy->XsetClock (&clock);
            proxies.add (proxy);
            return proxy;
        }

        std::vector<juce::uint16> XcommandsReceived() const
        {
            std::vector<juce::uint16> commands;
            for (const auto& r : device->XgetRequests())
            {
                auto* b = static_cast<const juce::uint8*> (r.getData());
                if (r.getSize() >= 21)
                    commands.push_back ((juce::uint16) ((b[19] << 8) | b[20]));
            }
            return commands;
        }

        const char* rigAddress;
        juce::uint8 macByte;
        juce::uint8 deviceMac[6] = {};
        std::unique_ptr<XSimulatedVirentolDevice> device;
        XVirentolService* service = nullptr;
        XTCPClient client;
        XUDPClient udp;
        XRecordingClock clock;
        juce::ReferenceCountedArray<XBaseProxy> proxies;
    };
}
