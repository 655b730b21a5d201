#!/usr/bin/env bash
# Drives the palette and the property grid of the real application: a new project, a search in
# the palette whose results are dropped onto the system drawing, one device selected (the grid
# shows its groups), both selected (differing rows show "<-->"), a rename typed into the grid's
# Name field and taken back with Ctrl+Z, and the palette's branch states kept in Settings.xml
# across a restart. Saves build/artefacts/palette.png, palette-search.png, grid.png and
# grid-multi.png. Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -n "${log:-}" ] && tail -20 "$log"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools

scratch_data_folder
project="$home/Hall.pjxml"
start_program 4

# Screen positions in the 1280 x 1024 Xvfb screen, the window at (0, 0) (the palette's are in
# app_smoke_helpers.sh): the open/close arrow of the palette's first row ("Devices") and the
# grid's Name field (group "Component": ID, Name, Type rows).
devices_arrow=(5 78)
grid_name=(1190 93)

# The newest grid load line of the log.
last_load() { grep -F "XObjectPropertyDisplay::XloadSelection:" "$log" | tail -1 | tr -d '\r'; }

# Waits for a grid load line holding the text, newer than the n-th load.
wait_for_load() {
    local text=$1 after=$2
    for _ in $(seq 1 300); do
        if [ "$(count_log "XObjectPropertyDisplay::XloadSelection:")" -gt "$after" ] && last_load | grep -qF -- "$text"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

save_project() {
    file_menu 3
    [ "$2" -eq 1 ] && choose_file "Please select the project file to save to." "$1"
    wait_for_log "Vevidez->xsaveProject: saved" "$2" || fail "the project was not saved"
}

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
file_menu 1
wait_for_log "the project editor panel for a new project is shown" || fail "no project editor"
save_screenshot palette.png 0 0 260 700

# 1. Search results dropped onto the drawing.
palette_search "Generic Device"
save_screenshot palette-search.png 0 0 260 300
drag_until_logged "${palette_first_result[@]}" 403 203 "XProjectEditor: placed \"Generic Device\" at (150, 120)" || fail "the search result was not placed"
wait_for_screen_to_settle
palette_search "3rd Party Device"
drag_until_logged "${palette_first_result[@]}" 753 203 "XProjectEditor: placed \"3rd Party Device\"" || fail "the second search result was not placed"
wait_for_screen_to_settle
xdotool mousemove "${palette_done_button[@]}" click 1

# 2. One device: its groups; both (a band across them): the differing rows.
loads=$(count_log "XObjectPropertyDisplay::XloadSelection:")
xdotool mousemove 450 270 click 1
wait_for_load "1 object(s); groups 0," "$loads" || fail "one device selected: $(last_load)"
last_load | grep -qE "differing $" || fail "one device shows no differing rows: $(last_load)"
save_screenshot grid.png 1000 0 280 700

loads=$(count_log "XObjectPropertyDisplay::XloadSelection:")
xdotool mousemove 980 345 mousedown 1
for i in 1 2 3 4 5 6; do
    xdotool mousemove $(( 980 - 100 * i )) $(( 345 - 25 * i ))
    sleep 0.05
done
xdotool mouseup 1
wait_for_load "2 object(s)" "$loads" || fail "two devices selected: $(last_load)"
last_load | grep -qE "differing (.*,)?1(,|$)" || fail "the names differ but row 1 is not marked: $(last_load)"
save_screenshot grid-multi.png 1000 0 280 700

# 3. A rename typed into the grid, then Ctrl+Z on the drawing takes it back. A click on the
#    background ends the band's selection first (a click on a selected device keeps it).
xdotool mousemove 700 700 click 1
wait_for_screen_to_settle
loads=$(count_log "XObjectPropertyDisplay::XloadSelection:")
xdotool mousemove 450 270 click 1
wait_for_load "1 object(s)" "$loads" || fail "one device selected again: $(last_load)"
wait_for_screen_to_settle
# Keys go to the window that holds the X input focus: with no window manager nothing gives it
# back to the main window after the chooser or a menu, so the driver does.
focus_window "$(main_window)" || fail "the main window did not take the keyboard"
xdotool mousemove "${grid_name[@]}" click 1
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "Stage Left"
xdotool key Return
wait_for_log "XObjectPropertyDisplay::XpropertyDataChangedHandler: property 1 applied" \
    || fail "the typed name did not reach the grid"
save_project "$project" 1
grep -q 'NAME="Stage Left"' "$project" || fail "the rename is not in the saved project"
# The X focus first: the toolkit hands the keyboard to the component that last had it (the
# grid's field) when its window gets the focus back, so the click on the drawing comes after.
focus_window "$(main_window)" || fail "the main window did not take the keyboard"
xdotool mousemove 450 270 click 1
wait_for_screen_to_settle
xdotool key ctrl+z
save_project "$project" 2
grep -q 'NAME="Stage Left"' "$project" && fail "Ctrl+Z did not take the rename back"
grep -q 'NAME="Generic Device' "$project" || fail "the undone name is not the old one"

# 4. Branch states survive a restart: "Devices" closed by the user stays closed, the rest open.
xdotool mousemove "${devices_arrow[@]}" click 1
wait_for_screen_to_settle
quit_through_menu
brand_state() { grep -o 'SYSTEM_VIRENTOL_BRAND_TREE="[^"]*"' "$settings"; }
brand_state | grep -qF '(Other System Components)' || fail "the palette's state was not kept: $(brand_state)"
brand_state | grep -qF '(Devices)' && fail "the closed branch is kept open: $(brand_state)"
first_state=$(brand_state)

mv "$log" "$scratch/first-run.log"
start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "the second start did not complete"
quit_through_menu
second_state=$(brand_state)
[ "$first_state" = "$second_state" ] || fail "the state changed across the restart: $first_state / $second_state"

echo "palette and grid smoke: passed"
