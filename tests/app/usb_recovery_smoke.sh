#!/usr/bin/env bash
# The USB firmware recovery in the real application against simulated Virentol boards on pseudo
# terminals (hv_simulate_board): the program lists one port, "USB console", a link the script
# points at each new board. Three runs of a 4-block ".img":
#   1. "Device Management" > "Advanced (Recovery/Diagnostics)" > brand > "Firmware Recovery":
#      the warning, the file question, the chooser, the model, the port; the board holds its
#      acknowledgement of block 2, so the dialog is caught at 50 % with "Cancel"; released, the
#      run ends with the success box and the board holds the image's blocks.
#   2. The same with a board that is not ready, cancelled while the program asks for a power
#      cycle (it waits 120 s there): the abort question, Ok, then "Upgrade failure, user
#      aborted." and the failure box.
#   3. The USB recovery entry of an offline Virentol tile (hv_simulate_devices at 10.77.0.20,
#      stopped once the device is known), through to the success box.
# Screenshots go to build/artefacts/usb-recovery/. Runs inside the private network namespace
# only. A fifth argument runs a part alone: "console" (runs 1 and 2) or "tile" (run 3); each part
# starts the program of its own, so the two are separate tests that run side by side.
set -u
app=$1
xclose=$2
board_tool=$3
devices_tool=$4
part=${5:-}
title="Halvern Vevidez"
first_host=20

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/usb_recovery_steps.sh
. "$(dirname "$0")/usb_recovery_steps.sh"
enter_own_namespace HV_USB_RECOVERY_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

case "$part" in ""|console|tile) ;; *) fail "unknown part \"$part\"" ;; esac
scratch_data_folder ' SUPER_USER="TRUE"'
boards=()
end_boards() {
    for b in "${boards[@]}"; do kill "$b" 2>/dev/null; done
    end_scratch
}
trap end_boards EXIT
ip addr add "10.77.0.$first_host/24" dev lan0 2>/dev/null || true

shots=usb-recovery
mkdir -p "$(dirname "$app")/../artefacts/$shots"
port_link="$scratch/usb-console"
image="$scratch/recovery.img"
block_size=1026
block_count=4

# Four records of 512 data bytes as upper-case hex with their checksum, then the trailer:
# record count, record length, boot ID 20 21 (the Virentol DSP family), sub-type 00.
/usr/bin/python3 - "$image" $block_count $block_size <<'EOF' || fail "could not write the image"
import sys
path, count, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
digits = "0123456789ABCDEF"
out = bytearray()
for k in range(count):
    chars = "".join(digits[(k * 7 + i * 3) % 16] for i in range(size - 2)).encode()
    checksum = sum(chars)
    out += chars + (digits[(checksum >> 4) & 15] + digits[checksum & 15]).encode()
out += b"%04X%04X202100" % (count, size)
open(path, "wb").write(out)
EOF

# Starts a simulated board named by the argument, holding its acknowledgement of block 2 (more
# options may follow the name), and points the port link at it; sets board_pid and board_out.
start_board() {
    board_out="$scratch/$1.out"
    rm -f "$scratch/$1.path"
    "$board_tool" --kind virentol --blocks $block_count --block-size $block_size --ready-every 200 --hold-ack 2 "${@:2}" \
        --path-file "$scratch/$1.path" --flash-file "$scratch/$1.flash" --exit-when-done >"$board_out" 2>&1 &
    board_pid=$!
    boards+=("$board_pid")
    for _ in $(seq 1 100); do
        [ -s "$scratch/$1.path" ] && break
        sleep 0.1
    done
    [ -s "$scratch/$1.path" ] || fail "the board $1 made no pseudo terminal"
    ln -sfn "$(head -1 "$scratch/$1.path")" "$port_link"
}

