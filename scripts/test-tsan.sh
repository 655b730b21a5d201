#!/usr/bin/env bash
# Builds the foundation, network and model test programs with ThreadSanitizer into build-tsan/
# and runs the settings and logger tests, the proxy, processor pool, proxy manager and physical
# device tests in the private network namespace. Slow, so CI does not run it; run it after touching threads or locks of the proxies,
# the managers or the registry. JOBS limits the build (default 3, the shared machine's share).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake --preset tsan
cmake --build --preset tsan --parallel "${JOBS:-3}"
# Tests that read fixtures find them as under ctest.
export HV_TEST_SOURCE_DIR="$PWD"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
run() { bash scripts/isolated-net xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"; }
run build-tsan/bin/foundation_tests --gtest_filter='SettingsStore.*:Logger*'
run build-tsan/bin/network_tests
run build-tsan/bin/model_tests --gtest_filter='*Device*:*Physical*'
echo "ThreadSanitizer: no reports"
