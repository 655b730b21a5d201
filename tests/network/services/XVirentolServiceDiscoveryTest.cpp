#include "model/identities/device/XVirentolDeviceID.h"
#include "foundation/XThreadStop.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/support/XLogCapture.h"
#include "network/services/XVirentolService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPServer.h"
#include "network/transport/XUDPVirentolServer.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"

#include <gtest/gtest.h>

namespace
{
    /** What a proxy manager and the parameter registry would be told. */
    struct XRecordingServiceListener : XVirentolDeviceServiceListener, XVirentolDSPServiceListener
    {
        void XDeviceHeartBeatReceived (juce::uint64 id, juce::uint16 status) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            heartbeats.push_back ({ id, status });
        }
        void XDeviceInfoReceived (juce::uint64 id, XDeviceID* identity, bool heard) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            infos.push_back ({ id, identity->ipText, identity->modelName, heard });
        }
        void XDeviceUDPTestResultReceived (juce::uint64 id) override   { const std::lock_guard<std::mutex> g (mutex); udpTests.push_back (id); }
        void XDSPVirentolDataUpdated (juce::uint64, XDSPQueltaParameterID* parameter, int value) override
        {
            const std::lock_guard<std::mutex> g (mutex);
            values.push_back ({ parameter->XgetModulePermID(), value });
        }
        void XDSPQueryInterestedInDevice (juce::uint64, bool& interested) override   { interested = interested || wantsMultiWrites; }

        struct Info { juce::uint64 id; juce::String ip, model; bool heard; };
        std::mutex mutex;
        std::vector<std::pair<juce::uint64, juce::uint16>> heartbeats;
        std::vector<Info> infos;
        std::vector<juce::uint64> udpTests;
        std::vector<std::pair<int, int>> values;
        bool wantsMultiWrites = false;
    };

    juce::MemoryBlock xcpuFrame (const juce::uint8* source, juce::uint16 command, juce::uint16 sequence = 0, juce::uint8 resultCode = 0)
    {
        XVirentolCPUCommandMessage message;
        message.XinitializeMessage (nullptr, nullptr, 0);
        message.XloadCommand (command, 0, sequence);
        message.XsetSourceID (source);
        message.XsetBroadcastDestination();
        message.XsetTransport (XVirentolMessage::C_transportUDP);
        message.XsetResultCode (resultCode);
        message.XupdateMessageLengthAndCRC();
        return juce::MemoryBlock (message.XgetBuffer(), message.XgetFrameSize());
    }

    unsigned char xhandle (XVirentolService& service, juce::MemoryBlock frame)
    {
        unsigned char result = 0xEE;
        service.XudpMessageHandler (frame, (unsigned int) frame.getSize(), &result);
        return result;
    }

    const juce::uint8 C_deviceMac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x45 };
    const juce::uint8 C_ownMac[6] = { 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x45 };
}

TEST (XVirentolServiceDiscovery, ASimulatedDeviceIsHeardThroughTheUDPServer)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.44"));
    XVirentolService service;
    XRecordingServiceListener listener;
    service.XaddDeviceServiceListener (&listener);

    bool ok = false;
    XUDPVirentolServer server (0, ok);
    ASSERT_TRUE (ok);
    server.XaddListener (&service);
    server.startThread();

    auto config = XSimulatedVirentolDevice::XannouncingConfig ("10.77.0.44", C_deviceMac, server.XgetPort(), 50, 10000);
    config.status = 0x0102;
    XSimulatedVirentolDevice device (config);
    ASSERT_TRUE (device.XstartDevice());

    EXPECT_TRUE (HVTest::XwaitFor ([&] { const std::lock_guard<std::mutex> g (listener.mutex);
                                         return listener.infos.size() == 1 && listener.heartbeats.size() >= 2; }));
    {
        const std::lock_guard<std::mutex> g (listener.mutex);
        ASSERT_FALSE (listener.infos.empty());
        EXPECT_EQ (listener.infos[0].id, device.XgetDeviceID());
        EXPECT_EQ (listener.infos[0].ip, "10.77.0.44");
        EXPECT_EQ (listener.infos[0].model, "VIRENTOL-A1616");
        EXPECT_TRUE (listener.infos[0].heard);
        EXPECT_EQ (listener.heartbeats[0].first, device.XgetDeviceID());
        EXPECT_EQ (listener.heartbeats[0].second, 0x0102);
    }
    device.XstopDevice();
    server.XstopServer();
    server.stopThread (XThreadStop::C_limitMs);
}

