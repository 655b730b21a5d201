#!/usr/bin/env bash
# Drives the real application through a project's life the way a user does, with the menu bar
# and the file chooser: a new project, saved under a name typed into the chooser, closed,
# opened again through the chooser and saved once more; the second save must give the same
# bytes as the first. Then the application quits through its menu with exit code 0.
# Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
home="$scratch/home"
data="$home/HalvernZuvovaz"
log="$data/DevoziSystem.log"
project="$home/Site.pjxml"
mkdir -p "$data"
printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE"/></QUELTA>\n' \
    > "$data/Settings.xml"

# The file chooser starts in the home folder.
HOME="$home" HV_LOG_LEVEL=3 XDG_DATA_HOME="$home" "$app" >"$scratch/out.txt" 2>&1 &
pid=$!

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# New project (entry 1), then save (entry 3 once a project is open): a new project has no file yet.
file_menu 1
wait_for_log "the project editor panel for a new project" || fail "no new project"
file_menu 3
choose_file "Please select the project file to save to." "$project"
wait_for_log "Vevidez->xsaveProject: saved" || fail "the new project was not saved"
[ -f "$project" ] || fail "no project file"
cp "$project" "$scratch/first.pjxml"

# Close (entry 5): the saved project closes without a question.
file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"

# Open (entry 2) the same file through the chooser, then save (entry 3) again.
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for \"Site\"" || fail "the project did not open again"
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" 2 || fail "the reopened project was not saved"
cmp -s "$scratch/first.pjxml" "$project" || { diff "$scratch/first.pjxml" "$project"; fail "the second save wrote other bytes"; }
grep -q "<PROJECT " "$project" || fail "no PROJECT element in the file"

# Quit through the menu's last entry.
quit_through_menu
grep -qF "$project" "$data/Settings.xml" || fail "the project is not in the recent list"

echo "project smoke test passed"
