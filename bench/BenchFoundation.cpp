#include <benchmark/benchmark.h>

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUserDefinitionFile.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

#include <random>
#include <vector>

namespace
{
    std::vector<juce::uint8> xrandomBytes (size_t size)
    {
        std::vector<juce::uint8> bytes (size);
        std::mt19937 random (17);

        for (auto& b : bytes)
            b = (juce::uint8) random();

        return bytes;
    }

    // A firmware file check: the CRC over a 1 MiB image.
    void BM_CRC32 (benchmark::State& state)
    {
        auto bytes = xrandomBytes ((size_t) state.range (0));

        for (auto _ : state)
        {
            auto crc = XUtility::XcalculateCRC32 (0xFFFFFFFFu, bytes.data(), (int) bytes.size());
            benchmark::DoNotOptimize (crc);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * state.range (0));
    }

    BENCHMARK (BM_CRC32)->Arg (1 << 20);

    // Writing the model name into a full-size USB firmware image: decode, patch, re-encode.
    void BM_InsertModelStringIntoVirentolFirmware (benchmark::State& state)
    {
        const juce::uint32 recordLength = 66, recordCount = 31000;
        auto image = xrandomBytes (recordLength * recordCount + 14);

        for (auto& c : image)
            c = (juce::uint8) "0123456789ABCDEF"[c & 0x0F];

        for (auto _ : state)
        {
            auto ok = XUtility::XinsertModelStringIntoVirentolFirmware (image.data(), (juce::uint32) image.size(),
                                                                        recordCount, recordLength,
                                                                        "DEVOZI_ZUVOVAZ", "DEVOZI_ZUVOVAZ");
            benchmark::DoNotOptimize (ok);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.size());
    }

    BENCHMARK (BM_InsertModelStringIntoVirentolFirmware);

    // Escaping of user texts in every attribute a document writes: plain labels are the common
    // case, texts full of markup characters the worst.
    void BM_ConvertTextForXML (benchmark::State& state)
    {
        const bool heavy = state.range (1) != 0;
        juce::String text;

        while (text.length() < state.range (0))
            text << (heavy ? "<a href=\"x&y\">'Zone' & \"Bar\"</a>\n" : "Main Hall Left Speaker Zone 12 ");

        text = text.substring (0, (int) state.range (0));

        for (auto _ : state)
        {
            auto escaped = XXMLUtility::XconvertTextForXML (text);
            benchmark::DoNotOptimize (escaped);
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * state.range (0));
    }

    BENCHMARK (BM_ConvertTextForXML)->Args ({ 32, 0 })->Args ({ 32, 1 })->Args ({ 4096, 0 })->Args ({ 4096, 1 });

    // The reader of untrusted XML against hostile shapes: a million open elements (refused as
    // too deep), 70,000 children of one element, and one element more than the node limit
    // (refused). Each must stay linear in the size of the text; none may take seconds.
    std::string xhostileShape (int shape)
    {
        std::string text;
        const auto repeat = [&text] (const char* piece, int count)
        {
            for (int i = 0; i < count; ++i)
                text += piece;
        };

        switch (shape)
        {
            case 0:
                repeat ("<a>", 1000000);
                break;
            case 1:
                text = "<LIST>";
                for (int i = 0; i < 70000; ++i)
                    text += "<C N=\"" + std::to_string (i) + "\"/>";
                text += "</LIST>";
                break;
            default:
                text = "<A>";
                repeat ("<b/>", XUserDefinitionFile::C_maxNodes);
                text += "</A>";
                break;
        }

        return text;
    }

    void BM_UntrustedXmlHostile (benchmark::State& state)
    {
        const auto text = xhostileShape ((int) state.range (0));

        for (auto _ : state)
        {
            XUserDefinitionFile::Problem problem;
            juce::String error;
            auto root = XUserDefinitionFile::XparseData (text.data(), text.size(), problem, error);
            benchmark::DoNotOptimize (root.get());
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.size());
    }

    BENCHMARK (BM_UntrustedXmlHostile)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

    // One logged line as a start-up with thousands of devices writes it: the file opened,
    // appended to and closed for the line.
    void BM_LogLine (benchmark::State& state)
    {
        XSystemSetting::XensureInitialized();
        auto& settings = XSystemSetting::C_Singleton;
        const auto savedFolder = settings.applicationDataFolder;
        const bool savedLogToFile = settings.LOG_TO_FILE.load();
        juce::TemporaryFile folder;
        folder.getFile().createDirectory();
        settings.applicationDataFolder = folder.getFile().getFullPathName();
        settings.LOG_TO_FILE = true;
        XLogger::XresetForTesting();
        const juce::String text ("XVirentolDSPDeviceProxy::XsetDeviceDefinitionCache: netlist local cache and hash mismatch");

        for (auto _ : state)
            XLogger::Xlog (XLogLevelError, text);

        XLogger::XresetForTesting();
        settings.applicationDataFolder = savedFolder;
        settings.LOG_TO_FILE = savedLogToFile;
        folder.getFile().deleteRecursively();
    }

    BENCHMARK (BM_LogLine)->Unit (benchmark::kMicrosecond);
}
