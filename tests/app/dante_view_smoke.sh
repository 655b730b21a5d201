#!/usr/bin/env bash
# Drives the real application's Dante view against the simulated Dante devices of a fixture
# (HV_DANTE_SIMULATION; A 8/16, B 64/64 with two interfaces, C 2/2, and a module that waits for
# its host): the view shows a tile per device; transmit channel 01 of A dragged onto receive
# channel 03 of B subscribes it (the simulation's state says "01@A"), a click on the square
# clears it, and a click in the grid subscribes A's receive channel 02 to B's 05. Then, in the network view, the Dante tiles are
# selected and a project is made of them: one Dante device per tile, the same bytes after save,
# close, open and save. A second run without a fixture opens the Dante view from the View menu:
# it is empty and says "Function not available in this platform" where the first tile would be
# (the log line and the light pixels there; never beside the simulation). Runs inside a private
# network namespace only.
set -u
app=$1
xclose=$2
fixture=$3
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/dante_view_steps.sh
. "$(dirname "$0")/dante_view_steps.sh"
enter_own_namespace HV_DANTE_VIEW_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch_data_folder
state="$scratch/dante-state.xml"
project="$home/Dante.pjxml"

HOME="$home" HV_LOG_LEVEL=4 XDG_DATA_HOME="$home" HV_DANTE_SIMULATION="$fixture" HV_DANTE_SIMULATION_STATE="$state" \
    "$app" >"$scratch/out.txt" 2>&1 &
pid=$!
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
wait_for_log "Dante devices are SIMULATED" 1 5 || fail "the simulation's warning is missing"
[ -f "$state" ] || fail "the simulation wrote no state"

window=$(main_window)
[ -n "$window" ] || fail "no main window"

# View > Dante View (the "View" menu's second entry).
bar_menu_until_logged 2 2 "Vevidez->xselectView: view 1 shown" || fail "the Dante view was not shown"
wait_for_log "XDanteViewDisplay: 3 Dante device(s) shown" 1 30 || fail "the Dante view does not show the three devices"
save_screenshot dante-view.png

dante_view_subscribe_clear_and_grid


dante_project_of_the_tiles

grep -qF '"Function not available in this platform" shown' "$log" && fail "the view said it was not available beside the simulation"
quit_through_menu
pid=

dante_view_without_fixture
echo "Dante view smoke test passed"
