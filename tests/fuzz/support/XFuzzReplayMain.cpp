// The main of the fuzz harnesses in the ordinary build, where there is no libFuzzer: one program
// holds every harness and runs the one its first argument names. It replays every seed of the
// corpus, then a fixed number of inputs made from them by seeded random mutations. Bounded in
// count and time, so it runs as a unit test and every harness is always compiled and exercised.
// A crash, a sanitizer report or a hang (caught by the test timeout) fails the test; the input is
// written to "fuzz-failure-Fuzz<Reader>" in the working folder first.
//
//   hv_fuzz_replay <Reader> [corpus folder or file]... [--runs N] [--seed S] [--seconds T] [--max-size B]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/XFuzzHarnessTable.h"

namespace
{
    using Bytes = std::vector<uint8_t>;

    /** Where the input under test is kept while it runs: one file per harness, so harnesses
        that run side by side do not share it. */
    std::string C_failureFile = "fuzz-failure-input";

    /** The harness that runs. */
    const XFuzzHarness* C_harness = nullptr;

    /** Tokens that reach the corners of XML and number readers sooner than random bytes. */
    const char* const C_tokens[] =
    {
        "<", ">", "/>", "</", "\"", "'", "=", "&", "&amp;", "&#x0;", "&#1114112;", "&lt", ";", "<?x?>", "<?", "?>",
        "<!--", "-->", "<![CDATA[", "]]>", "<!DOCTYPE a [<!ENTITY e \"x\">]>", "<!ENTITY", "<a>", "</a>", "<a/>",
        "<QUELTA>", "</QUELTA>", "<QUELTA_HEADER XML_TYPE=\"4\"/>", "<PROJECT DEF_ID=\"130001\">", "DEF_ID=\"",
        "COMP_ID=\"", "ID=\"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFF", "\x00", "\r\n", "\t", " ", "-", "+", ".", "e",
        "-0", "1e9999999999", "65535", "65536", "-1", "2147483648", "9223372036854775808", "199", "200", "1000",
        "nan", "inf", "0x", ",",
    };

    Bytes xreadFile (const std::filesystem::path& path)
    {
        std::ifstream in (path, std::ios::binary);
        return Bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    }

    void xmutate (Bytes& data, std::mt19937& random, size_t maxSize, const std::vector<Bytes>& corpus)
    {
        const int count = 1 + (int) (random() % 8);

        for (int m = 0; m < count; ++m)
        {
            const auto position = data.empty() ? 0 : random() % (data.size() + 1);

            switch (random() % 7)
            {
                case 0: if (! data.empty()) data[random() % data.size()] ^= (uint8_t) (1u << (random() % 8)); break;
                case 1: if (! data.empty()) data[random() % data.size()] = (uint8_t) random(); break;
                case 2: data.insert (data.begin() + (long) position, (uint8_t) random()); break;
                case 3:
                    if (! data.empty())
                    {
                        const auto length = std::min<size_t> (data.size() - position % data.size(), 1 + random() % 16);
                        const auto start = data.begin() + (long) (position % data.size());
                        data.erase (start, start + (long) length);
                    }
                    break;
                case 4:
                {
                    const char* token = C_tokens[random() % (sizeof (C_tokens) / sizeof (C_tokens[0]))];
                    const auto length = std::max<size_t> (1, std::strlen (token));
                    data.insert (data.begin() + (long) position, token, token + length);
                    break;
                }
                case 5:
                    if (! data.empty())
                    {
                        // Repeats a piece: deep nesting and long runs come from here.
                        const auto start = random() % data.size();
                        const auto length = std::min<size_t> (data.size() - start, 1 + random() % 32);
                        const Bytes piece (data.begin() + (long) start, data.begin() + (long) (start + length));
                        const int times = 1 + (int) (random() % 64);

                        for (int t = 0; t < times && data.size() + piece.size() <= maxSize; ++t)
                            data.insert (data.begin() + (long) position, piece.begin(), piece.end());
                    }
                    break;
                default:
                    if (! corpus.empty())
                    {
                        // Splices in part of another seed.
                        const auto& other = corpus[random() % corpus.size()];

                        if (! other.empty())
                        {
                            const auto start = random() % other.size();
                            const auto length = std::min<size_t> (other.size() - start, 1 + random() % 256);
                            data.insert (data.begin() + (long) position, other.begin() + (long) start,
                                         other.begin() + (long) (start + length));
                        }
                    }
                    break;
            }

            if (data.size() > maxSize)
                data.resize (maxSize);
        }
    }

