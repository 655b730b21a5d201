#!/usr/bin/env bash
# The console's Devozi USB recovery in the real application against a simulated Devozi main board
# on a pseudo terminal (hv_simulate_board --kind main): "Device Management" > "Advanced
# (Recovery/Diagnostics)" > brand > "Devozi USB Firmware Recovery": the warning, the board list
# (the Devozi board types and recovery boots; its first entry, the main board, taken), the file
# question, the chooser with a ".xfw" recovery file, the port ("USB console", a link to the
# board), then the upgrade dialog, titled for the main board, to its success box; the board
# holds the file's records. Screenshots go to build/artefacts/usb-recovery/. Runs inside the
# private network namespace only.
set -u
app=$1
xclose=$2
board_tool=$3
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; [ -f "${board_out:-}" ] && cat "$board_out"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/usb_recovery_steps.sh
. "$(dirname "$0")/usb_recovery_steps.sh"
enter_own_namespace HV_DEVOZI_USB_RECOVERY_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch_data_folder ' SUPER_USER="TRUE"'
shots=usb-recovery
mkdir -p "$(dirname "$app")/../artefacts/$shots"
start_simulated_main_board 3

HV_SERIAL_PORTS="USB console=$port_link" start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
wait_for_screen_to_settle

warning="--- WARNING --- DEVICE DATA WILL BE ERASED."
file_question="Please select the firmware file to upgrade to"
bar_menu_path_until_logged "XMessageBox: shown \"Please Select\": $warning" 1 4 1 1 3 \
    || fail "the console's Devozi recovery did not start"
answer_box "Please Select" "$warning" Return
confirm_selection "Devozi Board Selection" 13 1 devozi-board-selection.png
answer_box "Please Select" "$file_question" Return
choose_file "$file_question" "$image"
confirm_selection "Serial Port Selection" 12 1 "" last
wait_for_log "Devozi USB recovery: Devozi Main Board USB BIOS Update on $port_link from mainboard.xfw" 1 30 \
    || fail "the recovery did not start on the board's port"
wait_for_log "XSerialRun : $port_link open at 57600 bit/s" 1 30 || fail "the run did not open the board's port"
wait_for_log "XMessageBox: shown \"Application Information\": Devozi Main Board USB firmware upgrade successful." 1 120 \
    || fail "no success box for the main board"
success_box=$(wait_for_window "Application Information") || fail "the success box is not on screen"
# The dialog's striped bar moves on behind the box, so the whole screen never settles: the box's
# own window does once it is drawn, and the picture is taken then.
wait_for_screen_to_settle "$success_box" 10 || fail "the success box was not drawn"
grab_screen "$scratch/success.xwd"
save_grabbed_screen "$scratch/success.xwd" "$shots/devozi-main-board-success.png"
answer_box "Application Information" "Devozi Main Board USB firmware upgrade successful." Return

# The board took every record: its flash is the file's first records of 4,098 bytes. It is
# stopped only now: a board gone at once after its last request could take that request with it.
kill "$board_pid" 2>/dev/null
for _ in $(seq 1 300); do
    kill -0 "$board_pid" 2>/dev/null || break
    sleep 0.1
done
grep -qF "done blocks $records" "$board_out" || fail "the board did not finish ($(cat "$board_out"))"
cmp -s "$scratch/board.flash" <(tail -c +7 "$image" | head -c $((records * 4098))) \
    || fail "the board's flash is not the file's records"
board_pid=
upgrade_dialog_button "XModalDialog: dialog type 2 ended with 0" 1 || fail "the upgrade dialog did not close"

quit_through_menu
pid=
echo "Devozi USB recovery smoke test passed"
