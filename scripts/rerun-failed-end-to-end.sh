#!/usr/bin/env bash
# Called by scripts/test.sh after a failed ctest run. The end-to-end tests (label "e2e") drive the
# real program with synthetic input on a virtual display; on a loaded machine the X server can
# drop or reorder an event, which such a script cannot always tell from a fault. When every
# failed test is end-to-end, and there are at most HV_E2E_RERUN_MAX of them (default 2), each gets
# exactly one more run; the first run's output stays above in the log and the second run's result
# decides. Any other failure, or more of them, fails at once.
set -euo pipefail
cd "$(dirname "$0")/.."
failed_log=build/Testing/Temporary/LastTestsFailed.log
max=${HV_E2E_RERUN_MAX:-2}

[ -s "$failed_log" ] || { echo "ctest failed and wrote no list of failed tests"; exit 1; }
mapfile -t failed < <(cut -d: -f2- "$failed_log")
mapfile -t e2e < <(ctest --test-dir build -N -L '^e2e$' | sed -n 's/^ *Test *#[0-9]*: //p')

for name in "${failed[@]}"; do
    if ! printf '%s\n' "${e2e[@]}" | grep -qxF -- "$name"; then
        echo "FAILED (not end-to-end, not run again): $name"
        exit 1
    fi
done
if [ "${#failed[@]}" -gt "$max" ]; then
    echo "${#failed[@]} end-to-end tests failed (more than $max): not run again"
    exit 1
fi

# By name, not by number: a test's number is only its place in the listing.
pattern="^($(printf '%s\n' "${failed[@]}" | sed 's/[][\.*^$+?(){}|/]/\\&/g' | paste -sd'|'))\$"
echo "== ${#failed[@]} end-to-end test(s) failed once; each runs once more: ${failed[*]}"
bash scripts/isolated-net xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    ctest --test-dir build -R "$pattern" --no-tests=error \
        --output-on-failure --timeout 300
echo "== passed on the second run (a flaky end-to-end test to look at): ${failed[*]}"
