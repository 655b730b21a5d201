#!/usr/bin/env bash
# "Search for Remote Device" in the real application: an address that is no address
# (10.0.0.300) brings the warning and empties the field; an address where nothing answers is
# queried over the control port and ends "Device not found. Please retry."; Cancel closes the
# dialog. Then a simulated Devozi device whose heartbeats nobody hears (hv_simulate_devices
# --quiet) is found by its address (MAC, name and model shown) and "Connect" adds its tile; the
# device list saved at exit marks it remote. Screenshots to build/artefacts/dialogs/.
# Runs inside a private network namespace of its own (see scripts/isolated-net).
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
remote_host=36

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_WAN_DEVICE_OWN_NET "$0" "$@"
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/dialogs

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch_data_folder ' LANGUAGE="0"'
ip addr add "10.77.0.$remote_host/24" dev lan0 2>/dev/null || true
"$simulator" --devozi 1 --virentol 0 --first-host $remote_host --quiet --seconds 280 >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!
start_program

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# The network view's "Search for Remote Device" button: the last of the top bar's buttons,
# left of the refresh button at the right edge.
window=$(main_window)
[ -n "$window" ] || fail "no main window"
width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
open_dialog() {
    dialog=""
    for _ in 1 2 3; do
        xdotool mousemove --window "$window" $((width - 152)) 40 click 1
        dialog=$(wait_for_window "Search for Remote Device") && break
    done
    [ -n "$dialog" ] || fail "no remote device dialog"
    focus_window "$dialog" || echo "note: the dialog did not take the keyboard"
}
open_dialog

# Positions inside the dialog (600 x 280): the address field and "Search" beside it.
search_for() {
    xdotool mousemove --window "$dialog" 330 110 click 1
    sleep 0.3
    xdotool key ctrl+a BackSpace
    xdotool type --delay 40 "$1"
    xdotool mousemove --window "$dialog" 490 110 click 1
}

search_for 10.0.0.300
wait_for_log 'XMessageBox: shown "Warning Detected.": Invalid IP address.' || fail "no warning for 10.0.0.300"
save_screenshot wan-device-invalid.png
answer_box "Warning Detected." "Invalid IP address." Return

# Nothing answers at this address of the private network.
search_for 10.77.0.250
wait_for_log "XsendWanDeviceInfoQueryRequest: Error getting device info from device" 1 120 \
    || fail "the silent address was not queried"
wait_for_log "XZuvovazWanDeviceScreen: no device found" 1 60 || fail "the silent address was not reported"
wait_for_screen_to_settle
save_screenshot wan-device-not-found.png

# "Cancel", right of the middle at the bottom (35 pixels above the screen's bottom edge, which
# is 4 pixels inside the dialog's), closes the dialog.
geometry=$(xdotool getwindowgeometry --shell "$dialog") || fail "the dialog has no geometry"
dialog_width=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
dialog_height=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
xdotool mousemove --window "$dialog" $(((dialog_width - 64) / 2 + 95)) $((dialog_height - 24)) click 1
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^Search for Remote Device" >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name "^Search for Remote Device" >/dev/null 2>&1 && fail "Cancel left the dialog open"

# The simulated device heartbeats to itself only: no tile until it is searched for.
[ "$(count_log "tile shown for Simulated Devozi 1")" -eq 0 ] || fail "the quiet device was heard without a search"
open_dialog
for attempt in 1 2 3; do
    search_for "10.77.0.$remote_host"
    wait_for_log "XZuvovazWanDeviceScreen: found" 1 30 && break
    [ "$attempt" -eq 3 ] && fail "the device at 10.77.0.$remote_host was not found"
done
grep -F "XZuvovazWanDeviceScreen: found" "$log" | tail -1 | tr -d '\r' \
    | grep -qF '02-00-DE-00-00-00 "Simulated Devozi 1" DEVOZI-TL1616' || fail "the found device shows another MAC, name or model"
save_screenshot wan-device-found.png

# "Connect", left of the middle at the bottom, adds the device.
eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
click_until_logged $((X + (WIDTH - 64) / 2 - 35)) $((Y + HEIGHT - 24)) "tile shown for Simulated Devozi 1" || fail "Connect added no tile"
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^Search for Remote Device" >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name "^Search for Remote Device" >/dev/null 2>&1 && fail "Connect left the dialog open"
save_screenshot wan-device-connected.png

quit_through_menu
pid=
grep -F 'Simulated Devozi 1' "$data/Devices.xml" | grep -qF 'REMOTE="TRUE"' || { cat "$data/Devices.xml"; fail "the device list does not mark the device remote"; }
echo "PASS"
