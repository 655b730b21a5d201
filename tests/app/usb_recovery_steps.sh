#!/usr/bin/env bash
# Steps shared by the USB recovery end-to-end scripts (sourced after app_smoke_helpers.sh): the
# selection dialogs of the console's recovery and the upgrade dialog's one button. They read
# $log and $shots and call fail, as the scripts define them.

# The selection list shows the configured port (its last line of choice says so).
port_chosen() {
    grep -F "XAsyncUserSelectionDialog: chosen " "$log" 2>/dev/null | tail -1 | grep -qF "chosen \"USB console\""
}

# Confirms the selection dialog titled by the first argument with its "Ok" (the left button of
# its bottom row: 110 left of the middle, 70 x 30, 10 above the bottom) until the log says
# dialog type $2 ended with 0 for the n-th time; the fourth argument names a screenshot. With a
# fifth, "last", the list's last entry is chosen first: its pop-up (the list sits 8 above the
# middle) opens on the first entry, and Up goes round to the last. The ports the program finds
# on the computer come first and the configured one last; the choice is made again until the
# log says "USB console" was chosen, and the dialog is never confirmed otherwise, so no real
# port is ever opened.
confirm_selection() {
    local window WIDTH HEIGHT X Y
    window=$(wait_for_window "$1") || fail "no \"$1\" dialog"
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    if [ "${5:-}" = last ]; then
        for _ in 1 2 3; do
            port_chosen && break
            click_for_menu 1 $((X + WIDTH / 2)) $((Y + HEIGHT / 2 - 8)) >/dev/null || continue
            xdotool key Up Return
            wait_for_no_menu 30 || fail "the \"$1\" list stayed open"
            for _ in $(seq 1 100); do port_chosen && break; sleep 0.1; done
        done
        port_chosen || fail "the \"$1\" list did not take its last entry"
    fi
    [ -n "${4:-}" ] && save_screenshot "$shots/$4"
    click_in_window_until_logged "$window" $((WIDTH / 2 - 75)) $((HEIGHT - 25)) "XModalDialog: dialog type $2 ended with 0" "$3" \
        || fail "the \"$1\" dialog did not take its Ok"
}

# Clicks the upgrade dialog's one button (70 x 30 in the middle of its bottom row, 14 above the
# bottom) until the log holds the text n times. A script in another language names the window in
# upgrade_dialog_title.
upgrade_dialog_button() {
    local window WIDTH HEIGHT
    window=$(wait_for_window "${upgrade_dialog_title:-Device USB Firmware Recovery}") || fail "no upgrade dialog"
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    click_in_window_until_logged "$window" $((WIDTH / 2)) $((HEIGHT - 29)) "$1" "$2"
}

# A simulated Devozi main board (hv_simulate_board, in $board_tool) on a pseudo terminal, linked
# as $scratch/usb-console (port_link), and its recovery file $scratch/mainboard.xfw (image):
# CRC-32 (big-endian) of everything after it, boot ID 60 24, then a 256-byte header and the
# count of records given of data (the board takes 4,098 bytes a record). Sets records,
# board_out (its output) and board_pid; the board is ended with the script (its EXIT trap,
# end_board_and_scratch) unless the script ended it and emptied board_pid before.
start_simulated_main_board() {
    records=$1
    port_link="$scratch/usb-console"
    image="$scratch/mainboard.xfw"
    /usr/bin/python3 - "$image" "$records" <<'PYEOF' || fail "could not write the recovery file"
import struct, sys, zlib
path, records = sys.argv[1], int(sys.argv[2])
payload = bytes((i * 13 + 1) & 0xFF for i in range(256 + records * 4096))
body = bytes([0x60, 0x24]) + payload
open(path, "wb").write(struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF) + body)
PYEOF
    board_out="$scratch/board.out"
    "$board_tool" --kind main --records "$records" --boot-id 60,24 --path-file "$scratch/board.path" \
        --flash-file "$scratch/board.flash" >"$board_out" 2>&1 &
    board_pid=$!
    trap end_board_and_scratch EXIT
    for _ in $(seq 1 100); do
        [ -s "$scratch/board.path" ] && break
        sleep 0.1
    done
    [ -s "$scratch/board.path" ] || fail "the board made no pseudo terminal"
    ln -sfn "$(head -1 "$scratch/board.path")" "$port_link"
}

end_board_and_scratch() {
    [ -n "${board_pid:-}" ] && kill "$board_pid" 2>/dev/null
    end_scratch
}