TEST (XVirentolServiceDiscovery, DatagramsAreSortedByKindAndOddOnesAreTurnedAway)
{
    HVTest::XLogCapture log ("virentoludp");
    XVirentolService service;
    XRecordingServiceListener listener;
    service.XaddDeviceServiceListener (&listener);
    service.XaddDSPServiceListener (&listener);
    XVirentolDeviceID system;
    std::memcpy (system.mac, C_ownMac, 6);
    service.XprepareSystemDevice (&system);

    XSimulatedVirentolDevice::XConfig config;
    std::memcpy (config.mac, C_deviceMac, 6);
    XSimulatedVirentolDevice shape (config);
    auto info = shape.XbuildDeviceInfo();
    auto foreignInfo = info;
    static_cast<juce::uint8*> (foreignInfo.getData())[10] ^= 1;   // a source other than the record's MAC
    auto* bytes = static_cast<juce::uint8*> (foreignInfo.getData());
    bytes[3] = XVirentolMessage::XcalculateChecksum (bytes, (juce::uint32) foreignInfo.getSize() - 2);

    struct Case { const char* name; juce::MemoryBlock frame; unsigned char result; };
    const std::vector<Case> cases {
        { "heartbeat", xcpuFrame (C_deviceMac, XVirentolCPUHeartBeat, 3), 0 },
        { "heartbeat with error code", xcpuFrame (C_deviceMac, XVirentolCPUHeartBeat, 4, 7), 128 },
        { "own heartbeat", xcpuFrame (C_ownMac, XVirentolCPUHeartBeat, 5), 0xEE },
        { "device info", info, 0 },
        { "record of another device", foreignInfo, 129 },
        { "truncated device info", juce::MemoryBlock (info.getData(), 300), 129 },
        { "request outside the table", xcpuFrame (C_deviceMac, 0x0040), 131 },
        { "notice above the table", xcpuFrame (C_deviceMac, 0x8040), 131 },
        { "udp test result", xcpuFrame (C_deviceMac, XVirentolCPUUDPTestResult), 0 },
        { "payload type 9", [] { auto f = xcpuFrame (C_deviceMac, XVirentolCPUHeartBeat); static_cast<juce::uint8*> (f.getData())[17] = 9; return f; }(), 130 },
        { "too short", juce::MemoryBlock (4), 130 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (xhandle (service, c.frame), c.result) << c.name;

    ASSERT_EQ (listener.heartbeats.size(), 1u);
    EXPECT_EQ (listener.heartbeats[0].second, 3);
    ASSERT_EQ (listener.infos.size(), 1u);
    EXPECT_EQ (listener.infos[0].model, "VIRENTOL-A1616");
    EXPECT_EQ (listener.udpTests.size(), 1u);
    EXPECT_TRUE (log.XcontainsLine ("Received invalid Device Info Message : id="));
    EXPECT_TRUE (log.XcontainsLine ("XVirentolService->xhandleUDPCPUMessage: Unexpected CPU command received :0x  40"));
}

TEST (XVirentolServiceDiscovery, ParameterBroadcastsReachTheParameterListeners)
{
    XVirentolService service;
    XRecordingServiceListener listener;
    service.XaddDSPServiceListener (&listener);

    XDSPQueltaParameterID parameter;
    parameter.XsetModuleDefinitionName ("GAIN");
    parameter.XsetModulePermID (12);
    XVirentolDSPWriteMessage write;
    write.XinitializeMessage (nullptr, nullptr, 0);
    write.XgetEntry()->XloadDSPParameter (&parameter);
    write.XgetEntry()->XsetValue (-7);
    write.XsetSourceID (C_deviceMac);
    write.XupdateMessageLengthAndCRC();
    EXPECT_EQ (xhandle (service, juce::MemoryBlock (write.XgetBuffer(), write.XgetFrameSize())), 0);
    ASSERT_EQ (listener.values.size(), 1u);
    EXPECT_EQ (listener.values[0], std::make_pair (12, -7));

    // A multi-write that claims 1000 entries but holds two: two values, and only when wanted.
    juce::MemoryBlock multi (21 + 2 * 18 + 1, true);
    auto* m = static_cast<juce::uint8*> (multi.getData());
    std::memcpy (m, write.XgetBuffer(), 19);
    m[1] = 0;
    m[2] = (juce::uint8) (multi.getSize() - 2);
    m[17] = XVirentolMessage::PayloadTypeDSPMultiWrite;
    m[19] = 0x03;
    m[20] = 0xE8;
    for (int k = 0; k < 2; ++k)
        std::memcpy (m + 21 + 18 * k, write.XgetBuffer() + 19, 18);
    m[multi.getSize() - 1] = 0x05;
    EXPECT_EQ (xhandle (service, multi), 0);
    EXPECT_EQ (listener.values.size(), 1u);
    listener.wantsMultiWrites = true;
    EXPECT_EQ (xhandle (service, multi), 0);
    EXPECT_EQ (listener.values.size(), 3u);
}

TEST (XVirentolServiceDiscovery, TheComputerAnswersRequestsWithoutGivingAwayItsPassword)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.46"));
    juce::DatagramSocket peer (true);
    ASSERT_TRUE (peer.bindToPort (0));
    XUDPClient udp;
    udp.XstartClient();
    XVirentolService service;
    service.XsetUDPClient (&udp);
    service.udpPort = peer.getBoundPort();
    XVirentolDeviceID system;
    std::memcpy (system.mac, C_ownMac, 6);
    system.modelName = "CONSOLE";
    system.devicePassword = "secret";
    service.XprepareSystemDevice (&system);

    auto receive = [&peer]
    {
        juce::HeapBlock<juce::uint8> buffer (2048);
        const int got = peer.waitUntilReady (true, 30000) == 1 ? peer.read (buffer.get(), 2048, false) : 0;
        return juce::MemoryBlock (buffer.get(), (size_t) juce::jmax (0, got));
    };

    EXPECT_EQ (xhandle (service, xcpuFrame (C_deviceMac, XVirentolCPUDeviceInfoRequest)), 0);
    auto record = receive();
    ASSERT_EQ (record.getSize(), 1050u);
    auto* r = static_cast<const juce::uint8*> (record.getData());
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (r, 1050), XVirentolCPUDeviceInfo);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) r + 27), "CONSOLE");
    EXPECT_EQ (juce::MemoryBlock (r + 75, 8), juce::MemoryBlock (8, true));    // no password on the wire
    EXPECT_TRUE (XVirentolMessage::XvalidateFrameCRC (r, 1050));

    EXPECT_EQ (xhandle (service, xcpuFrame (C_deviceMac, XVirentolCPUUDPTest)), 0);
    auto answer = receive();
    ASSERT_EQ (answer.getSize(), 26u);
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (static_cast<const juce::uint8*> (answer.getData()), 26), XVirentolCPUUDPTestResult);
    udp.XstopClient();
}

