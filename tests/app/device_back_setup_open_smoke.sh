#!/usr/bin/env bash
# A Devozi processor that goes away for about 8 s and comes back at the same address while its
# setup dialog is open on the "Network" page, in the real program. The page reads the device's
# clock every second, so a control connection to it stays open, and while the device is away
# those reads fail to connect: the control client then refuses the device there for 30 ticks.
#   1. A simulated DEVOZI-TL1616 at 10.77.0.36 ends and, once the program has it offline, the
#      same simulator comes back there. Its return must be read at once (the log says that the
#      connects refused while it was away are tried again), the tile shown online again, and its
#      ready badge never "TCP Error" once its going-online read has ended.
#   2. It ends again and its MAC comes back at .36 as a K7 named "Returned" (the simulator's
#      forger, answering the control port there): the program must read it and show the new
#      model on a tile of its own.
# Pictures: build/artefacts/device-back/. Runs inside the private network namespace only; every
# simulator stops by itself.
set -u
title="Halvern Vevidez"
host=36
mac=02-00-DE-00-00-00
name="Simulated Devozi 1"

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
device_setup_script_head HV_DEVICE_BACK_OWN_NET "$0" "$@"

refused_connects() { count_log "Cannot form connection to remore host 10.77.0.$host:19150"; }
at_least() { [ "$($1)" -ge "$2" ]; }
log_after_has() { tail -n +"$(($1 + 1))" "$log" 2>/dev/null | grep -qE -- "$2"; }

# The device at .36: the simulated processor, started again after it ended (phase in the name).
start_device() {
    "$simulator" --devozi 1 --virentol 0 --devozi-models DEVOZI-TL1616 --first-host $host --seconds 240 \
        >"$scratch/devices-$1.txt" 2>&1 &
    sim_pid=$!
}

# Ends the device; waits until the page's clock read has failed to connect (once more than
# before) and the program has it offline, then until about 8 s have passed since it went.
end_device_for_8_seconds() {
    local refused_before offline_before went
    refused_before=$(refused_connects)
    offline_before=$(count_log "Go OFFLINE")
    kill "$sim_pid"
    wait "$sim_pid" 2>/dev/null
    sim_pid=
    went=$(date +%s)
    wait_until 20 at_least refused_connects $((refused_before + 1)) \
        || fail "the page's clock read never failed to connect while the device was away"
    wait_for_log "Go OFFLINE" $((offline_before + 1)) 60 || fail "the device never went offline"
    while [ $(($(date +%s) - went)) -lt 8 ]; do sleep 0.5; done
}

scratch_data_folder
forger_pid=
trap 'kill "$forger_pid" 2>/dev/null; end_scratch' EXIT
ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
mkdir -p "$(dirname "$app")/../artefacts/device-back"

start_program_until_ready 4
start_device first
wait_for_log "tile shown for" 1 60 || fail "no tile shown"
wait_for_log "tile of $name shown online" 1 30 || fail "the processor was never shown online"
# Its going-online read of the empty device (three tries, 5 s apart) ends first.
wait_for_log "Online Full Read action failed after all retry" 1 60 || fail "the going-online read never ended"

window=$(main_window)
[ -n "$window" ] || fail "no main window"
wait_for_screen_to_settle
open_device_setup menu 4 device-back
setup_show_tab "Network" 77 60 95 || fail "the Network page was not shown"

#==================================================================================================
# 1. Back at the same address as the same device.
end_device_for_8_seconds
back_from=$(wc -l <"$log")
start_device back
wait_for_log "tile of $name shown online" 2 60 || fail "the device was not shown online again"
wait_until 60 log_after_has "$back_from" "Online Full Read action failed after all retry|ready badge" \
    || fail "the going-online read of the return never ended"
sleep 2
if log_after_has "$back_from" "tile of $name ready badge \"TCP Error\""; then
    fail "the returned device's tile shows \"TCP Error\" ($(grep -F "ready badge" "$log" | tail -3 | tr -d '\r'))"
fi
log_after_has "$back_from" "device [0-9a-f]+ is back at 10.77.0.$host; the [0-9]+ refused connect" \
    || fail "the connects refused while the device was away were not tried again at its return"
echo "the device back at .$host was read at once; its tile's last badge: $(grep -F "tile of $name ready badge" "$log" | tail -1 | tr -d '\r' | sed 's/.* ready badge //')"
save_screenshot device-back/back-at-the-same-address.png

#==================================================================================================
# 2. Back at the same address as another model.
end_device_for_8_seconds
"$simulator" --devozi 0 --virentol 0 --forger-host $host --forge-family devozi --forge-mac "$mac" \
    --forge-model K7 --forge-name Returned --forge-control-port 19150 --seconds 120 >"$scratch/returned.txt" 2>&1 &
forger_pid=$!
wait_until 30 grep -q "forger asked" "$scratch/returned.txt" || fail "the device was never asked anything at .$host"
wait_for_log "tile shown for Returned" 1 30 || fail "the device kept its old model's place instead of a K7's"
wait_for_log "tile of Returned shown online" 1 30 || fail "the new model was not shown online"
wait_for_screen_to_settle
save_screenshot device-back/back-as-another-model.png

# The dialog of the replaced device closes without touching anything.
for _ in 1 2 3; do
    xdotool search --onlyvisible --name "^Device Setup" >/dev/null 2>&1 || break
    focus_window "$dialog" || true
    xdotool key Escape
    sleep 1
done
kill -0 "$pid" 2>/dev/null || fail "the program ended"
quit_through_menu
wait_for_screenshots
echo "PASS: the device back at .$host was read at once, without \"TCP Error\", and as another model shown as that model"
