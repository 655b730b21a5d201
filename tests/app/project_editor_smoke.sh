#!/usr/bin/env bash
# Drives the project editor of the real application the way a user does: a new project, two
# devices dragged from the palette onto the system drawing and wired by dragging the control
# port of one onto the other's (Ctrl+Z takes the wire back, a second drag makes it again), a
# selection rectangle around both, Ctrl+C and Ctrl+V (four devices, two wires), Ctrl+Z (two
# and one again), an arrow-key move, a device deleted with the Delete key (its wire goes with
# it) and brought back by Ctrl+Z; then save, close, open and save again must give the same
# bytes. Saves build/artefacts/project-editor.png (the drawing between the palette and the
# grid), project-editor-wired.png and rubber-band.png (a selection rectangle being drawn).
# Every step is checked on the file a save writes after it; a step whose click, drag or key was
# lost on a loaded machine leaves the same bytes and is made again (step_until_saved).
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -n "${log:-}" ] && tail -20 "$log"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools

scratch_data_folder
project="$home/Stage.pjxml"

start_program

# The devices are found through the palette's search (app_smoke_helpers.sh); the drawing starts
# at (253, 78) (palette 250 wide, view buttons 24 high, title bar and border).
drawing=(253 78)

# Counts the devices of a saved project by their definition IDs, and its wires by their ends.
devices_in() { grep -o 'DEF_ID="70100[45]"' "$1" | wc -l; }
wires_in() { grep -o ' SRCID="' "$1" | wc -l; }

# The control port of a dropped device block, 10 right of its left edge and 39 below its top,
# on the screen: the block at drawing position (x, y).
port_of() { echo $(( drawing[0] + $1 + 10 )) $(( drawing[1] + $2 + 39 )); }

# Drags the generic device's control port onto the 3rd-party device's, pausing over the target
# so that the toolkit shows it as a drop target before the release.
wire_devices() {
    read -r sx sy < <(port_of 150 120)
    read -r dx dy < <(port_of 500 120)
    xdotool mousemove $(( sx + 10 )) "$sy" mousemove "$sx" "$sy" mousedown 1
    for i in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $(( sx + (dx - sx) * i / 10 )) $(( sy + (dy - sy) * i / 10 ))
        sleep 0.05
    done
    sleep 0.3
    xdotool mouseup 1
    wait_for_screen_to_settle
}

saves=0

# Saves the open project through the menu: the first time into the given file (the chooser
# asks), later into the same file; waits for the n-th save. A pick lost on a loaded machine
# leaves no line and is made again (a second save of the same drawing does no harm).
save_as() {
    saves=$(( saves + 1 ))
    if [ "$saves" -eq 1 ]; then
        bar_menu_until_window 0 3 "Please select the project file to save to." || fail "Save opened no file chooser"
        choose_file "Please select the project file to save to." "$1"
        wait_for_log "Vevidez->xsaveProject: saved" "$saves" || fail "the project was not saved"
    else
        bar_menu_until_logged 0 3 "Vevidez->xsaveProject: saved" "$saves" || fail "the project was not saved"
    fi
}

# Saves and checks the numbers of devices and wires in the file.
expect_saved() {
    save_as "$project"
    [ "$(devices_in "$project")" -eq "$1" ] || fail "$3: expected $1 devices, the file has $(devices_in "$project")"
    [ "$(wires_in "$project")" -eq "$2" ] || fail "$3: expected $2 wires, the file has $(wires_in "$project")"
}

# True when the saved file holds n devices and m wires.
holds() { [ "$(devices_in "$project")" -eq "$1" ] && [ "$(wires_in "$project")" -eq "$2" ]; }

# Makes a step (the command after the label and the check) and saves until the check holds on
# the saved file, three tries. A click, drag or key lost on a loaded machine leaves the drawing
# as it was, so the save writes the same bytes as the one before and the step is made again; a
# file that changed in any other way fails at once. The check is a command, e.g. "holds 2 1".
step_until_saved() {
    local label=$1 check=$2 before
    shift 2
    before=$(md5sum <"$project")
    for _ in 1 2 3; do
        "$@"
        save_as "$project"
        eval "$check" && return 0
        [ "$(md5sum <"$project")" = "$before" ] \
            || fail "$label: '$check' does not hold; the file has $(devices_in "$project") devices and $(wires_in "$project") wires"
        echo "note: $label left the drawing as it was; made again"
    done
    fail "$label: three tries left the drawing as it was"
}

