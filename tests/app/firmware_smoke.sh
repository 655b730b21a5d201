#!/usr/bin/env bash
# Firmware from the network view's tiles in the real application, against simulated devices in a
# private namespace of the test's own (three simulators side by side, each listing what its
# devices hold on SIGUSR1):
#  - a Devozi processor (boot ID 0x5020, CPU 4.1.2, main board 6.0) whose first read-back comes
#    back with its first byte flipped: "Firmware update" asks first, the bundle is chosen, the
#    upload is refused at position 0 with no Set request; the same steps again (its uploads from
#    the second on take two seconds a chunk) succeed: the tile's bar advances, the device holds the CPU package and
#    the main-board image byte for byte, then Set 2;
#  - a processor in recovery mode: its menu holds "Firmware Recovery" alone; a CPU-board recovery
#    file becomes "recovery.zip" in the data folder, which the device receives, then Run;
#  - a processor at CPU 4.0.9: "I/O Card Update (Single)" asks first, then the warning of
#    messages 441 and 442, and nothing reaches the device;
#  - a Virentol processor: its ".img" is loaded, read back and started (0x0029).
# Screenshots in build/artefacts/firmware/: the question, the bar mid-upload, the warning, the
# recovery menu. Runs inside the private network namespace only.
set -u
app=$1
xclose=$2
simulator=$3
maker=$4
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 40 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_FIRMWARE_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch_data_folder
fw="$scratch/firmware"
"$maker" "$fw" || fail "the firmware files could not be made"
shots=firmware
mkdir -p "${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/$shots"

sims=()
end_simulators() {
    for p in "${sims[@]}"; do kill "$p" 2>/dev/null; done
    end_scratch
}
trap end_simulators EXIT

for host in 20 21 22 23; do
    ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
done

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# Starts a simulator (its report file is the first argument) and waits until the program shows
# the given number of tiles in all.
start_simulator() {
    local report=$1 tiles=$2
    shift 2
    "$simulator" --seconds 400 --report "$report" "$@" >"$report.out" 2>&1 &
    sims+=($!)
    wait_for_log "tile shown for" "$tiles" 60 || fail "$(count_log "tile shown for") of $tiles tiles shown ($(cat "$report.out"))"
}
start_simulator "$scratch/updating.txt" 1 --devozi 1 --virentol 0 --devozi-models DEVOZI-MJ1616 --firmware 4.1.2 \
    --main-board 6.0 --firmware-fault flip --firmware-pace 2000 --firmware-pace-from 2 --first-host 20 --mac-base 0
updating_pid=${sims[0]}
start_simulator "$scratch/recovering.txt" 2 --devozi 1 --virentol 0 --devozi-models DEVOZI-MJ1616 --status 0x800 \
    --first-host 21 --mac-base 1
recovering_pid=${sims[1]}
start_simulator "$scratch/older.txt" 4 --devozi 1 --virentol 1 --devozi-models DEVOZI-MJ1616 --virentol-models VIRENTOL-A1616 \
    --firmware 4.0.9 --main-board 6.0 --first-host 22 --mac-base 2
older_pid=${sims[2]}
wait_for_log "Go ONLINE" 4 60 || fail "$(count_log "Go ONLINE") of 4 devices online"

