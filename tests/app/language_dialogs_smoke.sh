#!/usr/bin/env bash
# shellcheck disable=SC2046  # in_point and out_point give a screen point as two words
# The real application in one language (the LANGUAGE setting given as the first argument, as
# language_screens_smoke.sh takes it), the windows a user meets on the way to a few refusals and
# answers, each found by its title in that language and its text checked against the text
# tables' data:
#  0. a user protocol file of another file type, refused at start-up by a box that says why;
#  1. the network page of a simulated Virentol processor's setup (hv_simulate_devices, in a
#     private namespace of the test's own) with its network statistic running while the device
#     no longer answers (stopped): its "Failed" figure counts the lost replies and is above 0;
#  2. the console's Devozi USB recovery (usb_recovery_steps.sh) against a simulated main board
#     on a pseudo terminal (hv_simulate_board): the upgrade dialog, titled by the BIOS update
#     job, to its success box;
#  3. a Dante block's control address: a malformed address typed in "Device Control IP Setup"
#     is refused with "Invalid IP address format. Please retry." when "Ok" takes it;
#  4. two wire tags in a processor's schematic, the first renamed in the property grid to the
#     second's name: refused by the "Warning Detected." box.
# Pictures go to build/artefacts/language-<language>/dialogs/ for a reader to look at. The
# program, started at the debug log level, logs every label, button and menu bar text it had to
# cut or squeeze for want of room: the test fails on any such line logged while these windows
# (and the menus and prompts on the way) are shown, and at the end on any line at all (the
# palette and the property grid included).
# Runs inside the private network namespace only; the simulators stop by themselves in any case.
# Usage: language_dialogs_smoke.sh LANGUAGE APP XCLOSE SIMULATOR BOARD_SIMULATOR
set -u
language=$1
app=$2
xclose=$3
simulator=$4
board_tool=$5
title="Halvern Vevidez"
first_host=40
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAIL: $* (after $SECONDS s)"
    [ -f "${log:-}" ] && grep -vF "XInputQueueWake" "$log" | tail -n 40 | tr -d '\r'
    [ -f "${board_out:-}" ] && cat "$board_out"
    exit 1
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$here/app_smoke_helpers.sh"
# shellcheck source=tests/app/usb_recovery_steps.sh
. "$here/usb_recovery_steps.sh"
# shellcheck source=tests/app/design_road_steps.sh
. "$here/design_road_steps.sh"
# shellcheck source=tests/app/card_dialog_steps.sh
. "$here/card_dialog_steps.sh"
enter_own_namespace HV_LANGUAGE_DIALOGS_OWN_NET "$0" "$@"

check_translated_language

check_display_tools
screenshots_in_background=1
screenshot_settle_seconds=2
screenshot_pids=()

