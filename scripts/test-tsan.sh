#!/usr/bin/env bash
# Builds the foundation, network and model test programs (nothing else) with ThreadSanitizer into
# build-tsan/ and runs the settings and logger tests, the proxy, processor pool, proxy manager and
# physical device tests in the private network namespace. Slow, so CI does not run it; run it after
# touching threads or locks of the proxies, the managers or the registry. JOBS limits the build
# (default 3, the shared machine's share).
#
# --focus: instruments only the worker, serial and import threads' sources, their tests and the
# toolkit's core and events (scripts/sanitize-focus.cmake) and runs those tests; the rest compiles
# as the default build does, so a warm ccache makes it minutes instead of a whole sanitized build.
# XSocketIO.cpp stays instrumented: its connecting thread and caller hand over their shared attempt
# through shared_ptr's atomic count, which ThreadSanitizer sees only in instrumented code (left out,
# the Devozi update tests report the attempt's deletion as a race).
set -euo pipefail
cd "$(dirname "$0")/.."
focus=0
[ "${1:-}" = "--focus" ] && focus=1
bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
if [ "$focus" -eq 1 ]; then
    fragments=(
        /foundation/XWorkerThreads.cpp
        /network/serial/
        /network/proxy/XDeviceProxy.cpp
        /network/proxy/XDevoziUSBRecovery.cpp
        /network/proxy/XListenerGate.cpp
        /network/proxy/XProxyProcessorPool.cpp
        /network/proxy/XVirentolDeviceProxy*.cpp
        /network/proxy/XVirentolUSBFirmwareLoad.cpp
        /network/services/XDevoziService
        /network/services/XFairReadQueue.cpp
        /network/proxy/XDevoziDeviceProxyManager.cpp
        /network/transport/XTCPDevoziClient.cpp
        /network/transport/XSocketIO.cpp
        /model/physical/XPhysicalDeviceUSBRecovery.cpp
        /model/processor/XSpeakerPreset.cpp
        juce_core/juce_core.cpp
        juce_events/juce_events.cpp
        /tests/foundation/XWorkerThreadsTest.cpp
        /tests/network/serial/
        /tests/network/support/XSimulatedSerialBoard.cpp
        /tests/network/proxy/X*USB*Test.cpp
        /tests/network/proxy/XListenerGateTest.cpp
        /tests/model/processor/XSpeakerPresetTest.cpp)
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_BUILD_BENCHMARKS=OFF \
          -DCMAKE_PROJECT_INCLUDE="$PWD/scripts/sanitize-focus.cmake" -DHV_SANITIZE_FOCUS=thread \
          -DHV_SANITIZE_FOCUS_PATHS="$(IFS=';'; echo "${fragments[*]}")"
    nice cmake --build build-tsan --parallel "${JOBS:-3}" --target foundation_tests network_tests model_tests
else
    cmake --preset tsan
    nice cmake --build --preset tsan --parallel "${JOBS:-3}" --target foundation_tests network_tests model_tests
fi
# Tests that read fixtures find them as under ctest.
export HV_TEST_SOURCE_DIR="$PWD"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
run() { bash scripts/isolated-net xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"; }
if [ "$focus" -eq 1 ]; then
    run build-tsan/bin/foundation_tests --gtest_filter='XWorkerThreads*'
    # The Devozi USB recovery tests run by hand (--gtest_filter='XDevoziUSBRecoveryTest.*', about
    # 8 minutes here): their virtual clock turns slow real time into run-outs of the waits it
    # stands for, and at load 25 two of the 17 ended that way (no race report).
    run build-tsan/bin/network_tests --gtest_filter='XSerial*:*USB*:XListenerGate*:XDevoziService*:XFairReadQueue*:XTCPDevoziClient*:XDiscoveryEndToEnd*:XForgedDevicesEndToEndTest.A*Beside*-XDevoziUSBRecoveryTest.*'
    run build-tsan/bin/model_tests --gtest_filter='SpeakerPreset*'
    echo "ThreadSanitizer (focus): no reports"
    exit 0
fi
run build-tsan/bin/foundation_tests --gtest_filter='SettingsStore.*:Logger*'
run build-tsan/bin/network_tests
run build-tsan/bin/model_tests --gtest_filter='*Device*:*Physical*'
echo "ThreadSanitizer: no reports"
