#include "model/identities/device/XDevoziDeviceID.h"
#include "foundation/XThreadStop.h"
#include "model/support/XLogCapture.h"
#include "network/devozi/XDevoziMessage.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedForger.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XUDPDevoziServer.h"
#include "network/transport/XUDPServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
    /** A heartbeat frame of those segments, in that order. */
    juce::MemoryBlock xheartbeatOf (const std::vector<std::pair<const char*, juce::String>>& segments)
    {
        XDevoziStringMessage message;
        message.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0);
        for (const auto& [target, value] : segments)
            message.XaddSegment (QueltaDevoziCommandHeartBeat, target, value);
        return juce::MemoryBlock (message.XgetMessageBuffer(), message.XgetMessageLength());
    }

    /** A port on 127.0.0.1 that nobody listens on (0 when none could be had): a connection to
        it is refused at once. */
    int xrefusedPort()
    {
        juce::StreamingSocket closed;
        if (! closed.createListener (0, "127.0.0.1"))
            return 0;
        const int port = closed.getBoundPort();
        closed.close();
        return port;
    }

    struct XRecordingDevoziListener : XDevoziDeviceServiceListener, XDevoziDSPServiceListener
    {
        void XDeviceHeartBeatReceived (juce::uint64 id, bool&, bool& newDevice, bool& refreshDue) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            heartbeats.push_back (id);
            newDevice = heartbeats.size() == 1;
            refreshDue = newDevice;
        }
        void XNewDeviceHeartBeatReceived (juce::uint64 id, const juce::String& model, const juce::String& ip,
                                          const juce::String&, const juce::String&, bool) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            newDevices.push_back ({ id, model, ip, 0 });
        }
        void XDeviceInfoReceived (juce::uint64 id, XDeviceID* identity, bool full, bool) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            auto* devozi = dynamic_cast<XDevoziDeviceID*> (identity);
            infos.push_back ({ id, identity->name, identity->ipText, devozi != nullptr && full ? (int) devozi->updatePort : -1 });
        }
        void XDSPDevoziDataUpdated (juce::uint64, juce::int64 key, const juce::String& value) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            values.push_back ({ key, value });
        }

        struct Device { juce::uint64 id; juce::String text, ip; int port; };
        std::mutex mutex;
        std::vector<juce::uint64> heartbeats;
        std::vector<Device> newDevices, infos;
        std::vector<std::pair<juce::int64, juce::String>> values;
    };
}

TEST (XDevoziServiceDiscovery, AHeardDeviceIsAnnouncedAskedForItsInformationAndPushesItsValues)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.49"));
    XDevoziService service;
    XRecordingDevoziListener listener;
    service.XaddDeviceServiceListener (&listener);
    service.XaddDSPServiceListener (&listener);
    const juce::uint8 ownMac[6] = { 0x0A, 0, 0, 0, 0, 0x49 };
    service.XsetSystemMac (ownMac);
    XTCPDevoziClient control, update;
    control.replyTimeoutMs = 2000;
    control.XstartClient (nullptr, 0, false);
    update.XstartClient (nullptr, 0, true);
    update.XaddDevoziMessageListener (&service);
    service.XsetControlClient (&control);
    service.fetchDeviceInfo = true;

    bool ok = false;
    XUDPDevoziServer server (0, ok);
    ASSERT_TRUE (ok);
    server.XaddListener (&service);
    server.startThread();

    const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x49 };
    XSimulatedDevoziDevice device (XSimulatedDevoziDevice::XannouncingConfig ("10.77.0.49", mac, server.XgetPort(), 50, 10000));
    ASSERT_TRUE (device.XstartDevice());

    EXPECT_TRUE (HVTest::XwaitFor ([&] { const std::lock_guard<std::mutex> g (listener.mutex);
                                         return listener.infos.size() == 1 && listener.heartbeats.size() >= 2; }));
    {
        const std::lock_guard<std::mutex> g (listener.mutex);
        ASSERT_EQ (listener.newDevices.size(), 1u);
        EXPECT_EQ (listener.newDevices[0].id, 0x0200DE000049ull);
        EXPECT_EQ (listener.newDevices[0].text, "DEVOZI-TL1616");
        EXPECT_EQ (listener.newDevices[0].ip, "10.77.0.49");
        ASSERT_EQ (listener.infos.size(), 1u);
        EXPECT_EQ (listener.infos[0].text, "Simulated Devozi");
        EXPECT_EQ (listener.infos[0].port, device.XgetUpdatePort());
    }
    const auto requests = device.XgetRequests();
    ASSERT_FALSE (requests.empty());
    EXPECT_EQ (requests[0], "\x1b" "DevInfo /Int/SrcMac:0A-00-00-00-00-49" + std::string (1, '\0') + ";/Int/DestMac:00-00-00-00-00-00"
                            + std::string (1, '\0') + "\r");

    // Subscribed on the update port, a value the device changes comes back keyed by its target.
    const std::string subscribe = "\x1bSubscribe /Dev/Mute:\r";
    ASSERT_TRUE (update.XsendStartupMessage (0x0200DE000049ull, "10.77.0.49", device.XgetUpdatePort(), subscribe.data(), (juce::uint32) subscribe.size()));
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return device.XgetRequests().size() >= 2; }));
    device.XsetValue ("/Dev/Mute", "1");
    ASSERT_TRUE (HVTest::XwaitFor ([&] { const std::lock_guard<std::mutex> g (listener.mutex); return ! listener.values.empty(); }));
    juce::int64 key = 0;
    XDevoziMessage::XdetermineTargetID ((const juce::uint8*) "/Dev/Mute", 9, key);
    {
        const std::lock_guard<std::mutex> g (listener.mutex);
        EXPECT_EQ (listener.values[0].first, key);
        EXPECT_EQ (listener.values[0].second, "1");
    }

    device.XstopDevice();
    server.XstopServer();
    server.stopThread (XThreadStop::C_limitMs);
    service.XsetControlClient (nullptr);
    update.XstopClient();
    control.XstopClient();
}

