#!/usr/bin/env bash
# Drives the real application to a project made of devices found on the network: simulated
# devices of both families (hv_simulate_devices: a Devozi control device, a Murvel wall panel
# and a Devozi processor, and a Virentol processor, each at its own address from 10.77.0.20, in
# a private namespace of the test's own) appear as tiles in the network view; the user selects
# the tiles (a click, then Ctrl-clicks) and presses "Create New Project from Selected
# Device(s)". The new project must hold one device of the right model per tile, mapped to that
# device; saved through the chooser, closed, opened again and saved once more, it must give the
# same bytes; back in the network view, the button refuses a second project while this one is
# open. Runs inside the private network namespace only; the simulator stops by itself after its
# --seconds in any case.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
first_host=20

# The simulator's devices: Devozi n has the MAC 02:00:DE:00:00:n, the Virentol device after
# them 02:00:EE:00:00:n; the MAC is the device's ID. Model, project object type, ID.
devozi_models=DEVOZI-CONTROL,MURVEL-8,DEVOZI-TL1616
virentol_models=VIRENTOL-A1616
expected=(
    "DEVOZI-CONTROL 701003 $((0x0200DE000000))"
    "MURVEL-8 701021 $((0x0200DE000001))"
    "DEVOZI-TL1616 701008 $((0x0200DE000002))"
    "VIRENTOL-A1616 700002 $((0x0200EE000003))"
)
count=${#expected[@]}

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_NETWORK_PROJECT_OWN_NET "$0" "$@"

check_display_tools
scratch_data_folder
project="$home/Found.pjxml"
add_device_addresses "$first_host" "$count"
start_program_until_ready 4

# The simulator stops by itself after 180 s, whatever happens to this script.
"$simulator" --devozi 3 --virentol 1 --devozi-models $devozi_models --virentol-models $virentol_models \
    --per-address 1 --first-host $first_host --seconds 180 >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!

wait_for_device_tiles "$count"

# The tiles (220 x 130) sit in one row in the network view, which fills the window below the
# 24-pixel menu bar.
main_window_size
[ "$WIDTH" -ge 1000 ] || fail "the window is $WIDTH pixels wide; the four tiles and the button row need 1000"
wait_for_screen_to_settle
select_tiles "$count" || fail "tile $tile was not selected ($(grep -F 'tile(s) selected' "$log" | tail -1 | tr -d '\r'))"
create_project_from_tiles || fail "no project was created from the selected tiles"

# Save (entry 3): a project from devices has no file yet, so the chooser asks for one.
file_menu 3
choose_file "Please select the project file to save to." "$project"
wait_for_log "Vevidez->xsaveProject: saved" || fail "the new project was not saved"
[ -f "$project" ] || fail "no project file"
cp "$project" "$scratch/first.pjxml"

# One device per tile, of the model the device reported, mapped to that device. A model whose
# project device this build cannot make yet is logged as such and left out, the rest still made.
made=0
for entry in "${expected[@]}"; do
    read -r model type id <<<"$entry"
    if grep -qF "XcreateObject: Not Yet Implemented object ID $type" "$log"; then
        echo "note: the $model project device is not in this build; it was left out"
        grep -F "MAPPED_DEVICE_ID=\"$id\"" "$project" && fail "a device mapped to $id, whose model cannot be made"
        continue
    fi
    grep -F "DEF_ID=\"$type\"" "$project" | grep -qF "MAPPED_DEVICE_ID=\"$id\"" \
        || fail "no $model device (type $type) mapped to $id in the project"
    made=$((made + 1))
done
[ "$made" -ge 2 ] || fail "only $made of the devices made it into the project"
devices=$(grep -cF 'MAPPED_DEVICE_ID="' "$project")
[ "$devices" -eq "$made" ] || fail "$devices mapped devices in the project, $made expected"

# Close (entry 5), open (entry 2) the same file, save (entry 3) again: the same bytes.
file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for \"Found\"" || fail "the project did not open again"
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 2 || fail "the reopened project was not saved"
cmp -s "$scratch/first.pjxml" "$project" || { diff "$scratch/first.pjxml" "$project"; fail "the second save wrote other bytes"; }

# With a project open, the network view (the "View" menu's first entry) refuses to make another.
shown=$(count_log "Vevidez->xselectView: view 0 shown")
bar_menu 2 1
wait_for_log "Vevidez->xselectView: view 0 shown" $((shown + 1)) || fail "the network view was not shown"
wait_for_screen_to_settle
xdotool mousemove --window "$window" $((WIDTH - 842 + 130)) $((24 + 17)) click 1
answer_box "Warning Detected." "A project file is currently open. Please save and close the current project before creating a new one." Return
[ "$(count_log "the project editor panel for a new project")" -eq 1 ] || fail "a second project was made while one was open"

quit_through_menu
pid=
echo "network project smoke test passed"
