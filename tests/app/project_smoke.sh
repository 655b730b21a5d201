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

# Waits until the log holds the text at least n times, at most 120 s.
wait_for_log() {
    local text=$1 n=${2:-1}
    for _ in $(seq 1 1200); do
        [ "$(grep -cF "$text" "$log" 2>/dev/null)" -ge "$n" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Opens the "File" menu (the bar's second menu) and picks its entry n among the enabled ones
# (counted from the top; 0 picks the last, "Exit Application").
file_menu() {
    local window keys=()
    window=$(xdotool search --name "^$title\$" | head -1)
    [ -n "$window" ] || fail "no main window"
    xdotool mousemove --window "$window" 90 12 click 1
    sleep 0.5
    if [ "$1" -eq 0 ]; then keys=(Up); else for _ in $(seq 1 "$1"); do keys+=(Down); done; fi
    xdotool key "${keys[@]}" Return
}

# Types a full path into the file chooser titled by the text and confirms it.
choose_file() {
    local chooser=""
    for _ in $(seq 1 300); do
        chooser=$(xdotool search --name "^$1" 2>/dev/null | head -1)
        [ -n "$chooser" ] && break
        sleep 0.1
    done
    [ -n "$chooser" ] || fail "no file chooser \"$1\""
    sleep 0.5
    # The "file:" field sits along the bottom of the 600 x 500 chooser.
    xdotool mousemove --window "$chooser" 320 437 click 1
    sleep 0.3
    xdotool type --delay 10 "$2"
    xdotool key Return
    sleep 0.3
    xdotool key Return
}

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
file_menu 0
for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "application still running 60 s after the quit request"
wait "$pid"; rc=$?
[ $rc -eq 0 ] || { cat "$scratch/out.txt"; fail "exit code $rc"; }
grep -qF "$project" "$data/Settings.xml" || fail "the project is not in the recent list"

echo "project smoke test passed"