TEST (XDevoziServiceDiscovery, HeartbeatsThatAreOursOrNotForUsOrIncompleteAreDropped)
{
    HVTest::XLogCapture log ("devoziheartbeats");
    XDevoziService service;
    XRecordingDevoziListener listener;
    service.XaddDeviceServiceListener (&listener);
    const juce::uint8 ownMac[6] = { 0x0A, 0, 0, 0, 0, 0x50 };
    service.XsetSystemMac (ownMac);

    auto heartbeat = [] (std::vector<std::pair<const char*, juce::String>> segments)
    {
        XDevoziStringMessage message;
        message.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0);
        for (auto& [target, value] : segments)
            message.XaddSegment (QueltaDevoziCommandHeartBeat, target, value);
        return juce::MemoryBlock (message.XgetMessageBuffer(), message.XgetMessageLength());
    };
    const juce::String device ("02-00-DE-00-00-50");
    struct Case { const char* name; juce::MemoryBlock frame; bool heard; };
    const std::vector<Case> cases {
        { "complete", heartbeat ({ { "/Int/SrcMac", device }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/Status", "0" },
                                   { "/Sys/CtrlPort", "19150" }, { "/Sys/Ip", "10.77.0.50" } }), true },
        { "our own", heartbeat ({ { "/Int/SrcMac", "0A-00-00-00-00-50" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/Status", "0" },
                                  { "/Sys/CtrlPort", "19150" }, { "/Sys/Ip", "10.77.0.50" } }), false },
        { "for another computer", heartbeat ({ { "/Int/SrcMac", device }, { "/Int/DestMac", "0B-00-00-00-00-01" }, { "/Sys/Status", "0" },
                                               { "/Sys/CtrlPort", "19150" }, { "/Sys/Ip", "10.77.0.50" } }), false },
        { "destination first", heartbeat ({ { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Int/SrcMac", device }, { "/Sys/Status", "0" },
                                            { "/Sys/CtrlPort", "19150" }, { "/Sys/Ip", "10.77.0.50" } }), false },
        { "no control port", heartbeat ({ { "/Int/SrcMac", device }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/Status", "0" },
                                          { "/Sys/Ip", "10.77.0.50" } }), false },
        { "not a MAC", heartbeat ({ { "/Int/SrcMac", "hello" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/CtrlPort", "19150" },
                                    { "/Sys/Ip", "10.77.0.50" } }), false },
        { "garbage", juce::MemoryBlock ("\x1bNoSuchCommand\r", 15), false },
    };
    for (const auto& c : cases)
    {
        const auto before = listener.heartbeats.size();
        auto frame = c.frame;
        service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), nullptr);
        EXPECT_EQ (listener.heartbeats.size() - before, c.heard ? 1u : 0u) << c.name;
    }

    // The complete heartbeat again, now from an address other than the one it names.
    auto spoofed = cases[0].frame;
    XUDPServer::XsetCurrentSender ("10.77.0.99");
    service.XudpMessageHandler (spoofed, (unsigned int) spoofed.getSize(), nullptr);
    XUDPServer::XsetCurrentSender ("10.77.0.50");
    service.XudpMessageHandler (spoofed, (unsigned int) spoofed.getSize(), nullptr);
    XUDPServer::XsetCurrentSender ({});
    EXPECT_EQ (listener.heartbeats.size(), 2u);
    EXPECT_TRUE (log.XcontainsLine ("heartbeat from 10.77.0.99 claims the address 10.77.0.50"));
    EXPECT_TRUE (log.XcontainsLine ("XDevoziService->XudpMessageHandler: Invalid command. Skipping message"));
}

