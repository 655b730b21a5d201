#!/usr/bin/env bash
# The 3rd-party and user-protocol bindings in the real application, on the bindings fixture (a
# Devozi control device whose page holds a 3rd-party slider, a 3rd-party button of kind 7, a
# 3rd-party LED and a text box bound to the user protocol of tests/app/data/bindings, which the
# program reads from its ConfigXML folder). A stand-in device (hv_tcp_peer) listens on
# 10.77.0.30:5000 and answers every command with 02 05 07.
#
# The slider's command editor opens from its "Detail Config" row: address and port typed, the
# connection test fails on the closed port 5001 and passes on 5000, the value format, hex
# commands and a checksum chosen; "02 31 03" with its checksum goes out as 02 31 33 (the peer
# logs it), the read command's reply reads back as the value 5. Ok, save, close, open again: the
# editor shows the same fields. The text box's user-protocol dialog shows its protocol, messages
# and key rows. Saves build/artefacts/3rdparty-editor.png, 3rdparty-test.png and
# generic-control.png. Every step waits for the program's log; clicks and entries whose effect is
# checked are tried again when their line does not come. Runs inside the private network
# namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
peer=$3
fixtures=$4
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -n "${log:-}" ] && tail -20 "$log"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools
enter_own_namespace HV_BINDINGS_OWN_NET "$0" "$@"
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}

scratch_data_folder ' SUPER_USER="TRUE"'
project="$home/Bindings.pjxml"
cp "$fixtures/BindingsProject.pjxml" "$project" || fail "no bindings project in $fixtures"
mkdir -p "$data/ConfigXML"
cp "$fixtures/CustomGenericProtocolConf.xml" "$data/ConfigXML/" || fail "no user protocol in $fixtures"

ip addr add 10.77.0.30/24 dev lan0 2>/dev/null || true
peer_log="$scratch/peer.log"
"$peer" 10.77.0.30 5000 reply=020507 "$peer_log" 600 >/dev/null 2>&1 &
sim_pid=$!
for _ in $(seq 1 100); do grep -q listening "$peer_log" 2>/dev/null && break; sleep 0.1; done
grep -q listening "$peer_log" || fail "the stand-in device does not listen"

start_program_until_ready
open_project_file "$project" "the project editor panel for \"Bindings\" is shown"

editor_title="3rd Party Control Device Config"

# The device block (drawing (200, 150), the drawing at (253, 78) on the screen) opens its pages
# in a child panel at the place the fixture keeps; page point (x, y) lies at (622 + x, 244 + y).
open_pages() {
    double_click_until_logged 483 253 "XEditorPanel: shows the child panel \"Devozi Control Device\"" "$1" \
        || fail "no child panel for the control device"
    wait_for_screen_to_settle
}

# Selects the control at a screen point and presses the property panel's "Detail Config" row at
# the height given until the log holds the text n times; the selection is made again each try,
# once the program has taken the one before.
open_detail() {
    local x=$1 y=$2 row=$3 text=$4 n=${5:-1}
    for _ in 1 2 3; do
        xdotool mousemove $(( x + 3 )) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click 1
        wait_for_program_idle 120
        wait_for_screen_to_settle
        click_until_logged 1195 "$row" "$text" "$n" 30 1 && return 0
    done
    return 1
}

# The dialog window: moved to the top of the screen and made as tall as it, so the whole command
# screen shows without scrolling; sets ed and its screen position.
take_dialog() {
    ed=$(wait_for_window "$1") || fail "no window \"$1\""
    xdotool windowmove "$ed" 217 0
    xdotool windowsize "$ed" 853 1024
    for _ in $(seq 1 100); do
        eval "$(xdotool getwindowgeometry --shell "$ed" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
        [ "$HEIGHT" -eq 1024 ] && [ "$Y" -eq 0 ] && break
        sleep 0.1
    done
    ex=$X ey=$Y ew=$WIDTH eh=$HEIGHT
    [ "$eh" -eq 1024 ] || fail "the dialog window did not take the screen's height"
    wait_for_screen_to_settle
}

# Screen point of a point of the command screen (it sits 2 pixels inside the window).
at() { echo $(( ex + 2 + $1 )) $(( ey + 2 + $2 )); }

