#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

/** True in a check run (HV_BENCH_CHECK=1, set by the test that runs every benchmark alone once):
    the run shows that each benchmark sets up what it needs and that its work succeeds, not how
    long it takes. Its figures mean nothing: fixed iteration counts shrink to one, and the
    benchmarks that take minutes run a small size and short windows. */
inline bool xbenchCheckRun()
{
    static const bool check = [] {
        auto* flag = std::getenv ("HV_BENCH_CHECK");
        return flag != nullptr && std::strcmp (flag, "1") == 0;
    }();
    return check;
}

/** A benchmark's fixed iteration count: one in a check run. */
inline int xbenchIterations (int count)
{
    return xbenchCheckRun() ? 1 : count;
}

/** The full size, or the small one in a check run. */
inline int xbenchSize (int full, int check)
{
    return xbenchCheckRun() ? check : full;
}

/** A benchmark's size argument as registered, at most the cap in a check run: the larger sizes
    run the same steps on more blocks, and the quadratic ones took half a minute each there. */
inline int xbenchCapped (long long size, int checkCap)
{
    return (int) (xbenchCheckRun() && size > checkCap ? checkCap : size);
}

namespace HVBench
{
    /** True inside scripts/isolated-net (HV_ISOLATED_NET=1); elsewhere the benchmark, which
        opens sockets, ends with an error. */
    inline bool XisIsolated (benchmark::State& state)
    {
        auto* flag = std::getenv ("HV_ISOLATED_NET");

        if (flag != nullptr && std::strcmp (flag, "1") == 0)
            return true;

        state.SkipWithError ("opens sockets: run inside scripts/isolated-net");
        return false;
    }
}