# The recovery is one of the advanced device management entries: a super user's.
scratch_data_folder " LANGUAGE=\"$language\" SUPER_USER=\"TRUE\""
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/language-$language
shots=dialogs
shots_folder=$shots
mkdir -p "$HV_ARTEFACT_DIR/$shots"
rm -f "$HV_ARTEFACT_DIR/$shots"/*.png
project="$home/Dialoge.pjxml"
saves=0
# The drawing starts at (253, 78) on the screen, a maximised schematic's at (255, 97).
drawing=(253 78)
sx0=255
sy0=97

# The titles and texts of the table rows the steps meet, in the language.
please_select=$(text_of label 85)
warning_title=$(text_of label 341)
info_title=$(text_of label 83)
card_dialog_title=$(title_prefix "$(text_of label 674)")
save_chooser_title=$(title_prefix "$(text_of message 5)")
upgrade_dialog_title=$(title_prefix "$(text_of label 681)")
board_choice_title=$(text_of label 993)

# The simulated main board on its pseudo terminal, and its recovery file.
start_simulated_main_board 3

# 0. A user protocol file of another file type: at start-up a box says it was not loaded and why.
mkdir -p "$data/ConfigXML"
printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><QUELTA_HEADER XML_TYPE="3" XML_ZUVOVAZ_APP="DevoziZuvovaz"></QUELTA_HEADER><LIBRARY/></QUELTA>\n' \
    >"$data/ConfigXML/CustomGenericProtocolConf.xml"
protocol_refusal="$(text_of message 500)CustomGenericProtocolConf.xml$(text_of message 501)$(text_of message 503)3)$(text_of message 502)"

add_device_addresses $first_host 1
HV_SERIAL_PORTS="USB console=$port_link" start_program 4
from=0
box=$(wait_for_window "$(title_prefix "$warning_title")") || fail "no \"$warning_title\" box for the refused protocol file"
wait_for_log "XMessageBox: shown \"$warning_title\": $protocol_refusal" 1 30 \
    || fail "the refused protocol file's box does not say \"$protocol_refusal\" ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
wait_for_screen_to_settle "$box" 10 || echo "note: the protocol file's box did not settle"
save_screenshot "$shots/protocol-file-refused.png"
answer_box "$warning_title" "$protocol_refusal" Return
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
fail_on_cut_texts "$from"
step "a refused protocol file said at start-up"
"$simulator" --devozi 0 --virentol 1 --virentol-models VIRENTOL-A1616 --per-address 1 --first-host $first_host \
    --seconds 300 >"$scratch/simulator.txt" 2>&1 &
sim_pid=$!
wait_for_device_tiles 1
main_window_size
step "the processor's tile"

# 1. The setup of the processor's tile (a double-click on its upper half), its network page
#    scrolled to the connectivity tests at its end; the statistic started (from the computer's
#    only address, or the first that "Network Interface Selection" offers).
setup=$(title_prefix "$(text_of label 216)")
wait_for_screen_to_settle
from=$(wc -l <"$log")
double_click_until_logged 130 133 "XDeviceSetupDialogs: setup of " 1 10 || fail "the tile opened no setup dialog"
dialog=$(wait_for_window "$setup") || fail "no \"$setup\" window"
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
network=$(text_of label 215)
setup_show_tab "$network" 77 60 95 || fail "the network page \"$network\" was not shown"
xdotool mousemove --window "$dialog" 300 250 click --repeat 15 --delay 50 5
wait_for_screen_to_settle "" 4
# The statistic's button: the third test row, 75 from the page's left, 223 below the window's
# top once the page is scrolled to its end.
interfaces=$(title_prefix "$(text_of label 206)")
shows="XDeviceSetupNetworkScreen: statistic shows "
chooser=
for attempt in 1 2 3; do
    xdotool mousemove --window "$dialog" 128 223 mousemove --window "$dialog" 125 223
    sleep 0.2
    xdotool click 1
    for _ in $(seq 1 200); do
        [ "$(count_log "$shows")" -gt 0 ] && break 2
        chooser=$(xdotool search --onlyvisible --name "^$interfaces" 2>/dev/null | head -1)
        [ -n "$chooser" ] && break 2
        sleep 0.1
    done
    [ "$attempt" -eq 3 ] && fail "the statistic's button was not taken"
done
if [ -n "$chooser" ]; then
    eval "$(xdotool getwindowgeometry --shell "$chooser" | sed 's/^/CHOOSER_/' | grep -E '^CHOOSER_(WIDTH|HEIGHT)=')"
    save_screenshot "$shots/network-interface-selection.png"
    click_in_window_until_closed "$chooser" $((CHOOSER_WIDTH / 2)) $((CHOOSER_HEIGHT - 25)) || fail "\"$interfaces\" stayed open"
fi
wait_for_log "$shows" 1 30 || fail "the statistic did not start"
# The simulated device answers no loop request: each is lost after its wait, and the figure
# rises. Then the device stops answering anything (it goes offline after a few seconds): the
# page keeps the figures it has.
lost_shown() { grep -F "$shows" "$log" | tail -1 | tr -d '\r' | sed -E 's/.* sent, ([0-9]+) failed.*/\1/'; }
for _ in $(seq 1 300); do
    [ "$(lost_shown)" -gt 0 ] 2>/dev/null && break
    sleep 0.1
