#!/usr/bin/env bash
# The preferences in the real application, as a user sets them: "Settings" > "Preferences ...",
# the device polling interval set to "1 Minute" and the start-up dialog switched on in the
# "General" tab, "Large" applied in the "Look & Feel" tab, then "Done": "Settings.xml" must hold
# the three values. The next start must show the start-up dialog. Screenshots of the three tabs
# go to build/artefacts/dialogs/.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"

scratch_data_folder ' DSP_3RD_PARTY_PERIODIC_READ="5" LANGUAGE="0"'
start_program
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/dialogs

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# "Settings" is one to the right of "File"; its only entry is "Preferences ...".
bar_menu 1 1
dialog=$(wait_for_window "System Preference") || fail "no preferences dialog"
focus_window "$dialog" || echo "note: the preferences dialog did not take the keyboard"
save_screenshot preferences-general.png

# Positions inside the dialog window, as the toolkit lays it out on the 1280 x 1024 screen.
click_in() {
    xdotool mousemove --window "$dialog" "$1" "$2" click 1
    sleep 0.3
}

# "Done" without a change writes nothing: the file stays as written above.
before=$(md5sum "$settings")

# Polling interval (its list shows "5 Seconds"): three down to "1 Minute".
click_in 338 356
menu=$(wait_for_other_menu "" 20) || fail "the polling list did not open"
focus_window "$menu" || echo "note: the polling list did not take the keyboard"
xdotool key Down Down Down Return
wait_for_no_menu 20 || fail "the polling list stayed open"

# "Display Startup Dialog :" toggle.
click_in 268 191

# "Look & Feel" tab, then "Large" (two up from "Normal") and "Apply Font".
click_in 80 12
save_screenshot preferences-look-and-feel.png
click_in 299 156
menu=$(wait_for_other_menu "" 20) || fail "the font size list did not open"
focus_window "$menu" || echo "note: the font size list did not take the keyboard"
xdotool key Up Return
wait_for_no_menu 20 || fail "the font size list stayed open"
click_in 463 181
save_screenshot preferences-large-applied.png

# "Debug Info" tab for its picture.
click_in 140 12
save_screenshot preferences-debug-info.png

[ "$(md5sum "$settings")" = "$before" ] || fail "the settings were written before Done"
click_in 295 421
for _ in $(seq 1 100); do
    grep -q 'DSP_3RD_PARTY_PERIODIC_READ="60"' "$settings" && break
    sleep 0.1
done
grep -q 'DSP_3RD_PARTY_PERIODIC_READ="60"' "$settings" || { cat "$settings"; fail "the polling interval was not saved"; }
grep -q 'DISPLAY_STARTUP="TRUE"' "$settings" || { cat "$settings"; fail "the start-up switch was not saved"; }
grep -q 'FONT_SIZE_0="5"' "$settings" || { cat "$settings"; fail "the font size was not saved"; }

quit_through_menu

# The next start shows the start-up dialog.
start_program 3 out2.txt
wait_for_window "Dadazadu Application Startup" >/dev/null || fail "the start-up dialog did not come back"
save_screenshot startup.png
kill "$pid" 2>/dev/null
echo "PASS"