TEST (XDevoziServiceDiscovery, ADeviceInformationReplyFillsCardsVersionsAndNetworkDetails)
{
    HVTest::XLogCapture log ("devoziinfo");
    XDevoziService service;
    XRecordingDevoziListener listener;
    service.XaddDeviceServiceListener (&listener);
    const juce::uint8 ownMac[6] = { 0x0A, 0, 0, 0, 0, 0x4A };
    service.XsetSystemMac (ownMac);

    struct XCapture : XDevoziDeviceServiceListener
    {
        XDevoziDeviceID identity;
        int calls = 0;
        void XDeviceInfoReceived (juce::uint64, XDeviceID* received, bool, bool) override
        {
            identity.XcopyFromIDObject (received, false);
            ++calls;
        }
    } capture;
    service.XaddDeviceServiceListener (&capture);

    XDevoziStringMessage reply;
    reply.XinitializeMessage (QueltaDevoziCommandOk, 0);
    const std::pair<const char*, const char*> segments[] =
    {
        { "/Int/SrcMac", "02-00-DE-00-00-4A" }, { "/Int/DestMac", "0A-00-00-00-00-4A" },
        { "/Sys/Ip", "10.77.0.74" }, { "/Sys/CtrlPort", "19150" }, { "/Sys/UpdatePort", "19151" },
        { "/Sys/Dante1/Mac", "02-11-22-33-44-55" }, { "/Sys/Dante2/Mac", "not a mac" },
        { "/Sys/TimeZone", "Europe/Oslo" }, { "/Sys/NTPEnable", "1" }, { "/Sys/DNSIp", "10.77.0.53" },
        { "/Dev/Password", "pw" }, { "/Dev/Option/Installed", "AEC,FIR" },
        { "/Dev/CardID/Dante", "7" }, { "/Dev/CardID/1", "3" }, { "/Dev/CardID/24", "12" },
        { "/Dev/MainBoardVersion", "1.2-3" }, { "/Dev/CardVersion/1", "v1" }, { "/Dev/CardVersion/24", "v24" },
        { "/Dev/ZororRecovery", "1" },
    };
    for (const auto& [target, value] : segments)
        ASSERT_TRUE (reply.XaddSegment (QueltaDevoziCommandOk, target, value)) << target;

    XDevoziStringMessage parsed;
    ASSERT_TRUE (parsed.XinterpretMessageBuffer (reply.XgetMessageBuffer(), reply.XgetMessageLength()));
    service.xhandleDeviceInfoReplyMessage (&parsed);

    ASSERT_EQ (capture.calls, 1);
    const auto& id = capture.identity;
    const juce::uint8 dante1[6] = { 0x02, 0x11, 0x22, 0x33, 0x44, 0x55 };
    const juce::uint8 none[6] = {};
    const juce::uint8 dns[4] = { 10, 77, 0, 53 };
    EXPECT_EQ (std::memcmp (id.dante1MAC, dante1, 6), 0);
    EXPECT_EQ (std::memcmp (id.dante2MAC, none, 6), 0);
    EXPECT_EQ (std::memcmp (id.dnsIP, dns, 4), 0);
    EXPECT_EQ (id.timeZone, "Europe/Oslo");
    EXPECT_TRUE (id.ntp);
    EXPECT_EQ (id.devicePassword, "pw");
    EXPECT_EQ (id.installedOptions, "AEC,FIR");
    EXPECT_EQ (id.slotCardTypes[0], 7);
    EXPECT_EQ (id.slotCardTypes[1], 3);
    EXPECT_EQ (id.slotCardTypes[24], 12);
    EXPECT_EQ (id.slotVersions[0], "1.2-3");
    EXPECT_EQ (id.slotVersions[1], "v1");
    EXPECT_EQ (id.slotVersions[24], "v24");
    EXPECT_TRUE (id.zororRecovery);
    EXPECT_FALSE (log.XcontainsLine ("pw"));
}

