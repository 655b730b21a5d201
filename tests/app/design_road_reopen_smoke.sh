#!/usr/bin/env bash
# The design road, the module pages (the other half; design_road_pages_smoke.sh opens the first)
# and a close and open, in the real application: a Devozi DSP processor's schematic maximised,
# six modules dropped in it, each page opened with one value changed; the grid's resource figures
# of Core 1 and Core 2 differ, as the file stores them; the equaliser's and the compressor's pages
# opened again in the maximised schematic and the schematic restored to its normal size (the pages
# show what fits): the file keeps each page at the size it was first shown. Closed and opened: the
# drawing's title block, the values and the grid's figures are as before, and both pages open at
# their first size again. Pictures in build/artefacts/design-road-reopen/. Runs inside the private
# network namespace only.
set -u
title="Halvern Vevidez"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
# shellcheck source=tests/app/design_road_steps.sh
. "$(dirname "$0")/design_road_steps.sh"
road_head HV_DESIGN_ROAD_REOPEN_OWN_NET design-road-reopen "$0" "$@"
project="$home/Reopen Road.pjxml"
processor="Devozi DSP Processor 1U"

# 1. Six modules, one value on each page.
drop_modules_on_a_grid "Parametric Equalizer" "High Shelf Filter" Compressor Expander Ducker Limiter
switch_on_every_page

# 2. The grid's figures per core (nothing selected: the schematic's rows): the MIPS rows of
#    "Resource Usage (Core 1)" and "(Core 2)" differ, as the figures the file stores do (at the two
#    decimals shown).
xdotool mousemove 960 960 click 1
figures=(1160 449 103 360)
part_shot mips-core-1 1170 461 80 14
part_shot mips-core-2 1170 651 80 14
part_shot figures-while-editing "${figures[@]}"
read -r mips_1 mips_2 < <(fact mips)
[ "$(printf '%.2f' "$mips_1")" != "$(printf '%.2f' "$mips_2")" ] || fail "the file stores the same MIPS for both cores: $mips_1 $mips_2"
same_pictures mips-core-1 mips-core-2 && fail "the grid shows the same MIPS on both cores, where the file stores $mips_1 and $mips_2"
step "Core 1 and Core 2 show different MIPS; the file stores $mips_1 and $mips_2"

# 3. The equaliser's and the compressor's pages opened in the maximised schematic, the schematic
#    restored (the button left of its close button) and saved: the file keeps the sizes the pages
#    were first shown at.
# The size the file keeps for a module's page (its EDIT_ATTR), "w h".
kept_size() {
    /usr/bin/python3 - "$project" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
m = next((c for c in root.iter("COMPONENT") if c.get("NAME") == sys.argv[2] and "DSP_TYPE" in c.attrib), None)
e = m.find("EDIT_ATTR") if m is not None else None
print("%s %s" % (e.get("WIDTH"), e.get("HEIGHT")) if e is not None else "none")
PY
}
open_page "Parametric Equalizer"
open_page Compressor
shot pages-in-maximised-schematic
click_until_logged 1004 89 "XBaseTitleBarPanel: restored \"$processor\"" 1 10 || fail "the schematic was not restored"
wait_for_screen_to_settle
shot pages-in-restored-schematic
save_project
for name in "Parametric Equalizer" Compressor; do
    [ "$(kept_size "$name")" = "${first_size[$name]}" ] \
        || fail "the file keeps the $name page at $(kept_size "$name"), not at the ${first_size[$name]} it was first shown"
done
controls "${modules[@]}" >"$scratch/saved.txt"
find_title_block
part_shot title-block-before-close "${title_block[@]}"
step "the pages' sizes are kept: ${first_size[Parametric Equalizer]} and ${first_size[Compressor]}"

# 4. Closed and opened: the title block, the values and the grid's figures as before; both pages
#    open at their first size.
bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
open_project_file "$project" "the project editor panel for \"Reopen Road\" is shown"
part_shot title-block-after-reopen "${title_block[@]}"
same_pictures title-block-before-close title-block-after-reopen || fail "the title block differs after the open"
controls "${modules[@]}" >"$scratch/reopened.txt"
cmp -s "$scratch/saved.txt" "$scratch/reopened.txt" || fail "values changed by close and open: $(diff "$scratch/saved.txt" "$scratch/reopened.txt")"
open_schematic_maximised 40 40 2
xdotool mousemove 960 960 click 1
part_shot figures-after-reopen "${figures[@]}"
same_pictures figures-while-editing figures-after-reopen || fail "the resource figures after the open differ from those while editing"
for name in "Parametric Equalizer" Compressor; do
    open_page "$name"
    [ "$page_size" = "${first_size[$name]}" ] || fail "the $name page opened again at $page_size, not at the ${first_size[$name]} it was first shown"
done
shot reopened
step "opened again: the same title block, values, figures and page sizes"
wait_for_screenshots
quit_through_menu
echo "[$SECONDS s] design road reopen smoke test passed"
