#include <benchmark/benchmark.h>

#include "model/definitions/XDefinitionLibraryManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XProxyTickSource.h"
#include "network/services/XGenericDSPService.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XTCPGenericClient.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

// A turned dial on its way to a device of a user-described protocol on loopback: the parameter
// proxy, its pooled processor, the user-protocol service and its TCP client, a device that notes
// when each "SET <key> <value>\r" frame arrived.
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

    /** Accepts one connection and notes the arrival time and value of each frame. */
    struct XFrameRecorder : juce::Thread
    {
        XFrameRecorder() : juce::Thread ("Benchmark user-protocol device")
        {
            ok = listener.createListener (0, "127.0.0.1");
            startThread();
        }

        ~XFrameRecorder() override
        {
            signalThreadShouldExit();
            listener.close();
            stopThread (3000);
        }

        void run() override
        {
            std::unique_ptr<juce::StreamingSocket> connection;
            juce::String pending;
            const auto until = xnowMs() + 60000;

            while (! threadShouldExit() && xnowMs() < until)
            {
                if (connection == nullptr)
                {
                    if (listener.waitUntilReady (true, 10) == 1)
                        connection.reset (listener.waitForNextConnection());
                    continue;
                }

                if (connection->waitUntilReady (true, 10) != 1)
                    continue;

                char buffer[2048];
                const int got = connection->read (buffer, (int) sizeof (buffer), false);

                if (got <= 0)
                {
                    connection.reset();
                    continue;
                }

                const auto now = xnowMs();
                pending += juce::String::fromUTF8 (buffer, got);

                while (pending.containsChar ('\r'))
                {
                    const auto frame = pending.upToFirstOccurrenceOf ("\r", false, false);
                    pending = pending.fromFirstOccurrenceOf ("\r", false, false);
                    const std::lock_guard<std::mutex> guard (mutex);
                    arrivals.push_back ({ now, frame.fromLastOccurrenceOf (" ", false, false) });
                }
            }
        }

        size_t XgetCount()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return arrivals.size();
        }

        bool ok = false;
        juce::StreamingSocket listener;
        std::mutex mutex;
        std::vector<std::pair<double, juce::String>> arrivals;
    };

    juce::uint32 C_benchProtocolID = 2997000;

    struct XGenericRig
    {
        XGenericRig()
        {
            XNetworkTimerManager::XdeleteInstance();
            XProxyTickSource::XsetDefault (&tick);

            if (! device.ok)
                return;

            auto made = std::make_unique<XGenericProtocolDefinition>();
            made->definitionID = ++C_benchProtocolID;
            made->name = "Benchmark protocol " + juce::String (C_benchProtocolID);
            auto element = juce::parseXML ("<DEFINITION REMOTE_PORT=\"" + juce::String (device.listener.getBoundPort())
                                           + "\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0d\">"
                                             "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"8\" NAME=\"Key\" DEFAULT=\"0\"/>"
                                             "<MSG ID=\"1\"><FIELD ID=\"0\" FIELD_D_TYPE=\"30\" DEFINED_V=\"SET \"/>"
                                             "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"20\"/>"
                                             "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"35\" WRITE_TERM=\"TRUE\" TERM_BYTE=\"0d\"/></MSG>"
                                             "</DEFINITION>");
            made->protocolDescription.XloadXML (element.get());
            definition = made.get();

            if (! XDefinitionLibraryManager::XaddDefinition (std::move (made)))
                return;

            XGenericDSPService::XresetForTesting();
            service = XGenericDSPService::XgetInstance();
            client.idleTimeoutMs = 500;
            client.XstartClient();
            service->XsetTCPClient (&client);
            juce::String error;
            ok = service->XregisterGenericProtocolProcessing ("127.0.0.1", &definition->protocolDescription, nullptr, error);
        }

        ~XGenericRig()
        {
            XProxyProcessorPool::XdeleteInstance();
            registry.XclearAll();

            if (service != nullptr)
            {
                service->XclearAllGenericProtocolProcessing();
                service->XsetTCPClient (nullptr);
            }

            client.XstopClient();
            XGenericDSPService::XresetForTesting();   // the benchmark runs its function more than once
            XProxyTickSource::XsetDefault (nullptr);
        }

        XDSPProxy::Ptr XmakeProxy (int key)
        {
            XDSPGenericParameterID id;
            id.protocolID = definition->definitionID;
            id.writeMessageID = 1;
            id.deviceIP = "127.0.0.1";
            id.XaddKeyAttr ((juce::int32) key);
            id.XregenerateProxyKey();
            return registry.XgetOrCreateProxy (id.XgetDevicePhysicalID(), &id);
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
        XFrameRecorder device;
        XGenericProtocolDefinition* definition = nullptr;
        XGenericDSPService* service = nullptr;
        XTCPGenericClient client;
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

    // The first write of a parameter: from XupdateNetwork to its frame arriving at the device.
    void BM_GenericProxyFirstWriteReachesTheDevice (benchmark::State& state)
    {
        if (! xisolated (state))
            return;

        XGenericRig rig;

        if (! rig.ok)
        {
            state.SkipWithError ("cannot register the protocol");
            return;
        }

        std::vector<double> latencies;
        int key = 0;

        for (auto _ : state)
        {
            auto proxy = rig.XmakeProxy (key++);
            const auto before = rig.device.XgetCount();
            juce::var value (key);
            const auto start = xnowMs();
            proxy->XupdateNetwork (value, false);

            if (! rig.XwaitForArrivals (before + 1))
            {
                state.SkipWithError ("the write did not arrive");
                break;
            }

            latencies.push_back (rig.device.arrivals.back().first - start);

            if (key % 50 == 0)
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
    BENCHMARK (BM_GenericProxyFirstWriteReachesTheDevice)->Iterations (400)->UseRealTime()->Unit (benchmark::kMillisecond);

    // A dial turned at 100 values/s for 2 s: the spacing of the frames at the device, the time
    // from the last turn to the last value's arrival, and the most processor threads at once.
    void BM_GenericProxyDialTurnedFor2Seconds (benchmark::State& state)
    {
        if (! xisolated (state))
            return;

        for (auto _ : state)
        {
            XGenericRig rig;

            if (! rig.ok)
            {
                state.SkipWithError ("cannot register the protocol");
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
    BENCHMARK (BM_GenericProxyDialTurnedFor2Seconds)->Iterations (1)->UseRealTime()->Unit (benchmark::kMillisecond);
}