TEST (XVirentolServiceDiscovery, ADeviceIsHeardOnlyFromTheAddressItsInformationCameFrom)
{
    XVirentolService service;
    XRecordingServiceListener listener;
    service.XaddDeviceServiceListener (&listener);
    auto infoFrom = [] (const char* address)
    {
        XSimulatedVirentolDevice::XConfig config;
        config.address = address;
        std::memcpy (config.mac, C_deviceMac, 6);
        return XSimulatedVirentolDevice (config).XbuildDeviceInfo();
    };
    const auto heartbeat = xcpuFrame (C_deviceMac, XVirentolCPUHeartBeat, 1);

    struct Step { const char* name; const char* sender; juce::MemoryBlock frame; unsigned char result; };
    const std::vector<Step> steps {
        { "information claiming another address", "10.77.0.61", infoFrom ("10.77.0.60"), 132 },
        { "information from its own address", "10.77.0.60", infoFrom ("10.77.0.60"), 0 },
        { "heartbeat from elsewhere", "10.77.0.61", heartbeat, 132 },
        { "heartbeat from the device", "10.77.0.60", heartbeat, 0 },
        { "another host names the device and itself", "10.77.0.61", infoFrom ("10.77.0.61"), 132 },
        { "heartbeat from the device, still taken", "10.77.0.60", heartbeat, 0 },
    };
    // Once the device has been silent at its old address for the tolerance (here: no wait at
    // all), a record from its new address moves it there.
    const std::vector<Step> afterSilence {
        { "new address, announced from there", "10.77.0.61", infoFrom ("10.77.0.61"), 0 },
        { "heartbeat from the new address", "10.77.0.61", heartbeat, 0 },
        { "heartbeat from the old address", "10.77.0.60", heartbeat, 132 },
    };
    for (const auto* list : { &steps, &afterSilence })
    {
        for (const auto& step : *list)
        {
            XUDPServer::XsetCurrentSender (step.sender);
            EXPECT_EQ (xhandle (service, step.frame), step.result) << step.name;
        }
        service.heardDevices.XsetLimits (0, 60000);
    }
    XUDPServer::XsetCurrentSender ({});
    EXPECT_EQ (listener.infos.size(), 2u);
    EXPECT_EQ (listener.heartbeats.size(), 3u);
}

