#include <benchmark/benchmark.h>

#include "XBenchRunMode.h"

#include "model/identities/device/XVirentolDeviceID.h"
#include "foundation/XThreadStop.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/devozi/XDevoziBinaryMessage.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPDevoziServer.h"
#include "network/virentol/XVirentolCPUDeviceInfoMessage.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"

#include <condition_variable>
#include <cstdlib>

namespace
{
    juce::MemoryBlock xdevoziHeartbeat()
    {
        XDevoziStringMessage heartbeat;
        heartbeat.XinitializeMessage (QueltaDevoziCommandHeartBeat, 0);
        const std::pair<const char*, const char*> segments[] =
        {
            { "/Int/SrcMac", "02-00-DE-00-00-0A" }, { "/Int/DestMac", "00-00-00-00-00-00" }, { "/Sys/CtrlPort", "19150" },
            { "/Sys/Status", "0" }, { "/Sys/Ip", "10.77.0.10" }, { "/Dev/Model", "DEVOZI-TL1616" },
            { "/Sys/Gateway", "10.77.0.1" }, { "/Sys/Subnet", "255.255.255.0" }, { "/Sys/Dhcp", "0" },
        };
        for (const auto& [target, value] : segments)
            heartbeat.XaddSegment (QueltaDevoziCommandHeartBeat, target, value);
        return { heartbeat.XgetMessageBuffer(), heartbeat.XgetMessageLength() };
    }

    /** What a receiver does with a Devozi frame: command, every segment, the target look-up. */
    int xwalkDevozi (XDevoziMessage& message, const juce::MemoryBlock& frame)
    {
        auto* bytes = static_cast<const juce::uint8*> (frame.getData());
        const auto length = (juce::uint32) frame.getSize();
        if (XDevoziMessage::XobtainValidateCommandID (bytes, length) == QueltaDevoziCommandInvalid
            || ! message.XinterpretMessageBuffer (bytes, length))
            return 0;
        int segments = 0;
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        while (message.XinterpretNextSegment (target, targetLength, value, valueLength))
        {
            juce::int64 hash = 0;
            segments += XDevoziMessage::XdetermineTargetID (target, targetLength, hash) >= 0 ? 1 : 0;
        }
        return segments;
    }

