#include "model/identities/device/XVirentolDeviceID.h"
#include "foundation/XThreadStop.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedVirentolDevice.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XUDPDevoziServer.h"
#include "network/transport/XUDPVirentolServer.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/virentol/XVirentolCPUDeviceInfoMessage.h"
#include "network/virentol/XVirentolDSPReadMessage.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace
{
    using Segments = std::map<juce::String, juce::String>;

    /** Walks a Devozi frame with the class its command asks for. */
    Segments xparseDevozi (const juce::uint8* frame, juce::uint32 length, QueltaDevoziCommandID* command = nullptr)
    {
        Segments segments;
        auto id = XDevoziMessage::XobtainValidateCommandID (frame, length);
        if (command != nullptr)
            *command = id;
        std::unique_ptr<XDevoziMessage> message;
        if (XDevoziMessage::XgetMessageTypeOfCommand (id) == QueltaDevoziMessageTypeString)
            message = std::make_unique<XDevoziStringMessage>();
        else
            message = std::make_unique<XDevoziNumericMessage>();
        if (! message->XinterpretMessageBuffer (frame, length))
            return segments;
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        while (message->XinterpretNextSegment (target, targetLength, value, valueLength))
            segments[juce::String::fromUTF8 ((const char*) target, (int) targetLength)] = juce::String::fromUTF8 ((const char*) value, (int) valueLength);
        return segments;
    }

    struct XAnnounced
    {
        juce::uint64 deviceID;
        juce::String ipText, modelName;
        juce::uint16 bootID;
    };

    /** The console side of discovery: parses every frame a UDP server hands over. */
    struct XDiscoveryListener : HVTest::XRecordingListener
    {
        std::mutex mutex;
        std::vector<Segments> devoziHeartbeats;
        std::vector<XAnnounced> virentolInfos;
        std::vector<juce::uint64> virentolHeartbeats;
        std::atomic<int> parsed { 0 };

        void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char*) override
        {
            auto* frame = static_cast<const juce::uint8*> (message.getData());
            ++parsed;
            if (frame[0] == 0x1B)
            {
                QueltaDevoziCommandID command {};
                auto segments = xparseDevozi (frame, length, &command);
                const std::lock_guard<std::mutex> guard (mutex);
                if (command == QueltaDevoziCommandHeartBeat)
                    devoziHeartbeats.push_back (segments);
                return;
            }
            if (! XVirentolMessage::XvalidateFrameCRC (frame, length)
                || XVirentolMessage::XgetPayloadType (frame, length) != XVirentolMessage::PayloadTypeCPU)
                return;
            const auto command = XVirentolCPUMessage::XgetCPUCommand (frame, length);
            const auto source = XVirentolMessage::XgetDeviceID (frame, length);
            if (command == XVirentolCPUDeviceInfo)
            {
                XVirentolCPUDeviceInfoMessage info;
                info.XinitializeMessage (nullptr, message.getData(), length);
                XVirentolDeviceID identity;
                info.XgetBody()->XreadDeviceID (identity);
                const std::lock_guard<std::mutex> guard (mutex);
                if (identity.deviceID == source)
                    virentolInfos.push_back ({ identity.deviceID, identity.ipText, identity.modelName, identity.bootID });
            }
            else if (command == XVirentolCPUHeartBeat)
            {
                const std::lock_guard<std::mutex> guard (mutex);
                virentolHeartbeats.push_back (source);
            }
        }
    };

    template <typename Server>
    std::unique_ptr<Server> xconsoleServer (XServerListener& listener)
    {
        bool ok = false;
        auto server = std::make_unique<Server> (0, ok);   // all addresses: broadcasts arrive
        EXPECT_TRUE (ok);
        server->XaddListener (&listener);
        server->startThread();
        return server;
    }

    template <typename Server>
    void xstop (std::unique_ptr<Server>& server)
    {
        server->XstopServer();
        server->stopThread (XThreadStop::C_limitMs);
        server.reset();
    }

    juce::int64 xresidentKiB()
    {
        std::ifstream status ("/proc/self/status");
        std::string line;
        while (std::getline (status, line))
            if (line.rfind ("VmRSS:", 0) == 0)
                return std::stoll (line.substr (6));
        return 0;
    }
}

