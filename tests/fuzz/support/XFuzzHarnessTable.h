// The harnesses linked into the replay program of the ordinary build, by reader name
// (Fuzz<Reader>.cpp). The table is made by tests/fuzz/CMakeLists.txt and ends with a null entry.

#pragma once

#include <cstddef>
#include <cstdint>

struct XFuzzHarness
{
    const char* reader;
    int (*testOneInput) (const uint8_t* data, size_t size);
    int (*initialize) (int* argc, char*** argv);   // null when the harness has none
};

extern const XFuzzHarness C_fuzzHarnesses[];
