#!/usr/bin/env bash
# Processors taken online twice in the real application, as a commissioning engineer meets
# them: a simulated DEVOZI-TL1616 and a VIRENTOL-A1616 (hv_simulate_devices, in a private
# namespace of the test's own) are made into a project from their tiles and taken online. The
# Devozi device keeps its own name (the simulator's --state file, the program's "Devices.xml"):
# the project device is named after it, and no placeholder name is ever written into it. Then
# the devices are re-flashed: the simulator is ended and started again, so both come back
# without any image. Going online again, each dialog row must say that the design will be
# loaded, not that loading is skipped, and "Ok" must leave both holding the compiled images. Runs inside the private network
# namespace only; each simulator stops by itself after its --seconds.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
host=60

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 40 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_GO_ONLINE_REFLASH_OWN_NET "$0" "$@"

check_display_tools

scratch_data_folder
project="$home/Reflash.pjxml"
state="$scratch/state.txt"
add_device_addresses $host 2
start_program_until_ready 4

start_simulator() {
    "$simulator" --devozi 1 --virentol 1 --devozi-models DEVOZI-TL1616 --virentol-models VIRENTOL-A1616 --per-address 1 --first-host $host \
        --firmware 9.9.9 --seconds 400 --state "$state" --report "$scratch/held.txt" >>"$scratch/simulator.txt" 2>&1 &
    sim_pid=$!
}
start_simulator

wait_for_log "Go ONLINE" 2 || fail "$(count_log "Go ONLINE") of 2 simulated processors online"
wait_for_log "tile shown for" 2 30 || fail "$(count_log "tile shown for") of 2 tiles shown"
name="Simulated Devozi 1"
wait_for_state "/Dev/Name=$name	" || fail "the simulated processor is not named \"$name\": $(cat "$state")"
# The name comes with the device's information, fetched after its first heartbeat; the
# device list file then holds it.
devices_file="$data/Devices.xml"
for _ in $(seq 1 600); do grep -qF "\"$name\"" "$devices_file" 2>/dev/null && break; sleep 0.1; done
grep -qF "\"$name\"" "$devices_file" || fail "the program did not learn the processor's name"

main_window_size
wait_for_screen_to_settle
select_tiles 2 || fail "tile $tile was not selected"
create_project_from_tiles || fail "no project was created from the tile"

file_menu 3
choose_file "Please select the project file to save to." "$project"
wait_for_log "Vevidez->xsaveProject: saved" || fail "the project was not saved"
grep -F 'DEF_ID="701008"' "$project" | grep -qF "NAME=\"$name\"" \
    || fail "the project device is not named \"$name\": $(grep -oE '<DEVOZI[^>]*' "$project" | head -1)"

online_button() {
    wait_for_screen_to_settle
    press_online_button
}

# The simulator's report: the MD5 of the netlist and schematic the processor holds, one per
# line ("<family> <ID> <image> <MD5>"); empty lines for a device without images.
held_images() {
    rm -f "$scratch/held.txt"
    kill -USR1 "$sim_pid"
    for _ in $(seq 1 100); do [ -e "$scratch/held.txt" ] && break; sleep 0.1; done
    grep -E ' (/Dev/Netlist|/Dev/Schematic|netlist|schematic) ' "$scratch/held.txt" 2>/dev/null
}

# First time online: the design is loaded; the device's name stays its own.
online_button
dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show"
grep -F "XZuvovazGoOnlineScreen: row" "$log" | tr -d '\r'
press_go_online_ok 1
wait_for_log "XProjectEditorPanel: the project is online" 1 180 || fail "going online did not complete"
[ "$(held_images | wc -l)" -ge 4 ] || fail "the processors do not hold their netlists and schematics after the first load: $(held_images)"
sleep 0.5   # the state file is rewritten every 200 ms
grep -qF "/Dev/Name=$name	" "$state" || fail "the processor was renamed: $(grep -oE '/Dev/Name=[^	]*' "$state")"
grep -qF "the device keeps its name" "$log" && fail "the project device had a placeholder name"
grep -qF "\"$name\"" "$devices_file" || fail "Devices.xml does not hold \"$name\""

online_button
answer_box "Please Select" "Do you wish to save the hardware's run-time parameter settings to the project file?" Return
wait_for_log "XProjectEditorPanel: the project is offline" 1 120 || fail "the project did not go offline"
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 2 || fail "the project was not saved after going offline"

# Re-flashed: the device restarts at once holding nothing, too quickly for the program to
# see it go offline, so what the program last read of its images is all it has.
kill "$sim_pid"
wait "$sim_pid" 2>/dev/null
start_simulator
for _ in $(seq 1 300); do [ "$(grep -c 'started)' "$scratch/simulator.txt")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c 'started)' "$scratch/simulator.txt")" -ge 2 ] || fail "the re-flashed processor did not start"
[ "$(held_images | wc -l)" -eq 0 ] || fail "the re-flashed processor still holds images"

rows=$(count_log "XZuvovazGoOnlineScreen: row")
online_button
dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show a second time"
wait_for_log "XZuvovazGoOnlineScreen: row" $((rows + 2)) 30 || fail "the dialog logged no rows"
grep -F "XZuvovazGoOnlineScreen: row" "$log" | tail -2 | tr -d '\r' >"$scratch/rows.txt"
cat "$scratch/rows.txt"
while read -r row; do
    case "$row" in
        *"Skip loading"*) fail "a re-flashed processor's row says loading is skipped: $row" ;;
        *" ticked: Load design"*) ;;
        *) fail "a re-flashed processor's row does not say that its design is loaded: $row" ;;
    esac
done <"$scratch/rows.txt"
save_screenshot go-online-reflashed.png
press_go_online_ok 2
wait_for_log "XProjectEditorPanel: the project is online" 2 180 || fail "going online the second time did not complete"
[ "$(held_images | wc -l)" -ge 4 ] || fail "the re-flashed processors do not hold their netlists and schematics after going online: $(held_images)"
grep -qF "/Dev/Name=$name	" "$state" || fail "the processor was renamed: $(grep -oE '/Dev/Name=[^	]*' "$state")"

# Offline and saved: an online project keeps the program from closing.
online_button
answer_box "Please Select" "Do you wish to save the hardware's run-time parameter settings to the project file?" Return
wait_for_log "XProjectEditorPanel: the project is offline" 2 120 || fail "the project did not go offline the second time"
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 3 || fail "the project was not saved at the end"
kill "$sim_pid" 2>/dev/null
wait "$sim_pid" 2>/dev/null
sim_pid=

quit_through_menu
pid=
echo "go online reflash smoke test passed"