# What a simulator's devices hold now: SIGUSR1 has it write the list anew.
held() {
    local pid=$1 report=$2
    rm -f "$report"
    kill -USR1 "$pid" 2>/dev/null || return 1
    for _ in $(seq 1 100); do
        [ -e "$report" ] && { cat "$report"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits until the simulator's list holds the text, at most the given seconds.
wait_for_held() {
    for _ in $(seq 1 "$4"); do
        held "$1" "$2" | grep -qF -- "$3" && return 0
        sleep 1
    done
    return 1
}

md5_of() { md5sum "$1" | cut -d' ' -f1; }

# The tiles sit in one row in the order they came, 235 apart from x = 20, at y = 35 below the
# menu bar (24) and the view's buttons (34); the middle of a tile's upper half misses its
# buttons and badges.
window=$(main_window)
[ -n "$window" ] || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH)=')"
[ "$WIDTH" -ge 960 ] || fail "the window is $WIDTH pixels wide; four tiles need 960"

# The two Devozi processors of the first simulators came first and second; the last simulator's
# two devices in either order (only the Virentol one is named as its tile comes).
tile_x() { echo $((X + 20 + ($1 - 1) * 235 + 110)); }
tile_y=$((Y + 24 + 34 + 35 + 40))
virentol_index=$(grep -F "tile shown for " "$log" | grep -nF "tile shown for Simulated Virentol 3" | head -1 | cut -d: -f1)
case "$virentol_index" in
    3) older_index=4 ;;
    4) older_index=3 ;;
    *) fail "the Virentol tile is not third or fourth: $(grep -F "tile shown for " "$log" | tr -d '\r')" ;;
esac
updating_x=$(tile_x 1)
recovering_x=$(tile_x 2)
older_x=$(tile_x "$older_index")
virentol_x=$(tile_x "$virentol_index")
wait_for_screen_to_settle

chooser="Please select the firmware file to upgrade to"
erase="A firmware upgrade will ERASE ALL DATA on the device."
progress=" at 10.77.0.20 (FIXED IP) shows progress"
no_progress=" at 10.77.0.20 (FIXED IP) shows no progress"

# 1. "Firmware update" (the fourth enabled entry: setup, mute, flash, firmware) asks first; the
# bundle's first read-back comes back changed at byte 0: refused, no Set or Run.
context_menu_until_logged "$updating_x" "$tile_y" 4 "XMessageBox: shown \"Please Select\": $erase" \
    || fail "\"Firmware update\" asked nothing ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
save_screenshot "$shots/confirmation.png"
answer_box "Please Select" "$erase" Return
choose_file "$chooser" "$fw/bundle.zip"
wait_for_log "CPU FW Validation error at positoin :0 " 1 120 || fail "the changed read-back was not found"
wait_for_log "$no_progress" 1 60 || fail "the bar stayed after the refused upload"
held "$updating_pid" "$scratch/updating.txt" | grep -qF " request " && fail "a refused upload was started: $(cat "$scratch/updating.txt")"

# 2. Again: the bar advances a chunk every two seconds; its picture is taken mid-upload.
context_menu_until_logged "$updating_x" "$tile_y" 4 "XMessageBox: shown \"Please Select\": $erase" 2 \
    || fail "\"Firmware update\" asked nothing the second time"
answer_box "Please Select" "$erase" Return 2
choose_file "$chooser" "$fw/bundle.zip"
wait_for_log "$progress 10 %" 2 120 || fail "the bar did not reach 10 % ($(grep -F "$progress" "$log" | tail -1 | tr -d '\r'))"
# The bar moves until the upload ends, so the screen never settles: the screen is read at once
# (the picture is written later), and only a reading taken while the bar was up counts.
sleep 0.5
grab_screen "$scratch/progress.xwd"
[ "$(count_log "$no_progress")" -eq 1 ] || fail "the upload ended before its picture was taken"
save_grabbed_screen "$scratch/progress.xwd" "$shots/upload-progress.png"
wait_for_held "$updating_pid" "$scratch/updating.txt" "request Set=2" 120 \
    || fail "no Set 2 reached the device: $(cat "$scratch/updating.txt")"
# The tile shows the progress it finds when it is told of a change, so fast steps may be passed
# over; the paced CPU upload gives each of its first tenths a line.
for step in 0 10 20; do
    [ "$(count_log "$progress $step %")" -ge 2 ] || fail "the bar did not pass $step % on the second upload"
done
grep -qF "/root/tmp/Firmware.zip $(md5_of "$fw/bundle-cpu.zip")" "$scratch/updating.txt" \
    || fail "the device does not hold the CPU package: $(cat "$scratch/updating.txt")"
