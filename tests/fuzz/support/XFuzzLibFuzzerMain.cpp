// The entry points of the one libFuzzer binary that holds every harness (the clang "fuzz" build).
// The environment variable HV_FUZZ_READER names the harness (the reader of Fuzz<Reader>.cpp);
// libFuzzer's own options and corpus folders are given as usual:
//
//   HV_FUZZ_READER=ProjectFile build-fuzz/bin/hv_fuzz -max_total_time=60 corpus/

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/XFuzzHarnessTable.h"

namespace
{
    const XFuzzHarness* C_harness = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    const char* reader = std::getenv ("HV_FUZZ_READER");

    for (const auto* harness = C_fuzzHarnesses; reader != nullptr && harness->reader != nullptr; ++harness)
        if (std::strcmp (reader, harness->reader) == 0)
            C_harness = harness;

    if (C_harness == nullptr)
    {
        std::fprintf (stderr, "HV_FUZZ_READER names no harness (\"%s\"); the harnesses are:",
                      reader != nullptr ? reader : "");

        for (const auto* harness = C_fuzzHarnesses; harness->reader != nullptr; ++harness)
            std::fprintf (stderr, " %s", harness->reader);

        std::fprintf (stderr, "\n");
        std::exit (2);
    }

    return C_harness->initialize != nullptr ? C_harness->initialize (argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    return C_harness->testOneInput (data, size);
}