TEST (XVirentolServiceDiscovery, AServiceThatGoesLeavesNoFrameSourcePointingAtItsDevice)
{
    // The device a service was prepared with belongs to its caller and may go with the service;
    // every later frame would otherwise copy its source from freed memory.
    XVirentolDeviceID later;
    {
        XVirentolDeviceID system;
        XVirentolService service;
        service.XprepareSystemDevice (&system);
        ASSERT_EQ (XVirentolMessage::C_systemDevice.load(), &system);
    }
    EXPECT_EQ (XVirentolMessage::C_systemDevice.load(), nullptr);

    // A device named since by someone else stays the source.
    {
        XVirentolDeviceID system;
        XVirentolService service;
        service.XprepareSystemDevice (&system);
        XVirentolMessage::C_systemDevice = &later;
    }
    EXPECT_EQ (XVirentolMessage::C_systemDevice.load(), &later);
    XVirentolMessage::C_systemDevice = nullptr;
}

namespace
{
    /** A record of C_deviceMac naming address, as the device at that address sends it. */
    juce::MemoryBlock xinfoFrom (const char* address)
    {
        XSimulatedVirentolDevice::XConfig config;
        config.address = address;
        std::memcpy (config.mac, C_deviceMac, 6);
        return XSimulatedVirentolDevice (config).XbuildDeviceInfo();
    }
}

TEST (XVirentolServiceDiscovery, ADeviceHeardAgainAtItsFormerAddressIsAskedThereAndGetsItBack)
{
    // The device is silent while another host claims it; when its frames come from its own
    // address again, that address is asked for the device's record (it need not hear a
    // broadcast), and its answer from there gives it the address back.
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.46"));
    XVirentolService service;
    service.heardDevices.XsetLimits (0, 60000);

    bool ok = false;
    XUDPVirentolServer server (0, ok);
    ASSERT_TRUE (ok);
    server.XaddListener (&service);
    server.startThread();

    XSimulatedVirentolDevice device (XSimulatedVirentolDevice::XannouncingConfig ("10.77.0.46", C_deviceMac, server.XgetPort(), 50, 20000));
    device.paused = true;
    ASSERT_TRUE (device.XstartDevice());
    service.udpPort = device.XgetRequestPort();
    const auto id = device.XgetDeviceID();
    ASSERT_TRUE (HVTest::XwaitFor ([&] { return service.heardDevices.XgetAddress (id) == "10.77.0.46"; }));

    // Taken over while silent.
    XUDPServer::XsetCurrentSender ("10.77.0.47");
    EXPECT_EQ (xhandle (service, xinfoFrom ("10.77.0.47")), 0);
    XUDPServer::XsetCurrentSender ({});
    ASSERT_EQ (service.heardDevices.XgetAddress (id), "10.77.0.47");
    EXPECT_EQ (device.directInfoRequests.load(), 0);

    // It speaks again; it answers only what is sent to its own address.
    device.paused = false;
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return service.heardDevices.XgetAddress (id) == "10.77.0.46"; }))
        << service.heardDevices.XgetAddress (id);
    EXPECT_GE (device.directInfoRequests.load(), 1);

    device.XstopDevice();
    server.XstopServer();
    server.stopThread (XThreadStop::C_limitMs);
}

TEST (XVirentolServiceDiscovery, AFormerAddressIsAskedOnceAnIntervalForTheDeviceItNamed)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.48"));
    juce::DatagramSocket former (false);
    ASSERT_TRUE (former.bindToPort (0, "10.77.0.48"));

    XUDPClient udp;
    udp.XstartClient();
    XVirentolService service;
    service.XsetUDPClient (&udp);
    service.udpPort = former.getBoundPort();
    service.infoRequestIntervalMs = 60000;
    service.heardDevices.XsetLimits (0, 60000);

    XUDPServer::XsetCurrentSender ("10.77.0.48");
    EXPECT_EQ (xhandle (service, xinfoFrom ("10.77.0.48")), 0);
    XUDPServer::XsetCurrentSender ("10.77.0.49");
    EXPECT_EQ (xhandle (service, xinfoFrom ("10.77.0.49")), 0);

    // Twenty frames from the former address: skipped, and one request to it.
    XUDPServer::XsetCurrentSender ("10.77.0.48");
    for (juce::uint16 k = 0; k < 20; ++k)
        EXPECT_EQ (xhandle (service, xcpuFrame (C_deviceMac, XVirentolCPUHeartBeat, k)), 132);
    XUDPServer::XsetCurrentSender ({});

    std::vector<juce::MemoryBlock> received;
    juce::HeapBlock<juce::uint8> buffer (2048);
    while (former.waitUntilReady (true, received.empty() ? 5000 : 500) == 1)
    {
        const int got = former.read (buffer.get(), 2048, false);
        if (got <= 0)
            break;
        received.emplace_back (buffer.get(), (size_t) got);
    }
    ASSERT_EQ (received.size(), 1u);
    const auto* frame = static_cast<const juce::uint8*> (received[0].getData());
    const auto n = (juce::uint32) received[0].getSize();
    ASSERT_TRUE (XVirentolMessage::XvalidateFrameCRC (frame, n));
    EXPECT_EQ (XVirentolMessage::XgetPayloadType (frame, n), XVirentolMessage::PayloadTypeCPU);
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (frame, n), XVirentolCPUDeviceInfoRequest);
    EXPECT_EQ (std::memcmp (frame + 11, C_deviceMac, 6), 0) << "addressed to the device, not to everyone";
    udp.XstopClient();
}

