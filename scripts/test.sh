#!/usr/bin/env bash
# Builds everything and runs the whole test suite inside the private network namespace, under a
# virtual display. -noreset keeps the X server's atoms alive between clients, as a desktop would:
# the start-up test creates the window-manager atoms before the application starts.
# Then the clang build (build-fuzz/) runs the file readers' tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz harness for a short bounded time
# (HV_CI_FUZZ_SECONDS, default 8; at most HV_CI_FUZZ_RUNS inputs, default 20,000), with a fixed
# seed so that a run can only repeat what was checked before.
# The end-to-end tests (label "e2e") each run in a namespace and on a display of their own, at most
# HV_E2E_SLOTS at once (tests/CMakeLists.txt).
# An end-to-end test that alone failed gets one more run (scripts/rerun-failed-end-to-end.sh).
# Most tests wait on sockets, timers and the virtual display more than they compute (the tests
# outside "e2e" use about 900 s of CPU in 2,200 s of run time), so a machine with fewer than 8
# cores still runs 8 at once (HV_TEST_JOBS overrides it). For the same reason the clang tree builds
# while the suite runs, at the lowest priority, so that it takes only what the tests leave idle;
# its output goes to build/clang-tree-build.log and is shown if it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

set -m  # the clang build gets a process group of its own, so that an early exit can stop it whole
nice -n 19 bash scripts/build-fuzz.sh > build/clang-tree-build.log 2>&1 &
clang_build=$!
set +m
trap 'kill -- -"$clang_build" 2>/dev/null || true' EXIT

cores=$(nproc)
jobs=${HV_TEST_JOBS:-$(( cores < 8 ? 8 : cores ))}
bash scripts/isolated-net xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    ctest --test-dir build --parallel "$jobs" \
        --output-on-failure --timeout 300 \
    || bash scripts/rerun-failed-end-to-end.sh

if ! wait "$clang_build"; then
    tail -n 100 build/clang-tree-build.log
    echo "the clang tree did not build (whole log: build/clang-tree-build.log)"
    exit 1
fi
trap - EXIT
bash scripts/test-sanitized-parsers.sh
HV_FUZZ_SEED=${HV_FUZZ_SEED:-1} HV_FUZZ_TIMEOUT=${HV_FUZZ_TIMEOUT:-10} \
    bash scripts/fuzz.sh "${HV_CI_FUZZ_SECONDS:-8}" "${HV_CI_FUZZ_RUNS:-20000}"