TEST (XDevoziServiceDiscovery, SlotNumbersOutsideTheRecordAreIgnored)
{
    XDevoziDeviceID identity;
    struct Case { const char* target; bool taken; };
    const Case cases[] =
    {
        { "/Dev/CardID/0", false }, { "/Dev/CardID/25", false }, { "/Dev/CardID/999", false }, { "/Dev/CardID/x", false },
        { "/Dev/CardID/", false }, { "/Dev/CardVersion/0", false }, { "/Dev/CardVersion/25", false },
        { "/Dev/CardID/01", true }, { "/Dev/CardVersion/12", true }, { "/Dev/Unknown", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (XDevoziService::xreadDeviceInfoDetail (identity, c.target, "5"), c.taken) << c.target;
}

TEST (XDevoziServiceDiscovery, EveryHeartbeatNotSkippedReportsTheOnlineCount)
{
    // The manager's answer decides: skip, known device, new device (no control client to fetch
    // the information with), refresh due.
    struct XAnswering : XDevoziDeviceServiceListener
    {
        bool skip = false, newDevice = false, refresh = false;
        std::vector<std::string> calls;
        void XDeviceHeartBeatReceived (juce::uint64, bool& s, bool& n, bool& r) override   { s = skip; n = newDevice; r = refresh; }
        void XNewDeviceHeartBeatReceived (juce::uint64, const juce::String&, const juce::String&, const juce::String&,
                                          const juce::String&, bool) override              { calls.push_back ("new"); }
        void XupdateDeviceOnlineCount (juce::uint64, juce::uint32 status) override          { calls.push_back ("online " + std::to_string (status)); }
    } manager;
    XDevoziService service;
    service.XaddDeviceServiceListener (&manager);
    service.fetchDeviceInfo = true;

    XDevoziStringMessage message;
    message.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0);
    for (const auto& [target, value] : std::vector<std::pair<const char*, const char*>> {
             { "/Int/SrcMac", "02-00-DE-00-00-55" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/Status", "9" },
             { "/Sys/CtrlPort", "19150" }, { "/Sys/Ip", "10.77.0.55" }, { "/Dev/Model", "DEVOZI-TL1616" } })
        message.XaddSegment (QueltaDevoziCommandHeartBeat, target, value);

    struct Case { const char* name; bool skip, newDevice, refresh; std::vector<std::string> calls; };
    const std::vector<Case> cases {
        { "skipped", true, false, false, {} },
        { "known", false, false, false, { "online 9" } },
        { "new", false, true, true, { "new", "online 9" } },
        { "refresh without a client", false, false, true, { "online 9" } },
    };
    for (const auto& c : cases)
    {
        manager.skip = c.skip;
        manager.newDevice = c.newDevice;
        manager.refresh = c.refresh;
        manager.calls.clear();
        juce::MemoryBlock frame (message.XgetMessageBuffer(), message.XgetMessageLength());
        service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), nullptr);
        EXPECT_EQ (manager.calls, c.calls) << c.name;
    }
}