    void xrun (const Bytes& input)
    {
        // Written before the call: if the harness crashes, the input that did it is kept.
        {
            std::ofstream out (C_failureFile, std::ios::binary | std::ios::trunc);
            out.write (reinterpret_cast<const char*> (input.data()), (std::streamsize) input.size());
        }

        C_harness->testOneInput (input.empty() ? nullptr : input.data(), input.size());
    }
}

int main (int argc, char** argv)
{
    const std::string reader = argc > 1 ? argv[1] : "";

    for (const auto* harness = C_fuzzHarnesses; harness->reader != nullptr && C_harness == nullptr; ++harness)
        if (reader == harness->reader)
            C_harness = harness;

    if (C_harness == nullptr)
    {
        std::cerr << "usage: " << argv[0] << " <reader> [corpus]... [--runs N] [--seed S] [--seconds T] [--max-size B]\n"
                  << "no such harness: \"" << reader << "\"; the harnesses are:";

        for (const auto* harness = C_fuzzHarnesses; harness->reader != nullptr; ++harness)
            std::cerr << " " << harness->reader;

        std::cerr << "\n";
        return 2;
    }

    // The harness sees the arguments as its own program would: its name, then the rest.
    const std::string programName = "Fuzz" + reader;
    std::vector<char*> harnessArguments { const_cast<char*> (programName.c_str()) };

    for (int i = 2; i < argc; ++i)
        harnessArguments.push_back (argv[i]);

    harnessArguments.push_back (nullptr);
    argc = (int) harnessArguments.size() - 1;
    argv = harnessArguments.data();

    C_failureFile = "fuzz-failure-" + programName;

    if (C_harness->initialize != nullptr)
        C_harness->initialize (&argc, &argv);

    long runs = 2000;
    unsigned seed = 1;
    double seconds = 60.0;
    size_t maxSize = 64 * 1024;
    std::vector<std::filesystem::path> inputs;

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;

        if (arg == "--runs" && hasValue)          runs = std::atol (argv[++i]);
        else if (arg == "--seed" && hasValue)     seed = (unsigned) std::atol (argv[++i]);
        else if (arg == "--seconds" && hasValue)  seconds = std::atof (argv[++i]);
        else if (arg == "--max-size" && hasValue) maxSize = (size_t) std::atol (argv[++i]);
        else                                      inputs.emplace_back (arg);
    }

    std::vector<Bytes> corpus;

    for (const auto& input : inputs)
    {
        std::error_code error;

        if (std::filesystem::is_directory (input, error))
        {
            std::vector<std::filesystem::path> files;

            for (const auto& entry : std::filesystem::directory_iterator (input))
                if (entry.is_regular_file())
                    files.push_back (entry.path());

            std::sort (files.begin(), files.end());

            for (const auto& file : files)
                corpus.push_back (xreadFile (file));
        }
        else if (std::filesystem::is_regular_file (input, error))
        {
            corpus.push_back (xreadFile (input));
        }
        else
        {
            std::cerr << "no such corpus: " << input << "\n";
            return 2;
        }
    }

    for (const auto& input : corpus)
        xrun (input);

    xrun ({});

    std::mt19937 random (seed);
    const auto start = std::chrono::steady_clock::now();
    long done = 0;

    for (; done < runs; ++done)
    {
        if (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count() > seconds)
            break;

        Bytes input = corpus.empty() ? Bytes() : corpus[random() % corpus.size()];
        xmutate (input, random, maxSize, corpus);
        xrun (input);
    }

    std::remove (C_failureFile.c_str());
    std::cout << "replayed " << corpus.size() << " seeds and " << done << " mutated inputs (seed " << seed << ")\n";
    return 0;
}
