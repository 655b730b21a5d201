#pragma once

#include "XBenchRunMode.h"

#include "network/proxy/XProxyProcessorPool.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

// The two measures of a dial's way to a device on loopback, for any family's rig. A rig has
// `ok`, `device` (a recording device with `mutex`, `arrivals` of (time in ms, value text) and
// `XgetCount()`), `tick` (a tick source), `XmakeProxy (key)` and `XwaitForArrivals (count)`.
namespace HVBench
{
    inline double XnowMs()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }

    inline double Xpercentile (std::vector<double> samples, double fraction)
    {
        if (samples.empty())
            return 0.0;

        std::sort (samples.begin(), samples.end());
        const auto index = (size_t) juce::jlimit (0.0, (double) samples.size() - 1, fraction * (double) (samples.size() - 1) + 0.5);
        return samples[index];
    }

    /** The first write of a parameter: from XupdateNetwork on the calling thread to its arrival
        at the device. Each iteration writes a parameter not written before, so no pacing
        applies; the processors are recycled by a tick every 50 writes. */
    template <typename Rig>
    void XmeasureFirstWrites (benchmark::State& state, const char* rigRefusal)
    {
        if (! XisIsolated (state))
            return;

        Rig rig;

        if (! rig.ok)
        {
            state.SkipWithError (rigRefusal);
            return;
        }

        std::vector<double> latencies;
        int key = 0;

        for (auto _ : state)
        {
            auto proxy = rig.XmakeProxy (key++);

            if (proxy == nullptr)
            {
                state.SkipWithError ("no proxy was made");
                break;
            }

            const auto before = rig.device.XgetCount();
            juce::var value (key);
            const auto start = XnowMs();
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

        state.counters["median_ms"] = Xpercentile (latencies, 0.5);
        state.counters["p99_ms"] = Xpercentile (latencies, 0.99);
    }

    /** A dial turned at 100 values/s for 2 s: the spacing of the writes at the device, the time
        from the last turn to the last value's arrival, and the most processor threads at once. */
    template <typename Rig>
    void XmeasureDialTurnedFor2Seconds (benchmark::State& state, const char* rigRefusal)
    {
        if (! XisIsolated (state))
            return;

        for (auto _ : state)
        {
            Rig rig;

            if (! rig.ok)
            {
                state.SkipWithError (rigRefusal);
                break;
            }

            auto proxy = rig.XmakeProxy (1);

            if (proxy == nullptr)
            {
                state.SkipWithError ("no proxy was made");
                break;
            }

            int mostProcessors = 0;
            double lastTurn = 0;
            int lastValue = 0;
            const auto begin = XnowMs();

            for (int i = 1; i <= 200; ++i)
            {
                while (XnowMs() < begin + i * 10.0)
                    juce::Thread::sleep (1);

                juce::var value (i);
                lastTurn = XnowMs();
                lastValue = i;
                proxy->XupdateNetwork (value, false);
                mostProcessors = juce::jmax (mostProcessors, XProxyProcessorPool::XgetInstance().XgetNumInUse());

                if (i % 10 == 0)
                    rig.tick.XtickNow();
            }

            const auto until = XnowMs() + 2000;
            double arrivedLast = -1;

            while (XnowMs() < until && arrivedLast < 0)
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
}
