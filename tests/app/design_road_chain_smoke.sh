#!/usr/bin/env bash
# shellcheck disable=SC2046  # in_point and out_point give a screen point as two words
# The design road, first stretch, in the real application: two Devozi DSP processors dropped on a
# new project's drawing, the first with "Dante Card 64 x 64" picked in its card dialog (its card
# modules lie clear of its schematic's title block); the first one's schematic maximised and the
# chain "Analog In" > Gain > parametric equaliser > compressor > "Delay 10 ms" > "Analog Out"
# built and wired in it; the grid's resource figures of Core 1 and Core 2 differ for this design,
# as the figures the file stores do; "Save As" a new name: the drawing's title block names it at
# once. (design_road_pages_smoke.sh closes and opens its design.) Pictures in
# build/artefacts/design-road-chain/. Runs inside the private network namespace only.
set -u
title="Halvern Vevidez"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
# shellcheck source=tests/app/design_road_steps.sh
. "$(dirname "$0")/design_road_steps.sh"
road_head HV_DESIGN_ROAD_CHAIN_OWN_NET design-road-chain "$0" "$@"
project="$home/Road.pjxml"
renamed="$home/Road Final.pjxml"
processor="Devozi DSP Processor 1U"

# 1. Two processors, the first with the 64-channel Dante card and its Dante points set to the
#    most its list offers in the grid (the card module grows to 64 points); saved. The card
#    modules of its schematic lie clear of the title block: the document grew with them.
place_processor 40 40 1 pick_dante_64
place_processor 40 300 2
read -r ax ay < <(placed_at "XProjectEditor: placed \"$processor\"" 1)
save_project
[ "$(fact processors)" = 2 ] || fail "the saved project does not hold two processors"
[ "$(fact first-dante)" = "CARD_DANTE_N64x64_48K 1" ] || fail "the first processor holds the Dante card $(fact first-dante)"
open_schematic_maximised "$ax" "$ay" 1
# Saved with the panel's new size, so that a step below that leaves the design as it was saves
# the same bytes.
save_project
# The grid (nothing selected: the schematic's rows) lists "Num Of Dante" under the card slots,
# the Dante card's name on two lines; its list opens at the value chosen ("1"), and Up from there
# wraps to the last entry (64).
most_dante_points() {
    xdotool mousemove 960 960 click 1
    wait_for_screen_to_settle
    click_for_menu 1 1194 347 >/dev/null || return 0
    sleep 0.3
    xdotool key Up Return
    wait_for_no_menu 20 || { xdotool key Escape; wait_for_no_menu 10; }
    wait_for_screen_to_settle
}
step_until_fact "64 Dante points" first-dante "CARD_DANTE_N64x64_48K 64" most_dante_points
[ "$(fact cards-under-title-block)" = none ] || fail "card modules reach into the title block: $(fact cards-under-title-block)"
shot dante-card-64
step "two processors, the first with 64 Dante points; no card module under the title block"

# 2. The chain in the first one's schematic: "Analog Out" brought next to the rest, a Gain, a
#    parametric equaliser, a compressor and "Delay 10 ms" dropped from the palette and wired from
#    "Analog In" to "Analog Out", each wire from a block's first output to the next one's first
#    input.
step_until_fact "Analog Out brought near" analog-out "700 40 140" bring_analog_out_near
drop_module Gain 200 45
drop_module "Parametric Equalizer" 400 45
drop_module Compressor 200 250
drop_module "Delay 10 ms" 400 250
wait_for_screen_to_settle
save_project
read -r inx iny inw < <(fact analog-in)
read -r outx outy _ < <(fact analog-out)
read -r gx gy gw < <(fact gain)
read -r qx qy qw < <(fact equaliser)
read -r cx cy cw < <(fact compressor)
read -r dx dy dw < <(fact delay)
[ -n "${dw:-}" ] || fail "the saved schematic lacks a module of the chain: $(facts | tr '\n' ';')"
step_until_fact "Analog In to Gain" chain-links 1 wire_points $(out_point "$inx" "$iny" "$inw") $(in_point "$gx" "$gy")
step_until_fact "Gain to the equaliser" chain-links 2 wire_points $(out_point "$gx" "$gy" "$gw") $(in_point "$qx" "$qy")
step_until_fact "the equaliser to the compressor" chain-links 3 wire_points $(out_point "$qx" "$qy" "$qw") $(in_point "$cx" "$cy")
step_until_fact "the compressor to the delay" chain-links 4 wire_points $(out_point "$cx" "$cy" "$cw") $(in_point "$dx" "$dy")
step_until_fact "the delay to Analog Out" chain-links 5 wire_points $(out_point "$dx" "$dy" "$dw") $(in_point "$outx" "$outy")
chain="Analog In > Gain > Parametric Equalizer > Compressor > Delay 10 ms > Analog Out"
[ "$(fact chain)" = "$chain" ] || fail "the chain is $(fact chain)"
shot schematic-chain
step "the chain is built and wired"

# 3. The grid's resource figures per core (nothing selected): the MIPS rows of "Resource Usage
#    (Core 1)" and "(Core 2)" differ, as the figures the file stores do (at the two decimals shown).
# (The rows sit one line lower for the Dante card's name on two lines, and lower again for the
# "Num Of Network Voltage" name, which takes two lines at this width.)
xdotool mousemove 960 960 click 1
core_1=(1170 496 80 14)
core_2=(1170 686 80 14)
figures=(1040 485 225 375)
part_shot mips-core-1 "${core_1[@]}"
part_shot mips-core-2 "${core_2[@]}"
part_shot figures-while-editing "${figures[@]}"
read -r mips_1 mips_2 < <(fact mips)
[ "$(printf '%.2f' "$mips_1")" != "$(printf '%.2f' "$mips_2")" ] || fail "the file stores the same MIPS for both cores: $mips_1 $mips_2"
same_pictures mips-core-1 mips-core-2 && fail "the grid shows the same MIPS on both cores, where the file stores $mips_1 and $mips_2"
step "Core 1 and Core 2 show different MIPS; the file stores $mips_1 and $mips_2"

# 4. The schematic closed (its close button), "Save As" a new name: the drawing's title block (its
#    name rows at the lower right of the visible drawing) names the project at once.
xdotool mousemove 1021 89 mousemove 1019 89
sleep 0.2
xdotool click 1
wait_for_screen_to_settle
find_title_block
part_shot title-block-before-save-as "${title_block[@]}"
bar_menu_until_window 0 4 "Please select the project file to save to." || fail "Save As opened no file chooser"
choose_file "Please select the project file to save to." "$renamed"
saves=$((saves + 1))
wait_for_log "saved \"$renamed\" as \"Road Final\"" || fail "the project was not saved as the new name"
part_shot title-block-after-save-as "${title_block[@]}"
same_pictures title-block-before-save-as title-block-after-save-as && fail "the title block still names the project as before Save As"
project=$renamed
step "saved as \"Road Final\": the title block follows"

shot saved-as
wait_for_screenshots
quit_through_menu
echo "[$SECONDS s] design road chain smoke test passed"