TEST (XDeviceSimulation, DevoziDeviceAnnouncesAndAnswersOverItsConnections)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.21"));
    XDiscoveryListener listener;
    auto console = xconsoleServer<XUDPDevoziServer> (listener);

    XSimulatedDevoziDevice::XConfig config;
    config.address = "10.77.0.21";
    config.announcePort = console->XgetPort();
    config.controlPort = 0;
    config.updatePort = 0;
    config.heartbeatMs = 50;
    config.lifetimeMs = 20000;
    XSimulatedDevoziDevice device (config);
    ASSERT_TRUE (device.XstartDevice());

    ASSERT_TRUE (HVTest::XwaitFor ([&] { const std::lock_guard<std::mutex> g (listener.mutex); return listener.devoziHeartbeats.size() >= 2; }));
    Segments heartbeat;
    {
        const std::lock_guard<std::mutex> guard (listener.mutex);
        heartbeat = listener.devoziHeartbeats.front();
    }
    EXPECT_EQ (heartbeat["/Sys/Ip"], "10.77.0.21");
    EXPECT_EQ (heartbeat["/Dev/Model"], "DEVOZI-TL1616");
    EXPECT_EQ (heartbeat["/Int/SrcMac"], device.XgetMacText());
    EXPECT_EQ (heartbeat["/Sys/CtrlPort"].getIntValue(), device.XgetControlPort());

    // Device information, a write and a read over the control port the heartbeat named.
    XTCPClient client;
    client.XstartClient();
    auto request = [&] (XDevoziMessage& message)
    {
        char reply[2048] = {};
        const int got = client.XsendMessageAndGetReply ("10.77.0.21", heartbeat["/Sys/CtrlPort"].getIntValue(), true,
                                                        message.XgetMessageBuffer(), message.XgetMessageLength(),
                                                        reply, sizeof (reply), false, true, 0x0D);
        return got > 0 ? xparseDevozi ((const juce::uint8*) reply, (juce::uint32) got) : Segments {};
    };
    XDevoziStringMessage devInfo;
    devInfo.XinitializeMessage (QueltaDevoziCommandDevInfo, 0);
    devInfo.XaddSegment (QueltaDevoziCommandDevInfo, "/Int/SrcMac", "02-00-00-00-00-99");
    auto info = request (devInfo);
    EXPECT_EQ (info["/Sys/UpdatePort"].getIntValue(), device.XgetUpdatePort());
    EXPECT_EQ (info["/Dev/Name"], "Simulated Devozi");

    // Subscribe on the update port first, so the write is pushed there.
    juce::StreamingSocket update;
    ASSERT_TRUE (update.connect ("10.77.0.21", device.XgetUpdatePort(), 2000));
    const std::string subscribe = "\x1bSubscribe /Dev/Mute:\r";
    update.write (subscribe.data(), (int) subscribe.size());
    char okBuffer[16] = {};
    ASSERT_EQ (update.waitUntilReady (true, 30000), 1);
    ASSERT_GT (update.read (okBuffer, 5, true), 0);

    XDevoziNumericMessage set;
    set.XinitializeMessage (QueltaDevoziCommandSet, 0);
    set.XaddSegment (QueltaDevoziCommandSet, "/Dev/Mute", "1");
    request (set);
    XDevoziNumericMessage get;
    get.XinitializeMessage (QueltaDevoziCommandGet, 0);
    get.XaddSegment (QueltaDevoziCommandGet, "/Dev/Mute", "");
    EXPECT_EQ (request (get)["/Dev/Mute"], "1");

    const std::string pushed = "\x1bUpdate /Dev/Mute:1\r";
    char pushBuffer[64] = {};
    ASSERT_EQ (update.waitUntilReady (true, 30000), 1);
    EXPECT_EQ (std::string (pushBuffer, (size_t) update.read (pushBuffer, (int) pushed.size(), true)), pushed);

    client.XstopClient();
    device.XstopDevice();
    xstop (console);
}

