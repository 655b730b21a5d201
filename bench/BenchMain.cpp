#include <benchmark/benchmark.h>

#include "model/physical/XProxyServiceConnection.h"

// The benchmarks' program starts here. It ends as the application and the test programs do: the
// network side goes before main returns (XshutDownNetworkSide), so that no thread a benchmark
// left (a pooled command a page asked for, a network tick, a service) is still running, or about
// to start, when the exit handlers free what threads use.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    XshutDownNetworkSide();
    return 0;
}
