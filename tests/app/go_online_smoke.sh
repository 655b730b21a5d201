#!/usr/bin/env bash
# Takes a project online in the real application: simulated devices (hv_simulate_devices: a
# Devozi processor and a Murvel wall panel, and a Virentol processor, in a private namespace of
# the test's own) are made into a project from the network view; the project editor's online
# button compiles it and shows "Load Design to Device(s)" with a row per device; "Ok" pushes the
# chosen devices, the going-online cover shows their progress, and once every device is ready
# (progress 1) the title bar shows the project online with no preset active (item 201). The
# simulators then hold images whose MD5 equals the compiled images the program keeps for each
# device. Going offline with "Save" reads the devices' values back into the project (the
# simulated Virentol processor reports 1000 + n for its n-th value), which is saved, closed,
# opened again and saved: the values are still there. Last, the simulators stop (SIGSTOP)
# before a second load: the cover stays, and switching offline asks first and ends it.
# Screenshots of the dialog, the online project and the cover go to the artefacts. Runs inside
# the private network namespace only; the simulator stops by itself after its --seconds.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
first_host=40

devozi_models=DEVOZI-TL1616,MURVEL-8
virentol_models=VIRENTOL-A1616
count=3

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 40 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_GO_ONLINE_OWN_NET "$0" "$@"

check_display_tools
scratch_data_folder
project="$home/Online.pjxml"
add_device_addresses $first_host $count
start_program_until_ready 4

"$simulator" --devozi 2 --virentol 1 --devozi-models $devozi_models --virentol-models $virentol_models \
    --per-address 1 --first-host $first_host --firmware 9.9.9 --seconds 400 --report "$scratch/held.txt" \
    >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!

wait_for_device_tiles $count
main_window_size
wait_for_screen_to_settle
select_tiles $count || fail "tile $tile was not selected"
create_project_from_tiles || fail "no project was created from the selected tiles"

file_menu 3
choose_file "Please select the project file to save to." "$project"
wait_for_log "Vevidez->xsaveProject: saved" || fail "the new project was not saved"

wait_for_screen_to_settle
press_online_button
dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
save_screenshot go-online-dialog.png
grep -F "XZuvovazGoOnlineScreen: row" "$log" | tr -d '\r'
[ "$(count_log "XZuvovazGoOnlineScreen: row")" -ge "$count" ] || fail "the dialog lists $(count_log "XZuvovazGoOnlineScreen: row") devices"

press_go_online_ok 1
wait_for_log "XProjectEditorPanel: the project is online" 1 180 || fail "going online did not complete"
wait_for_log "XProjectEditorPanel: the project is online (progress 1.00, preset item 201)" 1 1 \
    || fail "progress or preset combo: $(grep -F "the project is online" "$log" | tr -d '\r')"
grep -F "XTCPDevoziClient->xgetConnection" "$log" | tr -d '\r'
save_screenshot online-project.png

# What the simulators hold: SIGUSR1 makes the simulator list the MD5 of each image and file
# of each device. The program keeps the compiled image it pushed to a device as
# <ID>_Netlist.dat, <ID>_Schematic.xml and <ID>_Panel.xml (a panel's configuration), and the
# project's control schematic and scheduler, which the Devozi processor takes, as
# ProjectControlSchematic.xml and systemScheduler.conf.
rm -f "$scratch/held.txt"
kill -USR1 "$sim_pid"
for _ in $(seq 1 100); do [ -s "$scratch/held.txt" ] && break; sleep 0.1; done
[ -s "$scratch/held.txt" ] || fail "the simulator wrote no report"
cat "$scratch/held.txt"
compared=0
while read -r family id what md5; do
    case "$what" in
        /Dev/Netlist | netlist) cached="$data/${id}_Netlist.dat" ;;
        /Dev/Schematic | schematic) cached="$data/${id}_Schematic.xml" ;;
        /./ControlPanelConfig.xml) cached="$data/${id}_Panel.xml" ;;
        /root/data/ProjectControlSchematic.xml) cached="$data/ProjectControlSchematic.xml" ;;
        /root/data/scheduler.conf) cached="$data/systemScheduler.conf" ;;
        *) continue ;;
    esac
    [ -f "$cached" ] || fail "$family device $id holds $what, but no compiled image $cached"
    compiled=$(md5sum <"$cached" | cut -d' ' -f1)
    [ "$compiled" = "$md5" ] || fail "$family device $id holds $what with MD5 $md5; the compiled image has $compiled"
    compared=$((compared + 1))
done <"$scratch/held.txt"
echo "$compared images equal the compiled ones"
[ "$compared" -ge 7 ] || fail "only $compared images compared (two processors' netlists and schematics, the panel's configuration, the control schematic and the scheduler expected)"

# Offline, reading the devices' values back: the project is modified, then saved. The
# Virentol processor's values (1000 + n) replace the design's in its section of the file.
virentol_values() {
    sed -n '/<VIRENTOL_DEVICE/,/<\/VIRENTOL_DEVICE>/p' "$1" | grep -oE '<DSP_V [^>]*V="1[0-9]{3}"' | wc -l
}
before=$(virentol_values "$project")
press_online_button
answer_box "Please Select" "Do you wish to save the hardware's run-time parameter settings to the project file?" Return
wait_for_log "XProjectEditorPanel: the project is offline" 1 120 || fail "the project did not go offline"
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 2 || fail "the project was not saved after going offline"
after=$(virentol_values "$project")
echo "values read back from the Virentol processor: $before before, $after after"
[ "$after" -ge 50 ] && [ "$after" -gt "$before" ] || fail "the saved project holds $after values read back ($before before)"
cp "$project" "$scratch/read-back.pjxml"

# Closed, opened again and saved: the values read back are what the project holds.
file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for \"Online\"" || fail "the project did not open again"
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 3 || fail "the reopened project was not saved"
[ "$(virentol_values "$project")" -eq "$after" ] || fail "the reopened project holds $(virentol_values "$project") values read back, not $after"

# Online again, and the devices stop answering before they load: the cover stays until the
# user switches offline, which asks first. The simulator is stopped (SIGSTOP) while the dialog
# is up, so no push can end; its devices then fall silent and go offline in the program.
wait_for_screen_to_settle
press_online_button
dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show a second time"
kill -STOP "$sim_pid"
offline_before=$(count_log "Go OFFLINE")
press_go_online_ok 2
wait_for_log "Go OFFLINE" $((offline_before + count)) 120 || fail "the stopped devices were not seen going offline"
[ "$(count_log "XProjectEditorPanel: the project is online")" -eq 1 ] || fail "going online completed without the devices"
[ "$(count_log "XProjectEditorPanel: the project is offline")" -eq 1 ] || fail "a failed push ended the loading by itself"
# The cover moves while it waits, so the screen never settles: 2 s lets it be drawn (the
# default 10 s passed by in every run).
screenshot_settle_seconds=2 save_screenshot loading-cover.png
press_online_button
answer_box "Please Select" "You are trying to switch back to OFFLINE mode while system is switching the project to ONLINE mode." Return
wait_for_log "XProjectEditorPanel: the project is offline" 2 60 || fail "switching offline did not end the loading"
kill -CONT "$sim_pid" 2>/dev/null
kill "$sim_pid" 2>/dev/null
wait "$sim_pid" 2>/dev/null
sim_pid=

quit_through_menu
pid=
echo "go online smoke test passed"