done
kill -STOP "$sim_pid"
[ "$(lost_shown)" -gt 0 ] 2>/dev/null || fail "the statistic shows no failed reply ($(grep -F "$shows" "$log" | tail -1 | tr -d '\r'))"
sleep 1
save_screenshot "$shots/network-statistic.png"
[ "$(lost_shown)" -gt 0 ] 2>/dev/null || fail "the failed figure went back to 0 ($(grep -F "$shows" "$log" | tail -1 | tr -d '\r'))"
echo "the network page shows: $(grep -F "$shows" "$log" | tail -1 | tr -d '\r' | sed -E 's/.*statistic shows //')"
focus_window "$dialog" || echo "note: the setup dialog did not take the keyboard"
xdotool key Escape
for _ in $(seq 1 300); do xdotool search --onlyvisible --name "^$setup" >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name "^$setup" >/dev/null 2>&1 && fail "the setup window stayed open"
fail_on_cut_texts "$from"
kill -CONT "$sim_pid" 2>/dev/null
kill "$sim_pid" 2>/dev/null
sim_pid=
# The tile goes offline a few seconds after the device stopped answering; the next steps begin
# once it has (a question box up at that moment was seen to go without its answer being taken).
wait_for_log "tile of Simulated Virentol 1 shown offline" 1 60 || fail "the silent device's tile did not go offline"
wait_for_screen_to_settle
step "the network statistic counts lost replies"

# 2. The console's Devozi USB recovery: "Device Management" > "Advanced (Recovery/Diagnostics)"
#    > brand > "Devozi USB Firmware Recovery", the board list (its first entry, the main
#    board), the file, the port; the upgrade dialog, titled by the main board's job, to its
#    success box.
warning=$(text_of message 244 | head -1)
file_question=$(text_of message 215 | head -1)
from=$(wc -l <"$log")
# A pick or an answer lost on a loaded machine (the warning answered by no "Ok") shows no board
# list: the recovery is started again, three times in all.
for attempt in 1 2 3; do
    n=$(($(count_log "XMessageBox: shown \"$please_select\": $warning") + 1))
    bar_menu_path_until_logged "XMessageBox: shown \"$please_select\": $warning" "$n" 4 1 1 3 \
        || fail "the console's Devozi recovery did not start"
    # Its "Ok" clicked (the left button, 40 left of the middle and 21 above the bottom): in
    # Simplified Chinese runs a Return given to this tall box at times left the recovery unstarted.
    wait_for_log "XMessageBox: shown \"$please_select\": $warning" "$n" 60 || fail "no warning box"
    box=$(wait_for_window "$(title_prefix "$please_select")") || fail "the warning box is not on screen"
    wait_for_screen_to_settle "$box" 10 || echo "note: the warning box did not settle"
    eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/' | grep -E '^BOX_(WIDTH|HEIGHT)=')"
    click_in_window_until_closed "$box" $((BOX_WIDTH / 2 - 40)) $((BOX_HEIGHT - 21)) || fail "the warning box stayed open"
    wait_for_log "XModalDialog: shown \"$board_choice_title\"" 1 30 && break
    [ "$attempt" -eq 3 ] && fail "the warning's answer showed no board list"
    echo "note: no board list after the warning; the recovery is started again"
done
confirm_selection "$(title_prefix "$board_choice_title")" 13 1 "devozi-board-selection.png"
answer_box "$please_select" "$file_question" Return
choose_file "$(title_prefix "$(text_of message 215)")" "$image"
confirm_selection "$(title_prefix "$(text_of label 679)")" 12 1 "serial-port-selection.png" last
job="Devozi Main Board $(text_of label 975)"
wait_for_log "Devozi USB recovery: $job on $port_link from mainboard.xfw" 1 30 \
    || fail "the recovery did not start as \"$job\" ($(grep -F 'Devozi USB recovery:' "$log" | tail -1 | tr -d '\r'))"
success="Devozi Main Board $(text_of message 319 | head -1)"
wait_for_log "XMessageBox: shown \"$info_title\": $success" 1 120 || fail "no success box \"$success\""
answer_box "$info_title" "$success" Return
# The dialog's striped bar moves on: its own window never settles for long.
upgrade=$(wait_for_window "$upgrade_dialog_title") || fail "no upgrade dialog \"$upgrade_dialog_title\""
wait_for_screen_to_settle "$upgrade" 3 || echo "note: the upgrade dialog's bar moves on"
grab_screen "$scratch/dialog.xwd"
save_grabbed_screen "$scratch/dialog.xwd" "$shots/usb-recovery.png"
kill "$board_pid" 2>/dev/null
board_pid=
upgrade_dialog_button "XModalDialog: dialog type 2 ended with 0" 1 || fail "the upgrade dialog did not close"
wait_for_screen_to_settle
fail_on_cut_texts "$from"
step "the USB recovery dialog as \"$job\""

