#!/usr/bin/env bash
# Configures and builds the clang tree, build-fuzz/ (preset "fuzz": the file readers' unit tests
# and the program's teardown tests, and the libFuzzer harnesses, under AddressSanitizer and
# UndefinedBehaviorSanitizer).
#
#   bash scripts/build-fuzz.sh [target...]
#       (default: hv_sanitized_tests hv_sanitized_app_tests hv_fuzz_harnesses)
#
# HV_JOBS sets the build parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
[ -f build-fuzz/CMakeCache.txt ] || cmake --preset fuzz
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(hv_sanitized_tests hv_sanitized_app_tests hv_fuzz_harnesses)
cmake --build build-fuzz --target "${targets[@]}" --parallel "${HV_JOBS:-$(nproc)}"
