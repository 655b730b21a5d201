#!/usr/bin/env bash
# The design road, the module pages, in the real application: a Devozi DSP processor's schematic
# maximised and a dozen modules dropped in it from the palette; each module's page opened by a
# double-click, its first switch turned (one value each) and the page closed; the router's
# "Source" list offers "None" and the router's own inputs only (Up from the chosen entry wraps to
# the last: "Input 1" for a one-input router); a "Logic AND" (a block without parameters) opened
# by a double-click says so in a box and logs it below ERROR. Saved, closed, opened and saved
# again: every value is still there. Pictures in build/artefacts/design-road-pages/. Runs inside
# the private network namespace only.
set -u
title="Halvern Vevidez"

fail() {
    echo "FAIL: $* (after $SECONDS s)"
    if [ -f "${log:-}" ]; then
        echo "--- the steps in the program's log:"
        grep -E "Start-up complete|project editor panel|xsaveProject: saved|shows the child panel|placed|maximised|project closed|XMessageBox: shown|ERROR" \
            "$log" | tr -d '\r' | cut -c1-200 | tail -n 30
    fi
    exit 1
}
step() { echo "[$SECONDS s] $*"; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
# shellcheck source=tests/app/design_road_steps.sh
. "$(dirname "$0")/design_road_steps.sh"
road_head HV_DESIGN_ROAD_PAGES_OWN_NET design-road-pages "$0" "$@"
project="$home/Pages Road.pjxml"
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
generated_pages="$(dirname "$app")/../generated/panels"

# The controls the pages show (design_road_pages.py): "x y P C V" per query.
controls() { /usr/bin/python3 "$(dirname "$0")/design_road_pages.py" "$project" "$source_root" "$generated_pages" "$@"; }

# 1. The processor, its schematic maximised, a dozen modules dropped on a grid of places.
place_processor 40 40 1
open_schematic_maximised 40 40 1
modules=(Router Mute Polarity "Delay 10 ms" "Parametric Equalizer" "Graphic Equalizer" "High Shelf Filter" Compressor
    Expander Ducker Limiter "Noise Gate")
declare -A at
for k in "${!modules[@]}"; do
    at[${modules[$k]}]="$((200 + 140 * (k % 4))) $((40 + 160 * (k / 4)))"
    # shellcheck disable=SC2086  # a place is two words
    drop_module "${modules[$k]}" ${at[${modules[$k]}]}
done
wait_for_screen_to_settle
save_project
shot modules-dropped
controls "${modules[@]}" >"$scratch/before.txt" || fail "the pages lack their switches: $(cat "$scratch/before.txt")"
step "a dozen modules dropped"

# 2. Each page opened on its module's title row, its first switch clicked and the page closed
#    (its close button at the panel's top right). The page's place comes from its log line: the
#    panel at (253, 80) + (x, y) on the screen, its content 15 below the panel's top.
page_origin=()
open_page() {
    local name=$1 n x y bx by bw bh
    read -r x y <<<"${at[$name]}"
    n=$(($(count_log "XEditorPanel: shows the child panel \"$name\"") + 1))
    double_click_until_logged $((sx0 + x + 48)) $((sy0 + y + 7)) "XEditorPanel: shows the child panel \"$name\"" "$n" \
        || fail "the page of $name did not open"
    read -r bx by bw bh < <(panel_bounds "$name" "$n")
    page_origin=($((253 + bx)) $((95 + by)))
    page_close=($((253 + bx + bw - 11)) $((80 + by + 8)))
    wait_for_screen_to_settle "" 4
}
close_page() {
    xdotool mousemove $((page_close[0] + 2)) "${page_close[1]}" mousemove "${page_close[@]}"
    sleep 0.2
    xdotool click 1
    wait_for_screen_to_settle "" 4
}
switch_on_page() {
    local name=$1 cx cy
    read -r cx cy _ < <(controls "$name")
    open_page "$name"
    xdotool mousemove $((page_origin[0] + cx + 2)) $((page_origin[1] + cy)) mousemove $((page_origin[0] + cx)) $((page_origin[1] + cy))
    sleep 0.2
    xdotool click 1
    wait_for_screen_to_settle "" 4
    [ -n "${page_shot:-}" ] && shot "page-$(tr 'A-Z ' 'a-z-' <<<"$name")"
    close_page
}
page_shot=1
for name in "${modules[@]}"; do
    switch_on_page "$name"
done
page_shot=
# A click lost on a loaded machine left its value: those pages are visited again, twice at most.
for round in 1 2 3; do
    save_project
    controls "${modules[@]}" >"$scratch/after.txt"
    unchanged=()
    while IFS= read -r -u 3 name && IFS= read -r -u 4 before && IFS= read -r -u 5 after; do
        [ "$before" = "$after" ] && unchanged+=("$name")
    done 3< <(printf '%s\n' "${modules[@]}") 4<"$scratch/before.txt" 5<"$scratch/after.txt"
    [ ${#unchanged[@]} -eq 0 ] && break
    [ "$round" -eq 3 ] && fail "the switch of ${unchanged[*]} did not change its value"
    echo "note: the switch of ${unchanged[*]} did not change its value; clicked again"
    for name in "${unchanged[@]}"; do switch_on_page "$name"; done
done
paste -d ' ' <(printf '%s\n' "${modules[@]}") "$scratch/before.txt" "$scratch/after.txt"
step "a dozen pages each changed one value"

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
