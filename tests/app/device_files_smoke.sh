#!/usr/bin/env bash
# Files read from simulated devices in the real application (hv_simulate_devices at 10.77.0.20,
# in a private namespace of the test's own), one run of the program per device with a fresh data
# folder, so that its tile is the view's first:
#   - a Devozi processor holding a runtime log file (--log-file): its setup dialog's "General"
#     page shows "Log File"; the button asks first, then a chosen file receives the device's log
#     byte for byte;
#   - a Virentol processor running a design (--virentol-design, the A0808 schematic): once ready,
#     its tile's "Export Device Design to File ..." saves the design read back from the device
#     into a chosen file, says so, and the file opens as that design again (same modules);
#   - for a super user, the Devozi control device block of the bindings fixture (whose model the
#     simulated control device is) exports its panel as a universal control panel file: the file
#     holds the block's page with the fixture's four controls.
# Every step is confirmed from the program's log (a lost click is made again); screenshots go to
# build/artefacts/device-files/. Runs inside the private network namespace only; the simulator
# stops by itself in any case.
set -u
title="Halvern Vevidez"
first_host=20

fail() { echo "FAIL ($phase): $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }
phase="start"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
device_setup_script_head HV_DEVICE_FILES_OWN_NET "$0" "$@"
design=$4
fixtures=$5
[ -f "$design" ] || fail "no design file $design"
[ -f "$fixtures/BindingsProject.pjxml" ] || fail "no bindings project in $fixtures"

scratch_data_folder
state="$scratch/state.txt"
phases_head
shots=device-files
mkdir -p "$(dirname "$app")/../artefacts/$shots"

# Starts the program on a fresh data folder and the simulator with the arguments given; waits
# for the first tile.
start_phase() {
    start_phase_program_and_simulator "$@"
    wait_for_log "tile shown for" 1 60 || fail "no tile shown ($(cat "$scratch/simulator-$phase.txt"))"
    wait_for_log "Go ONLINE" 1 60 || fail "the device did not come online"
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    wait_for_screen_to_settle
}

# Waits until the file exists with the bytes of the other, at most the given seconds.
wait_for_same_file() {
    for _ in $(seq 1 $(($3 * 10))); do
        [ -f "$1" ] && cmp -s "$1" "$2" && return 0
        sleep 0.1
    done
    return 1
}

#==================================================================================================
# The log file: the proxy learns of it in its going-online check, before it sets the device's
# ready status, which the tile logs.
device_log="$scratch/device.log"
{
    echo "2026-12-15 08:00:01 boot: DSP core 1 up"
    echo "2026-12-15 08:00:02 dante: link 1000 Mbit"
    printf 'binary tail:\001\002\377\n'
} >"$device_log"
start_phase log --devozi 1 --virentol 0 --devozi-models DEVOZI-TL1616 --log-file "$device_log"
wait_for_log "shows ready status" 1 60 || fail "the processor's going-online check never ended"
offered="XDeviceSetupGeneralScreen: Simulated Devozi 1 offers its log file, section at "
open_device_setup menu 4 log
wait_for_log "$offered" 1 20 || fail "the General page does not offer the log file"
top=$(grep -F "$offered" "$log" | tail -1 | tr -d '\r' | sed 's/.*section at //')
[ -n "$top" ] || fail "no section top in the log"
save_screenshot "$shots/e2e-log-general.png"

# The button (200 x 25) is centred on the 576-wide page at the section's top + 20, the page
# below the 25-pixel tab bar.
question="To download the latest diagnostic test report file from device."
setup_click_until_logged 288 $((25 + top + 32)) "XMessageBox: shown \"Please Select\": $question" \
    || fail "\"Log File\" asked nothing"
answer_box "Please Select" "$question" Return
read_back="$scratch/read back.log"
choose_file "Select the file to save the diagnostic report." "$read_back"
wait_for_same_file "$read_back" "$device_log" 60 || fail "the chosen file does not hold the device's log ($(ls -l "$scratch"))"
end_setup_with_escape
finish_phase

#==================================================================================================
# The design export: the tile's first entry once the processor is ready (ready status 1).
start_phase export --devozi 0 --virentol 1 --virentol-models VIRENTOL-A1616 --virentol-design "$design"
wait_for_log "shows ready status 1" 1 60 || fail "the processor never became ready"
wait_for_screen_to_settle
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
tile_x=$((X + 130))
tile_y=$((Y + 133))
context_menu_until_logged "$tile_x" "$tile_y" 1 "XNVVirentolDSPDeviceGUIComponent: asking where to save the design of" \
    || fail "\"Export Device Design to File ...\" was not reached"
exported="$scratch/exported design.sxml"
choose_file "Please select the file to save design to." "$exported"
answer_box "Application Information" "Successfully saved device design to file" Return
[ -s "$exported" ] || fail "no design file written"
grep -qF "<SCHEMATIC" "$exported" || fail "the file holds no schematic: $(head -c 300 "$exported")"
# The modules of the design the device holds, by their component IDs, come back whole.
modules() { grep -oE '<COMPONENT [^>]*COMP_ID="[0-9]+"' "$1" | grep -oE 'COMP_ID="[0-9]+"' | sort -u; }
[ -n "$(modules "$design")" ] || fail "the design fixture names no modules"
[ "$(modules "$exported")" = "$(modules "$design")" ] \
    || fail "the exported design's modules differ: $(modules "$exported" | tr '\n' ' ') / $(modules "$design" | tr '\n' ' ')"
save_screenshot "$shots/e2e-export-done.png"
finish_phase

#==================================================================================================
# The universal control panel: a super user's block menu holds the export after the mapping
# submenu (the second enabled entry). The simulated control device stands beside the project.
sed -i 's|DISPLAY_STARTUP="FALSE"|DISPLAY_STARTUP="FALSE" SUPER_USER="TRUE"|' "$saved_settings"
start_phase panel --devozi 1 --virentol 0 --devozi-models DEVOZI-CONTROL
project="$home/Bindings.pjxml"
cp "$fixtures/BindingsProject.pjxml" "$project"
mkdir -p "$data/ConfigXML"
cp "$fixtures/CustomGenericProtocolConf.xml" "$data/ConfigXML/"
open_project_file "$project" "the project editor panel for \"Bindings\" is shown"
# The block (drawing (200, 150), the drawing at (253, 78) on the screen).
context_menu_until_logged 483 253 2 "XDevoziControlDeviceGUIComponent: asking where to save the universal control panel of Devozi Control Device" \
    || fail "\"Export Universal Control Panel\" was not reached"
panel_file="$scratch/universal panel.xml"
choose_file "Please select the file to save design to." "$panel_file"
answer_box "Application Information" "Successfully saved device design to file" Return
[ -s "$panel_file" ] || fail "no panel file written"
grep -qF "<DEVOZI_PANEL" "$panel_file" || fail "the file holds no panel: $(head -c 300 "$panel_file")"
controls() { grep -oE '<COMPONENT DEF_ID="[0-9]+" COMP_ID="[0-9]+"' "$1" | sort; }
[ "$(controls "$panel_file")" = "$(controls "$project")" ] \
    || fail "the panel's controls differ: $(controls "$panel_file" | tr '\n' ' ')"
save_screenshot "$shots/e2e-panel-done.png"
finish_phase

echo "device files smoke test passed"
