#include <benchmark/benchmark.h>

#include "network/support/XSimulatedSerialBoard.h"

#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XProxyClock.h"
#include "network/serial/XSerialPortInputStream.h"

#include <sys/resource.h>
#include <unistd.h>

// The serial recovery engine against the simulated CPU board on a pseudo terminal, and the
// serial reader under the line rate of a 460,800 bit/s console.
namespace
{
    // Every engine cycle (a wait of at most 20 ms) takes at most cycleMs, less when the
    // board's bytes arrive; the long waits of the loaders pass at once.
    class XCountingClock : public XProxyClock
    {
    public:
        explicit XCountingClock (int cycle) : cycleMs (cycle) {}

        void XsleepMilliseconds (int) const override {}

        bool XwaitMilliseconds (int, juce::WaitableEvent& wake) const override
        {
            ++cycles;
            return wake.wait ((double) cycleMs);
        }

        const int cycleMs;

        mutable std::atomic<juce::int64> cycles { 0 };
    };

    double xcpuSeconds()
    {
        rusage usage {};
        ::getrusage (RUSAGE_SELF, &usage);
        return (double) usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + (double) usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    }
}

// The 2,048 blocks of a full CPU flash image, every one carrying data (the slowest image), with
// engine cycles of 1 ms and of the engine's own 20 ms.
static void BM_SerialCPUBoardRecoveryOnAPty (benchmark::State& state)
{
    juce::MemoryBlock image (XDevoziDeviceProxy::C_flashImageSize);

    for (size_t i = 0; i < image.getSize(); ++i)
        image[i] = (char) (i * 31 + 7);

    for (auto _ : state)
    {
        XSimulatedSerialBoard::Options options;
        options.programLength = 4;
        XSimulatedSerialBoard board (XSimulatedSerialBoard::Kind::cpuBoard, options);
        auto* identity = new XDevoziDeviceID();
        juce::ReferenceCountedObjectPtr<XDevoziDeviceProxy> proxy (new XDevoziDeviceProxy (identity));
        XCountingClock clock ((int) state.range (0));
        proxy->XsetClock (&clock);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        const bool ok = proxy->xprocessDevoziUSBDSPFirmwareUpgrade (board.XgetPortPath(), (const juce::uint8*) "ABCD", 4,
                                                                    (const juce::uint8*) image.getData(), (juce::uint32) image.getSize());
        const auto seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;

        if (! ok || board.XgetBlocksTaken() != 2048)
            state.SkipWithError (("the run did not reach the end: " + proxy->XgetUSBStatusText() + " after block " + juce::String (board.XgetBlocksTaken())).toRawUTF8());

        state.counters["cycles_per_block"] = (double) clock.cycles.load() / 2048.0;
        state.counters["run_seconds"] = seconds;
    }
}
BENCHMARK (BM_SerialCPUBoardRecoveryOnAPty)->Arg (1)->Arg (20)->Iterations (1)->Unit (benchmark::kSecond);

// A console talking at 46 KB/s for two seconds: the reader's share of a core (the process's
// CPU time over the wall time, so the feeding thread counts too: an upper bound).
static void BM_SerialReaderAt46KBps (benchmark::State& state)
{
    for (auto _ : state)
    {
        XSimulatedSerialBoard board (XSimulatedSerialBoard::Kind::virentol, [] { XSimulatedSerialBoard::Options o; o.silent = true; return o; }());
        XSerialPort port (board.XgetPortPath(), {});
        XSerialPortInputStream input (&port);

        juce::MemoryBlock chunk (4096);
        chunk.fillWith ('x');
        char sink[65536];
        const auto cpuStart = xcpuSeconds();
        const auto start = juce::Time::getMillisecondCounterHiRes();
        juce::int64 sent = 0, received = 0;

        // Paced by the clock: whatever the sleeps take, 46,000 bytes a second go out.
        while (juce::Time::getMillisecondCounterHiRes() - start < 2000.0)
        {
            const auto due = (juce::int64) ((juce::Time::getMillisecondCounterHiRes() - start) * 46.0);
            const auto count = (size_t) juce::jlimit ((juce::int64) 0, (juce::int64) chunk.getSize(), due - sent);
            board.XsendRaw (chunk.getData(), count);
            sent += (juce::int64) count;
            juce::Thread::sleep (10);
            received += input.read (sink, (int) sizeof (sink));
        }

        const auto wall = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        state.counters["cpu_percent"] = 100.0 * (xcpuSeconds() - cpuStart) / wall;
        state.counters["bytes_per_second"] = (double) received / wall;
    }
}
BENCHMARK (BM_SerialReaderAt46KBps)->Iterations (1)->Unit (benchmark::kSecond);
