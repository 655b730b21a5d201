#!/usr/bin/env bash
# A load that fails while going online is said, in the real application: two simulated Devozi
# processors (hv_simulate_devices, in a private namespace of the test's own) are made into a
# project from their tiles; one answers the read-back of its netlist with a wrong byte
# (--load-fault verify), the other drops the connection at each netlist upload (--load-fault
# drop). After "Ok" of the go-online dialog the cover must name each failed device and its
# reason, never finish going online, and offer "Go Offline", which ends it; each tile must show
# "Config. Load Error" and no "TCP Error". A screenshot of the cover goes to the artefacts. Runs
# inside the private network namespace only; the simulators stop by themselves.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
first_host=70
verify_name="Simulated Devozi 1"
drop_name="Simulated Devozi 11"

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
ip addr add "10.77.0.$first_host/24" dev lan0 2>/dev/null || true
ip addr add "10.77.0.$((first_host + 1))/24" dev lan0 2>/dev/null || true

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

for fault in verify drop; do
    host=$first_host base=0
    [ "$fault" = drop ] && host=$((first_host + 1)) base=10
    "$simulator" --devozi 1 --virentol 0 --devozi-models DEVOZI-TL1616 --per-address 1 --first-host "$host" \
        --mac-base "$base" --firmware 9.9.9 --seconds 300 --load-fault "$fault" >>"$scratch/simulator.txt" 2>&1 &
    sim_pids+=($!)
done

wait_for_log "Go ONLINE" 2 || fail "$(count_log "Go ONLINE") of 2 processors online"
wait_for_log "tile shown for" 2 30 || fail "$(count_log "tile shown for") of 2 tiles shown"
devices_file="$data/Devices.xml"
for name in "$verify_name" "$drop_name"; do
    for _ in $(seq 1 600); do grep -qF "\"$name\"" "$devices_file" 2>/dev/null && break; sleep 0.1; done
    grep -qF "\"$name\"" "$devices_file" || fail "the program did not learn the name \"$name\""
done

window=$(main_window)
[ -n "$window" ] || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
tile_y=$((24 + 34 + 35 + 40))
wait_for_screen_to_settle
for i in 0 1; do
    tile_x=$((20 + i * 235 + 110))
    for attempt in 1 2; do
        if [ "$i" -eq 0 ]; then
            xdotool mousemove --window "$window" "$tile_x" "$tile_y" click 1
        else
            xdotool mousemove --window "$window" "$tile_x" "$tile_y" keydown ctrl click 1 keyup ctrl
        fi
        wait_for_log "XNetworkViewDisplay: $((i + 1)) tile(s) selected" 1 30 && break
        [ "$attempt" -eq 2 ] && fail "tile $((i + 1)) was not selected"
    done
done

xdotool mousemove --window "$window" $((WIDTH - 842 + 130)) $((24 + 17)) click 1
wait_for_log "the project editor panel for a new project" 1 120 || fail "no project was created from the tiles"
file_menu 3
choose_file "Please select the project file to save to." "$project"
wait_for_log "Vevidez->xsaveProject: saved" || fail "the project was not saved"

# "Ok" (70 x 30) lies 343 from the left of the 900-pixel content and 44 above its bottom.
press_ok() {
    local DIALOG_WIDTH DIALOG_HEIGHT
    for attempt in 1 2 3; do
        eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DIALOG_/' | grep -E '^DIALOG_(WIDTH|HEIGHT)=')"
        xdotool mousemove --window "$dialog" $(((DIALOG_WIDTH - 900) / 2 + 343 + 35)) $((DIALOG_HEIGHT - 44 + 15)) click 1
        wait_for_log "XProjectEditorPanel: loading the chosen devices" 1 30 && return 0
    done
    fail "\"Ok\" of the go-online dialog was not taken"
}

wait_for_screen_to_settle
xdotool mousemove --window "$window" $((WIDTH / 2)) $((24 + 24 + 16)) click 1
dialog=$(wait_for_window "Load Design to Device") || fail "the go-online dialog did not show"
grep -F "XZuvovazGoOnlineScreen: row" "$log" | tr -d '\r'
press_ok

# Both failures are said on the cover, each with its device and reason.
wait_for_log "XProjectEditorPanel: loading failed on" 2 180 || fail "$(count_log "XProjectEditorPanel: loading failed on") of 2 failures said"
grep -F "XProjectEditorPanel: loading failed on" "$log" | tr -d '\r'
grep -qF "XProjectEditorPanel: loading failed on $verify_name: Netlist verification error" "$log" \
    || fail "the wrong read-back of $verify_name was not said as a verification error"
grep -qF "XProjectEditorPanel: loading failed on $drop_name: " "$log" || fail "the dropped load of $drop_name was not said"
[ "$(count_log "XProjectEditorPanel: the project is online")" -eq 0 ] || fail "going online completed although both loads failed"

# Each tile names the failure, and a read-back or connection fault is not shown as "TCP Error".
for name in "$verify_name" "$drop_name"; do
    wait_for_log "tile of $name shows \"Config. Load Error\"" 1 30 || fail "the tile of $name does not show \"Config. Load Error\""
    last=$(grep -F "tile of $name ready badge" "$log" | tail -1 | tr -d '\r')
    case "$last" in
        *'"TCP Error"'* | *'"IP Issue"'*) fail "the tile of $name shows a communication error: $last" ;;
    esac
done
save_screenshot go-online-failed.png

# The cover offers the way out, and it works without another question.
at=$(grep -F 'XProjectEditorPanel: the cover offers "Go Offline" at ' "$log" | tail -1 | tr -d '\r' | sed 's/.* at //')
[ -n "$at" ] || fail "the cover does not offer \"Go Offline\""
x=${at%,*}
y=${at#*,}
x=${x// /}
y=${y// /}
click_until_logged "$x" "$y" "XProjectEditorPanel: the project is offline" 1 30 || fail "\"Go Offline\" did not switch the project offline"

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
