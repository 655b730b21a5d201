#!/usr/bin/env bash
# A load that fails while going online is said, in the real application, and going online
# again after "Go Offline" loads and checks each processor. Three simulated processors
# (hv_simulate_devices, in a private namespace of the test's own) are made into a project from
# their tiles; each fails its first design load only (--fail): one Devozi processor answers the
# read-back of its schematic with a wrong byte (readback), the other drops the connection at
# its netlist upload (drop), and a Virentol processor answers the read-back of its netlist with
# a wrong byte. After "Ok" of the go-online dialog the cover must name each failed device and
# its reason (the dropped one: "the device closed the connection"), in one ERROR line per
# failure, never finish going online, and offer "Go Offline", which ends it; each Devozi tile
# must show "Config. Load Error" and no "TCP Error", and no tile a "No Data" left from the load
# (a picture of the tiles in the network view). Then the online button again, with the
# dialog as it comes: every row says the design is loaded (the failed read-backs left nothing
# that is taken for verified), each simulator takes or reads back its netlist once more, and the
# project ends online with every processor holding the compiled images. Screenshots of the
# cover go to the artefacts. Runs inside the private network namespace only; the simulators
# stop by themselves.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
first_host=70
verify_name="Simulated Devozi 1"
drop_name="Simulated Devozi 11"
virentol_name="Simulated Virentol 21"
count=3

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 40 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_GO_ONLINE_FAILURE_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch_data_folder
sim_pids=()
trap 'for p in "${sim_pids[@]}"; do kill "$p" 2>/dev/null; done; end_scratch' EXIT
project="$home/Failing.pjxml"
for ((host = first_host; host < first_host + count; host++)); do
    ip addr add "10.77.0.$host/24" dev lan0 2>/dev/null || true
done

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# One simulator per fault, each with its report ("$scratch/held-<n>.txt").
start_simulator() {
    local n=$1 family=$2 fault=$3
    local devozi=1 virentol=0
    [ "$family" = virentol ] && devozi=0 virentol=1
    "$simulator" --devozi "$devozi" --virentol "$virentol" --devozi-models DEVOZI-TL1616 --virentol-models VIRENTOL-A1616 \
        --per-address 1 --first-host $((first_host + n)) --mac-base $((n * 10)) --firmware 9.9.9 --seconds 300 \
        --fail "$fault" --report "$scratch/held-$n.txt" >>"$scratch/simulator.txt" 2>&1 &
    sim_pids+=($!)
}
start_simulator 0 devozi readback
start_simulator 1 devozi drop
start_simulator 2 virentol readback

wait_for_device_tiles $count
devices_file="$data/Devices.xml"
for name in "$verify_name" "$drop_name"; do
    for _ in $(seq 1 600); do grep -qF "\"$name\"" "$devices_file" 2>/dev/null && break; sleep 0.1; done
    grep -qF "\"$name\"" "$devices_file" || fail "the program did not learn the name \"$name\""
done

main_window_size
wait_for_screen_to_settle
select_tiles $count || fail "tile $tile was not selected"
create_project_from_tiles || fail "no project was created from the tiles"
saves=0
save_project

online_button() {
    wait_for_screen_to_settle
    press_online_button
}

# Each simulator's report: the images its processor holds and how often it took a netlist
# ("netlist-loads") and had one read back ("netlist-reads"); one line each.
report_of() {
    local n=$1
    rm -f "$scratch/held-$n.txt"
    kill -USR1 "${sim_pids[$n]}"
    for _ in $(seq 1 100); do [ -s "$scratch/held-$n.txt" ] && break; sleep 0.1; done
    [ -s "$scratch/held-$n.txt" ] || fail "simulator $n wrote no report"
    cat "$scratch/held-$n.txt"
}
transfers_of() {
    report_of "$1" | awk '$3 == "netlist-loads" || $3 == "netlist-reads" { n += $4 } END { print n + 0 }'
}