TEST (XDevoziServiceDiscovery, AFailedInformationFetchKeepsTheHeardAddressAndDoesNotHoldUpTheHeartbeat)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    struct XAnswering : XDevoziDeviceServiceListener
    {
        std::mutex mutex;
        std::vector<std::string> calls;
        void xadd (const std::string& call)                                                  { const std::lock_guard<std::mutex> g (mutex); calls.push_back (call); }
        std::vector<std::string> xcalls()                                                    { const std::lock_guard<std::mutex> g (mutex); return calls; }
        void XDeviceHeartBeatReceived (juce::uint64, bool& s, bool& n, bool& r) override      { s = n = false; r = true; }
        void XUpdateDeviceIPConfigAfterFailed (juce::uint64, const juce::String& ip, const juce::String&, const juce::String&, bool) override
        {
            xadd ("failed " + ip.toStdString());
        }
        void XupdateDeviceOnlineCount (juce::uint64, juce::uint32 status) override            { xadd ("online " + std::to_string (status)); }
    } manager;

    // A control port nobody listens on: the connection is refused.
    const int refusedPort = xrefusedPort();
    ASSERT_GT (refusedPort, 0);

    XTCPDevoziClient control;
    control.replyTimeoutMs = 500;
    control.XstartClient (nullptr, 0, false);
    XDevoziService service;
    service.XaddDeviceServiceListener (&manager);
    service.XsetControlClient (&control);
    service.fetchDeviceInfo = true;

    auto frame = xheartbeatOf ({ { "/Int/SrcMac", "02-00-DE-00-00-56" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/Status", "4" },
                                 { "/Sys/CtrlPort", juce::String (refusedPort) }, { "/Sys/Ip", "127.0.0.1" } });
    service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), nullptr);

    // The heartbeat reported the device before it returned; the fetch failed beside it and kept
    // the address the heartbeat named.
    const auto atReturn = manager.xcalls();
    EXPECT_NE (std::find (atReturn.begin(), atReturn.end(), "online 4"), atReturn.end());
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return manager.xcalls().size() == 3; }));
    auto calls = manager.xcalls();
    std::sort (calls.begin(), calls.end());
    EXPECT_EQ (calls, (std::vector<std::string> { "failed 127.0.0.1", "online 4", "online 4" }));

    service.XsetControlClient (nullptr);
    control.XstopClient();
}

// A device read first whose read fails is counted online with the heartbeat's addressing, unless
// the heartbeat names another model than its proxy's: that proxy stays offline until the device
// is read (and replaced).
TEST (XDevoziServiceDiscovery, AFailedReadCountsOnlineOnlyAProxyOfTheModelTheHeartbeatNames)
{
    struct XKnownAsK7 : XDevoziDeviceServiceListener
    {
        std::mutex mutex;
        std::vector<std::string> calls;
        std::vector<std::string> xcalls()                                                    { const std::lock_guard<std::mutex> g (mutex); return calls; }
        void XDeviceHeartBeatReceived (juce::uint64, bool& s, bool& n, bool& r) override      { s = n = false; r = true; }
        XInfoWait XDeviceAwaitsInfo (juce::uint64, const juce::String&, const juce::String&) override { return XInfoWait::readFirst; }
        bool XDeviceIsOtherModel (juce::uint64, const juce::String& model) override           { return model.isNotEmpty() && model != "K7"; }
        void XUpdateDeviceIPConfigAfterFailed (juce::uint64, const juce::String&, const juce::String&, const juce::String&, bool) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            calls.push_back ("failed");
        }
        void XupdateDeviceOnlineCount (juce::uint64, juce::uint32) override                   { const std::lock_guard<std::mutex> g (mutex); calls.push_back ("online"); }
    };

    // A control port nobody listens on: the read fails at once.
    const int refusedPort = xrefusedPort();
    ASSERT_GT (refusedPort, 0);

    struct Row { const char* model; std::vector<std::string> calls; };
    for (const auto& row : { Row { "K7", { "failed", "online" } }, Row { "", { "failed", "online" } }, Row { "DEVOZI-TL1616", {} } })
    {
        SCOPED_TRACE (row.model);
        HVTest::XLogCapture log ("devoziothermodel");
        XKnownAsK7 manager;
        XTCPDevoziClient control;
        control.XstartClient (nullptr, 0, false);
        {
            XDevoziService service;
            service.XaddDeviceServiceListener (&manager);
            service.XsetControlClient (&control);
            service.fetchDeviceInfo = true;

            auto frame = xheartbeatOf ({ { "/Int/SrcMac", "02-00-DE-00-00-5A" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/Status", "4" },
                                         { "/Sys/CtrlPort", juce::String (refusedPort) }, { "/Sys/Ip", "127.0.0.1" }, { "/Dev/Model", row.model } });
            service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), nullptr);

            const juce::String said (row.calls.empty() ? "stays offline until it is read" : "Error getting device info from device");
            EXPECT_TRUE (HVTest::XwaitFor ([&] { return log.XcontainsLine (said); }, 10000)) << log.XgetText();
            service.XsetControlClient (nullptr);
        }
        EXPECT_EQ (manager.xcalls(), row.calls);
        control.XstopClient();
    }
}