    // A Devozi heartbeat (9 text segments) parsed as the discovery path reads it.
    void BM_DevoziParseHeartbeat (benchmark::State& state)
    {
        const auto frame = xdevoziHeartbeat();
        XDevoziStringMessage message;
        for (auto _ : state)
            benchmark::DoNotOptimize (xwalkDevozi (message, frame));
        state.SetItemsProcessed ((int64_t) state.iterations());
        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) frame.getSize());
    }
    BENCHMARK (BM_DevoziParseHeartbeat);

    // A file-transfer frame with 4 KiB of byte-stuffed data: the walk includes the unstuffing.
    void BM_DevoziParseBinaryFrame (benchmark::State& state)
    {
        std::vector<juce::uint8> data (4096);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = (juce::uint8) (i * 31);
        XDevoziBinaryMessage builder;
        builder.XinitializeMessage (QueltaDevoziCommandUploadFile, 0);
        const char* target = "/CPU/File/Upload[0 4096 4096]";
        builder.XaddSegment (QueltaDevoziCommandUploadFile, (const juce::uint8*) target, (juce::uint32) std::strlen (target),
                             data.data(), (juce::uint32) data.size());
        const juce::MemoryBlock frame (builder.XgetMessageBuffer(), builder.XgetMessageLength());
        XDevoziBinaryMessage message;
        for (auto _ : state)
            benchmark::DoNotOptimize (xwalkDevozi (message, frame));
        state.SetItemsProcessed ((int64_t) state.iterations());
        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) frame.getSize());
    }
    BENCHMARK (BM_DevoziParseBinaryFrame);

    // A Virentol device information record (1050 bytes): checksum, layout, read into an identity.
    void BM_VirentolParseDeviceInfo (benchmark::State& state)
    {
        XVirentolDeviceID source;
        source.modelName = "VIRENTOL-A1616";
        source.name = "Stage left";
        source.mac[5] = 7;
        XVirentolCPUDeviceInfoMessage builder;
        builder.XinitializeMessage (nullptr, nullptr, 0);
        builder.XloadCommand (XVirentolCPUDeviceInfo, 0, 0);
        builder.XgetBody()->XloadDeviceID (source);
        builder.XupdateMessageLengthAndCRC();
        std::vector<juce::uint8> frame (builder.XgetBuffer(), builder.XgetBuffer() + builder.XgetFrameSize());

        XVirentolCPUDeviceInfoMessage reader;
        XVirentolDeviceID identity;
        for (auto _ : state)
        {
            if (XVirentolMessage::XvalidateFrameCRC (frame.data(), (juce::uint32) frame.size()))
            {
                reader.XinitializeMessage (nullptr, frame.data(), (juce::uint32) frame.size());
                reader.XgetBody()->XreadDeviceID (identity);
            }
            benchmark::DoNotOptimize (identity.deviceID);
        }
        state.SetItemsProcessed ((int64_t) state.iterations());
    }
    BENCHMARK (BM_VirentolParseDeviceInfo);

    // A Virentol parameter broadcast (38 bytes): checksum and one parameter read.
    void BM_VirentolParseDSPWrite (benchmark::State& state)
    {
        XDSPQueltaParameterID parameter;
        parameter.XsetModuleDefinitionName ("GEQ31");
        parameter.XsetModulePermID (12);
        XVirentolDSPWriteMessage builder;
        builder.XinitializeMessage (nullptr, nullptr, 0);
        builder.XgetEntry()->XloadDSPParameter (&parameter);
        builder.XgetEntry()->XsetValue (-3);
        builder.XupdateMessageLengthAndCRC();
        std::vector<juce::uint8> frame (builder.XgetBuffer(), builder.XgetBuffer() + builder.XgetFrameSize());

        XVirentolDSPWriteMessage reader;
        XDSPQueltaParameterID read;
        int value = 0;
        for (auto _ : state)
        {
            if (XVirentolMessage::XvalidateFrameCRC (frame.data(), (juce::uint32) frame.size()))
            {
                reader.XinitializeMessage (nullptr, frame.data(), (juce::uint32) frame.size());
                reader.XreadDSPParameter (&read, &value);
            }
            benchmark::DoNotOptimize (value);
        }
        state.SetItemsProcessed ((int64_t) state.iterations());
    }
    BENCHMARK (BM_VirentolParseDSPWrite);

    /** Counts heartbeats that reached the listener, parsed. */
    struct XHeartbeatCounter : XServerListener
    {
        std::mutex mutex;
        std::condition_variable arrived;
        int64_t count = 0;

        void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char*) override
        {
            XDevoziStringMessage parser;
            juce::MemoryBlock frame (message.getData(), length);
            xwalkDevozi (parser, frame);
            {
                const std::lock_guard<std::mutex> guard (mutex);
                ++count;
            }
            arrived.notify_one();
        }
        void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
        void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
        void XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*, unsigned char*) override {}
    };

    // One heartbeat from datagram to listener: sent through the UDP client to a Devozi UDP
    // server on the loopback address, framed, handed to a processor and parsed by the listener.
    // Sockets are opened only inside the private network namespace (scripts/isolated-net).
    void BM_HeartbeatDatagramToListener (benchmark::State& state)
    {
        if (! HVBench::XisIsolated (state))
            return;

        XNetworkTimerManager::XdeleteInstance();   // no tick needed, and no message thread here
        XHeartbeatCounter counter;
        bool ok = false;
        XUDPDevoziServer server (0, ok, "127.0.0.1");
        if (! ok)
        {
            state.SkipWithError ("cannot bind");
            return;
        }
        server.XaddListener (&counter);
        server.startThread();
        XUDPClient client;
        client.XstartClient();
        const auto frame = xdevoziHeartbeat();

        for (auto _ : state)
        {
            std::unique_lock<std::mutex> lock (counter.mutex);
            const auto before = counter.count;
            lock.unlock();
            client.XsendMessage ("127.0.0.1", server.XgetPort(), 0, frame.getData(), (unsigned int) frame.getSize());
            lock.lock();
            if (! counter.arrived.wait_for (lock, std::chrono::seconds (2), [&] { return counter.count > before; }))
            {
                state.SkipWithError ("heartbeat lost");
                break;
            }
        }
        state.SetItemsProcessed ((int64_t) state.iterations());
        client.XstopClient();
        server.XstopServer();
        server.stopThread (XThreadStop::C_limitMs);
    }
    BENCHMARK (BM_HeartbeatDatagramToListener)->UseRealTime();
}