# Each processor is read when it first comes online; the simulators start empty, so each read
# ends after its three attempts (5 s apart) in one ERROR line of its own. Those lines are not the
# loads': the loads start once they are all written.
wait_for_log "Online Full Read action failed after all retry." $count 60 \
    || fail "$(count_log "Online Full Read action failed after all retry.") of $count first reads of the empty processors ended"
online_button
dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show"
grep -F "XZuvovazGoOnlineScreen: row" "$log" | tr -d '\r'
errors_before=$(grep -cF "*ERROR  *" "$log")
press_go_online_ok 1

# Every failure is said on the cover, each with its device and reason, in one ERROR line.
wait_for_log "XProjectEditorPanel: loading failed on" $count 180 || fail "$(count_log "XProjectEditorPanel: loading failed on") of $count failures said"
grep -F "XProjectEditorPanel: loading failed on" "$log" | tr -d '\r'
grep -qF "XProjectEditorPanel: loading failed on $verify_name: Netlist verification error" "$log" \
    || fail "the wrong read-back of $verify_name was not said as a verification error"
grep -qF "XProjectEditorPanel: loading failed on $virentol_name: Netlist verification error" "$log" \
    || fail "the wrong read-back of $virentol_name was not said as a verification error"
grep -qF "XProjectEditorPanel: loading failed on $drop_name: error updating device Netlist/Schematic! (the device closed the connection)" "$log" \
    || fail "the dropped load of $drop_name was not said as a closed connection"
# (A busy machine's timer line is no line of the loads.)
grep -F "*ERROR  *" "$log" | tail -n +$((errors_before + 1)) | grep -vF -e "XProjectEditorPanel: loading failed on" \
    -e "Detected failed timer" >"$scratch/errors.txt"
cat "$scratch/errors.txt"
[ "$(wc -l <"$scratch/errors.txt")" -eq $count ] || fail "$(wc -l <"$scratch/errors.txt") ERROR lines for $count failed loads"
grep -F "Timeout on Read" "$log" | grep -qF "the device closed the connection" && fail "a closed connection was logged as a time-out"
[ "$(count_log "XProjectEditorPanel: the project is online")" -eq 0 ] || fail "going online completed although every load failed"

# Each Devozi tile names the failure, and a read-back or connection fault is not shown as "TCP Error".
for name in "$verify_name" "$drop_name"; do
    wait_for_log "tile of $name shows \"Config. Load Error\"" 1 30 || fail "the tile of $name does not show \"Config. Load Error\""
    last=$(grep -F "tile of $name ready badge" "$log" | tail -1 | tr -d '\r')
    case "$last" in
        *'"TCP Error"'* | *'"IP Issue"'*) fail "the tile of $name shows a communication error: $last" ;;
    esac
done
save_screenshot go-online-failed.png

# The tiles' ready badge follows what each device holds, not the "No Data" the push marked
# while its load ran: the processors whose read-back failed hold their design (the simulators
# say so) and show "Config. Load Error" alone. (The one whose connection dropped at the netlist
# upload holds none: "No Data" is right there once a check has read it.)
last_badge() { grep -F "tile of $1 ready badge" "$log" | tail -1 | tr -d '\r' | sed 's/.* ready badge //'; }
held_images() { report_of "$1" | awk '$3 == "/Dev/Netlist" || $3 == "/Dev/Schematic" || $3 == "netlist" || $3 == "schematic"' | wc -l; }
for n in 0 2; do
    name=$verify_name
    [ "$n" -eq 2 ] && name=$virentol_name
    [ "$(held_images $n)" -eq 2 ] || fail "simulator $n does not hold the netlist and schematic of its failed load: $(report_of $n | tr '\n' ';')"
    for _ in $(seq 1 150); do [ "$(last_badge "$name")" = hidden ] && break; sleep 0.2; done
    [ "$(last_badge "$name")" = hidden ] || fail "$name holds its design, but after its failed load its tile shows the ready badge $(last_badge "$name")"