TEST (XDevoziServiceDiscovery, ADeviceInformationReplyWithBytesThatAreNotUTF8IsReadSafely)
{
    // A reply any host on the LAN can send: addresses with a stray continuation byte or a cut
    // lead byte at their end, a name that is not UTF-8. Nothing may be read past a segment, the
    // addresses are refused and every text kept is valid.
    XDevoziService service;
    const juce::uint8 ownMac[6] = { 0x0A, 0, 0, 0, 0, 0x4B };
    service.XsetSystemMac (ownMac);

    struct XCapture : XDevoziDeviceServiceListener
    {
        XDevoziDeviceID identity;
        int calls = 0;
        void XDeviceInfoReceived (juce::uint64, XDeviceID* received, bool, bool) override
        {
            identity.XcopyFromIDObject (received, false);
            ++calls;
        }
    } capture;
    service.XaddDeviceServiceListener (&capture);

    // The frame is built byte by byte: a juce::String would turn each of these bytes into a
    // valid UTF-8 character before it reached the wire.
    const std::pair<std::string, std::string> segments[] =
    {
        { "/Int/SrcMac", "02-00-DE-00-00-4B" }, { "/Int/DestMac", "0A-00-00-00-00-4B" },
        { "/Sys/Ip", "10.77.0.75" }, { "/Sys/CtrlPort", "19150" }, { "/Sys/UpdatePort", "19151" },
        { "/Sys/Subnet", "255.255.255.0\x80" }, { "/Sys/Gateway", "10.77.0.\xf0" },
        { "/Sys/DNSIp", "10.77.0.53\xc3" }, { "/Dev/Name", "Hall\xe2\x80" }, { "/Dev/Model", "\xff\xfe" },
        { "/Sys/TimeZone", "Europe/\x80" }, { "/Dev/Option/Installed", "AEC\xf4\x90\x80\x80" },
    };
    std::string bytes ("\x1bOk ");
    for (size_t i = 0; i < std::size (segments); ++i)
    {
        bytes += (i > 0 ? ";" : "") + segments[i].first + ":" + segments[i].second;
        bytes += '\0';
    }
    bytes += '\r';

    // The parsed frame lies in a heap block of exactly its length.
    juce::HeapBlock<juce::uint8> frame (bytes.size());
    std::memcpy (frame.get(), bytes.data(), bytes.size());
    XDevoziStringMessage parsed;
    ASSERT_TRUE (parsed.XinterpretMessageBuffer (frame.get(), (juce::uint32) bytes.size()));
    service.xhandleDeviceInfoReplyMessage (&parsed);

    ASSERT_EQ (capture.calls, 1);
    const auto& id = capture.identity;
    const juce::uint8 none[4] = {};
    EXPECT_EQ (std::memcmp (id.subnetMask, none, 4), 0);
    EXPECT_EQ (std::memcmp (id.gateway, none, 4), 0);
    EXPECT_EQ (std::memcmp (id.dnsIP, none, 4), 0);
    for (const auto* text : { &id.name, &id.modelName, &id.timeZone, &id.installedOptions })
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text->toRawUTF8(), (int) text->getNumBytesAsUTF8())) << *text;
    EXPECT_EQ (id.name, juce::String ("Hall") + juce::String::charToString (0xe2) + juce::String::charToString (0x80));
}