# 3. A new project with a Quelta KV-2040 (a Dante device whose control is mapped to an address):
#    its block's menu, "Map Physical Device ..." > "Universal Control IP setting" > "Setup IP
#    Address ...", opens "Device Control IP Setup"; a malformed address and "Ok" are refused.
new_project
place_device "Quelta KV-2040 Conference Processor" 300 370
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
address_title=$(title_prefix "$(text_of label 640)")
from=$(wc -l <"$log")
opened=0
for _ in 1 2 3; do
    open_context_menu $((drawing[0] + 300 + 125)) $((drawing[1] + 370 + 90)) >/dev/null || continue
    xdotool key Down Right
    menus_open 2 10 || { xdotool key Escape Escape; wait_for_no_menu 10; continue; }
    xdotool key Right
    menus_open 3 10 || { xdotool key Escape Escape Escape; wait_for_no_menu 10; continue; }
    sleep 0.3
    xdotool key Return
    wait_for_no_menu 20
    wait_for_window "$address_title" >/dev/null && { opened=1; break; }
done
[ "$opened" -eq 1 ] || fail "the block's menu opened no \"$address_title\""
addresses=$(wait_for_window "$address_title") || fail "no \"$address_title\" window"
eval "$(xdotool getwindowgeometry --shell "$addresses" | sed 's/^/ADDR_/' | grep -E '^ADDR_(WIDTH|HEIGHT)=')"
focus_window "$addresses" || echo "note: the address dialog did not take the keyboard"
save_screenshot "$shots/control-address.png"
bad_address="10.77.0.300"
refusal=$(text_of message 53)
for attempt in 1 2 3; do
    # The address field: the first row of the dialog's first group.
    xdotool mousemove --window "$addresses" 380 41 click 1
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$bad_address"
    # "Ok": 40 left of the middle of the bottom row, 39 above the bottom.
    click_in_window_until_logged "$addresses" $(((ADDR_WIDTH - 4) / 2 - 75)) $((ADDR_HEIGHT - 24)) \
        "XMessageBox: shown \"$warning_title\": $refusal" 1 10 && break
    [ "$attempt" -eq 3 ] && fail "the malformed address was not refused with \"$refusal\""
done
box=$(wait_for_window "$(title_prefix "$warning_title")") || fail "the refusal is not on screen"
wait_for_screen_to_settle "$box" 10 || fail "the refusal was not drawn"
save_screenshot "$shots/control-address-refused.png"
answer_box "$warning_title" "$refusal" Return
# The field refused the text as it was left, before the dialog handed it on: the block keeps the
# address it had (none). The field is left when the press on "Ok" takes the keyboard: when the
# refusal came at the press, the release found a modal box and the dialog stays for another
# try, which "Cancel" (40 right of the middle) ends.
for _ in $(seq 1 50); do xdotool search --onlyvisible --name "^$address_title" >/dev/null 2>&1 || break; sleep 0.1; done
if addresses=$(xdotool search --onlyvisible --name "^$address_title" 2>/dev/null | head -1) && [ -n "$addresses" ]; then
    click_in_window_until_closed "$addresses" $(((ADDR_WIDTH - 4) / 2 + 75)) $((ADDR_HEIGHT - 24)) \
        || fail "the address dialog stayed open"
fi
fail_on_cut_texts "$from"
step "a malformed control address refused"

