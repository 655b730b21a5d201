#!/usr/bin/env bash
# Builds the unit tests of the file readers and the program's teardown tests with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/ (the same build as the fuzz
# harnesses, preset "fuzz") and runs them in the private network namespace under a virtual display.
# HV_JOBS sets the build parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-fuzz.sh hv_sanitized_tests hv_sanitized_app_tests
bash scripts/isolated-net xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    ctest --preset fuzz --parallel "${HV_JOBS:-$(nproc)}" --timeout 600
