#!/usr/bin/env bash
# The program as it meets devices: started headless with LOG_TO_FILE on, it must hear 1 and then
# 200 simulated Devozi and Virentol devices (hv_simulate_devices, half of each family, each at its
# own address from 10.77.0.20 up, in a private namespace of the test's own), list them in "Devices.xml", see every one go
# offline when the simulator stops and come back online when it starts again, with a network-view tile
# for each that follows it; quit, and on the
# next start replay "Devices.xml". Runs inside the private network namespace only: the devices
# announce themselves on the namespace's lan0, and the simulator stops by itself after its
# --seconds in any case.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
failures=0
first_host=20

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# 200 devices each at its own address take most of the /24: the test moves into a private
# namespace of its own, so that no other test meets its devices.
# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_DISCOVERY_OWN_NET "$0" "$@"

"$xclose" --intern-atoms || { echo "FAIL: no X display"; exit 1; }

scratch=$(mktemp -d)
app_pid=
sim_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
    if [ -n "${HV_KEEP_SCRATCH:-}" ]; then echo "scratch kept in $scratch"; else rm -rf "$scratch"; fi
}
trap cleanup EXIT

# Polls a condition every 0.2 s, at most the given seconds.
wait_until() {
    local seconds=$1; shift
    for _ in $(seq 1 $((seconds * 5))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

count_log() { local n; n=$(grep -cF "$2" "$1" 2>/dev/null); echo "${n:-0}"; }
log_has_at_least() { [ "$(count_log "$1" "$2")" -ge "$3" ]; }
devices_listed() { [ "$(count_log "$1" '<DEVICE_')" -eq "$2" ]; }

start_app() {
    local home=$1
    # Each run begins a new log; the previous one is kept beside it for a failure's reader.
    [ -f "$home/HalvernZuvovaz/DevoziSystem.log" ] && mv "$home/HalvernZuvovaz/DevoziSystem.log" "$home/previous-run.log"
    HV_LOG_LEVEL=4 XDG_DATA_HOME="$home" "$app" >>"$home/out.txt" 2>&1 &
    app_pid=$!
    wait_until 120 log_has_at_least "$home/HalvernZuvovaz/DevoziSystem.log" "Vevidez->timerCallback: Start-up complete" 1
}

quit_app() {
    local label=$1
    "$xclose" "$title" || fail "$label: could not ask the window to close"
    local exited=0
    for tick in $(seq 1 600); do
        kill -0 "$app_pid" 2>/dev/null || { exited=1; break; }
        # Under a heavy load the first close request, sent while the program is still busy
        # showing its replayed devices, has been seen to go unanswered (the window never sees
        # it; a second one is answered). Ask again every 10 s, as a user would: a request while
        # the quit is under way is ignored by the program.
        if [ $((tick % 100)) -eq 0 ]; then
            echo "$label: asking the window to close again"
            "$xclose" "$title" >/dev/null 2>&1
        fi
        sleep 0.1
    done
    if [ $exited -eq 0 ]; then
        fail "$label: still running 60 s after the quit request"
        # What the program was doing: its threads' stacks and the end of its log.
        command -v gdb >/dev/null && gdb -p "$app_pid" -batch -ex "thread apply all bt 12" 2>/dev/null | grep -E "^Thread|^#" | head -300
        tail -n 40 "$scratch"/*/HalvernZuvovaz/DevoziSystem.log 2>/dev/null | tr -d '\r'
        kill -9 "$app_pid"
    fi
    wait "$app_pid"; local rc=$?
    [ $rc -eq 0 ] || fail "$label: exit code $rc"
    app_pid=
}

start_devices() {
    local count=$1 home=$2
    "$simulator" --devozi $((count - count / 2)) --virentol $((count / 2)) --per-address 1 \
        --first-host $first_host --seconds 240 >>"$home/simulator.txt" 2>&1 &
    sim_pid=$!
}

stop_devices() {
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=
}

run_case() {
    local count=$1
    local home="$scratch/devices$count"
    local data="$home/HalvernZuvovaz"
    local log="$data/DevoziSystem.log"
    mkdir -p "$data"
    printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE"/></QUELTA>\n' \
        > "$data/Settings.xml"

    for ((host = first_host; host < first_host + count; host++)); do
        ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
    done

    start_app "$home" || { fail "$count: start-up did not complete"; return; }

    local started=$SECONDS
    start_devices "$count" "$home"
    wait_until 120 log_has_at_least "$log" "Go ONLINE" "$count" || fail "$count: $(count_log "$log" "Go ONLINE") of $count devices online"
    wait_until 30 devices_listed "$data/Devices.xml" "$count" \
        || fail "$count: Devices.xml lists $(count_log "$data/Devices.xml" '<DEVICE_') of $count devices"
    echo "$count devices: online and listed after $((SECONDS - started)) s"
    # The network view shows a tile for each of them.
    wait_until 30 log_has_at_least "$log" "tile shown for" "$count" \
        || fail "$count: $(count_log "$log" "tile shown for") of $count tiles in the network view"

    stop_devices
    started=$SECONDS
    wait_until 60 log_has_at_least "$log" "Go OFFLINE" "$count" || fail "$count: $(count_log "$log" "Go OFFLINE") of $count devices offline"
    echo "$count devices: offline after $((SECONDS - started)) s"
    wait_until 30 log_has_at_least "$log" " shown offline" "$count" \
        || fail "$count: $(count_log "$log" " shown offline") of $count tiles shown offline"

    start_devices "$count" "$home"
    wait_until 120 log_has_at_least "$log" "Go ONLINE" $((2 * count)) \
        || fail "$count: $(( $(count_log "$log" "Go ONLINE") - count )) of $count devices back online"
    devices_listed "$data/Devices.xml" "$count" || fail "$count: Devices.xml changed its device count after the restart"
    wait_until 30 log_has_at_least "$log" " shown online" $((2 * count)) \
        || fail "$count: $(( $(count_log "$log" " shown online") - count )) of $count tiles shown online again"
    stop_devices

    quit_app "$count"
    devices_listed "$data/Devices.xml" "$count" || fail "$count: Devices.xml lost devices at exit"

    # The next start replays the list: every device is known again before any is heard.
    start_app "$home" || { fail "$count: second start-up did not complete"; return; }
    grep -qF "Vevidez->xstartRegistry: $count device(s) replayed from Devices.xml" "$log" \
        || fail "$count: Devices.xml not replayed ($(grep -F 'xstartRegistry' "$log" | tr -d '\r'))"
    quit_app "$count (second start)"
    devices_listed "$data/Devices.xml" "$count" || fail "$count: Devices.xml lost devices after the replay"
}

for count in ${HV_DISCOVERY_COUNTS:-1 200}; do
    run_case "$count"
done

if [ $failures -eq 0 ]; then
    echo "discovery smoke test passed"
    exit 0
fi
echo "$failures discovery check(s) failed"
exit 1
