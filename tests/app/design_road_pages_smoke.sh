#!/usr/bin/env bash
# The design road, the module pages (one half; design_road_reopen_smoke.sh opens the other), in the
# real application: a Devozi DSP processor's schematic maximised and six modules dropped in it from
# the palette; each module's page opened by a double-click, its first switch turned (one value
# each) and the page closed; the router's "Source" list offers "None" and the router's own inputs
# only (Up from the chosen entry wraps to the last: "Input 1" for a one-input router); a "Logic
# AND" (a block without parameters) opened by a double-click says so in a box and logs it below
# ERROR. Saved, closed, opened and saved
# again: every value is still there. Pictures in build/artefacts/design-road-pages/. Runs inside
# the private network namespace only.
set -u
title="Halvern Vevidez"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
# shellcheck source=tests/app/design_road_steps.sh
. "$(dirname "$0")/design_road_steps.sh"
road_head HV_DESIGN_ROAD_PAGES_OWN_NET design-road-pages "$0" "$@"
project="$home/Pages Road.pjxml"

# 1. The processor, its schematic maximised, six modules dropped; 2. each page opened on its
#    module's title row, its first switch clicked and the page closed (its close button at the
#    panel's top right).
drop_modules_on_a_grid Router Mute Polarity "Delay 10 ms" "Graphic Equalizer" "Noise Gate"
switch_on_every_page

# 3. The router's "Source" list: Up from the entry chosen ("None") wraps to the last one, which
#    must be the router's last input ("Input 1", value 1), not an input it does not have.
read -r lx ly _ < <(controls "Router@0")
inputs=$(grep -o '<COMPONENT [^>]*NAME="Router"[^>]*>' "$project" | grep -oE ' NUM_IN="[0-9]+"' | grep -oE '[0-9]+')
pick_last_source() {
    open_page Router
    click_for_menu 1 $((page_origin[0] + lx)) $((page_origin[1] + ly)) >/dev/null || { close_page; return 0; }
    sleep 0.3
    shot router-source-list
    xdotool key Up Return
    wait_for_no_menu 20 || { xdotool key Escape; wait_for_no_menu 10; }
    close_page
}
read -r _ _ _ _ chosen < <(controls "Router@0")
for attempt in 1 2 3; do
    pick_last_source
    save_project
    read -r _ _ _ _ source < <(controls "Router@0")
    [ "$source" != "$chosen" ] && break
    [ "$attempt" -eq 3 ] && fail "the router's Source list took no pick"
done
[ "$source" = "$inputs" ] || fail "the last entry of the router's Source list is input $source; the router has $inputs input(s)"
step "the router's Source list ends at its input $inputs"

# 4. "Logic AND" (the palette scrolled to its end, the block in the Logic branch) double-clicked:
#    a box says it has no parameters, and the log notes it at INFO, no ERROR.
xdotool mousemove 100 600
xdotool click --repeat 20 --delay 30 5
wait_for_screen_to_settle
drop_module_at() {
    drag_until_logged "$1" "$2" $((sx0 + $3)) $((sy0 + $4)) "XSchematicEditor: placed \"$5\"" || fail "$5 was not placed"
    xdotool mousemove 960 960 click 1
}
drop_module_at 53 646 200 520 "Logic AND"
errors=$(count_log "*ERROR")
double_click_until_logged $((sx0 + 200 + 30)) $((sy0 + 520 + 7)) "no parameter page for" || fail "the block without parameters logged nothing"
grep -F "no parameter page for" "$log" | tail -1 | grep -qF "*INFO" || fail "the block without parameters is logged as $(grep -F "no parameter page for" "$log" | tail -1)"
box=$(grep -F "XMessageBox: shown" "$log" | tail -1 | sed -E 's/.*shown "([^"]*)".*/\1/' | tr -d '\r')
answer_box "$box" "" Return
[ "$(count_log "*ERROR")" -eq "$errors" ] || fail "ERROR lines after the double-click: $(grep -F "*ERROR" "$log" | tail -n +$((errors + 1)))"
step "the block without parameters: \"$box\", logged at INFO"

# 5. Saved, closed, opened and saved again: the values are those saved before.
save_project
controls "${modules[@]}" "Router@0" >"$scratch/saved.txt"
bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
open_project_file "$project" "the project editor panel for \"Pages Road\" is shown"
bar_menu_until_logged 0 3 "Vevidez->xsaveProject: saved" $((saves + 1)) || fail "the opened project was not saved"
saves=$((saves + 1))
controls "${modules[@]}" "Router@0" >"$scratch/reopened.txt"
cmp -s "$scratch/saved.txt" "$scratch/reopened.txt" || fail "values changed by close and open: $(diff "$scratch/saved.txt" "$scratch/reopened.txt")"
shot reopened
step "closed and opened: the values are kept"
wait_for_screenshots
quit_through_menu
echo "[$SECONDS s] design road pages smoke test passed"