TEST (XVirentolServiceDiscovery, ADeviceHeardAtANewAddressOnceItsOwnWentSilentIsAskedThereAndNotTakenBeforeItAnswers)
{
    // The device's record came from .50; it comes back at .51 (a new lease) while a forger at
    // .52 speaks for it too. Request sockets on the devices' request port at both.
    HV_REQUIRE_ISOLATED_NETWORK();
    for (auto* address : { "10.77.0.50", "10.77.0.51", "10.77.0.52" })
        ASSERT_TRUE (HVTest::XaddNamespaceAddress (address));
    juce::DatagramSocket fresh (false), forger (false);
    ASSERT_TRUE (fresh.bindToPort (0, "10.77.0.51"));
    ASSERT_TRUE (forger.bindToPort (fresh.getBoundPort(), "10.77.0.52"));

    XUDPClient udp;
    udp.XstartClient();
    XVirentolService service;
    XRecordingServiceListener listener;
    service.XaddDeviceServiceListener (&listener);
    service.XsetUDPClient (&udp);
    service.udpPort = fresh.getBoundPort();
    service.infoRequestIntervalMs = 60000;
    service.heardDevices.XsetLimits (60000, 120000);

    auto requestsAt = [] (juce::DatagramSocket& socket, int firstWaitMs)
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
    };

    XUDPServer::XsetCurrentSender ("10.77.0.50");
    ASSERT_EQ (xhandle (service, xinfoFrom ("10.77.0.50")), 0);

    // While .50 speaks for the device, frames from elsewhere are skipped and nobody is asked.
    XUDPServer::XsetCurrentSender ("10.77.0.52");
    for (juce::uint16 k = 0; k < 5; ++k)
        EXPECT_EQ (xhandle (service, xcpuFrame (C_deviceMac, XVirentolCPUHeartBeat, k)), 132);
    EXPECT_TRUE (requestsAt (forger, 500).empty());

    // .50 has been silent for the move time (here: none is needed any more).
    service.heardDevices.XsetLimits (0, 120000);
    XUDPServer::XsetCurrentSender ("10.77.0.51");
    for (juce::uint16 k = 0; k < 20; ++k)
        EXPECT_EQ (xhandle (service, xcpuFrame (C_deviceMac, XVirentolCPUHeartBeat, k)), 132);
    XUDPServer::XsetCurrentSender ({});
    EXPECT_TRUE (listener.heartbeats.empty()) << "a heartbeat from .51 would set the device online at .50";
    EXPECT_EQ (service.heardDevices.XgetAddress (HVTest::XdeviceIDOf (C_deviceMac)), "10.77.0.50");

    // One request to .51, addressed to the device, however many frames came.
    const auto received = requestsAt (fresh, 5000);
    ASSERT_EQ (received.size(), 1u);
    const auto* frame = static_cast<const juce::uint8*> (received[0].getData());
    const auto n = (juce::uint32) received[0].getSize();
    ASSERT_TRUE (XVirentolMessage::XvalidateFrameCRC (frame, n));
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (frame, n), XVirentolCPUDeviceInfoRequest);
    EXPECT_EQ (std::memcmp (frame + 11, C_deviceMac, 6), 0);

    // Its answer from there moves it; its heartbeats from there are taken.
    XUDPServer::XsetCurrentSender ("10.77.0.51");
    EXPECT_EQ (xhandle (service, xinfoFrom ("10.77.0.51")), 0);
    EXPECT_EQ (xhandle (service, xcpuFrame (C_deviceMac, XVirentolCPUHeartBeat, 1)), 0);
    XUDPServer::XsetCurrentSender ({});
    ASSERT_EQ (listener.infos.size(), 2u);
    EXPECT_EQ (listener.infos.back().ip, "10.77.0.51");
    EXPECT_EQ (listener.heartbeats.size(), 1u);
    udp.XstopClient();
}
