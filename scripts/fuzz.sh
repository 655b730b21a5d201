#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz/ into one libFuzzer binary (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; preset "fuzz", build-fuzz/bin/hv_fuzz) and runs each harness for a
# bounded time over a copy of its seed corpus, inside the private network namespace.
#
#   bash scripts/fuzz.sh [seconds-per-harness] [runs-per-harness]
#
# Defaults: 60 seconds, no run limit. An input that crashes, trips a sanitizer, takes more than
# a second or more than 2 GB is kept in build-fuzz/fuzz-artifacts/ and fails the script.
# HV_JOBS sets the build parallelism (default: all cores), HV_FUZZ_PARALLEL how many harnesses run
# at once (default: all cores). HV_FUZZ_SEED fixes the mutation seed and
# HV_FUZZ_TIMEOUT the seconds after which one input counts as a hang (default 1): CI uses a fixed
# seed, so each of its runs replays a prefix of one sequence that was checked before it landed,
# and a longer hang limit, so a slow or busy machine cannot fail it by time alone.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
runs=${2:-}

bash scripts/build-fuzz.sh hv_fuzz_harnesses

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$PWD/build-fuzz/fuzz-artifacts"
mkdir -p "$artifacts"
failed=()

fuzz_one() {
    local reader=$1
    local corpus="$work/$reader"
    mkdir -p "$corpus"
    if [ -d "tests/fuzz/corpus/$reader" ]; then
        cp -r "tests/fuzz/corpus/$reader/." "$corpus/"
    fi

    local options=(-max_total_time="$seconds" -timeout="${HV_FUZZ_TIMEOUT:-1}" -rss_limit_mb=2048 -max_len=65536
                   -print_final_stats=1 -artifact_prefix="$artifacts/$reader-")
    [ -z "$runs" ] || options+=(-runs="$runs")
    [ -z "${HV_FUZZ_SEED:-}" ] || options+=(-seed="$HV_FUZZ_SEED")

    if ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1" \
        HV_FUZZ_READER="$reader" bash scripts/isolated-net build-fuzz/bin/hv_fuzz "${options[@]}" "$corpus" >"$work/$reader.log" 2>&1; then
        echo passed > "$work/$reader.status"
    fi
}

# The harnesses run side by side, one per core (HV_FUZZ_PARALLEL overrides it); each is
# single-threaded and keeps its own corpus copy, log and outcome.
readers=()
for source in tests/fuzz/Fuzz*.cpp; do
    name=$(basename "$source" .cpp)
    readers+=("${name#Fuzz}")
done
parallel=${HV_FUZZ_PARALLEL:-$(nproc)}
running=0
for reader in "${readers[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    echo "fuzz: $reader for ${seconds}s${runs:+ or $runs runs}"
    fuzz_one "$reader" &
    running=$((running + 1))
done
wait || true

for reader in "${readers[@]}"; do
    if [ "$(cat "$work/$reader.status" 2>/dev/null)" != passed ]; then
        failed+=("$reader")
        echo "fuzz: $reader failed:"
        tail -n 60 "$work/$reader.log" 2>/dev/null || true
    fi
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs)" "$work/$reader.log" 2>/dev/null \
        | sed "s/^/  $reader: /" || true
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failures in ${failed[*]} (inputs in $artifacts)"
    exit 1
fi
echo "fuzz: no crash, sanitizer report, hang or memory blow-up"
