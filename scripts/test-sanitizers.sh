#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitizers/
# and runs them in the private network namespace. Slower than the normal suite, so CI does not run
# it on every change; run it after touching parsers of files, datagrams or replies.
# HV_JOBS sets the build and test parallelism (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake --preset sanitizers
cmake --build --preset sanitizers --parallel "${HV_JOBS:-$(nproc)}"
bash scripts/isolated-net xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    ctest --preset sanitizers --parallel "${HV_JOBS:-$(nproc)}" --timeout 600
