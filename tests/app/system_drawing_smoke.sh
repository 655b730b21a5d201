#!/usr/bin/env bash
# The system drawing fixture (every port and cable kind, system components, Dante devices,
# drawing items with a PNG and a JPEG picture) in the real application: opened through the
# menu and the file chooser, saved, closed, opened and saved again. Both saves must give the
# fixture's bytes after its header, and no object of the file may be unknown to the program.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
fixture=$3
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"

scratch_data_folder
project="$home/SystemDrawing.pjxml"
cp "$fixture" "$project"

start_program

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# Open (entry 2) through the chooser; a file of another build's version is first copied beside
# itself and then opens the same way.
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for" || fail "the fixture did not open"

file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" || fail "the opened fixture was not saved"
cp "$project" "$scratch/first.pjxml"

file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"

file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for" 2 || fail "the saved file did not open again"
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 2 || fail "the reopened project was not saved"
cmp -s "$scratch/first.pjxml" "$project" || { diff "$scratch/first.pjxml" "$project" | head -20; fail "the second save wrote other bytes"; }

body() { sed -n '/<\/QUELTA_HEADER>/,$p' "$1" | tail -n +2; }
cmp -s <(body "$fixture") <(body "$project") || { diff <(body "$fixture") <(body "$project") | head -20; fail "the saved drawing differs from the fixture"; }
grep -q "Not Yet Implemented" "$log" && fail "the program met an object type it cannot make: $(grep "Not Yet Implemented" "$log" | head -3)"

quit_through_menu
echo "system drawing smoke test passed"
