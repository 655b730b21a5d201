#!/usr/bin/env bash
# Drives the real application's Dante view against the simulated Dante devices of a fixture
# (HV_DANTE_SIMULATION; A 8/16, B 64/64 with two interfaces, C 2/2, and a module that waits for
# its host) and a simulated Devozi processor (hv_simulate_devices) that reports the module's MAC
# as its Dante-1 MAC. The start-up dialog's "Start "Dante View"" shows four tiles (the module
# paired with the processor); transmit channel 01 of A dragged onto receive channel 03 of B
# subscribes it (the simulation's state says "01@A"), a click on the square clears it, and a
# click in the grid subscribes A's receive channel 02 to B's 05. A's tile dragged onto the lower
# half of C's moves it after C. Then, in the network view, the Dante tiles are selected and a
# project is made of them: one Dante device per tile (no subscriptions: the project holds none),
# the same bytes after save, close, open and save. The square of A's channel 02, moved by the
# tile's drag, is still there to be clicked and cleared in the view, and going online pushes the
# project: A's channel 01, subscribed to "02@C" by the fixture but not in the project, is cleared
# on the device, and nothing says the function is not available. A second run without a fixture
# shows an empty Dante view that says the function is not available. Runs inside a private
# network namespace only.
set -u
app=$1
xclose=$2
fixture=$3
simulator=$4
title="Halvern Vevidez"
sim_host=30
module_mac=02-00-00-00-14-01

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/dante_view_steps.sh
. "$(dirname "$0")/dante_view_steps.sh"
enter_own_namespace HV_DANTE_PUSH_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch_data_folder
sed -i 's/DISPLAY_STARTUP="FALSE"/DISPLAY_STARTUP="TRUE"/' "$settings"
state="$scratch/dante-state.xml"
project="$home/Dante.pjxml"

# The Devozi processor hosting the Dante module, heard before the program starts.
ip addr add "10.77.0.$sim_host/24" dev lan0 2>/dev/null || true
"$simulator" --devozi 1 --virentol 0 --first-host $sim_host --dante-mac $module_mac --seconds 900 \
    >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!

HOME="$home" HV_LOG_LEVEL=4 XDG_DATA_HOME="$home" HV_DANTE_SIMULATION="$fixture" HV_DANTE_SIMULATION_STATE="$state" \
    "$app" >"$scratch/out.txt" 2>&1 &
pid=$!

# The start-up dialog (650 x 430): "Start "Dante View"", the fourth choice, at (50, 320), 150 x 30.
startup=$(wait_for_window "Dadazadu Application Startup") || fail "the start-up dialog did not show"
save_screenshot dante-startup.png
for attempt in 1 2 3; do
    focus_window "$startup" || echo "note: the start-up dialog did not take the keyboard"
    eval "$(xdotool getwindowgeometry --shell "$startup" | grep -E '^(X|Y)=')"
    xdotool mousemove $((X + 125 + 5)) $((Y + 335)) mousemove $((X + 125)) $((Y + 335))
    sleep 0.2
    xdotool click 1
    wait_for_log "Vevidez->xselectView: view 1 shown" 1 30 && break
    [ "$attempt" -eq 3 ] && fail "the start-up choice did not show the Dante view"
done
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
wait_for_log "Dante devices are SIMULATED" 1 5 || fail "the simulation's warning is missing"
[ -f "$state" ] || fail "the simulation wrote no state"

window=$(main_window)
[ -n "$window" ] || fail "no main window"

# Three Dante devices of their own and the processor that hosts the module.
wait_for_log "XDanteViewDisplay: 4 Dante device(s) shown" 1 60 || fail "the Dante view does not show four devices"
save_screenshot dante-view.png

dante_view_subscribe_clear_and_grid

# A's tile (the first, at (10, 10)) dropped on the lower half of C's (the third) moves after it;
# the tiles keep one row, so the strips stay where they are.
drag_until_logged $((left + 10 + 140)) $((top + 10 + 40)) $((left + 10 + 2 * 290 + 140)) $((top + 10 + 90)) \
    'XDVDanteOverviewGUIComponent: tile "A" moved to place 3' || fail "the tile was not moved"
save_screenshot dante-view-reordered.png

dante_project_of_the_tiles

# The project holds A's channel 02 fed by B's 05; the Dante view clears it on the device.
shown=$(count_log "Vevidez->xselectView: view 1 shown")
bar_menu_until_logged 2 2 "Vevidez->xselectView: view 1 shown" $((shown + 1)) || fail "the Dante view was not shown again"
save_screenshot dante-view-beside-project.png
click_until_logged $((b_tx_x + 10 + 13 * 4 + 6)) $((a_rx_y + 10 + 13 + 6)) "XDanteViewDisplay: A channel 2 unsubscribed" \
    || fail "the square of A's channel 02 stayed"
wait_for_state_gone 'CONNECTION="05@B"' || fail "the square's click did not clear A's channel 02"

# Going online pushes the project's Dante names and subscriptions: the project has none, so the
# fixture's "02@C" on A's channel 01 goes.
shown=$(count_log "Vevidez->xselectView: view 2 shown")
bar_menu_until_logged 2 3 "Vevidez->xselectView: view 2 shown" $((shown + 1)) || fail "the project view was not shown again"
wait_for_screen_to_settle
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
dialog=""
for _ in 1 2 3; do
    # The online button sits in the middle of the project's title bar.
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((24 + 24 + 16)) click 1
    dialog=$(wait_for_window "Load Design to Device") && break
done
[ -n "$dialog" ] || fail "the go-online dialog did not show ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
save_screenshot dante-go-online.png
for attempt in 1 2 3; do
    eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DIALOG_/' | grep -E '^DIALOG_(WIDTH|HEIGHT)=')"
    # "Ok" (70 x 30): 343 from the left of the 900-pixel content, 44 above its bottom.
    xdotool mousemove --window "$dialog" $(((DIALOG_WIDTH - 900) / 2 + 343 + 35)) $((DIALOG_HEIGHT - 44 + 15)) click 1
    wait_for_log "XProjectEditorPanel: loading the chosen devices" 1 30 && break
    [ "$attempt" -eq 3 ] && fail "\"Ok\" of the go-online dialog was not taken"
done
wait_for_log "XProjectEditorPanel: the project is online" 1 180 || fail "going online did not complete"
wait_for_log "XDanteViewDisplay: A channel 1 unsubscribed" 1 60 || fail "the push did not reach A's channel 01"
wait_for_state_gone 'CONNECTION="02@C"' || fail "the simulation still holds A's channel 01 after the push"
grep -F "XMessageBox: shown" "$log" | grep -qF "Function not available" && fail "the push was refused as not available"
grep -qF "Dante device control is not available" "$log" && fail "a Dante request was not sent"
save_screenshot dante-online.png

# The program refuses to close a project that is online: this run ends here.
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

dante_view_without_fixture
echo "Dante view smoke test passed"