TEST (XDevoziServiceDiscovery, KeepAlivesCountOnlyFromTheControlPort)
{
    // A keep-alive keeps a device online only when it comes from the device's control port;
    // an "Ok" frame (the answer to the computer's own subscription) never does.
    XDevoziService service;
    struct XCounts : XDevoziDeviceServiceListener
    {
        void XupdateDeviceOnlineCount (juce::uint64 id, juce::uint32 status) override { counts.push_back ({ id, status }); }
        std::vector<std::pair<juce::uint64, juce::uint32>> counts;
    } listener;
    service.XaddDeviceServiceListener (&listener);

    auto frameOf = [] (QueltaDevoziCommandID command)
    {
        XDevoziNumericMessage message;
        message.XinitializeMessage (command, 0);
        message.XaddNumericSystemSegment (command, "/Sys/Status", 33);
        return juce::MemoryBlock (message.XgetMessageBuffer(), message.XgetMessageLength());
    };

    struct Case { QueltaDevoziCommandID command; int port; bool counted; };
    const Case cases[] =
    {
        { QueltaDevoziCommandKeepAlive, XDevoziService::C_controlPort, true },
        { QueltaDevoziCommandKeepAlive, XDevoziService::C_updatePort, false },
        { QueltaDevoziCommandKeepAlive, 40000, false },
        { QueltaDevoziCommandOk, XDevoziService::C_controlPort, false },
        { QueltaDevoziCommandOk, XDevoziService::C_updatePort, false },
    };
    for (const auto& c : cases)
    {
        listener.counts.clear();
        auto frame = frameOf (c.command);
        juce::String address ("10.77.0.76");
        service.XdevoziMessageHandler (0x0200DE00004Cull, address, c.port, frame, (juce::uint32) frame.getSize());
        EXPECT_EQ (listener.counts.size(), c.counted ? 1u : 0u) << (int) c.command << " from port " << c.port;
    }
}

TEST (XDevoziServiceDiscovery, AHeartbeatNamingAnotherHostDoesNotMoveADeviceThatStillSpeaks)
{
    XDevoziService service;
    XRecordingDevoziListener listener;
    service.XaddDeviceServiceListener (&listener);
    const juce::uint8 ownMac[6] = { 0x0A, 0, 0, 0, 0, 0x51 };
    service.XsetSystemMac (ownMac);
    service.heardDevices.XsetLimits (60000, 120000);

    auto heartbeatFrom = [] (const char* address)
    {
        XDevoziStringMessage message;
        message.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0);
        const std::pair<const char*, juce::String> segments[] =
        {
            { "/Int/SrcMac", "02-00-DE-00-00-51" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/Status", "0" },
            { "/Sys/CtrlPort", "19150" }, { "/Sys/Ip", address },
        };
        for (auto& [target, value] : segments)
            message.XaddSegment (QueltaDevoziCommandHeartBeat, target, value);
        return juce::MemoryBlock (message.XgetMessageBuffer(), message.XgetMessageLength());
    };

    struct Step { const char* sender; bool heard; };
    for (const auto& step : { Step { "10.77.0.51", true }, Step { "10.77.0.66", false }, Step { "10.77.0.51", true },
                              Step { "10.77.0.66", false } })
    {
        const auto before = listener.heartbeats.size();
        auto frame = heartbeatFrom (step.sender);
        XUDPServer::XsetCurrentSender (step.sender);
        service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), nullptr);
        EXPECT_EQ (listener.heartbeats.size() - before, step.heard ? 1u : 0u) << step.sender;
    }
    XUDPServer::XsetCurrentSender ({});
    EXPECT_EQ (service.heardDevices.XgetAddress (0x0200DE000051ull), "10.77.0.51");
}

TEST (XDevoziServiceDiscovery, AReadThatFailsAfterTheDeviceMovedSetsNothingAtTheAddressItLeft)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    struct XAnswering : XDevoziDeviceServiceListener
    {
        std::mutex mutex;
        std::vector<std::string> calls;
        void xadd (const std::string& call)                                                  { const std::lock_guard<std::mutex> g (mutex); calls.push_back (call); }
        std::vector<std::string> xcalls()                                                    { const std::lock_guard<std::mutex> g (mutex); return calls; }
        void XDeviceHeartBeatReceived (juce::uint64, bool& s, bool& n, bool& r) override      { s = n = false; r = true; }
        void XUpdateDeviceIPConfigAfterFailed (juce::uint64, const juce::String& ip, const juce::String&, const juce::String&, bool) override
        {
            xadd ("failed " + ip.toStdString());
        }
        void XupdateDeviceOnlineCount (juce::uint64, juce::uint32) override                   { xadd ("online"); }
    } manager;

    // The device's control port at its first address takes the request and never answers it.
    juce::StreamingSocket mute;
    ASSERT_TRUE (mute.createListener (0, "127.0.0.1"));
    XTCPDevoziClient control;
    control.replyTimeoutMs = 800;
    control.XstartClient (nullptr, 0, false);
    XDevoziService service;
    service.XaddDeviceServiceListener (&manager);
    service.XsetControlClient (&control);
    service.fetchDeviceInfo = true;
    service.heardDevices.XsetLimits (100, 600000);

    auto heartbeatFrom = [&] (const char* address)
    {
        XDevoziStringMessage message;
        message.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0);
        for (const auto& [target, value] : std::vector<std::pair<const char*, juce::String>> {
                 { "/Int/SrcMac", "02-00-DE-00-00-57" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/Status", "0" },
                 { "/Sys/CtrlPort", juce::String (mute.getBoundPort()) }, { "/Sys/Ip", address } })
            message.XaddSegment (QueltaDevoziCommandHeartBeat, target, value);
        juce::MemoryBlock frame (message.XgetMessageBuffer(), message.XgetMessageLength());
        XUDPServer::XsetCurrentSender (address);
        service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), nullptr);
        XUDPServer::XsetCurrentSender ({});
    };

    // Heard at the first address (its read starts), then silent there and heard at another.
    heartbeatFrom ("127.0.0.1");
    juce::Thread::sleep (300);
    heartbeatFrom ("127.0.0.2");
    ASSERT_EQ (service.heardDevices.XgetAddress (0x0200DE000057ull), "127.0.0.2");

    // The read at the first address gives up (after 800 ms): the device is not put back there.
    juce::Thread::sleep (2500);
    const auto calls = manager.xcalls();
    EXPECT_EQ (std::count (calls.begin(), calls.end(), "failed 127.0.0.1"), 0);
    EXPECT_EQ (std::count (calls.begin(), calls.end(), "online"), 2);

    service.XsetControlClient (nullptr);
    control.XstopClient();
}

