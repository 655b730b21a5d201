#!/usr/bin/env bash
# The device setup dialog of a wall I/O panel in the real application against a simulated
# "KPL-IO-BT" (hv_simulate_devices at 10.77.0.20, in a private namespace of the test's own,
# writing what it holds with --state): the tile's menu opens "Device Setup" with the
# "Bluetooth Configuration" page fourth; "Modify", a new broadcast name and "Apply" must reach
# the device, which reports it back to the page, and so must the connection mode picked with it
# ("/CPU/BT/ConnectionMode" in the state file, "mode 1" in the page's read-back line); a name of
# 33 characters is refused and sends nothing; Escape ends the setup as "Done" does. Every tab
# is saved as a screenshot in build/artefacts/device-setup/.
# Runs inside the private network namespace only; the simulator stops by itself in any case.
set -u
title="Halvern Vevidez"
first_host=20

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
device_setup_script_head HV_DEVICE_SETUP_WALL_OWN_NET "$0" "$@"

scratch_data_folder
state="$scratch/state.txt"
ip addr add "10.77.0.$first_host/24" dev lan0 2>/dev/null || true

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

"$simulator" --devozi 1 --virentol 0 --devozi-models KPL-IO-BT --first-host $first_host \
    --seconds 900 --state "$state" >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!
wait_for_log "tile shown for" 1 60 || fail "no tile shown"
wait_for_state "devozi" 30 || fail "the simulator wrote no state"

window=$(main_window)
[ -n "$window" ] || fail "no main window"
wait_for_screen_to_settle
open_device_setup menu 4 wall
save_every_setup_tab wall 75 170 310

# The fourth tab, "Bluetooth Configuration", sits at about x 310 of the tab bar.
setup_click_until_logged 310 12 'XDeviceSetupTabbedDialog: page "Bluetooth Configuration" shown' \
    || fail "the Bluetooth page was not shown"
wait_for_state "/CPU/BT/BroadcastName=" 30 || fail "the simulator reports no Bluetooth name"
save_screenshot device-setup/e2e-wall-bluetooth.png

# The page is the dialog's width - 24 wide (584 here) and starts below the tab bar: the name
# field at (195, 130), "Modify" centred at 250, "Apply" left of the centre on the same row.
eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=')"
page_w=$((WIDTH - 24))
modify_x=$((page_w / 2))
apply_x=$((page_w / 2 - 90))
row_y=$((25 + 262))
name_x=300
name_y=$((25 + 140))

# The page's last word on its editing state: a refused name leaves it open for editing (no
# "Modify" then, "Apply" and "Cancel" beside the empty middle).
page_is_editing() {
    grep -F "XDeviceSetupWallPage: Bluetooth settings" "$log" | tail -1 \
        | grep -qE "opened for editing|stay open for editing"
}

# Opens the page for editing unless it is open ("Modify", clicked until the log says so),
# types the name, picks the connection mode given third (its list's entry, from 0; none: the
# list is left alone) and applies it, until the log shows the expected answer; a step lost on
# a loaded display (the page busy reading, the field not holding the keyboard, a click gone)
# makes the whole sequence again, three times at most. The page logs the name it applies.
apply_name() {
    local name=$1 expected=$2 mode=${3:-} opened="XDeviceSetupWallPage: Bluetooth settings opened for editing" n m choice
    for _ in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        n=$(($(count_log "$opened") + 1))
        m=$(($(count_log "$expected") + 1))
        if ! page_is_editing; then
            setup_click_until_logged "$modify_x" "$row_y" "$opened" "$n" || continue
        fi
        setup_click "$name_x" "$name_y"
        xdotool key ctrl+a BackSpace
        xdotool type --delay 20 "$name"
        if [ -n "$mode" ]; then
            # The mode list at (195, 155) of the page, two entries.
            choice="XDeviceSetupWallPage: Bluetooth list choice \"${mode_names[$mode]}\""
            pick_list_entry_until_logged "$dialog" "$name_x" $((25 + 165)) "$mode" 2 "$choice" \
                $(($(count_log "$choice") + 1)) || continue
        fi
        setup_click "$apply_x" "$row_y"
        wait_for_log "$expected" "$m" 30 && return 0
        echo "note: applying \"$name\" was not taken; again ($(grep -F 'XDeviceSetupWallPage:' "$log" | tail -1 | tr -d '\r'))"
        wait_for_screen_to_settle
    done
    return 1
}

# A name of 33 characters is refused when it is applied; nothing reaches the device.
apply_name "Lobby-Panel-Name-That-Is-Too-Long" 'XMessageBox: shown "Warning Detected.": Bluetooth ' \
    || fail "the long name was not refused"
answer_box "Warning Detected." "Bluetooth " Return
sleep 1
grep -qF "/CPU/BT/BroadcastName=Lobby" "$state" && fail "a refused name reached the device"

# A good name and the other connection mode go out with the rest of the configuration and
# come back from the device.
mode_names=("Manual - Always require pairing button press" "Reconnect - Allow reconnection from host device")
wait_for_log ', mode 0, profile ' 1 30 \
    || fail "the page did not read the device's mode 0"
apply_name "Lobby Panel" 'XDeviceSetupWallPage: Bluetooth settings applied with the name "Lobby Panel"' 1 \
    || fail "the name was not applied"
wait_for_state "/CPU/BT/BroadcastName=Lobby Panel" 60 || fail "the device does not hold the new name ($(cat "$state"))"
wait_for_state "/CPU/BT/ConnectionMode=1" 60 || fail "the device does not hold connection mode 1 ($(cat "$state"))"
wait_for_log 'XDeviceSetupWallPage: Bluetooth settings read back: name "Lobby Panel", mode 1' 1 60 \
    || fail "the page did not read the name and mode 1 back"
grep -F "/CPU/BT/BroadcastName=Lobby Panel" "$state" | grep -qF "/CPU/BT/PinCode.length=" \
    || fail "the state file lost the PIN entry"
wait_for_screen_to_settle
save_screenshot device-setup/e2e-wall-bluetooth-applied.png

# Escape closes the window; the setup ends as with "Done".
end_setup_with_escape

quit_through_menu
wait_for_screenshots
echo "wall device setup smoke test passed"