done
echo "the device whose connection dropped holds $(held_images 1) image(s); its tile's ready badge: $(last_badge "$drop_name")"
grep -F "xsettleReadyStatusAfterFailedLoad" "$log" | tr -d '\r'
shown=$(count_log "Vevidez->xselectView: view 0 shown")
bar_menu_until_logged 2 1 "Vevidez->xselectView: view 0 shown" $((shown + 1)) || fail "the network view was not shown"
save_screenshot go-online-failed-tiles.png
shown=$(count_log "Vevidez->xselectView: view 2 shown")
bar_menu_until_logged 2 3 "Vevidez->xselectView: view 2 shown" $((shown + 1)) || fail "the project view was not shown again"
wait_for_screen_to_settle

# The cover offers the way out, and it works without another question.
at=$(grep -F 'XProjectEditorPanel: the cover offers "Go Offline" at ' "$log" | tail -1 | tr -d '\r' | sed 's/.* at //')
[ -n "$at" ] || fail "the cover does not offer \"Go Offline\""
x=${at%,*}
y=${at#*,}
x=${x// /}
y=${y// /}
click_until_logged "$x" "$y" "XProjectEditorPanel: the project is offline" 1 30 || fail "\"Go Offline\" did not switch the project offline"

# Online again with the dialog as it comes: every row loads its design, each simulator sees
# its netlist loaded or read back again, and the project ends online holding the compiled images.
for n in 0 1 2; do transfers[n]=$(transfers_of $n); done
rows=$(count_log "XZuvovazGoOnlineScreen: row")
online_button
dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show a second time"
wait_for_log "XZuvovazGoOnlineScreen: row" $((rows + count)) 30 || fail "the dialog logged no rows"
grep -F "XZuvovazGoOnlineScreen: row" "$log" | tail -n $count | tr -d '\r' | tee "$scratch/rows.txt"
for name in "$verify_name" "$drop_name" "$virentol_name"; do
    row=$(grep -F "\"$name\"" "$scratch/rows.txt")
    case "$row" in
        *" ticked: Load design and parameters to device"*) ;;
        *) fail "going online again, the row of $name does not say its design is loaded: $row" ;;
    esac
done
save_screenshot go-online-retry-dialog.png
press_go_online_ok 2
wait_for_log "XProjectEditorPanel: the project is online" 1 90 || fail "going online again did not complete ($(grep -F "loading failed on" "$log" | tail -1 | tr -d '\r'))"
grep -F "No need to load same netlist" "$log" | tr -d '\r'
compared=0
for n in 0 1 2; do
    after=$(transfers_of $n)
    [ "$after" -gt "${transfers[n]}" ] || fail "simulator $n saw no netlist loaded or read back when going online again"
    while read -r family id what md5; do
        case "$what" in
            /Dev/Netlist | netlist) cached="$data/${id}_Netlist.dat" ;;
            /Dev/Schematic | schematic) cached="$data/${id}_Schematic.xml" ;;
            *) continue ;;
        esac
        [ -f "$cached" ] || fail "$family device $id holds $what, but no compiled image $cached"
        [ "$(md5sum <"$cached" | cut -d' ' -f1)" = "$md5" ] || fail "$family device $id holds $what with MD5 $md5, not the compiled image's"
        compared=$((compared + 1))
    done <"$scratch/held-$n.txt"
done
[ "$compared" -eq $((2 * count)) ] || fail "$compared of $((2 * count)) images equal the compiled ones"
save_screenshot go-online-retried.png

online_button
answer_box "Please Select" "Do you wish to save the hardware's run-time parameter settings to the project file?" Return
wait_for_log "XProjectEditorPanel: the project is offline" 2 60 || fail "the project did not go offline at the end"

for sim_pid in "${sim_pids[@]}"; do
    kill "$sim_pid" 2>/dev/null
    wait "$sim_pid" 2>/dev/null
done
sim_pids=()

file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 2 || fail "the project was not saved after going offline"
quit_through_menu
pid=
echo "go online failure smoke test passed"