// Four hosts heartbeat 32 made-up devices each and hold every connection without a word, so
// that each information read there waits the control client's whole reply time; every device
// is read before it goes online. A device that answers, started after them, is still read
// within seconds.
TEST (XDevoziServiceDiscovery, ReadsAtHostsThatNeverAnswerLeaveThreadsForADeviceThatAnswers)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.57"));
    struct XReadingFirst : XRecordingDevoziListener
    {
        XInfoWait XDeviceAwaitsInfo (juce::uint64, const juce::String&, const juce::String&) override { return XInfoWait::readFirst; }
    } listener;
    XTCPDevoziClient control;       // the whole reply time of 55 s
    control.XstartClient (nullptr, 0, false);
    std::vector<std::unique_ptr<XSimulatedForger>> hosts;
    {
        XDevoziService service;
        service.XaddDeviceServiceListener (&listener);
        const juce::uint8 ownMac[6] = { 0x0A, 0, 0, 0, 0, 0x57 };
        service.XsetSystemMac (ownMac);
        service.XsetControlClient (&control);
        service.fetchDeviceInfo = true;

        bool ok = false;
        XUDPDevoziServer server (0, ok);
        ASSERT_TRUE (ok);
        server.XaddListener (&service);
        server.startThread();

        for (int host = 0; host < 4; ++host)
        {
            auto config = XSimulatedForger::XsilentFloodConfig ("10.77.0." + juce::String (100 + host), server.XgetPort(), host + 1);
            config.lifetimeMs = 30000;
            ASSERT_TRUE (HVTest::XaddNamespaceAddress (config.address.toRawUTF8()));
            hosts.push_back (std::make_unique<XSimulatedForger> (config));
            ASSERT_TRUE (hosts.back()->XstartForger());
        }
        // The made-up devices' reads have taken what threads they may.
        juce::Thread::sleep (2500);

        const juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x57 };
        XSimulatedDevoziDevice device (XSimulatedDevoziDevice::XannouncingConfig ("10.77.0.57", mac, server.XgetPort(), 50, 20000));
        ASSERT_TRUE (device.XstartDevice());
        const auto read = [&]
        {
            const std::lock_guard<std::mutex> g (listener.mutex);
            return std::any_of (listener.infos.begin(), listener.infos.end(), [] (const auto& info) { return info.id == 0x0200DE000057ull; });
        };
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_TRUE (HVTest::XwaitFor (read, 5000)) << "not read within 5 s";
        std::cout << "[ figures  ] read after " << (juce::Time::getMillisecondCounter() - start) << " ms" << std::endl;

        // The hosts go (closing what they held, so that the reads waiting there end) before the service.
        device.XstopDevice();
        hosts.clear();
        server.XstopServer();
        server.stopThread (XThreadStop::C_limitMs);
        service.XsetControlClient (nullptr);
    }
    control.XstopClient();
}
