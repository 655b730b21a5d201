#!/usr/bin/env bash
# Save As onto a project file that exists, in the real application, typed as a user types it:
# the name without ".pjxml". A new project is saved as "Site Final.pjxml"; Save As with "Site
# Final" then asks whether to replace that file (the name the program writes, with its
# extension). "Cancel" leaves the file as it was; a second Save As answered "Overwrite" replaces
# it. Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools

scratch_data_folder
project="$home/Site Final.pjxml"
chooser_title="Please select the project file to save to."
question="File already exists"

# Types the name into the save chooser and confirms it once; waits until the chooser has gone
# (a box may follow at once, so the confirming key is never given twice while the chooser has
# left).
type_into_save_chooser() {
    local chooser
    chooser=$(wait_for_window "$chooser_title") || fail "no file chooser \"$chooser_title\""
    focus_window "$chooser" || echo "note: the file chooser did not take the keyboard"
    # The "file:" field sits along the bottom of the 600 x 500 chooser.
    xdotool mousemove --window "$chooser" 320 437 click 1
    sleep 0.3
    xdotool key ctrl+a BackSpace
    xdotool type --delay 10 "$1"
    xdotool key Return
    for i in $(seq 1 300); do
        xdotool search --onlyvisible --name "^$chooser_title" 2>/dev/null | grep -qx "$chooser" || return 0
        # A Return lost on a loaded machine is given once more, never once a box has come.
        if [ "$i" -eq 30 ] && ! xdotool search --onlyvisible --name "^$question" >/dev/null 2>&1; then
            xdotool mousemove --window "$chooser" 320 437 click 1 key Return
        fi
        sleep 0.1
    done
    fail "the file chooser stayed open"
}

start_program_until_ready

new_project
step "new project"
# File > Save: a new project has no file yet, so the chooser asks for one.
file_menu 3
type_into_save_chooser "$project"
wait_for_log "Vevidez->xsaveProject: saved" 1 || fail "the new project was not saved"
[ -f "$project" ] || fail "no $project"
first=$(md5sum <"$project")
step "saved as $project"

# Save As (File, entry 4) with the name typed without its extension: the program asks about
# the file it would write; "Cancel" saves nothing.
file_menu 4
type_into_save_chooser "$home/Site Final"
answer_box "$question" "There's already a file called: $project" Escape
step "replacing refused"
wait_for_program_idle || echo "note: the program was still busy"
xdotool search --onlyvisible --name "^$chooser_title" >/dev/null 2>&1 && fail "the chooser came back after \"Cancel\""
[ "$(count_log "Vevidez->xsaveProject: saved")" -eq 1 ] || fail "a refused replacement saved the project"
[ "$(md5sum <"$project")" = "$first" ] || fail "a refused replacement changed $project"
[ -e "$home/Site Final" ] && fail "a file without the extension was written"
[ -e "$project""_Backup_1" ] && fail "a refused replacement rotated the backups"
step "the file is as it was"

# Save As again, "Overwrite": the file is replaced (its old bytes kept as the first backup).
file_menu 4
type_into_save_chooser "$home/Site Final"
answer_box "$question" "There's already a file called: $project" Return 2
wait_for_log "Vevidez->xsaveProject: saved" 2 || fail "the agreed replacement was not saved"
[ "$(md5sum <"$project")" != "$first" ] || fail "the agreed replacement left $project as it was"
[ "$(md5sum <"$project""_Backup_1")" = "$first" ] || fail "the replaced file was not kept as the first backup"
[ "$(count_log "XMessageBox: shown \"$question\"")" -eq 2 ] || fail "the question was not asked once per Save As"
step "replaced after \"Overwrite\""

quit_through_menu
echo "PASS"