# Types a text into the field at screen point (x, y) of the command screen and presses Return,
# until the log holds the text n times.
type_until_logged() {
    local x y
    read -r x y < <(at "$1" "$2")
    for _ in 1 2 3; do
        xdotool mousemove $(( x + 3 )) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click 1
        sleep 0.2
        xdotool key ctrl+a BackSpace
        xdotool type --delay 15 "$3"
        xdotool key Return
        wait_for_log "$4" "${5:-1}" 30 && return 0
        logged_once_idle "$4" "${5:-1}" && return 0
        wait_for_screen_to_settle
    done
    fail "\"$3\" typed at $1 $2 did not give \"$4\""
}

# Opens the list of the combo box at (x, y) of the command screen and moves its highlight by n
# (negative: up) from the item shown (from the top when none is) and takes it, until the log
# holds the text n times.
pick_until_logged() {
    local x y menu keys=() key=Down steps=$3
    read -r x y < <(at "$1" "$2")
    [ "$steps" -lt 0 ] && { key=Up; steps=$(( -steps )); }
    for _ in $(seq 1 "$steps"); do keys+=("$key"); done
    for _ in 1 2 3; do
        [ -n "$(menu_window)" ] && { xdotool key Escape; wait_for_no_menu 10; }
        xdotool mousemove $(( x + 3 )) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click 1
        if menu=$(wait_for_other_menu "" 20); then
            sleep 0.3
            xdotool key "${keys[@]}" Return
            wait_for_no_menu 10
            wait_for_log "$4" "${5:-1}" 30 && return 0
        fi
        # A pick taken late has moved the list's choice: it must not be moved again.
        logged_once_idle "$4" "${5:-1}" && return 0
        wait_for_screen_to_settle
    done
    fail "no choice at $1 $2 gave \"$4\""
}

# Clicks a point of the command screen until the log holds the text n times.
press_until_logged() {
    local x y
    read -r x y < <(at "$1" "$2")
    click_until_logged "$x" "$y" "$3" "${4:-1}" || fail "the press at $1 $2 did not give \"$3\""
}

# Whether the window whose name starts with the text goes within 10 s, or by the time the
# program is idle (a press taken late closes it then; pressing again would reach what lies
# behind it).
window_goes() {
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    wait_for_program_idle 120
    ! xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1
}

# Presses "Ok" (0) or "Cancel" (1) of the dialog window until it has gone.
dialog_button() {
    local x=$(( ex + (ew - 4) / 2 - 75 + $1 * 150 )) y=$(( ey + eh - 24 ))
    for _ in 1 2 3; do
        xdotool mousemove $(( x + 3 )) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click 1
        window_goes "$2" && return 0
    done
    fail "the window \"$2\" stayed open"
}

# Presses the one "Ok" of the test dialog (centred, 39 above its bottom) until it has gone.
close_test_dialog() {
    local window WIDTH HEIGHT X Y
    window=$(wait_for_window "$1") || fail "no window \"$1\""
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    for _ in 1 2 3; do
        xdotool windowraise "$window"
        xdotool mousemove $(( X + (WIDTH - 74) / 2 + 35 )) $(( Y + HEIGHT - 24 )) click 1
        window_goes "$1" && return 0
    done
    fail "the test dialog stayed open"
}

open_pages 1

# --- 1. The slider's command editor. ---
open_detail 697 330 778 "XZuvovaz3rdPartyScreen: opened; :0" || fail "the slider's command editor did not open"
take_dialog "$editor_title"

type_until_logged 275 65 10.77.0.30 "XZuvovaz3rdPartyScreen: entered; 10.77.0.30:0 "
type_until_logged 275 90 5001 "XZuvovaz3rdPartyScreen: entered; 10.77.0.30:5001 "
press_until_logged 465 65 "XZuvovaz3rdPartyScreen: connection test of 10.77.0.30:5001: Failed. Please check IP or port."
type_until_logged 275 90 5000 "XZuvovaz3rdPartyScreen: entered; 10.77.0.30:5000 "
press_until_logged 465 65 "XZuvovaz3rdPartyScreen: connection test of 10.77.0.30:5000: TCP Connection OK."

# The status beside the test button is written in green.
read -r sx sy < <(at 545 55)
HV_ARTEFACT_DIR=$scratch save_screenshot status.png "$sx" "$sy" 200 20
/usr/bin/python3 - "$scratch/status.png" "$(dirname "$0")/../tools" <<'PY' || fail "the connection status is not green"
import sys
sys.path.insert(0, sys.argv[2])
from png_probe import read_png
width, height, channels, rows = read_png(sys.argv[1])
green = sum(1 for row in rows for x in range(width)
            if row[x * channels + 1] >= 100 and row[x * channels] <= 60 and row[x * channels + 2] <= 60)
