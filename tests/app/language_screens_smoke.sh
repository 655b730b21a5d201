#!/usr/bin/env bash
# The real application in one language (the LANGUAGE setting given as the first argument: 1
# Simplified Chinese, 2 Traditional Chinese, 3 German, 5 French, 6 Spanish), as a user meets it:
# the main window with each menu of its bar open, the Help box, the network view with the tiles
# of simulated devices (hv_simulate_devices: a Devozi processor, a Murvel wall panel and a
# Virentol processor, in a private namespace of the test's own), a device setup dialog and its
# card configuration page, the preferences, the project of the tiles with its bill of material,
# the going-online dialog and its cover, and the cover once the stopped devices' loads failed. Pictures go to build/artefacts/language-<language>/ for a reader to look at.
# The windows are found by their titles in that language (read from the text tables' data), and
# the program, started at the debug log level, logs every label, button and menu bar text it had
# to cut or squeeze for want of room: the test fails on any such line.
# Runs inside the private network namespace only; the simulator stops by itself in any case.
# Usage: language_screens_smoke.sh LANGUAGE APP XCLOSE SIMULATOR
set -u
language=$1
app=$2
xclose=$3
simulator=$4
title="Halvern Vevidez"
first_host=40
here=$(cd "$(dirname "$0")" && pwd)

devozi_models=DEVOZI-TL1616,MURVEL-8
virentol_models=VIRENTOL-A1616
count=3

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 40 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$here/app_smoke_helpers.sh"
enter_own_namespace HV_LANGUAGE_SCREENS_OWN_NET "$0" "$@"

check_translated_language

check_display_tools
# The tiles' progress moves, so the screen never settles for long: 1 s lets it be drawn. The
# pictures are made in the background and collected at the end.
screenshot_settle_seconds=1
screenshots_in_background=1

