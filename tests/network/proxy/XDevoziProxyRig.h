#pragma once

#include "network/proxy/XVirentolProxyRig.h"

#include "foundation/XSystemSetting.h"
#include "foundation/XThreadStop.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/services/XDevoziService.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XUDPDevoziServer.h"

#include <map>
#include <set>

namespace HVTest
{
    /**
        One simulated Devozi device on an address of its own, the Devozi service singleton whose
        control client talks to it, a Devozi server on a free port that hears what the service
        broadcasts, and proxies of any Devozi class built around an identity at that address.

        The device's store keeps the files it is sent; the rig answers "Ok" to "Run", "Reset" and "Upload"; a command named in
        failing is answered "Error". A test may take a request first with intercept.
    */
    class XDevoziProxyRig : public XProxyFixture
    {
    protected:
        XDevoziProxyRig (const char* address, juce::uint8 lastMacByte) : rigAddress (address), macByte (lastMacByte) {}

        using Segments = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

        void SetUp() override
        {
            XProxyFixture::SetUp();
            HV_REQUIRE_ISOLATED_NETWORK();
            ASSERT_TRUE (XaddNamespaceAddress (rigAddress));

            auto config = XSimulatedDevoziDevice::XquietConfig (rigAddress, 120000);
            const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x02, macByte };
            std::memcpy (config.mac, mac, 6);
            std::memcpy (deviceMac, mac, 6);
            device = std::make_unique<XSimulatedDevoziDevice> (config);
            device->requestHandler = [this] (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock& reply)
            {
                return xanswer (command, segments, reply);
            };
            ASSERT_TRUE (device->XstartDevice());

            bool ok = false;
            broadcasts = std::make_unique<XUDPDevoziServer> (0, ok);
            ASSERT_TRUE (ok);
            broadcasts->XaddListener (&heard);
            broadcasts->startThread();
            udp.XstartClient();

            XSystemSetting::XensureInitialized();
            savedInterfaces = XSystemSetting::C_Singleton.networkInterfaces;
            XSystemSetting::C_Singleton.networkInterfaces.clear();

            service = XDevoziService::XgetInstance();
            client.busyRetryDelayMs = 20;
            client.replyTimeoutMs = 2000;
            client.XstartClient (nullptr, 0, false);
            service->XsetControlClient (&client);
            service->XsetUDPClient (&udp);
            savedPort = service->udpPort.load();
            service->udpPort = broadcasts->XgetPort();
            const juce::uint8 own[6] = { 0x0A, 0x00, 0x00, 0x00, 0x00, 0x62 };
            service->XsetSystemMac (own);
        }

        void TearDown() override
        {
            proxies.clear();

            if (service != nullptr)
            {
                service->XsetControlClient (nullptr);
                service->XsetUDPClient (nullptr);
                service->udpPort = savedPort;
            }

            client.XstopClient();
            udp.XstopClient();

            if (broadcasts != nullptr)
            {
                broadcasts->XstopServer();
                broadcasts->stopThread (XThreadStop::C_limitMs);
            }

            if (device != nullptr)
                device->XstopDevice();

            XSystemSetting::C_Singleton.networkInterfaces = savedInterfaces;
            XProxyFixture::TearDown();
        }

        juce::uint64 XdeviceID() const
        {
            juce::uint64 id = 0;
            for (auto byte : deviceMac)
                id = (id << 8) | byte;
            return id;
        }

        juce::String XdeviceMacText() const     { return XUtility::XconvertMacAddressToString (deviceMac); }

        /** A proxy of class P for the rig's device with a Devozi identity of the model. */
        template <typename P>
        P* XmakeProxy (const juce::String& model = "DEVOZI-TL1616")
        {
            auto identity = XmakeDevozi (XdeviceID(), model);
            std::memcpy (identity->mac, deviceMac, 6);
            juce::uint8 ip[4] = {};
            XUtility::XconvertStringToIPAddress (rigAddress, ip);
            identity->XsetDeviceIP (ip);
            identity->controlPort = (juce::uint32) device->XgetControlPort();
            auto* proxy = new P (identity.release());
            proxy->XsetClock (&clock);
            proxies.add (proxy);
            return proxy;
        }

        /** The requests whose frame begins with ESC and the command word. */
        std::vector<std::string> XrequestsOf (const std::string& command) const
        {
            std::vector<std::string> found;
            for (const auto& r : device->XgetRequests())
                if (r.rfind ("\x1b" + command + " ", 0) == 0 || r == "\x1b" + command + "\r")
                    found.push_back (r);
            return found;
        }

        /** The broadcasts heard whose frame begins with ESC and the command word. */
        std::vector<std::string> XbroadcastsOf (const std::string& command) const
        {
            std::vector<std::string> found;
            for (const auto& r : heard.XgetMessages())
                if (r.rfind ("\x1b" + command, 0) == 0)
                    found.push_back (r);
            return found;
        }

        /** What the device holds under a path. */
        bool XhasFile (const juce::String& path) const                          { return device->XgetStore().XhasFile (path); }
        juce::MemoryBlock XgetFile (const juce::String& path) const             { return device->XgetStore().XgetFile (path); }
        void XputFile (const juce::String& path, const juce::MemoryBlock& data) { device->XgetStore().XsetFile (path, data); }

        /** The paths of the files the device was sent, in order (one chunk each here). */
        std::vector<juce::String> XfilesStored() const
        {
            std::vector<juce::String> paths;
            for (const auto& line : device->XgetStore().XgetLog())
                if (line.startsWith ("UploadFile "))
                    paths.push_back (line.fromFirstOccurrenceOf (" ", false, false).upToLastOccurrenceOf ("[", false, false));
            return paths;
        }

        static juce::MemoryBlock XframeOf (XDevoziMessage& message)
        {
            return { message.XgetMessageBuffer(), message.XgetMessageLength() };
        }

        static juce::MemoryBlock XokFrame (const std::vector<std::pair<juce::String, juce::String>>& segments = {})
        {
            XDevoziStringMessage ok;
            ok.XinitializeMessage (QueltaDevoziCommandOk, 0);
            for (const auto& s : segments)
                ok.XaddSegment (QueltaDevoziCommandOk, s.first, s.second);
            return XframeOf (ok);
        }

        static juce::MemoryBlock XerrorFrame()
        {
            const std::string error = "\x1b" "Error /Int/Error:1\r";
            return { error.data(), error.size() };
        }

        std::function<bool (QueltaDevoziCommandID, const Segments&, juce::MemoryBlock&)> intercept;
        std::set<QueltaDevoziCommandID> failing;

        const char* rigAddress;
        juce::uint8 macByte;
        juce::uint8 deviceMac[6] = {};
        std::unique_ptr<XSimulatedDevoziDevice> device;
        std::unique_ptr<XUDPDevoziServer> broadcasts;
        XRecordingListener heard;
        XDevoziService* service = nullptr;
        XTCPDevoziClient client;
        XUDPClient udp;
        XRecordingClock clock;
        juce::ReferenceCountedArray<XBaseProxy> proxies;

    private:
        bool xanswer (QueltaDevoziCommandID command, const Segments& segments, juce::MemoryBlock& reply)
        {
            if (intercept && intercept (command, segments, reply))
                return true;

            if (failing.count (command) != 0)
            {
                reply = XerrorFrame();
                return true;
            }

            switch (command)
            {
                case QueltaDevoziCommandRun:
                case QueltaDevoziCommandReset:
                case QueltaDevoziCommandUpload:
                    reply = XokFrame();
                    return true;

                default:
                    return false;
            }
        }

        juce::StringArray savedInterfaces;
        int savedPort = 0;
    };
}