# Waits until the board's output holds the text, at most the given seconds.
wait_for_board() {
    for _ in $(seq 1 $(($2 * 10))); do
        grep -qF -- "$1" "$board_out" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Waits for the information box of the text (the n-th), photographs it and answers it.
photograph_and_answer_box() {
    wait_for_log "XMessageBox: shown \"Application Information\": $1" "$2" 120 || fail "no box saying \"$1\""
    wait_for_window "Application Information" >/dev/null || fail "the box \"$1\" is not on screen"
    save_screenshot "$shots/$3"
    answer_box "Application Information" "$1" Return "$2"
}

# The board took every block of the image: its flash is the image's records (the model text
# the program writes in lies beyond these four records, so they go out as they are).
check_flash() {
    for _ in $(seq 1 300); do
        kill -0 "$board_pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -qF "done blocks $block_count" "$board_out" || fail "the board did not finish ($(cat "$board_out"))"
    cmp -s "$scratch/$1.flash" <(head -c $((block_count * block_size)) "$image") \
        || fail "the board's flash is not the image's records"
}

HV_SERIAL_PORTS="USB console=$port_link" start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

warning="--- WARNING --- DEVICE DATA WILL BE ERASED."
file_question="Please select the firmware file to upgrade to"
at_half="XZuvovazDeviceUSBUpgradeDialog: shows 50 % \"Sending firmware data to device ...\" [Cancel]"

if [ "$part" != tile ]; then
    # 1. The console's recovery, caught at 50 %, then successful.
    start_board console-success
    wait_for_screen_to_settle
    bar_menu_path_until_logged "XMessageBox: shown \"Please Select\": $warning" 1 4 1 1 1 \
        || fail "the console's recovery did not start"
    answer_box "Please Select" "$warning" Return
    answer_box "Please Select" "$file_question" Return 1
    choose_file "$file_question" "$image"
    confirm_selection "Device Model Selection" 11 1 model-selection.png
    confirm_selection "Serial Port Selection" 12 1 port-selection.png last
    wait_for_log "XSerialRun : $port_link open at 115200 bit/s" 1 30 || fail "the run did not open the board's port"
    wait_for_board "holding ack at block 2" 60 || fail "the board never held block 2 ($(cat "$board_out"))"
    wait_for_log "$at_half" 1 60 || fail "the dialog did not show 50 % with Cancel"
    # The board's acknowledgement may wait 10 s at most: the screen is dumped once the dialog has
    # been drawn (2 s at most), the board answers, and the picture is made afterwards.
    wait_for_screen_to_settle "$(wait_for_window "Device USB Firmware Recovery")" 2
    grab_screen "$scratch/half.xwd"
    kill -USR1 "$board_pid"
    save_grabbed_screen "$scratch/half.xwd" "$shots/dialog-50-percent.png"
    photograph_and_answer_box "USB firmware upgrade successful." 1 success-box.png
    check_flash console-success
    wait_for_log "XZuvovazDeviceUSBUpgradeDialog: shows 100 % \"USB upgrade successful.\" [Ok]" 1 30 \
        || fail "the dialog did not end at 100 % with Ok"
    upgrade_dialog_button "XModalDialog: dialog type 2 ended with 0" 1 || fail "the upgrade dialog did not close"

    # 2. The console's recovery cancelled while it waits for the board's power cycle.
    start_board console-cancel --ready-delay 600000
    wait_for_screen_to_settle
    bar_menu_path_until_logged "XMessageBox: shown \"Please Select\": $warning" 2 4 1 1 1 \
        || fail "the console's second recovery did not start"
    answer_box "Please Select" "$warning" Return 2
    answer_box "Please Select" "$file_question" Return 2
    choose_file "$file_question" "$image"
    confirm_selection "Device Model Selection" 11 2
    confirm_selection "Serial Port Selection" 12 2 "" last
    wait_for_log "XSerialRun : $port_link open at 115200 bit/s" 2 30 || fail "the second run did not open the board's port"
    wait_for_log "XZuvovazDeviceUSBUpgradeDialog: shows 0 % \"Please Power cycle the device ...\" [Cancel]" 1 60 \
        || fail "the second run did not ask for a power cycle"
    upgrade_dialog_button "XMessageBox: shown \"Please Select\": USB upgrade in progress." 1 || fail "Cancel did not ask"
    answer_box "Please Select" "USB upgrade in progress." Return
    wait_for_log "\"Upgrade failure, user aborted.\" [Ok]" 1 60 || fail "the cancelled run did not end as aborted by the user"
    photograph_and_answer_box "USB firmware upgrade failure, please retry." 1 failure-box.png
    upgrade_dialog_button "XModalDialog: dialog type 2 ended with 0" 2 || fail "the upgrade dialog did not close"
    kill "$board_pid" 2>/dev/null
fi

if [ "$part" != console ]; then
    # 3. The offline Virentol tile's USB recovery.
    "$devices_tool" --devozi 0 --virentol 1 --virentol-models VIRENTOL-A1616 --first-host $first_host \
        --seconds 200 >"$scratch/devices.txt" 2>&1 &
    sim_pid=$!
    wait_for_log "Go ONLINE" 1 || fail "the device did not come online"
    wait_for_log "tile shown for" 1 30 || fail "no tile shown"
    kill "$sim_pid"
    wait "$sim_pid" 2>/dev/null
    sim_pid=
    wait_for_log "Go OFFLINE" 1 120 || fail "the device did not go offline"
    wait_for_log " shown offline" 1 30 || fail "the tile was not shown offline"
    start_board tile
    wait_for_screen_to_settle
    # What the console's runs (when this program made them) have logged already.
    warnings=$(count_log "XMessageBox: shown \"Please Select\": $warning")
    questions=$(count_log "XMessageBox: shown \"Please Select\": $file_question")
    opened=$(count_log "XSerialRun : $port_link open at 115200 bit/s")
    halves=$(count_log "$at_half")
    successes=$(count_log "XMessageBox: shown \"Application Information\": USB firmware upgrade successful.")
    upgrades=$(count_log "XModalDialog: dialog type 2 ended with 0")
    # The tile (220 x 130) at x = 20, y = 35 in the network view, below the menu bar and the
    # button row; its entries when offline: "Setup", then "USB Firmware Recovery".
    context_menu_until_logged 130 133 2 "XMessageBox: shown \"Please Select\": $warning" $((warnings + 1)) \
        || fail "the tile's USB recovery did not start"
    answer_box "Please Select" "$warning" Return $((warnings + 1))
    answer_box "Please Select" "$file_question" Return $((questions + 1))
    choose_file "$file_question" "$image"
    confirm_selection "Serial Port Selection" 1 1 "" last
    wait_for_log "XSerialRun : $port_link open at 115200 bit/s" $((opened + 1)) 30 || fail "the tile's run did not open the board's port"
    wait_for_board "holding ack at block 2" 60 || fail "the tile's board never held block 2"
    # A cancelled run ends at 0 %: this is one more run to reach 50 %.
    wait_for_log "$at_half" $((halves + 1)) 60 || fail "the tile's dialog did not show 50 % with Cancel"
    kill -USR1 "$board_pid"
    answer_box "Application Information" "USB firmware upgrade successful." Return $((successes + 1))
    check_flash tile
    upgrade_dialog_button "XModalDialog: dialog type 2 ended with 0" $((upgrades + 1)) || fail "the tile's upgrade dialog did not close"
fi

quit_through_menu
pid=
echo "USB recovery smoke test${part:+ ($part)} passed"