sys.exit(0 if green >= 10 else 1)
PY

# Value format "8 bit Binary Integer (1 byte)" (four below "None"), "HEX Values", the write
# command, the checksum "Include Start Byte" at byte 3.
pick_until_logged 300 180 4 "value 4 write at -1/1 reply at -1/1"
pick_until_logged 300 295 1 "transport 0 format 1 checksum"
type_until_logged 500 420 "02 31 03" "write [02 31 03]"
pick_until_logged 300 320 1 "checksum 1 at -1/1"
pick_until_logged 535 320 3 "checksum 1 at 3/1 value 4 write at -1/1 reply at -1/1; write [02 31 33]"

# Test Write: what went out is what the stand-in device got.
press_until_logged 365 570 "XModalDialog: shown \"Test Write Command\""
wait_for_log "XZuvovaz3rdPartyTestScreen: write test sent [02 31 33]" 1 30 || fail "the write test did not send 02 31 33"
for _ in $(seq 1 100); do grep -q "got 02 31 33" "$peer_log" && break; sleep 0.1; done
grep -q "got 02 31 33" "$peer_log" || fail "the stand-in device did not get 02 31 33 ($(tail -1 "$peer_log"))"
close_test_dialog "Test Write Command"

# Reading: the toggle, the read command, the expected reply with its value at byte 2.
press_until_logged 186 620 "XZuvovaz3rdPartyScreen: switched; 10.77.0.30:5000 "
grep -F "XZuvovaz3rdPartyScreen: switched" "$log" | tail -1 | grep -q "; reading on" || fail "the read toggle did not switch reading on"
type_until_logged 500 620 "02 3f 03" "read [02 3f 41]"
type_until_logged 500 770 "02 31 00" "reply [02 31 33]"
pick_until_logged 535 795 2 "reply at 2/1; write [02 31 33] read [02 3f 41] reply [02 31 33]"

press_until_logged 365 910 "XModalDialog: shown \"Test Read Command\""
wait_for_log "XZuvovaz3rdPartyTestScreen: read test sent [02 3f 41] received 3 bytes: Read back data value is : 5" 1 30 \
    || fail "the read test did not read the value 5 ($(grep -F 'XZuvovaz3rdPartyTestScreen' "$log" | tail -1))"
test_window=$(wait_for_window "Test Read Command") || fail "no test dialog"
eval "$(xdotool getwindowgeometry --shell "$test_window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
save_screenshot 3rdparty-test.png "$X" "$Y" "$WIDTH" "$HEIGHT"
close_test_dialog "Test Read Command"
save_screenshot 3rdparty-editor.png "$ex" "$ey" "$ew" "$eh"

dialog_button 0 "$editor_title"

# --- 2. Saved, closed and opened again: the editor shows the same fields. ---
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" || fail "the project was not saved"
grep -q 'IP="10.77.0.30" PORT="5000"' "$project" || fail "the address is not in the saved project"
grep -q 'WRITE_RAW="02 31 03"' "$project" || fail "the write command is not in the saved project"
grep -q 'CHECK_SUM="1" CHECK_SUM_START="3" CHECK_SUM_LENGTH="1"' "$project" || fail "the checksum is not in the saved project"
file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
open_project_file "$project" "the project editor panel for \"Bindings\" is shown" 2
open_pages 2
open_detail 697 330 778 "XZuvovaz3rdPartyScreen: opened; 10.77.0.30:5000 transport 0 format 1 checksum 1 at 3/1 value 4 write at -1/1 reply at 2/1; write [02 31 33] read [02 3f 41] reply [02 31 33]" \
    || fail "the reopened editor does not show the saved fields ($(grep -F 'XZuvovaz3rdPartyScreen: opened' "$log" | tail -1))"
take_dialog "$editor_title"
dialog_button 1 "$editor_title"

# --- 3. The text box's user-protocol dialog. ---
shown=$(count_log "XModalDialog: shown \"$editor_title\"")
open_detail 842 489 628 "XModalDialog: shown \"$editor_title\"" $(( shown + 1 )) || fail "the user-protocol dialog did not open"
take_dialog "$editor_title"
save_screenshot generic-control.png "$ex" "$ey" "$ew" "$eh"
dialog_button 1 "$editor_title"

quit_through_menu
echo "PASS"
