#!/usr/bin/env bash
# Closing the program while devices hold its requests unanswered: a simulated Devozi device and a
# simulated Virentol device (hv_simulate_devices --silent, at 10.77.0.20 and .21, in a namespace
# of the test's own) announce themselves, take the program's TCP connections and requests and
# never answer any. Once the program has found both and each holds a request of it, the window is
# closed the way a window manager does; the window must be off the screen within 1 s and the
# process gone, with exit code 0 and its exit line logged, within 2 s of the close request.
# Prints the measured times ("window gone after N ms, exited after M ms").
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
failures=0
first_host=20
window_limit_ms=1000
exit_limit_ms=2000

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_CLOSE_SILENT_OWN_NET "$0" "$@"

check_display_tools
scratch_data_folder
[ $failures -eq 0 ] || exit 1

for host in $first_host $((first_host + 1)); do
    ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Waits until the simulator's output holds the text, at most the given seconds.
wait_for_simulator() {
    local text=$1 seconds=$2
    for _ in $(seq 1 $((seconds * 10))); do
        grep -qF -- "$text" "$scratch/simulator.txt" 2>/dev/null && return 0
        kill -0 "$sim_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

start_program_until_ready 4
[ $failures -eq 0 ] || exit 1

"$simulator" --devozi 1 --virentol 1 --first-host $first_host --seconds 240 --silent >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!

# Both devices are heard (discovery is over UDP, which they still speak), and each then holds a
# request of the program on its TCP port.
wait_for_log "Go ONLINE" 2 120 || fail "$(count_log "Go ONLINE") of 2 silent devices online"
wait_for_simulator "holding devozi 0 unanswered" 60 || fail "the program sent the silent Devozi device no request"
wait_for_simulator "holding virentol 0 unanswered" 60 || fail "the program sent the silent Virentol device no request"
[ -n "$(main_window)" ] || fail "no main window"
if [ $failures -ne 0 ]; then
    tail -n 40 "$log" 2>/dev/null | tr -d '\r'
    cat "$scratch/simulator.txt"
    exit 1
fi

# The close request, then polls every 20 ms until the process has gone (at most 90 s, so that a
# program that waits on its peers is still measured).
asked=$(now_ms)
"$xclose" "$title" || fail "could not ask the window to close"
window_gone=
exited=
while [ $(( $(now_ms) - asked )) -lt 90000 ]; do
    if [ -z "$window_gone" ] && [ -z "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1)" ]; then
        window_gone=$(( $(now_ms) - asked ))
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        exited=$(( $(now_ms) - asked ))
        [ -n "$window_gone" ] || window_gone=$exited
        break
    fi
    sleep 0.02
done

echo "window gone after ${window_gone:-(never)} ms, exited after ${exited:-(not within 90 s)} ms"
if [ -z "$exited" ]; then
    fail "the program still runs 90 s after the close request"
    command -v gdb >/dev/null && gdb -p "$pid" -batch -ex "thread apply all bt 12" 2>/dev/null | grep -E "^Thread|^#" | head -200
    kill -9 "$pid" 2>/dev/null
else
    [ "$window_gone" -le $window_limit_ms ] || fail "the window stayed on screen ${window_gone} ms after the close request (limit ${window_limit_ms} ms)"
    [ "$exited" -le $exit_limit_ms ] || fail "the program took ${exited} ms to exit (limit ${exit_limit_ms} ms)"
fi
wait "$pid"; rc=$?
pid=
[ "$rc" -eq 0 ] || fail "exit code $rc"
grep -qF "Vevidez->~Vevidez: Exiting Vevidez Application" "$log" || fail "no exit line in the log"

if [ $failures -eq 0 ]; then
    echo "closing with silent peers: passed"
    exit 0
fi
tail -n 60 "$log" 2>/dev/null | tr -d '\r'
echo "$failures check(s) failed"
exit 1