scratch_data_folder " LANGUAGE=\"$language\""
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/language-$language
mkdir -p "$HV_ARTEFACT_DIR"
rm -f "$HV_ARTEFACT_DIR"/*.png
project="$home/Sprachen.pjxml"

add_device_addresses $first_host $count
start_program_until_ready 4

"$simulator" --devozi 2 --virentol 1 --devozi-models $devozi_models --virentol-models $virentol_models \
    --per-address 1 --first-host $first_host --firmware 9.9.9 --seconds 300 >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!

wait_for_device_tiles $count
main_window_size
save_screenshot network-view.png
echo "$SECONDS s: network view"

# Each menu of the bar open, from the first ("About") to the last: "File" opened, Left to the
# first, then Right across the bar.
open_bar_menu 0
xdotool key Left
menu=$(wait_for_other_menu "$opened_menu" 20) || fail "the first menu did not open"
menus=1
save_screenshot menu-1.png 0 0 900 400
for step in 2 3 4 5 6; do
    xdotool key Right
    menu=$(wait_for_other_menu "$menu" 20) || fail "menu $step did not open"
    save_screenshot "menu-$step.png" 0 0 900 400
    menus=$((menus + 1))
done
xdotool key Escape
wait_for_no_menu 10 || fail "the last menu did not close"

echo "$SECONDS s: $menus menus"

# "Help" (the second entry from the end of "File"): this edition has no help document, and an
# information box says so.
info_title=$(text_of label 83)
bar_menu 0 -2
wait_for_window "$(title_prefix "$info_title")" >/dev/null || fail "no \"$info_title\" box for Help"
save_screenshot help.png
answer_box "$(title_prefix "$info_title")" "$(text_of message 520)" Return
echo "$SECONDS s: help"

# The preferences: "Settings", its only entry.
preferences=$(title_prefix "$(text_of label 236)")
bar_menu_until_window 1 1 "$preferences" || fail "the preferences entry opened no \"$preferences\" window"
dialog=$(wait_for_window "$preferences") || fail "no preferences dialog"
focus_window "$dialog" || echo "note: the preferences dialog did not take the keyboard"
save_screenshot preferences-general.png
click_in_window_until_logged "$dialog" 80 12 "XZuvovazPreferenceDialog: tab 1 shown" || fail "the second tab did not open"
save_screenshot preferences-look-and-feel.png
click_in_window_until_logged "$dialog" 140 12 "XZuvovazPreferenceDialog: tab 2 shown" || fail "the third tab did not open"
save_screenshot preferences-debug-info.png
# "Done" sits centred, 49 above the bottom edge.
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DIALOG_/' | grep -E '^DIALOG_(WIDTH|HEIGHT)=')"
click_in_window_until_closed "$dialog" $((DIALOG_WIDTH / 2)) $((DIALOG_HEIGHT - 34)) || fail "Done did not close the preferences"

echo "$SECONDS s: preferences"

# A device setup dialog (double-click on the upper half of a tile).
setup=$(title_prefix "$(text_of label 216)")
wait_for_screen_to_settle
tile_y=$((24 + 34 + 35 + 40))
# The tiles' order follows the devices' answers: a DSP processor's tile opens its panel (none
# here) rather than the setup, so each tile is tried in turn.
opened=0
for ((i = 0; i < count; i++)); do
    double_click_until_logged $((20 + i * 235 + 110)) "$tile_y" "XDeviceSetupDialogs: setup of " 1 5 1 && { opened=1; break; }
done
[ "$opened" -eq 1 ] || fail "no tile's double-click opened a setup dialog"
dialog=$(wait_for_window "$setup") || fail "no \"$setup\" window"
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
save_screenshot device-setup.png
# Its card configuration page, the third tab (tab widths follow their titles; x 130 lies in it in
# Chinese, where the first two are narrow, and in German, where it is wide): the captions of the
# card slots and the Dante card, or the notice that the device has nothing to set.
cards=$(text_of label 674)
setup_show_tab "$cards" 130 150 200 250 110 || fail "the card configuration page \"$cards\" was not shown"
save_screenshot device-setup-cards.png
xdotool key Escape
for _ in $(seq 1 100); do xdotool search --onlyvisible --name "^$setup" >/dev/null 2>&1 || break; sleep 0.1; done

echo "$SECONDS s: device setup"

# A project of the three tiles, then the go-online dialog and its cover.
wait_for_screen_to_settle
select_tiles $count || fail "tile $tile was not selected"
save_screenshot network-view-selected.png
create_project_from_tiles || fail "no project was created from the selected tiles"
save_screenshot project-view.png
# Saved, so that going online asks nothing first: "File", its third entry.
file_menu 3
choose_file "$(title_prefix "$(text_of message 5)")" "$project"
wait_for_log "Vevidez->xsaveProject: saved" || fail "the new project was not saved"
wait_for_screen_to_settle "" 2

# The bill of material ("Project", three menus right of "File": its last entry), saved first.
bom=$(title_prefix "$(text_of label 554)")
bar_menu_until_window 3 0 "$bom" || fail "no bill-of-material dialog \"$bom\""
dialog=$(wait_for_window "$bom") || fail "the bill-of-material dialog did not show"
save_screenshot bill-of-material.png
close_dialog "$dialog" "$bom"
wait_for_screen_to_settle "" 2
echo "$SECONDS s: bill of material"

load=$(title_prefix "$(text_of label 174)")
xdotool mousemove --window "$window" $((WIDTH / 2)) $((24 + 24 + 16)) click 1
dialog=$(wait_for_window "$load") || fail "the go-online dialog \"$load\" did not show"
save_screenshot go-online-dialog.png
# The devices stop answering, so that the cover stays while it is looked at.
kill -STOP "$sim_pid"
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DIALOG_/' | grep -E '^DIALOG_(WIDTH|HEIGHT)=')"
xdotool mousemove --window "$dialog" $(((DIALOG_WIDTH - 900) / 2 + 343 + 35)) $((DIALOG_HEIGHT - 44 + 15)) click 1
wait_for_log "XProjectEditorPanel: loading the chosen devices" 1 60 || fail "\"Ok\" of the go-online dialog was not taken"
screenshot_settle_seconds=2 save_screenshot go-online-cover.png

# The silent devices' loads fail: the cover names them with their reasons, says how to retry
# and offers "Go Offline".
wait_for_log "XProjectEditorPanel: loading failed on" 1 180 || fail "no load failed while the devices were silent"
go_offline=$(text_of label 991)
wait_for_log "XProjectEditorPanel: the cover offers \"$go_offline\" at " 1 30 || fail "the cover does not offer \"$go_offline\""
sleep 2
screenshot_settle_seconds=2 save_screenshot go-online-failed-cover.png

fail_on_cut_texts
kill -CONT "$sim_pid" 2>/dev/null
wait_for_screenshots
echo "language $language screens: $menus menus, help, network view, preferences, device setup, go-online cover and its load failure shown"
echo "PASS"
