#!/usr/bin/env bash
# A Devozi processor that comes back at another address as another model, in the real program:
# a simulated K7 at 10.77.0.31 is shown online, then ends (nothing answers at .31 any more); once
# the program has it offline, the same MAC announces itself from 10.77.0.32 as a DEVOZI-TL1616
# (the simulator's forger, answering the control port there). The program must read the device at
# .32 and show it there as the new model, and never try to connect to .31 after the return.
# Pictures: build/artefacts/device-moved/.
# Runs inside the private network namespace only; every simulator stops by itself.
set -u
title="Halvern Vevidez"
old_host=31
new_host=32
mac=02-00-DE-00-00-00

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
device_setup_script_head HV_DEVICE_MOVED_OWN_NET "$0" "$@"

old_address_tries() { count_log "Cannot form connection to remore host 10.77.0.$old_host:"; }

scratch_data_folder
forger_pid=
trap 'kill "$forger_pid" 2>/dev/null; end_scratch' EXIT
ip addr add "10.77.0.$old_host/24" dev lan0 2>/dev/null || true
ip addr add "10.77.0.$new_host/24" dev lan0 2>/dev/null || true

start_program_until_ready 4
"$simulator" --devozi 1 --virentol 0 --devozi-models K7 --first-host $old_host --seconds 240 >"$scratch/devices.txt" 2>&1 &
sim_pid=$!
wait_for_log "tile shown for" 1 60 || fail "no tile shown"
wait_for_log "tile of Simulated Devozi 1 shown online" 1 30 || fail "the K7 was never shown online"

# The K7 goes at once, while its going-online read (of an empty device: it fails and is tried
# again 5 s later) still runs: nothing answers at .31 any more. Once the program has it
# offline, it comes back.
kill "$sim_pid"
wait "$sim_pid" 2>/dev/null
sim_pid=
wait_for_log "Go OFFLINE" 1 90 || fail "the K7 never went offline"
tries_before=$(old_address_tries)
"$simulator" --devozi 0 --virentol 0 --forger-host $new_host --forge-family devozi --forge-mac "$mac" \
    --forge-model DEVOZI-TL1616 --forge-name Returned --forge-control-port 19150 --seconds 120 >"$scratch/returned.txt" 2>&1 &
forger_pid=$!

# It is read at .32 (the forger prints what it was asked) and shown there as the new model: a
# new device and its own tile, the K7's tile gone.
wait_until 30 grep -q "forger asked" "$scratch/returned.txt" || fail "the device was never asked anything at .$new_host"
wait_for_log "tile shown for Returned" 1 30 || fail "the device kept the K7's place instead of a new model's"
wait_for_log "tile of Returned shown online" 1 30 || fail "the new model was not shown online"
# The K7's going-online read ends (given up, or failed after its last try) before the count.
wait_until 30 grep -qE "going-online read is given up|Online Full Read action failed after all retry" "$log" \
    || fail "the K7's going-online read never ended"
window=$(main_window)
[ -n "$window" ] || fail "no main window"
wait_for_screen_to_settle
save_screenshot device-moved/back-as-another-model.png
tries_after=$(old_address_tries)
[ "$tries_after" -eq "$tries_before" ] \
    || fail "the program tried .$old_host $((tries_after - tries_before)) time(s) after the device came back at .$new_host"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
quit_through_menu
wait_for_screenshots
echo "PASS: the device came back at .$new_host as another model, and nothing went to .$old_host"
