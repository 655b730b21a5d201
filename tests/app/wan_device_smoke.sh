#!/usr/bin/env bash
# "Search for Remote Device" in the real application: an address that is no address
# (10.0.0.300) brings the warning and empties the field; an address where nothing answers is
# queried over the control port and ends "Device not found. Please retry."; Cancel closes the
# dialog. Screenshots to build/artefacts/dialogs/.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
home="$scratch/home"
data="$home/HalvernZuvovaz"
log="$data/DevoziSystem.log"
mkdir -p "$data"
printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE" LANGUAGE="0"/></QUELTA>\n' \
    > "$data/Settings.xml"

HOME="$home" HV_LOG_LEVEL=3 XDG_DATA_HOME="$home" "$app" >"$scratch/out.txt" 2>&1 &
pid=$!

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/dialogs

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# The network view's "Search for Remote Device" button: the last of the top bar's buttons,
# left of the refresh button at the right edge.
window=$(main_window)
[ -n "$window" ] || fail "no main window"
width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
dialog=""
for _ in 1 2 3; do
    xdotool mousemove --window "$window" $((width - 152)) 40 click 1
    dialog=$(wait_for_window "Search for Remote Device") && break
done
[ -n "$dialog" ] || fail "no remote device dialog"
focus_window "$dialog" || echo "note: the dialog did not take the keyboard"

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

quit_through_menu
echo "PASS"