grep -qF "/root/tmp/board/mainboard.xfw $(md5_of "$fw/bundle-main.xfw")" "$scratch/updating.txt" \
    || fail "the device does not hold the main-board image: $(cat "$scratch/updating.txt")"
[ "$(grep -cF " request " "$scratch/updating.txt")" -eq 1 ] || fail "more than one start request: $(cat "$scratch/updating.txt")"

# 3. An I/O card image for a processor whose CPU is older than 4.1.0: asked, then warned
# (441 and 442, not 443: the main board is new enough); nothing reaches the device.
context_menu_until_logged "$older_x" "$tile_y" 7 "XMessageBox: shown \"Please Select\": I/O Card Update (Single) Do you want to proceed?" \
    || fail "\"I/O Card Update (Single)\" asked nothing ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
answer_box "Please Select" "I/O Card Update (Single) Do you want to proceed?" Return
choose_file "$chooser" "$fw/card.xfw"
refusal="Device Firmware version does not support network upgrade of your device components.  Please upgrade the device to latest firmware version first."
wait_for_log "XMessageBox: shown \"Warning Detected.\": $refusal" 1 60 || fail "no warning of messages 441 and 442"
grep -F "XMessageBox: shown \"Warning Detected.\": $refusal" "$log" | grep -qF "Main Board" && fail "the warning names the main board"
save_screenshot "$shots/warning.png"
answer_box "Warning Detected." "$refusal" Return
held "$older_pid" "$scratch/older.txt" | grep -E "^devozi .*(/root/tmp| request )" && fail "the refused card image reached the device"

# 4. The processor in recovery mode: "Firmware Recovery" alone; the recovery file is turned into
# recovery.zip in the data folder, which goes to the device, then Run.
open_context_menu "$recovering_x" "$tile_y" >/dev/null || fail "the recovering tile's menu did not open"
save_screenshot "$shots/recovery-menu.png"
recovery_question="XMessageBox: shown \"Please Select\": --- WARNING ---"
xdotool key Down Return
if ! wait_for_log "$recovery_question" 1 30; then
    context_menu_until_logged "$recovering_x" "$tile_y" 1 "$recovery_question" || fail "\"Firmware Recovery\" asked nothing"
fi
answer_box "Please Select" "--- WARNING ---" Return
choose_file "$chooser" "$fw/recovery.xfw"
wait_for_held "$recovering_pid" "$scratch/recovering.txt" "request Run=/root/tmp/Firmware.zip" 120 \
    || fail "the recovery was not started: $(cat "$scratch/recovering.txt")"
[ -f "$data/recovery.zip" ] && [ -f "$data/recovery.xfw" ] || fail "no recovery.zip and recovery.xfw in the data folder"
grep -qF "/root/tmp/Firmware.zip $(md5_of "$data/recovery.zip")" "$scratch/recovering.txt" \
    || fail "the device does not hold recovery.zip: $(cat "$scratch/recovering.txt")"

# 5. The Virentol processor: asked, the ".img" loaded, read back and started once.
context_menu_until_logged "$virentol_x" "$tile_y" 4 "XMessageBox: shown \"Please Select\": $erase" 3 \
    || fail "the Virentol \"Firmware update\" asked nothing"
answer_box "Please Select" "$erase" Return 3
choose_file "$chooser" "$fw/virentol.img"
wait_for_held "$older_pid" "$scratch/older.txt" "runs 1" 120 || fail "the Virentol firmware was not started: $(cat "$scratch/older.txt")"
grep -qE "^virentol .* firmware $(md5_of "$fw/virentol.img")\$" "$scratch/older.txt" \
    || fail "the Virentol device does not hold the image: $(cat "$scratch/older.txt")"

grep -F "is not available in this version" "$log" && fail "a firmware step is not available"
quit_through_menu
echo "firmware smoke test passed"
