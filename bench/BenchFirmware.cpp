// Firmware images: a 40 MB bundle from file to a checked image ready for hand-over, compared in
// the same run with the least the work needs (read, inflate, one CRC pass); the preparation of a
// CPU-board network recovery; a 40 MB upload with read-back to a simulated device on loopback.
// Peak memory is reported as a multiple of the file's size.

#include <benchmark/benchmark.h>
#include "XBenchScratch.h"

#include "XBenchRunMode.h"

#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "model/firmware/XDevoziFirmware.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "model/firmware/XFirmwareFileReader.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziDSPDeviceProxy.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/services/XDevoziService.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/transport/XTCPDevoziClient.h"
#include "support/XFirmwareFixtures.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

using namespace HVFirmwareFixtures;

namespace
{
    // A check run (XBenchRunMode.h) makes a 4 MB bundle.
    const size_t C_bundleBytes = (size_t) xbenchSize (40, 4) * 1000 * 1000;

    /** The scratch data folder and the firmware files, made once per process. */
    struct XFirmwareBenchFiles
    {
        XFirmwareBenchFiles()
        {
            folder = XBenchScratch::xmakeDataFolder ("hv_bench_firmware");

            cpuPackage = XmakeDevoziImageFile (0x5020, XmakePayload (C_bundleBytes - 2000000, 3));
            bundle = folder.getChildFile ("bundle.zip");
            XwriteFile (bundle, XmakeBundle (XDevoziFirmware::C_cpuFWPrefix + "4.2.0.zip", cpuPackage,
                                             XDevoziFirmware::C_mjFWPrefix + "6.1.xfw", XmakePayload (2000000, 4), "", {}));

            recovery = folder.getChildFile ("cpu.xfw");
            XwriteFile (recovery, XmakeCPURecoveryFile (0x5020, XmakePayload (2000000, 5), XmakePayload (6000000, 6), XmakePayload (1000000, 7)));
        }

        ~XFirmwareBenchFiles()    { folder.deleteRecursively(); }

        juce::File folder, bundle, recovery;
        juce::MemoryBlock cpuPackage;
    };

    XFirmwareBenchFiles& xfiles()
    {
        static XFirmwareBenchFiles files;
        return files;
    }

    /** The resident set's high-water mark in bytes, reset first when reset is set (Linux). */
    juce::int64 xpeakResident (bool reset)
    {
        if (reset)
        {
            std::ofstream clear ("/proc/self/clear_refs");
            clear << "5";
        }

        std::ifstream status ("/proc/self/status");
        std::string line;

        while (std::getline (status, line))
            if (line.rfind ("VmHWM:", 0) == 0)
                return (juce::int64) std::atoll (line.c_str() + 6) * 1024;

        return 0;
    }

    juce::int64 xresident()
    {
        std::ifstream status ("/proc/self/status");
        std::string line;

        while (std::getline (status, line))
            if (line.rfind ("VmRSS:", 0) == 0)
                return (juce::int64) std::atoll (line.c_str() + 6) * 1024;

        return 0;
    }

