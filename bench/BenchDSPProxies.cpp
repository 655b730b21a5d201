#include <benchmark/benchmark.h>

#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyTickSource.h"
#include "network/services/XDevoziService.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XServerListener.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XTCPServer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

// A turned dial on its way to a Devozi device on loopback: the parameter proxy, its pooled
// processor, the Devozi service and its control connection, a device that answers "Ok".
namespace
{
    bool xisolated (benchmark::State& state)
    {
        auto* flag = std::getenv ("HV_ISOLATED_NET");

        if (flag != nullptr && juce::String (flag) == "1")
            return true;

        state.SkipWithError ("opens sockets: run inside scripts/isolated-net");
        return false;
    }

    double xnowMs()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }

    /** Answers "Ok" to every Devozi request and notes when each "Set" arrived. */
    struct XRecordingDevice : XServerListener
    {
        void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
        void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
        void XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}

        void XtcpMessageHandler (int, juce::MemoryBlock& request, unsigned int length, juce::MemoryBlock& reply,
                                 unsigned int* replyLength, unsigned char*) override
        {
            const auto text = juce::String::fromUTF8 (static_cast<const char*> (request.getData()),
                                                      (int) juce::jmin ((size_t) length, request.getSize()));
            {
                const std::lock_guard<std::mutex> guard (mutex);
                arrivals.push_back ({ xnowMs(), text.fromLastOccurrenceOf (":", false, false).trimEnd() });
            }
            static const char ok[] = "\x1bOk /Dev/Mute:1\r";
            reply.replaceAll (ok, sizeof (ok) - 1);
            *replyLength = (unsigned int) sizeof (ok) - 1;
        }

        size_t XgetCount()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return arrivals.size();
        }

        std::mutex mutex;
        std::vector<std::pair<double, juce::String>> arrivals;
    };

    /** A Devozi device on loopback, the service's control client and a registry that knows the
        device without discovery. */
    struct XDialRig
    {
        XDialRig()
        {
            XNetworkTimerManager::XdeleteInstance();
            XProxyTickSource::XsetDefault (&tick);
            server = std::make_unique<XTCPServer> (0, XNetworkProtocolDevozi, ok, "127.0.0.1", 10);

            if (! ok)
                return;

            server->XaddListener (&device);
            server->startThread();
            client.XstartClient (nullptr, 0, false);
            XDevoziService::XgetInstance()->XsetControlClient (&client);
            identity.deviceID = 0x0200DE0000F1ull;
            identity.ipText = "127.0.0.1";
            identity.controlPort = (juce::uint32) server->XgetPort();
            registry.XsetDeviceLookup ([this] (juce::uint64 id) -> XDeviceID* { return id == identity.deviceID ? &identity : nullptr; });
        }

        ~XDialRig()
        {
            XProxyProcessorPool::XdeleteInstance();
            registry.XclearAll();
            XDevoziService::XgetInstance()->XsetControlClient (nullptr);
            client.XstopClient();

            if (server != nullptr)
            {
                server->XstopServer();
                server->stopThread (2000);
            }

            XDevoziService::XresetForTesting();   // the benchmark runs its function more than once
            XProxyTickSource::XsetDefault (nullptr);
        }

        XDSPProxy::Ptr XmakeProxy (int parameterNumber)
        {
            XDSPQueltaParameterID id;
            id.XsetDSPType (QueltaDSPTypeDevozi);
            id.XsetDevoziProcessType (XDevoziProcessTypeDSP);
            id.XsetModuleDefinitionName ("GAIN");
            id.XsetModulePermID ((juce::uint16) (parameterNumber / 200 + 1));
            id.XsetDSPModType (3);
            id.XsetDSPChannelID (255);
            id.XsetDSPAuxID (0);
            id.XsetDSPParamID ((juce::uint8) (parameterNumber % 200));
            id.XsetDevicePhysicalID (identity.deviceID);
            id.XregenerateProxyKey();
            return registry.XgetOrCreateProxy (identity.deviceID, &id);
        }

        bool XwaitForArrivals (size_t count, int timeoutMs = 2000)
        {
            const auto until = xnowMs() + timeoutMs;

            while (device.XgetCount() < count && xnowMs() < until)
                juce::Thread::yield();

            return device.XgetCount() >= count;
        }

        bool ok = false;
        XProxyTickSource tick;
        XRecordingDevice device;
        std::unique_ptr<XTCPServer> server;
        XTCPDevoziClient client;
        XDevoziDeviceID identity;
        XDSPProxyManager registry;
    };

    double xpercentile (std::vector<double> samples, double fraction)
    {
        if (samples.empty())
            return 0.0;

        std::sort (samples.begin(), samples.end());
        const auto index = (size_t) juce::jlimit (0.0, (double) samples.size() - 1, fraction * (double) (samples.size() - 1) + 0.5);
        return samples[index];
    }

    // The first write of a parameter: from XupdateNetwork on the calling thread to the "Set"
    // arriving at the device. Each iteration writes a parameter not written before, so no
    // pacing applies; the processors are recycled by a tick every 50 writes.
    void BM_DSPProxyFirstWriteReachesTheDevice (benchmark::State& state)
    {
        if (! xisolated (state))
            return;

        XDialRig rig;

        if (! rig.ok)
        {
            state.SkipWithError ("cannot bind");
            return;
        }

        std::vector<double> latencies;
        int parameter = 0;

        for (auto _ : state)
        {
            auto proxy = rig.XmakeProxy (parameter++);
            const auto before = rig.device.XgetCount();
            juce::var value (parameter);
            const auto start = xnowMs();
            proxy->XupdateNetwork (value, false);

            if (! rig.XwaitForArrivals (before + 1))
            {
                state.SkipWithError ("the write did not arrive");
                break;
            }

            latencies.push_back (rig.device.arrivals.back().first - start);

            if (parameter % 50 == 0)
            {
                state.PauseTiming();
                juce::Thread::sleep (250);        // the pause after each write ends
                rig.tick.XtickNow();
                state.ResumeTiming();
            }
        }

        state.counters["median_ms"] = xpercentile (latencies, 0.5);
        state.counters["p99_ms"] = xpercentile (latencies, 0.99);
    }
    BENCHMARK (BM_DSPProxyFirstWriteReachesTheDevice)->Iterations (400)->UseRealTime()->Unit (benchmark::kMillisecond);

    // A dial turned at 100 values/s for 2 s: the spacing of the writes at the device, the time
    // from the last turn to the last value's arrival, and the most processor threads at once.
    void BM_DSPProxyDialTurnedFor2Seconds (benchmark::State& state)
    {
        if (! xisolated (state))
            return;

        for (auto _ : state)
        {
            XDialRig rig;

            if (! rig.ok)
            {
                state.SkipWithError ("cannot bind");
                break;
            }

            auto proxy = rig.XmakeProxy (1);
            int mostProcessors = 0;
            double lastTurn = 0;
            int lastValue = 0;
            const auto begin = xnowMs();

            for (int i = 1; i <= 200; ++i)
            {
                while (xnowMs() < begin + i * 10.0)
                    juce::Thread::sleep (1);

                juce::var value (i);
                lastTurn = xnowMs();
                lastValue = i;
                proxy->XupdateNetwork (value, false);
                mostProcessors = juce::jmax (mostProcessors, XProxyProcessorPool::XgetInstance().XgetNumInUse());

                if (i % 10 == 0)
                    rig.tick.XtickNow();
            }

            const auto until = xnowMs() + 2000;
            double arrivedLast = -1;

            while (xnowMs() < until && arrivedLast < 0)
            {
                {
                    const std::lock_guard<std::mutex> guard (rig.device.mutex);

                    if (! rig.device.arrivals.empty() && rig.device.arrivals.back().second == juce::String (lastValue))
                        arrivedLast = rig.device.arrivals.back().first;
                }
                juce::Thread::sleep (1);
            }

            double smallestGap = 1.0e9;
            {
                const std::lock_guard<std::mutex> guard (rig.device.mutex);

                for (size_t w = 1; w < rig.device.arrivals.size(); ++w)
                    smallestGap = juce::jmin (smallestGap, rig.device.arrivals[w].first - rig.device.arrivals[w - 1].first);

                state.counters["writes"] = (double) rig.device.arrivals.size();
            }

            state.counters["min_gap_ms"] = smallestGap;
            state.counters["last_value_ms"] = arrivedLast < 0 ? -1.0 : arrivedLast - lastTurn;
            state.counters["max_processors"] = mostProcessors;
        }
    }
    BENCHMARK (BM_DSPProxyDialTurnedFor2Seconds)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
}
