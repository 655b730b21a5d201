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
bar_menu_until_window 1 1 "System Preference" || fail "the Preferences entry opened nothing"
dialog=$(wait_for_window "System Preference") || fail "no preferences dialog"
focus_window "$dialog" || echo "note: the preferences dialog did not take the keyboard"
save_screenshot preferences-general.png

# Positions inside the dialog window, as the toolkit lays it out on the 1280 x 1024 screen. Each
# step goes through the driver's retrying forms and waits for the line the dialog logs for it.
click_in() {
    click_in_window_until_logged "$dialog" "$@"
}

# Nothing is written before "Done" (its button sits centred, 49 above the bottom edge).
before=$(md5sum "$settings")

# Polling interval (its list shows "5 Seconds"): "1 Minute", the fifth of seven entries.
pick_list_entry_until_logged "$dialog" 338 356 4 7 \
    "XZuvovazPreferenceGeneralScreen: DSP_3RD_PARTY_PERIODIC_READ set to 60" || fail "the polling list did not give 1 Minute"

# "Display Startup Dialog :" toggle.
click_in 268 191 "XZuvovazPreferenceGeneralScreen: DISPLAY_STARTUP on" || fail "the start-up switch did not turn on"

# "Look & Feel" tab, then "Large" (the third of six sizes) and "Apply Font".
click_in 80 12 "XZuvovazPreferenceDialog: tab 1 shown" || fail "the Look & Feel tab did not open"
save_screenshot preferences-look-and-feel.png
pick_list_entry_until_logged "$dialog" 299 156 2 6 \
    "XZuvovazPreferenceEditingScreen: size 5 shown" || fail "the font size list did not give Large"
click_in 463 181 "XZuvovazPreferenceEditingScreen: FONT_SIZE_0 set to 5" || fail "Apply Font did not apply Large"
save_screenshot preferences-large-applied.png

# "Debug Info" tab for its picture.
click_in 140 12 "XZuvovazPreferenceDialog: tab 2 shown" || fail "the Debug Info tab did not open"
save_screenshot preferences-debug-info.png

[ "$(md5sum "$settings")" = "$before" ] || fail "the settings were written before Done"
click_in_window_until_closed "$dialog" 290 386 || fail "Done did not close the dialog"
for _ in $(seq 1 300); do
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