# Clicks a point of the drawing, waits for it to settle and presses the keys with the main
# window holding the keyboard.
click_then_keys() {
    local x=$1 y=$2
    shift 2
    xdotool mousemove $(( x + 3 )) "$y" mousemove "$x" "$y"
    sleep 0.2
    xdotool click 1
    wait_for_screen_to_settle
    press_keys "$@"
}

# Presses the keys with the main window holding the keyboard.
press_keys() {
    focus_window "$(main_window)" || fail "the main window did not take the keyboard"
    xdotool key "$@"
}

# A selection rectangle drawn upwards across both devices (it selects what it crosses), kept as
# rubber-band.png while the button is held, then the keys given.
band_then_keys() {
    xdotool mousemove 990 345 mousemove 980 345
    sleep 0.2
    xdotool mousedown 1
    for i in 1 2 3 4 5 6; do
        xdotool mousemove $(( 980 - 100 * i )) $(( 345 - 25 * i ))
        sleep 0.05
    done
    save_screenshot rubber-band.png
    xdotool mouseup 1
    wait_for_screen_to_settle
    press_keys "$@"
}

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
bar_menu_until_logged 0 1 "the project editor panel for a new project is shown" || fail "no project editor"
save_screenshot project-editor.png

# 1. Two devices dropped from the palette.
palette_search "Generic Device"
drag_until_logged "${palette_first_result[@]}" 403 203 "XProjectEditor: placed \"Generic Device\" at (150, 120)" || fail "the generic device was not placed"
wait_for_screen_to_settle
palette_search "3rd Party Device"
drag_until_logged "${palette_first_result[@]}" 753 203 "XProjectEditor: placed \"3rd Party Device\"" || fail "the 3rd-party device was not placed"
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
expect_saved 2 0 "two dropped devices"
grep -q 'X="150" Y="120"' "$project" || fail "the first device is not at (150, 120) on the lattice"

# 1b. The two control ports wired by a drag; Ctrl+Z takes the wire back, a second drag makes it
#     again.
step_until_saved "a control port dragged onto the other" "holds 2 1" wire_devices
step_until_saved "undo of the wire" "holds 2 0" press_keys ctrl+z
step_until_saved "the ports wired again" "holds 2 1" wire_devices
save_screenshot project-editor-wired.png

# 2. A selection rectangle across both devices, then Ctrl+C and Ctrl+V (four devices) and Ctrl+Z
#    (two again).
step_until_saved "copy and paste" "holds 4 2" band_then_keys ctrl+c ctrl+v
step_until_saved "undo of the paste" "holds 2 1" press_keys ctrl+z

# 3. The generic device moved by the Right key, the 3rd-party device deleted with its wire and
#    brought back by Ctrl+Z. (A rename typed into the grid is covered by palette_grid_smoke.sh.)
step_until_saved "the Right key" "holds 2 1 && grep -q 'X=\"160\" Y=\"120\"' \"\$project\"" click_then_keys 450 270 Right
step_until_saved "delete" "holds 1 0" click_then_keys 850 270 Delete
step_until_saved "undo of the delete" "holds 2 1" press_keys ctrl+z
save_screenshot project-editor-edited.png

# 4. Close, open again, save: the same bytes.
cp "$project" "$scratch/first.pjxml"
bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
bar_menu_until_window 0 2 "Please select the project file to open." || fail "Open showed no file chooser"
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for \"Stage\" is shown" || fail "the project did not open again"
bar_menu_until_logged 0 3 "Vevidez->xsaveProject: saved" $(( saves + 1 )) || fail "the reopened project was not saved"
[ "$(wires_in "$project")" -eq 1 ] || fail "the reopened project lost its wire"
cmp -s "$scratch/first.pjxml" "$project" || { diff "$scratch/first.pjxml" "$project"; fail "the second save wrote other bytes"; }

quit_through_menu
echo "project editor smoke: passed"
