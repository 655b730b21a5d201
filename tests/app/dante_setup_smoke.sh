#!/usr/bin/env bash
# Drives the real application's "Dante Device Setup" against the simulated Dante devices of a
# fixture (HV_DANTE_SIMULATION; B has 64/64 channels and two interfaces): the Dante view's
# overview item opens the dialog for B; a rename through "Modify" and the question reaches the
# simulation (its state says the new name; the view's strips follow, photographed); each tab is shown and
# photographed; a receive channel name typed on the channel tab reaches the simulation; "Done"
# ends the setup. Runs inside a private network namespace only.
set -u
app=$1
xclose=$2
fixture=$3
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_DANTE_SETUP_OWN_NET "$0" "$@"

check_display_tools
scratch_data_folder
state="$scratch/dante-state.xml"
HV_DANTE_SIMULATION="$fixture" HV_DANTE_SIMULATION_STATE="$state" start_program_until_ready 4
wait_for_log "Dante devices are SIMULATED" 1 5 || fail "the simulation's warning is missing"

window=$(main_window)
[ -n "$window" ] || fail "no main window"

# View > Dante View; the display starts 48 pixels down the window, tiles from (10, 10), 280 x
# 115, 10 apart: B's tile is the second.
bar_menu_until_logged 2 2 "Vevidez->xselectView: view 1 shown" || fail "the Dante view was not shown"
wait_for_log "XDanteViewDisplay: 3 Dante device(s) shown" 1 30 || fail "the Dante view does not show the three devices"
wait_for_screen_to_settle
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
tile_x=$((X + 300 + 140))
tile_y=$((Y + 48 + 10 + 60))

# The tile's menu holds one item, "Dante Device Setup".
for attempt in 1 2 3; do
    xdotool mousemove $((tile_x + 5)) "$tile_y" mousemove "$tile_x" "$tile_y"
    sleep 0.2
    xdotool click 3
    if menu=$(wait_for_other_menu "" 20); then
        sleep 0.3
        xdotool key Down Return
        wait_for_no_menu 30 || fail "the tile's menu stayed open"
        wait_for_log "XDanteDeviceSetupDialog: setup of \"B\" shown" 1 30 && break
    fi
    [ "$attempt" -eq 3 ] && fail "the overview item opened no Dante Device Setup"
done
dialog=$(wait_for_window "Dante Device Setup") || fail "no Dante Device Setup window"
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
save_screenshot dante-setup-general.png

# The dialog's window has no title bar here: its tabs take the top 25 pixels and a page sits
# at (1, 26). The general page: the name field at (195, 30), "Modify" at (page width - 170, 30).
click_in() {
    xdotool mousemove --window "$dialog" "$1" "$2" click 1
    sleep 0.3
}
click_in 432 68
click_in 300 66
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "Stage-B"
xdotool key Return
answer_box "Please Select" "Renaming a Dante device breaks existing audio routes" Return
wait_for_state 'NAME="Stage-B"' || fail "the simulation does not hold the new name"

# Each tab, photographed; the tab bar's buttons lie side by side from x 1.
tab_x=(25 105 193 280)
names=(general network config channels)
for tab in 1 2 3; do
    focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
    eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(X|Y)=')"
    click_until_logged $((X + ${tab_x[$tab]})) $((Y + 12)) "XDanteDeviceSetupDialog: tab $tab shown" \
        || fail "tab $tab was not shown"
    save_screenshot "dante-setup-${names[$tab]}.png"
done

# The channel page: receive row 3's name field at (90, 95 + 46).
click_in 120 $((26 + 95 + 46 + 10))
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "Talkback"
xdotool key Return
wait_for_state 'NAME="Talkback"' || fail "the receive channel name did not reach the simulation"

# "Done" at ((width - 74) / 2, height - 44), 70 x 30.
eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
click_until_logged $((X + WIDTH / 2 - 2)) $((Y + HEIGHT - 29)) "XDanteDeviceSetupDialog: setup ended" || fail "Done did not end the setup"
for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name "^Dante Device Setup" >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name "^Dante Device Setup" >/dev/null 2>&1 && fail "the setup window stayed open"
grep -F "XMessageBox: shown" "$log" | grep -qF "Function not available" && fail "a request was refused as not available"
# The view's strips carry the new name (the picture shows them).
save_screenshot dante-view-renamed.png

quit_through_menu
pid=
echo "Dante setup smoke test passed"
