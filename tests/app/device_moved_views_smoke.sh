#!/usr/bin/env bash
# A simulated Virentol processor that moves while its setup dialog is open on the "Network" page,
# in the real program: shown online at 10.77.0.22, the device moves to 10.77.0.21 (its simulator
# ends and another starts there at once, with the same MAC), then answers at its former address
# .22 again (the same once more). After each, the tile and the open Network page must show the
# address where the device lives within a few seconds. Then "Change Network Configuration" is
# begun at .22, a gateway typed, and the device moves to .21 again: the Apply after the move must
# send nothing (the device at .21 holds no network record), say so, and show .21 again. Each
# step's picture of the screen (tile and dialog) goes to build/artefacts/device-moved/.
# Runs inside the private network namespace only; every simulator stops by itself.
set -u
title="Halvern Vevidez"
home_host=22
moved_host=21

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
device_setup_script_head HV_DEVICE_MOVED_VIEWS_OWN_NET "$0" "$@"

sim_pid=
start_device_at() {
    "$simulator" --devozi 0 --virentol 1 --first-host "$1" --seconds 200 --state "$scratch/state-$1.txt" \
        >"$scratch/device-$1.txt" 2>&1 &
    sim_pid=$!
}
end_device() {
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
    sim_pid=
}

# The tile's and the page's log lines of a device shown at .host, each after the log's first n
# lines, within the given seconds.
shows_at() {
    local host=$1 from=$2 seconds=$3
    wait_for_log_after "XNVDeviceGUIComponent: tile of " "$from" "$seconds" || return 1
    wait_until "$seconds" sh -c "tail -n +$((from + 1)) '$log' | grep -F 'XNVDeviceGUIComponent: tile of ' | grep -qF ' shows 10.77.0.$host '" \
        || { echo "the tile does not show .$host"; return 1; }
    wait_until "$seconds" sh -c "tail -n +$((from + 1)) '$log' | grep -qF 'XDeviceSetupNetworkScreen: shows the device at 10.77.0.$host '" \
        || { echo "the Network page does not show .$host"; return 1; }
}

scratch_data_folder
trap 'kill "$sim_pid" 2>/dev/null; end_scratch' EXIT
ip addr add "10.77.0.$home_host/24" dev lan0 2>/dev/null || true
ip addr add "10.77.0.$moved_host/24" dev lan0 2>/dev/null || true
mkdir -p "${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/device-moved"

start_program_until_ready 4
start_device_at $home_host
wait_for_log "tile shown for" 1 60 || fail "no tile shown"
wait_for_log "shown online" 1 30 || fail "the device was never shown online"

window=$(main_window)
[ -n "$window" ] || fail "no main window"
wait_for_screen_to_settle
open_device_setup double 4 moved
setup_show_tab Network 75 90 60 || fail "the Network page was not shown"
save_screenshot device-moved/views-at-home.png

# The device moves to .21: it is asked there, and lives there once silent at .22.
from=$(wc -l <"$log")
end_device
start_device_at $moved_host
shows_at $moved_host "$from" 60 || fail "after the move to .$moved_host the views kept the old address"
echo "the tile and the Network page show the device at .$moved_host"
save_screenshot device-moved/views-after-move.png

# Back at .22 at once: it answers at its former address, without going offline.
from=$(wc -l <"$log")
end_device
start_device_at $home_host
wait_for_log_after "answers at its former address 10.77.0.$home_host again and lives there" "$from" 60 \
    || fail "the device was not taken back at its former address"
shows_at $home_host "$from" 5 || fail "after the return to .$home_host the views kept .$moved_host"
echo "the tile and the Network page show the device back at .$home_host"
save_screenshot device-moved/views-after-return.png

# An edit begun at .22 and applied after the device moved to .21 sends nothing.
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
n=$(($(count_log "network settings opened for editing (10.77.0.$home_host ") + 1))
setup_click_until_logged 291 192 "network settings opened for editing (10.77.0.$home_host " "$n" \
    || fail "Change Network Configuration did not start from the device's settings"
setup_click 450 116
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "10.77.0.254"
from=$(wc -l <"$log")
end_device
rm -f "$scratch/state-$moved_host.txt"
start_device_at $moved_host
wait_until 60 sh -c "tail -n +$((from + 1)) '$log' | grep -F 'XNVDeviceGUIComponent: tile of ' | grep -qF ' shows 10.77.0.$moved_host '" \
    || fail "the tile did not follow the second move to .$moved_host"
save_screenshot device-moved/edit-begun-before-the-move.png
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
setup_click 199 192
answer_box "Warning Detected." "The device's network settings changed while they were being edited, so nothing was sent." Return
wait_for_log_after "network settings not sent (the device changed from 10.77.0.$home_host" "$from" 10 \
    || fail "the Apply after the move was not refused"
wait_for_log_after "XDeviceSetupNetworkScreen: shows the device at 10.77.0.$moved_host " "$from" 10 \
    || fail "after the refused Apply the page does not show the device at .$moved_host"
sleep 2
grep -qE "ethernet=[0-9a-f]" "$scratch/state-$moved_host.txt" 2>/dev/null && fail "a network record reached the device after it moved"
grep -qF "XDeviceSetupNetworkScreen: network settings sent" "$log" && fail "network settings were sent"
echo "the edit begun before the move sent nothing"
save_screenshot device-moved/stale-apply-refused.png

end_device
end_setup_with_escape
quit_through_menu
wait_for_screenshots
echo "PASS: the tile and the open Network page followed the device to .$moved_host and back to .$home_host; a stale edit sent nothing"
