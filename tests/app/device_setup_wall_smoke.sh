#!/usr/bin/env bash
# The device setup dialog of a wall I/O panel in the real application against a simulated
# "KPL-IO-BT" (hv_simulate_devices at 10.77.0.20, in a private namespace of the test's own,
# writing what it holds with --state): a double-click on the tile opens "Device Setup" with the
# "Bluetooth Configuration" page fourth; "Modify", a new broadcast name and "Apply" must reach
# the device, which reports it back to the page; a name of 33 characters is refused and sends
# nothing; Escape ends the setup as "Done" does. Screenshots go to build/artefacts/device-setup/.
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
enter_own_namespace HV_DEVICE_SETUP_WALL_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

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

# The tile (220 x 130) at x = 20, y = 35 in the network view below the 24-pixel menu bar and
# its 34-pixel button row; the middle of its upper half misses the buttons and badges.
window=$(main_window)
[ -n "$window" ] || fail "no main window"
wait_for_screen_to_settle
# A panel tile's double-click opens the panel; its menu's first entry is "Device Setup...".
for attempt in 1 2 3; do
    xdotool mousemove --window "$window" 135 133 mousemove --window "$window" 130 133
    sleep 0.2
    xdotool click 3
    if menu=$(wait_for_other_menu "" 20); then
        sleep 0.3
        # The first row of the menu window; a menu that took no click is closed and tried again.
        xdotool mousemove --window "$menu" 65 12 mousemove --window "$menu" 60 12
        sleep 0.2
        xdotool click 1
        wait_for_no_menu 10 || { xdotool key Escape; wait_for_no_menu 10; }
        wait_for_log "XDeviceSetupDialogs: setup of " 1 20 && break
    fi
    [ "$attempt" -eq 3 ] && fail "the tile's menu opened no setup dialog"
done
grep -F "XDeviceSetupDialogs: setup of " "$log" | tail -1 | grep -qF "shown with 4 tabs" || fail "the plain dialog has not 4 tabs"
dialog=$(wait_for_window "Device Setup") || fail "no Device Setup window"
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
mkdir -p "$(dirname "$app")/../artefacts/device-setup"
save_screenshot device-setup/e2e-wall-general.png

# Positions inside the dialog window (no title bar on the bare display); the page starts below
# the 25-pixel tab bar. A click is repeated until the log says it acted.
click_in() {
    xdotool mousemove --window "$dialog" "$1" "$2" click 1
    sleep 0.3
}
click_in_until_logged() {
    local x=$1 y=$2 text=$3 n=${4:-1}
    for _ in 1 2 3; do
        click_in "$x" "$y"
        wait_for_log "$text" "$n" 20 && return 0
        wait_for_screen_to_settle
    done
    return 1
}

# The fourth tab, "Bluetooth Configuration", sits at about x 310 of the tab bar.
click_in_until_logged 310 12 'XDeviceSetupTabbedDialog: page "Bluetooth Configuration" shown' \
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
# types the name and applies it, until the log shows the expected answer; a step lost on a
# loaded display (the page busy reading, the field not holding the keyboard, a click gone)
# makes the whole sequence again, three times at most. The page logs the name it applies.
apply_name() {
    local name=$1 expected=$2 opened="XDeviceSetupWallPage: Bluetooth settings opened for editing" n m
    for _ in 1 2 3; do
        focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
        n=$(($(count_log "$opened") + 1))
        m=$(($(count_log "$expected") + 1))
        if ! page_is_editing; then
            click_in_until_logged "$modify_x" "$row_y" "$opened" "$n" || continue
        fi
        click_in "$name_x" "$name_y"
        xdotool key ctrl+a BackSpace
        xdotool type --delay 20 "$name"
        click_in "$apply_x" "$row_y"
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

# A good name goes out with the rest of the configuration and comes back from the device.
apply_name "Lobby Panel" 'XDeviceSetupWallPage: Bluetooth settings applied with the name "Lobby Panel"' \
    || fail "the name was not applied"
wait_for_state "/CPU/BT/BroadcastName=Lobby Panel" 60 || fail "the device does not hold the new name ($(cat "$state"))"
grep -F "/CPU/BT/BroadcastName=Lobby Panel" "$state" | grep -qF "/CPU/BT/PinCode.length=" \
    || fail "the state file lost the PIN entry"
wait_for_screen_to_settle
save_screenshot device-setup/e2e-wall-bluetooth-applied.png

# Escape closes the window; the setup ends as with "Done".
end_setup_with_escape

quit_through_menu
echo "wall device setup smoke test passed"
