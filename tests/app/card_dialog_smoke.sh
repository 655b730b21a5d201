#!/usr/bin/env bash
# The card dialogs in the real application, beside a simulated Devozi processor
# (hv_simulate_devices at 10.77.0.20, in a private namespace of the test's own) that reports a
# logic input card in slot 1 and an analog input card in slot 2:
#   - "Devozi DSP 16 x 16" dragged from the palette into a new project opens "Device Option
#     Configuration" with its eight card slots;
#   - a logic input card picked for slot 1 is on the device at once, "Ok" closes the dialog;
#   - the block mapped to the simulated processor through its menu shows "Device I/O Config
#     Conflict Warning" with slot 2 (a card the design lacks) as the one slot that differs;
#   - saved, closed and opened again, the project still holds the card and the mapping.
# Screenshots in build/artefacts/device-setup/ (e2e-card-*.png). Every step is confirmed from the
# program's log; a lost click or drag is made again. Runs inside the private network namespace
# only; the simulator stops by itself in any case.
set -u
title="Halvern Vevidez"
sim_host=20

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/card_dialog_steps.sh
. "$(dirname "$0")/card_dialog_steps.sh"
device_setup_script_head HV_CARD_DIALOG_OWN_NET "$0" "$@"
command -v xwd >/dev/null || fail "xwd is missing (scripts/setup.sh installs x11-apps)"

scratch_data_folder
project="$home/Cards.pjxml"
mkdir -p "$(dirname "$app")/../artefacts/device-setup"
ip addr add "10.77.0.$sim_host/24" dev lan0 2>/dev/null || true

# Card type codes of the model's table: 3 = logic input card, 4 channels; 1 = analog input card,
# 2 channels.
"$simulator" --devozi 1 --virentol 0 --first-host $sim_host --devozi-models DEVOZI-TL1616 --cards 1=3,2=1 \
    --seconds 900 >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
wait_for_log "tile shown for" 1 60 || fail "the simulated processor was not found"
window=$(main_window)
[ -n "$window" ] || fail "no main window"

# 1. A new project, the processor dropped from the palette: the card dialog opens.
new_project
palette_search "Devozi DSP 16 x 16"
drag_until_logged "${palette_first_result[@]}" 403 203 'XProjectEditor: placed "Devozi DSP 16 x 16"' \
    || fail "the processor was not placed"
wait_for_log "XDeviceCardConfigDialog: shown with 8 card slot(s)" 1 30 || fail "the card dialog did not open with 8 slots"
cards=$(wait_for_window "Device Option Configuration") || fail "no Device Option Configuration window"
wait_for_screen_to_settle
save_screenshot device-setup/e2e-card-configuration.png

# 2. Slot 1's list (the first row, 25 below the slot section at 80; lists from x 195) holds "none"
#    and the model's ten cards in its order: the seventh card is the logic input card.
pick_list_entry_until_logged "$cards" 400 116 7 11 'XDeviceCardConfigScreen: card slot 1 holds "CARD_LOGIC_IN_4"' \
    || fail "slot 1 did not take the logic input card ($(grep -F 'XDeviceCardConfigScreen:' "$log" | tail -1 | tr -d '\r'))"
wait_for_screen_to_settle
save_screenshot device-setup/e2e-card-configuration-slot1.png

# "Ok" (70 x 30, centred 40 above the bottom of the 750 x 760 dialog) ends the dialog.
eval "$(xdotool getwindowgeometry --shell "$cards" | grep -E '^(WIDTH|HEIGHT)=')"
click_in_window_until_closed "$cards" $((WIDTH / 2)) $((HEIGHT - 25)) || fail "Ok did not close the card dialog"
wait_for_log "XDeviceCardConfigDialog: Ok" || fail "the dialog did not log its Ok"
wait_for_screen_to_settle

# 3. The block (placed at (150, 120) of the drawing, which starts at (253, 78)) mapped to the
#    simulated processor: the warning names slot 2 only (slot 1 holds what the design holds).
map_block_to_first_candidate $((253 + 150 + 30)) $((78 + 120 + 20)) "XVirentolDeviceGUIComponent: the block mapped to device " \
    || fail "the block was not mapped to the simulated processor"
grep -F "XVirentolDeviceGUIComponent: the block mapped to device " "$log" | tail -1 | grep -qF "(cards differ)" \
    || fail "the menu did not mark the processor's cards as different"
wait_for_log "XDeviceCardConfigWarningDialog: shown; slots that differ: 2" 1 30 \
    || fail "the warning does not name slot 2 alone ($(grep -F 'XDeviceCardConfigWarningDialog:' "$log" | tail -1 | tr -d '\r'))"
warning=$(wait_for_window "Device I/O Config Conflict Warning") || fail "no warning window"
wait_for_screen_to_settle
save_screenshot device-setup/e2e-card-mismatch-warning.png
for _ in 1 2 3; do
    focus_window "$warning" || echo "note: the warning did not take the keyboard"
    xdotool key Escape
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "^Device I/O Config Conflict Warning" >/dev/null 2>&1 || break 2
        sleep 0.1
    done
done
xdotool search --onlyvisible --name "^Device I/O Config Conflict Warning" >/dev/null 2>&1 && fail "Escape did not close the warning"

# 4. Saved, closed, opened and saved again: the card and the mapping stay, the bytes too.
bar_menu_until_window 0 3 "Please select the project file to save to." || fail "Save showed no file chooser"
choose_file "Please select the project file to save to." "$project"
wait_for_log "Vevidez->xsaveProject: saved" || fail "the project was not saved"
grep -F 'DEF_ID="701008"' "$project" | grep -qF 'CARD_NAME_0="CARD_LOGIC_IN_4"' || fail "the saved processor holds no logic input card in slot 1"
grep -F 'DEF_ID="701008"' "$project" | grep -qE 'MAPPED_DEVICE_ID="[1-9][0-9]*"' || fail "the saved processor is not mapped"
cp "$project" "$scratch/first.pjxml"

bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
open_project_file "$project" "the project editor panel for" 2
bar_menu_until_logged 0 3 "Vevidez->xsaveProject: saved" 2 || fail "the opened project was not saved"
grep -F 'DEF_ID="701008"' "$project" | grep -qF 'CARD_NAME_0="CARD_LOGIC_IN_4"' || fail "the opened processor lost its logic input card"
grep -F 'DEF_ID="701008"' "$project" | grep -qF "$(grep -F 'DEF_ID="701008"' "$scratch/first.pjxml" | grep -oE 'MAPPED_DEVICE_ID="[0-9]+"')" \
    || fail "the opened processor lost its mapping"
# The project saved after opening is the project saved before: a picked card's schematic module
# is whole from the pick on (it used to lack the card's output point until the file was opened).
cmp -s "$project" "$scratch/first.pjxml" \
    || fail "the project saved after opening differs from the first save: $(diff "$scratch/first.pjxml" "$project" | head -20)"
save_screenshot device-setup/e2e-card-reopened.png

quit_through_menu
echo "card dialog smoke test passed"
