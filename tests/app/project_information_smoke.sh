#!/usr/bin/env bash
# "Project Information" in the real application: a new project's author set to a text with XML
# characters (A&B <x>) through the dialog, the project saved, closed and opened again: the file
# holds the text escaped and the dialog shows it back. Screenshots to build/artefacts/dialogs/.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools
scratch_data_folder ' LANGUAGE="0"'
project="$home/Info.pjxml"
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/dialogs
start_program_until_ready

file_menu 1
wait_for_log "the project editor panel for a new project" || fail "no new project"

# "Project" is four to the right of "File"; "Project Information" is its first entry.
open_information() {
    bar_menu 3 1
    dialog=$(wait_for_window "Project Information") || fail "no Project Information dialog"
    focus_window "$dialog" || echo "note: the dialog did not take the keyboard"
    wait_for_screen_to_settle
}

# Positions inside the dialog window as the toolkit lays it out: the author field is the third
# row of the "Project" group; "Ok" is the left button, 39 pixels above the bottom edge, its left
# edge 110 pixels left of the middle.
press_ok() {
    local geometry width height
    geometry=$(xdotool getwindowgeometry --shell "$dialog") || fail "the dialog has no geometry"
    width=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
    height=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
    xdotool mousemove --window "$dialog" $(((width - 4) / 2 - 75)) $((height - 24)) click 1
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "^Project Information" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the dialog stayed open after Ok"
}

open_information
xdotool mousemove --window "$dialog" 260 140 click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 40 'A&B <x>'
save_screenshot project-information-typed.png
press_ok

file_menu 3
choose_file "Please select the project file to save to." "$project"
wait_for_log "Vevidez->xsaveProject: saved" || fail "the project was not saved"
grep -q 'AUTHOR="A&amp;B &lt;x&gt;"' "$project" || { grep -o 'AUTHOR="[^"]*"' "$project"; fail "the author is not in the file as typed"; }

file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for \"Info\"" || fail "the project did not open again"

# The reopened dialog shows the author: Ok without a change leaves the project unmodified,
# and a second save writes the same text.
open_information
save_screenshot project-information-reopened.png
press_ok
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 2 || fail "the reopened project was not saved"
grep -q 'AUTHOR="A&amp;B &lt;x&gt;"' "$project" || fail "the author did not survive the reopening"

quit_through_menu
echo "PASS"
