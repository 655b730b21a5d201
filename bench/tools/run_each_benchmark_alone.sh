#!/usr/bin/env bash
# Runs every benchmark of hv_benchmarks alone once, as a check run (HV_BENCH_CHECK=1, see
# bench/XBenchRunMode.h: one iteration, the long ones at a small size), and fails when one
# crashes, ends with an error (state.SkipWithError: the console's "ERROR OCCURRED"), runs out of
# time or does not run at all. A benchmark that passes only after another one has set up what it
# needs fails here.
# Usage: run_each_benchmark_alone.sh BENCHMARKS [LANES]
# Like the end-to-end scripts it is skipped (exit 0) outside the private namespace of the suite:
# many benchmarks open sockets or start the program. Inside, the benchmarks are shared among LANES
# lanes (default 4), each in a network namespace and on an X display of its own
# (tests/app/run_in_own_lan.sh); a lane runs one benchmark at a time, so the fixed service ports,
# the simulators' addresses and the windows one benchmark watches never meet another's.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export HV_BENCH_CHECK=1

# One benchmark after another off the shared list, until the list is done.
if [ "${1:-}" = "--lane" ]; then
    scratch=$2 benchmarks=$3
    exec 9>"$scratch/lock"
    while true; do
        flock 9
        taken=$(<"$scratch/next")
        echo $((taken + 1)) >"$scratch/next"
        flock -u 9
        name=$(sed -n "$((taken + 1))p" "$scratch/list")
        [ -n "$name" ] || break
        file="$scratch/$taken"
        pattern=$(printf '%s' "$name" | sed 's/[][\\.*^$+?(){}|]/\\&/g')
        status=0
        began=$(date +%s.%N)
        timeout --kill-after=10 240 "$benchmarks" --benchmark_filter="^${pattern}\$" --benchmark_min_time=0.001 \
            --benchmark_out="$file.json" --benchmark_out_format=json >"$file.log" 2>&1 || status=$?
        if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
            verdict="ran out of its 240 s"
        elif [ "$status" -ne 0 ]; then
            verdict="ended with exit status $status"
        elif grep -q '"error_occurred": true' "$file.json"; then
            verdict="reported an error: $(grep -m 1 -o '"error_message": ".*"' "$file.json")"
        elif ! grep -Fq "\"name\": \"$name\"" "$file.json"; then
            verdict="did not run"
        else
            verdict=ok
        fi
        took=$(awk -v a="$began" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
        printf '%s\t%s\t%s\t%s\n' "$name" "$verdict" "$file.log" "$took" >>"$scratch/results"
    done
    exit 0
fi

[ $# -ge 1 ] || { echo "usage: $0 BENCHMARKS [LANES]" >&2; exit 2; }
if [ "${HV_ISOLATED_NET:-}" != "1" ]; then
    echo "not inside the private network namespace (scripts/isolated-net); skipped"
    exit 0
fi
benchmarks=$1
lanes=${2:-4}

scratch=$(mktemp -d)
lane_pids=()
end() {
    for pid in "${lane_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap end EXIT
trap 'exit 143' TERM INT

# The benchmarks that keep to one iteration of their own (program start-ups, simulated networks:
# the long ones) go first, so that no lane is left with one of them at the end.
"$benchmarks" --benchmark_list_tests >"$scratch/names"
{ grep -E '/(manual|real)_time$|/iterations:1$' "$scratch/names" || true
  grep -vE '/(manual|real)_time$|/iterations:1$' "$scratch/names" || true; } >"$scratch/list"
count=$(wc -l <"$scratch/list")
[ "$count" -gt 0 ] || { echo "no benchmarks listed" >&2; exit 1; }
echo 0 >"$scratch/next"
: >"$scratch/results"

started=$(date +%s)
for _ in $(seq 1 "$lanes"); do
    "$here/../../tests/app/run_in_own_lan.sh" "$0" --lane "$scratch" "$benchmarks" >"$scratch/lane-$_.log" 2>&1 &
    lane_pids+=("$!")
done
lanes_failed=0
for pid in "${lane_pids[@]}"; do wait "$pid" || lanes_failed=1; done
lane_pids=()

failed=0
while IFS=$'\t' read -r name verdict log _; do
    [ "$verdict" = ok ] && continue
    failed=$((failed + 1))
    echo "FAILED $name: $verdict"
    tail -n 20 "$log" | sed 's/^/    /'
done <"$scratch/results"
done_count=$(wc -l <"$scratch/results")
echo "the longest (s):"
# awk reads the whole sorted list: a head that stopped reading early would end sort with SIGPIPE,
# which pipefail and set -e turn into a failed run.
sort -t $'\t' -k4,4 -rn "$scratch/results" | awk -F '\t' 'NR <= 8 { printf "    %6s  %s\n", $4, $1 }'
echo "$done_count of $count benchmarks run alone in $(($(date +%s) - started)) s, $failed failed"

if [ "$lanes_failed" -ne 0 ] || [ "$done_count" -ne "$count" ]; then
    for lane_log in "$scratch"/lane-*.log; do tail -n 20 "$lane_log"; done
    echo "a lane did not finish its benchmarks" >&2
    exit 1
fi
[ "$failed" -eq 0 ]