TEST (XDeviceSimulation, VirentolDeviceAnnouncesAnswersRequestsAndParameterWrites)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    ASSERT_TRUE (HVTest::XaddNamespaceAddress ("10.77.0.22"));
    XDiscoveryListener listener;
    auto console = xconsoleServer<XUDPVirentolServer> (listener);

    XSimulatedVirentolDevice::XConfig config;
    config.address = "10.77.0.22";
    config.announcePort = console->XgetPort();
    config.requestPort = 0;
    config.tcpPort = 0;
    config.heartbeatMs = 50;
    config.lifetimeMs = 20000;
    XSimulatedVirentolDevice device (config);
    ASSERT_TRUE (device.XstartDevice());

    ASSERT_TRUE (HVTest::XwaitFor ([&] { const std::lock_guard<std::mutex> g (listener.mutex);
                                         return listener.virentolInfos.size() == 1 && listener.virentolHeartbeats.size() >= 2; }));
    {
        const std::lock_guard<std::mutex> guard (listener.mutex);
        EXPECT_EQ (listener.virentolInfos[0].ipText, "10.77.0.22");
        EXPECT_EQ (listener.virentolInfos[0].modelName, "VIRENTOL-A1616");
        EXPECT_EQ (listener.virentolInfos[0].bootID, 0x2021);
        EXPECT_EQ (listener.virentolHeartbeats[0], device.XgetDeviceID());
    }

    // A device information request sent from the server's own socket: the reply comes back to it.
    XVirentolCPUCommandMessage ask;
    ask.XinitializeMessage (nullptr, nullptr, 0);
    ask.XloadCommand (XVirentolCPUDeviceInfoRequest, 0, 0);
    ask.XsetBroadcastDestination();
    ask.XsetTransport (XVirentolMessage::C_transportUDP);
    ask.XupdateMessageLengthAndCRC();
    ASSERT_TRUE (console->XsendMessage ("10.77.0.22", device.XgetRequestPort(), ask.XgetBuffer(), ask.XgetFrameSize()));
    EXPECT_TRUE (HVTest::XwaitFor ([&] { const std::lock_guard<std::mutex> g (listener.mutex); return listener.virentolInfos.size() == 2; }));

    // A parameter write, then a read of it, over TCP; a busy device says so.
    XTCPClient client;
    client.XstartClient();
    XDSPQueltaParameterID parameter;
    parameter.XsetModuleDefinitionName ("GAIN");
    parameter.XsetModulePermID (12);
    parameter.XsetDSPParamID (1);
    XVirentolDSPWriteMessage write;
    write.XinitializeMessage (nullptr, nullptr, 0);
    write.XgetEntry()->XloadDSPParameter (&parameter);
    write.XgetEntry()->XsetValue (-42);
    write.XsetTransport (XVirentolMessage::C_transportTCP);
    write.XupdateMessageLengthAndCRC();
    juce::uint8 reply[64] = {};
    ASSERT_EQ (client.XsendMessageAndGetReply ("10.77.0.22", device.XgetTCPPort(), true, write.XgetBuffer(), write.XgetFrameSize(),
                                               reply, 20, false, false, 0), 20);
    EXPECT_TRUE (XVirentolMessage::XvalidateFrameCRC (reply, 20));
    EXPECT_EQ (XVirentolMessage::XgetResultCode (reply, 20), 0);

    XVirentolDSPReadMessage read;
    read.XinitializeMessage (nullptr, nullptr, 0);
    read.XgetAddress()->XloadDSPParameter (&parameter);
    read.XupdateMessageLengthAndCRC();
    ASSERT_EQ (client.XsendMessageAndGetReply ("10.77.0.22", device.XgetTCPPort(), true, read.XgetBuffer(), read.XgetFrameSize(),
                                               reply, 38, false, false, 0), 38);
    XVirentolDSPWriteMessage answer;
    answer.XinitializeMessage (nullptr, reply, 38);
    XDSPQueltaParameterID readBack;
    int value = 0;
    ASSERT_TRUE (answer.XreadDSPParameter (&readBack, &value));
    EXPECT_EQ (value, -42);
    EXPECT_EQ (readBack.XgetModulePermID(), 12);

    device.busyReplies = 1;
    ASSERT_EQ (client.XsendMessageAndGetReply ("10.77.0.22", device.XgetTCPPort(), true, ask.XgetBuffer(), ask.XgetFrameSize(),
                                               reply, 26, false, false, 0), 26);
    EXPECT_EQ (XVirentolMessage::XgetResultCode (reply, 26), XVirentolMessage::C_resultBusy);
    EXPECT_EQ (XVirentolCPUMessage::XgetCPUCommand (reply, 26), 0x800E);

    client.XstopClient();
    device.XstopDevice();
    xstop (console);
}