    /** This thread's processor time in milliseconds: on a loaded machine the wall time of a
        step is mostly waiting for a core. */
    double xthreadCPUMilliseconds()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
    }

    /** The least work of a bundle load: read the file, inflate the CPU package and its image,
        one CRC pass over the image. */
    double xbaselineMilliseconds (const juce::File& bundle)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        juce::MemoryBlock file, package;
        bundle.loadFileAsData (file);
        XFirmwareFileReader::XunpackEntry (file.getData(), file.getSize(), XDevoziFirmware::C_cpuFWPrefix + "4.2.0.zip", package);
        juce::uint32 crc = 0xFFFFFFFFu;
        XFirmwareFileReader::XinflateEntry (package.getData(), package.getSize(), 0, [&crc] (const juce::uint8* bytes, size_t size)
        {
            crc = XUtility::XcalculateCRC32 (crc, bytes, (int) size);
            return true;
        });
        benchmark::DoNotOptimize (crc);
        return juce::Time::getMillisecondCounterHiRes() - start;
    }

    void BM_FirmwareBundle40MBToHandOver (benchmark::State& state)
    {
        auto& files = xfiles();
        const auto fileSize = (double) files.bundle.getSize();
        double loadMs = 0, loadCPUMs = 0, baselineMs = 0, peakRatio = 0;

        for (auto _ : state)
        {
            const auto before = xresident();
            xpeakResident (true);
            const auto start = juce::Time::getMillisecondCounterHiRes();
            const auto startCPU = xthreadCPUMilliseconds();

            XDevoziFirmware::Ptr firmware (new XDevoziFirmware());
            juce::String error;
            auto file = files.bundle;
            const bool loaded = firmware->XisFirmwareIncludeCPUAndMain (0x5020, file, error)
                                && firmware->XloadFirmwareIncludeCPUAndMain (0x5020, QueltaFirmwareTypeDevoziXfw, QueltaDevoziFWUpgradeTypeBundle, file)
                                && firmware->XvalidateFirmwareData (0x5020, 0, error);

            loadMs += juce::Time::getMillisecondCounterHiRes() - start;
            loadCPUMs += xthreadCPUMilliseconds() - startCPU;
            peakRatio = juce::jmax (peakRatio, (double) (xpeakResident (false) - before) / fileSize);

            if (! loaded)
            {
                state.SkipWithError ("the bundle did not load");
                return;
            }

            firmware = nullptr;
            baselineMs += xbaselineMilliseconds (files.bundle);
        }

        const auto n = (double) state.iterations();
        state.counters["load_ms"] = loadMs / n;
        state.counters["load_cpu_ms"] = loadCPUMs / n;
        state.counters["baseline_ms"] = baselineMs / n;
        state.counters["load_over_baseline"] = baselineMs > 0 ? loadMs / baselineMs : 0;
        state.counters["peak_over_file"] = peakRatio;
    }

    BENCHMARK (BM_FirmwareBundle40MBToHandOver)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (5));

    void BM_FirmwareCPURecoveryPreparation (benchmark::State& state)
    {
        auto& files = xfiles();
        const auto fileSize = (double) files.recovery.getSize();
        double peakRatio = 0;

        for (auto _ : state)
        {
            const auto before = xresident();
            xpeakResident (true);
            XDevoziRecoveryFirmware::Ptr firmware (new XDevoziRecoveryFirmware (QueltaDevoziRecoveryTypeDevoziCPUBoard));

            if (! firmware->XloadDataFromFirmwareFile (QueltaFirmwareTypeDevoziXfw, files.recovery)
                || ! firmware->XprepareDevoziNetworkRecoveryBuffer())
            {
                state.SkipWithError ("the recovery file did not prepare");
                return;
            }

            peakRatio = juce::jmax (peakRatio, (double) (xpeakResident (false) - before) / fileSize);
        }

        state.counters["peak_over_file"] = peakRatio;
    }

    BENCHMARK (BM_FirmwareCPURecoveryPreparation)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));

    // 40 MB through the Devozi file transfer to a simulated processor on loopback and read back
    // (the processor's CPU-image upload, ending with the Set request). Inside the namespace only.
    void BM_FirmwareUpload40MBWithReadBack (benchmark::State& state)
    {
        if (std::getenv ("HV_ISOLATED_NET") == nullptr)
        {
            state.SkipWithError ("run inside scripts/isolated-net");
            return;
        }

        auto& files = xfiles();
        auto config = XSimulatedDevoziDevice::XquietConfig ("127.0.0.1", 600000);
        config.heartbeatMs = 600000;
        XSimulatedDevoziDevice device (config);

        if (! device.XstartDevice())
        {
            state.SkipWithError ("simulated device did not start");
            return;
        }

        XTCPDevoziClient client;
        client.replyTimeoutMs = 20000;
        client.XstartClient (nullptr, 0, false);
        XDevoziService::XgetInstance()->XsetControlClient (&client);

        auto* identity = new XDevoziDeviceID();
        identity->deviceID = 0x0200DE00F1F1ull;
        identity->ipText = "127.0.0.1";
        identity->controlPort = (juce::uint32) device.XgetControlPort();
        identity->version = "4.2.0";
        XDevoziDeviceDefinition definition;
        definition.modelID = 0x5020;
        juce::ReferenceCountedObjectPtr<XDevoziDSPDeviceProxy> proxy (new XDevoziDSPDeviceProxy (identity));
        proxy->XsetDeviceDefinitionCache (&definition);

        auto cpuFile = files.folder.getChildFile ("cpu.zip");
        XwriteFile (cpuFile, files.cpuPackage);
        XDevoziFirmware::Ptr firmware (new XDevoziFirmware());
        juce::String error;

        if (! firmware->XloadFirmwareFile (QueltaFirmwareTypeDevoziXfw, cpuFile, error))
        {
            state.SkipWithError ("the image did not load");
            return;
        }

        for (auto _ : state)
            if (! proxy->XperformRemoteCommand (XProxyCommandLoadFirmware, juce::var (firmware.get())))
            {
                state.SkipWithError ("the upload failed");
                break;
            }

        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) firmware->XgetDataLength());
        proxy = nullptr;
        XDevoziService::XgetInstance()->XsetControlClient (nullptr);
        client.XstopClient();
        device.XstopDevice();
    }

    BENCHMARK (BM_FirmwareUpload40MBWithReadBack)->Unit (benchmark::kMillisecond)->Iterations (xbenchIterations (3));
}
