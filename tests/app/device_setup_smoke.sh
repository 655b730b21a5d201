#!/usr/bin/env bash
# The device setup dialog in the real application against a simulated Virentol processor
# (hv_simulate_devices at 10.77.0.20, in a private namespace of the test's own, writing what it
# holds with --state): a double-click on the tile opens "Device Setup"; the device is renamed
# (Modify, the new name, Return, "Yes") and given a password (two prompts), and the simulator
# must hold both, the password never appearing in the log; a gateway on another segment sends
# nothing, the device's own segment sends the network record; closing the window with Escape ends
# the setup as "Done" does. Screenshots of the dialog go to build/artefacts/device-setup/.
# Runs inside the private network namespace only; the simulator stops by itself in any case.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
first_host=20

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_DEVICE_SETUP_OWN_NET "$0" "$@"

check_display_tools
scratch_data_folder
state="$scratch/state.txt"
ip addr add "10.77.0.$first_host/24" dev lan0 2>/dev/null || true
start_program_until_ready 4

"$simulator" --devozi 0 --virentol 1 --virentol-models VIRENTOL-A1616 --first-host $first_host \
    --seconds 200 --state "$state" >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!
wait_for_log "Go ONLINE" 1 || fail "the device did not come online"
wait_for_log "tile shown for" 1 30 || fail "no tile shown"
wait_for_state "virentol" 30 || fail "the simulator wrote no state"

# The tile (220 x 130) at x = 20, y = 35 in the network view below the 24-pixel menu bar and
# its 34-pixel button row; the middle of its upper half misses the buttons and badges.
window=$(main_window)
[ -n "$window" ] || fail "no main window"
wait_for_screen_to_settle
for attempt in 1 2 3; do
    xdotool mousemove --window "$window" 130 133 click --repeat 2 --delay 80 1
    wait_for_log "XDeviceSetupDialogs: setup of " 1 20 && break
    [ "$attempt" -eq 3 ] && fail "the double-click opened no setup dialog"
done
grep -F "XDeviceSetupDialogs: setup of " "$log" | tail -1 | grep -qF "shown with 4 tabs" || fail "the plain dialog has not 4 tabs"
dialog=$(wait_for_window "Device Setup") || fail "no Device Setup window"
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
mkdir -p "$(dirname "$app")/../artefacts/device-setup"
save_screenshot device-setup/e2e-general.png

# Positions inside the dialog window (no title bar on the bare display): the page starts
# below the 25-pixel tab bar.
click_in() {
    xdotool mousemove --window "$dialog" "$1" "$2" click 1
    sleep 0.3
}

# Rename: "Modify", the new name, Return, "Yes".
click_in 432 68
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "Stage Rack"
xdotool key Return
answer_box "Please Select" "Will rename device to \"Stage Rack\"" Return
answer_box "Application Information" "Device name set successful." Return
wait_for_state "name=Stage Rack" 30 || fail "the simulator does not hold the new name ($(cat "$state"))"

# Password: "Add Password" (one row lower when the device reports a serial number), then the
# new password twice.
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
click_in 461 248
wait_for_log "Please enter the device new password." 1 10 || click_in 461 273
answer_prompt "Change Password" "Please enter the device new password." "qx7k"
answer_prompt "Change Password" "Please re-enter the device password to confirm." "qx7k"
answer_box "Application Information" "Password has successfully been set for device." Return
wait_for_state "password.length=4" 30 || fail "the simulator does not hold a 4-character password ($(cat "$state"))"
grep -qiF "qx7k" "$log" && fail "the password appears in the log"

# Network: a gateway on another segment is refused and nothing reaches the device; the
# device's own segment goes out as a network record.
click_in 77 12
save_screenshot device-setup/e2e-network.png
grep -qE "ethernet=[0-9a-f]" "$state" && fail "the device holds a network record before any was sent"
click_in 291 192
set_field() {
    click_in 450 "$1"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$2"
}
set_field 66 "10.77.0.20"
set_field 91 "255.255.255.0"
set_field 116 "10.0.1.1"
click_in 199 192
answer_box "Warning Detected." "IP and gateway need to be on the same network segment." Return
sleep 1
grep -qE "ethernet=[0-9a-f]" "$state" && fail "a refused network setup reached the device"
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
set_field 116 "10.77.0.1"
click_in 199 192
answer_box "Application Information" "Device IP setup successful." Return
for _ in $(seq 1 300); do
    grep -qE "ethernet=[0-9a-f]" "$state" && break
    sleep 0.1
done
grep -qE "ethernet=[0-9a-f]" "$state" || fail "the network record did not reach the device ($(cat "$state"))"

# Escape closes the window; the setup ends as with "Done".
end_setup_with_escape

quit_through_menu
echo "device setup smoke test passed"