TEST (XDeviceSimulation, HundredThousandHostileDatagramsLeaveTheServersAnswering)
{
    HV_REQUIRE_ISOLATED_NETWORK();
    XDiscoveryListener devoziListener, virentolListener;
    auto devozi = xconsoleServer<XUDPDevoziServer> (devoziListener);
    auto virentol = xconsoleServer<XUDPVirentolServer> (virentolListener);

    XSimulatedDevoziDevice::XConfig devoziConfig;
    XSimulatedDevoziDevice devoziShape (devoziConfig);
    XSimulatedVirentolDevice::XConfig virentolConfig;
    XSimulatedVirentolDevice virentolShape (virentolConfig);
    const auto validDevozi = devoziShape.XbuildHeartbeat();
    const auto validVirentol = virentolShape.XbuildDeviceInfo();

    const auto residentBefore = xresidentKiB();
    juce::DatagramSocket flooder (false);
    ASSERT_TRUE (flooder.bindToPort (0, "10.77.0.1"));
    std::mt19937 random (1001);
    std::vector<juce::uint8> datagram (2100);
    const int total = 100000;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < total; ++i)
    {
        const bool toDevozi = (i & 1) == 0;
        const auto& shape = toDevozi ? validDevozi : validVirentol;
        size_t size = 0;
        switch (random() % 4)
        {
            case 0:   // random bytes of random size, up to beyond the largest datagram
                size = random() % datagram.size();
                for (size_t k = 0; k < size; ++k)
                    datagram[k] = (juce::uint8) random();
                break;
            case 1:   // a valid frame cut short or with flipped bytes
            case 2:
                size = juce::jmin (shape.getSize(), (size_t) (random() % (shape.getSize() + 1)));
                std::memcpy (datagram.data(), shape.getData(), size);
                for (int flips = (int) (random() % 4); flips > 0 && size > 0; --flips)
                    datagram[random() % size] = (juce::uint8) random();
                break;
            default:  // hostile lengths: start byte, then a length field claiming the maximum
                size = 3 + random() % 40;
                for (size_t k = 0; k < size; ++k)
                    datagram[k] = (juce::uint8) random();
                datagram[0] = toDevozi ? 0x1B : 0x04;
                datagram[1] = datagram[2] = 0xFF;
                break;
        }
        flooder.write ("10.77.0.1", toDevozi ? devozi->XgetPort() : virentol->XgetPort(), datagram.data(), (int) size);
    }
    const auto floodMs = juce::Time::getMillisecondCounterHiRes() - started;

    // Both servers still take a valid frame after the flood.
    const int devoziBefore = devoziListener.parsed, virentolBefore = virentolListener.parsed;
    juce::Thread::sleep (200);
    flooder.write ("10.77.0.1", devozi->XgetPort(), validDevozi.getData(), (int) validDevozi.getSize());
    flooder.write ("10.77.0.1", virentol->XgetPort(), validVirentol.getData(), (int) validVirentol.getSize());
    EXPECT_TRUE (HVTest::XwaitFor ([&] { return devoziListener.parsed > devoziBefore && virentolListener.parsed > virentolBefore; }, 30000));
    EXPECT_LE (devozi->XgetNumProcessors(), XUDPServer::C_maxProcessors);
    EXPECT_LE (virentol->XgetNumProcessors(), XUDPServer::C_maxProcessors);

    const auto residentAfter = xresidentKiB();
    std::cout << "flood: " << total << " datagrams in " << (int) floodMs << " ms; Devozi frames handed over "
              << devozi->XgetHandedOverCount() << ", dropped by the pool " << devozi->XgetDroppedCount()
              << "; Virentol frames handed over " << virentol->XgetHandedOverCount() << ", dropped " << virentol->XgetDroppedCount()
              << "; resident " << residentBefore << " KiB -> " << residentAfter << " KiB" << std::endl;
   #if ! defined (__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine, so the figure only means something without it.
    EXPECT_LT (residentAfter - residentBefore, 64 * 1024);
   #endif

    xstop (devozi);
    xstop (virentol);
}
