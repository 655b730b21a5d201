#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitizers/
# and runs them in the private network namespace. Slower than the normal suite, so CI does not run
# it on every change; run it after touching parsers of files, datagrams or replies.
# HV_JOBS sets the build and test parallelism (default: all cores).
#
# --focus FRAGMENTS PROGRAM [GTEST_FILTER]: instruments only the sources whose paths match the
# ";"-separated fragments (scripts/sanitize-focus.cmake), builds PROGRAM (a test program such as
# foundation_tests) with the rest of the tree as the default build compiles it, so ccache serves
# it, and runs PROGRAM. Leaks are found in all code, bad reads, writes and undefined behaviour
# only in the chosen sources. Example:
#   bash scripts/test-sanitizers.sh --focus "/foundation/;/tests/foundation/" foundation_tests
set -euo pipefail
cd "$(dirname "$0")/.."
focus=0
if [ "${1:-}" = "--focus" ]; then
    [ $# -ge 3 ] || { echo "usage: $0 --focus FRAGMENTS PROGRAM [GTEST_FILTER]" >&2; exit 2; }
    focus=1
    fragments=$2
    program=$3
    filter=${4:-*}
fi
bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
run() { bash scripts/isolated-net xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"; }
if [ "$focus" -eq 1 ]; then
    cmake -S . -B build-sanitizers -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_BUILD_BENCHMARKS=OFF \
          -DCMAKE_PROJECT_INCLUDE="$PWD/scripts/sanitize-focus.cmake" -DHV_SANITIZE_FOCUS=address \
          -DHV_SANITIZE_FOCUS_PATHS="$fragments"
    nice cmake --build build-sanitizers --parallel "${HV_JOBS:-3}" --target "$program"
    export HV_TEST_SOURCE_DIR="$PWD"
    export ASAN_OPTIONS="detect_leaks=1 ${ASAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 ${UBSAN_OPTIONS:-}"
    run "build-sanitizers/bin/$program" --gtest_filter="$filter"
    echo "AddressSanitizer and UndefinedBehaviorSanitizer (focus): no reports"
    exit 0
fi
cmake --preset sanitizers
cmake --build --preset sanitizers --parallel "${HV_JOBS:-$(nproc)}"
run ctest --preset sanitizers --parallel "${HV_JOBS:-$(nproc)}" --timeout 600
