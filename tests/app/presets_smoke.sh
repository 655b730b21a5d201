#!/usr/bin/env bash
# The project presets in the real application: the presets project (two DSP devices, presets 1,
# 2 and 4, each with its own values) opened, "Manage Project Presets ..." chosen; "Copy to" on
# preset 2 makes preset 3 by "Ok"; "Details" of 3 lists the same values as those of 2; a copy
# window closed without a choice copies nothing (the warning says so); preset 4 deleted; "Done"
# and save: the file holds presets 1 to 3 and, in both devices, the values of 2 under 3.
# Screenshots of the manager, the copy window and the details go to build/artefacts/dialogs/.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
fixture=$3
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"

scratch_data_folder ' LANGUAGE="0"'
project="$home/Presets.pjxml"
cp "$fixture" "$project" || fail "no fixture $fixture"
start_program
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/dialogs

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for" || fail "the presets project did not open"
wait_for_screen_to_settle "" 20

# "Project" is three to the right of "File"; "Manage Project Presets ..." is its third entry.
bar_menu 3 3
wait_for_log 'XModalDialog: shown "System Preset Manager"' || fail "no preset manager"
manager=$(wait_for_window "System Preset Manager") || fail "the preset manager is not on screen"
focus_window "$manager" || echo "note: the preset manager did not take the keyboard"
save_screenshot presets-manager.png

# A row's buttons inside the manager's window (the rows start at the window's top-left corner):
# row r (1-based) is 25 pixels lower than the one above; "Details", "Copy to", "Delete" across.
row_y() { echo $((35 + 25 * ($1 - 1) + 8)); }
details_x=515
copy_x=558
delete_x=601

# Clicks a point of a window given by its title until the log holds the text n times.
click_in() {
    local name=$1 x=$2 y=$3 text=$4 n=${5:-1} window
    window=$(wait_for_window "$name") || fail "no window \"$name\""
    click_in_window_until_logged "$window" "$x" "$y" "$text" "$n" || fail "the click at $x $y in \"$name\" did not lead to \"$text\""
}

# The window's Ok button: centred in "Preset Details" (39 above the bottom), left of the middle
# in the copy window (40 above the bottom, 110 left of the middle).
window_size() {
    local window WIDTH HEIGHT
    window=$(wait_for_window "$1") || fail "no window \"$1\""
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    echo "$WIDTH $HEIGHT"
}

# --- Copy preset 2 to the number offered first (3), by "Ok". --------------------------------
click_in "System Preset Manager" $copy_x "$(row_y 2)" 'XModalDialog: shown "Copy Preset"'
read -r w h <<<"$(window_size "Copy Preset")"
save_screenshot presets-copy.png
click_in "Copy Preset" $((w / 2 - 75)) $((h - 25)) "XZuvovazPresetManagerScreen: preset 2 copied to 3"
grep -qF "Trying to copy preset" "$log" && fail "a warning about numbers above 70 for preset 3"

# --- Details of 3, then of 2: the same values, in both devices. ------------------------------
show_details() {
    local row=$1 n=$2
    click_in "System Preset Manager" $details_x "$(row_y "$row")" "XZuvovazPresetDetailScreen: preset $row lists"
    read -r w h <<<"$(window_size "Preset Details")"
    [ "$row" = 3 ] && save_screenshot presets-details-3.png
    click_in "Preset Details" $(((w - 74) / 2 + 35)) $((h - 24)) "XModalDialog: dialog type 3 ended with 1" "$n"
}
show_details 3 1
show_details 2 2
listed() { grep -F "XZuvovazPresetDetailScreen: preset $1 lists" "$log" | tail -1 | sed 's/.* lists //'; }
three=$(listed 3)
two=$(listed 2)
[ "$three" = "$two" ] || fail "preset 3 lists \"$three\", preset 2 \"$two\""
case "$three" in 0\ values*) fail "preset 3 lists no values" ;; esac
# The fixture's gains of preset 2 on input 1: -2 dB in "DSP A", -12 dB in "DSP B".
for gain in -2.0dB -12.0dB; do
    case "|${three#*: }|" in *"|$gain|"*) ;; *) fail "preset 3 does not list the gain $gain" ;; esac
done

# --- A copy window closed without a choice: the warning, and nothing copied. ------------------
click_in "System Preset Manager" $copy_x "$(row_y 2)" 'XModalDialog: shown "Copy Preset"' 2
wait_for_window "Copy Preset" >/dev/null || fail "the second copy window is not on screen"
for _ in 1 2 3; do
    "$xclose" "Copy Preset" || fail "could not ask the copy window to close"
    wait_for_log "XModalDialog: dialog type 2 ended with -1" 1 30 && break
done
answer_box "Warning Detected." "Error Copying Preset Data. Please Retry." Return
grep -qF "copied to 5" "$log" && fail "the closed copy window copied"

# --- Delete preset 4 ("Yes"), then "Done". -------------------------------------------------
click_in "System Preset Manager" $delete_x "$(row_y 4)" 'XMessageBox: shown "Please Select"'
answer_box "Please Select" "Do you want to delete preset: (4) - Night" Return
wait_for_log "XZuvovazPresetManagerScreen: preset 4 deleted" 1 30 || fail "preset 4 was not deleted"
save_screenshot presets-manager-after.png
read -r w h <<<"$(window_size "System Preset Manager")"
click_in "System Preset Manager" $(((w - 74) / 2 + 35)) $((h - 29)) "XModalDialog: dialog type 5 ended with 0"

# --- Save: presets 1 to 3; under 3 each device holds what it holds under 2. -----------------
focus_window "$(main_window)" || echo "note: the main window did not take the keyboard"
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" || fail "the project was not saved"
/usr/bin/python3 - "$project" <<'EOF' || fail "the saved presets are wrong"
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
ids = sorted(int(p.get("ID")) for p in root.iter("PROJECT_PRESET"))
if ids != [0, 1, 2]:
    sys.exit(f"project presets {ids}, expected 0, 1, 2")
devices = [d for d in root.iter("VIRENTOL_DEVICE") if d.get("DEF_ID") == "700001"]
if len(devices) != 2:
    sys.exit(f"{len(devices)} DSP devices")
for device in devices:
    stored = {}
    for module in device.iter("COMPONENT"):
        for preset in module.findall("PRESET"):
            values = sorted(tuple(sorted(v.attrib.items())) for v in preset.findall("DSP_V"))
            stored.setdefault(preset.get("ID"), []).append((module.get("COMP_ID"), values))
    name = device.get("NAME")
    if "3" in stored or "4" in stored:
        sys.exit(f"{name}: values of a deleted or never made preset")
    if not stored.get("2") or stored.get("2") != stored.get("1"):
        sys.exit(f"{name}: preset 3 does not hold the values of preset 2")
    if stored.get("1") == stored.get("0"):
        sys.exit(f"{name}: presets 1 and 2 hold the same values")
print("saved presets 1-3; preset 3 = preset 2 in both devices")
EOF

quit_through_menu
echo "PASS"