# 4. A processor at (40, 40) of the drawing, its schematic maximised, a Gain and a compressor
#    dropped and wired from the first two outputs of "Analog In"; each wire broken into a tag
#    ("FRONT", "SIDE"); the first tag renamed in the grid to "SIDE" is refused.
place_processor 40 40 1
open_schematic_maximised 40 40 1
drop_module Gain 400 45
drop_module Compressor 400 250
wait_for_screen_to_settle
save_project
read -r inx iny inw < <(fact analog-in)
read -r gx gy _ < <(fact gain)
read -r cx cy _ < <(fact compressor)
[ -n "${cy:-}" ] || fail "the saved schematic lacks a module: $(facts | tr '\n' ';')"
read -r ox oy < <(out_point "$inx" "$iny" "$inw")
# The outputs of "Analog In" lie 10 apart.
step_until_fact "Analog In to Gain" chain-links 1 wire_points "$ox" "$oy" $(in_point "$gx" "$gy")
step_until_fact "Analog In to the compressor" chain-links 2 wire_points "$ox" $((oy + 10)) $(in_point "$cx" "$cy")
tag_prompt_title=$(text_of message 430)
tag_prompt=$(text_of message 431)
# The first wire selected first (a click on it): the grid shows a link's rows before the tags'
# steps are watched.
loads=$(count_log "XObjectPropertyDisplay::XloadSelection: 1 object(s); groups 0,21")
focus_window "$(main_window)" || echo "note: the main window did not take the keyboard"
click_until_logged $((ox + 15)) "$oy" "XObjectPropertyDisplay::XloadSelection: 1 object(s); groups 0,21" $((loads + 1)) 10 \
    || fail "the first wire was not selected"
wait_for_screen_to_settle
from=$(wc -l <"$log")
# A right click on a wire selects it alone; its menu's first entry breaks it into a tag.
context_menu_until_logged $((ox + 15)) "$oy" 1 "XMessageBox: shown \"$tag_prompt_title\": $tag_prompt" 1 \
    || fail "the first wire's menu did not ask for a tag name"
answer_prompt "$tag_prompt_title" "$tag_prompt" "FRONT"
context_menu_until_logged $((ox + 15)) $((oy + 10)) 1 "XMessageBox: shown \"$tag_prompt_title\": $tag_prompt" 2 \
    || fail "the second wire's menu did not ask for a tag name"
answer_prompt "$tag_prompt_title" "$tag_prompt" "SIDE" 2
wait_for_screen_to_settle
save_project
{ grep -q 'TAG_N="FRONT"' "$project" && grep -q 'TAG_N="SIDE"' "$project"; } || fail "the saved schematic lacks the two tags"
# The first tag's label at the start of its wire, clicked: the grid shows the link's rows, the
# tag's name last ("Wire Tag Label", the fourth row of the link's group).
loads=$(count_log "XObjectPropertyDisplay::XloadSelection: 1 object(s); groups 0,21")
focus_window "$(main_window)" || echo "note: the main window did not take the keyboard"
click_until_logged $((ox + 10)) $((oy - 2)) "XObjectPropertyDisplay::XloadSelection: 1 object(s); groups 0,21" $((loads + 1)) 10 \
    || fail "the first tag was not selected"
wait_for_screen_to_settle
taken=$(text_of message 432 | head -1)
for attempt in 1 2 3; do
    focus_window "$(main_window)" || echo "note: the main window did not take the keyboard"
    xdotool mousemove 1191 203 click 1
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "SIDE"
    xdotool key Return
    wait_for_log "XMessageBox: shown \"$warning_title\": \"SIDE\" $taken" 1 20 && break
    [ "$attempt" -eq 3 ] && fail "the rename to a name in use was not refused ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
done
box=$(wait_for_window "$(title_prefix "$warning_title")") || fail "the refusal is not on screen"
wait_for_screen_to_settle "$box" 10 || fail "the refusal was not drawn"
save_screenshot "$shots/wire-tag-refused.png"
answer_box "$warning_title" "\"SIDE\" $taken" Return
save_project
grep -q 'TAG_N="FRONT"' "$project" || fail "the refused rename changed the first tag"
fail_on_cut_texts "$from"
step "a wire tag's rename to a name in use refused"

# And nowhere else either: the palette and the property grid the steps used hold their texts too.
fail_on_cut_texts
wait_for_screenshots
quit_through_menu
pid=
echo "language $language dialogs: network statistic, USB recovery, control address and wire tag refusals shown"
echo "PASS"
