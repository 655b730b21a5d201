#!/usr/bin/env bash
# shellcheck disable=SC2046  # at() and the other point helpers give a screen point as two words
# The design road a new user takes in one sitting, in the real application: with no project the
# empty "Device Management" menu and then "File" open; a new project; two Devozi DSP processors
# dropped from the palette and wired; the first one's schematic opened and a chain built in it
# (its "Analog In" into a Gain module into a parametric equaliser into its "Analog Out", each
# module dropped from the palette and each wire dragged); the schematic closed (the palette
# lists devices again); a Devozi control device whose page gets a dial dropped with Ctrl from
# the Gain page (bound to the module's gain); Ctrl+Z right after a menu pick takes back the
# last edit; "Save As" to a new name (the header shows it at once: the same pixels as after the
# file is opened again); closed and opened again (the chain, the wires and the binding are in
# the file); the bill of material and the drawings (JPEG and DXF) exported; and neither
# "BOM_Excel_temp" nor "TempProjectXML.zip" left in the data folder. The template's modules
# and the dropped ones lie clear of each other. Screenshots go to
# build/artefacts/new-user-road/. Runs inside the private network namespace only.
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() {
    fail_with_steps "$*" "Start-up complete|painted|project editor panel|xsaveProject: saved|shows the child panel|XMessageBox: shown|project closed|placed|XDeviceCardConfigDialog" \
        180 40 30
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
# shellcheck source=tests/app/design_road_steps.sh
. "$(dirname "$0")/design_road_steps.sh"
enter_own_namespace HV_NEW_USER_ROAD_OWN_NET "$0" "$@"

check_display_tools
/usr/bin/python3 -c "import openpyxl, ezdxf" || fail "python3-openpyxl and python3-ezdxf are needed (scripts/setup.sh installs them)"
scratch_data_folder
project="$home/Road.pjxml"
renamed="$home/Road Final.pjxml"
out="$scratch/out"
mkdir -p "$out/jpeg" "$out/dxf"
shots="${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/new-user-road"
mkdir -p "$shots"
rm -f "$shots"/*.png
shot() { save_screenshot "new-user-road/$1.png" "${@:2}"; }

start_program_until_ready
window=$(main_window)
[ -n "$window" ] || fail "no main window"
step "started"

# 1. No project yet: "Device Management" has no entries; after it, "File" must still open (the
#    bar's own log line says each menu was painted).
xdotool mousemove --window "$window" 363 12 click 1
wait_for_log 'menu "Device Management" painted' 1 30 || fail "the empty menu did not open"
shot menu-empty-device-management 0 0 700 300
xdotool key Escape
wait_for_no_menu 10 || fail "the empty menu stayed open"
xdotool mousemove --window "$window" 90 12 click 1
wait_for_log 'menu "File" painted' 1 30 || fail "File did not open after the empty menu"
shot menu-file-after-empty 0 0 700 400
xdotool key Escape
wait_for_no_menu 10 || fail "the File menu stayed open"
step "the menu bar opens File after the empty menu"

# 2. A new project.
new_project
shot new-project
saves=0

# The drawing starts at (253, 78) on the screen (palette 250 wide, view buttons 24 high).
drawing=(253 78)


# 3. Two Devozi DSP processors from the palette, side by side, each confirming its card
#    configuration, then wired: the first one's "Logic Out 1" (the first point on its right
#    edge) dragged onto the second one's "Logic In 1" (the first on its left edge).
processor="Devozi DSP Processor 1U"
palette_search "$processor"
drag_until_logged "${palette_first_result[@]}" $((drawing[0] + 40)) $((drawing[1] + 45)) \
    "XProjectEditor: placed \"$processor\"" || fail "the first processor was not placed"
take_card_dialog 1
wait_for_screen_to_settle
palette_search "$processor"
drag_until_logged "${palette_first_result[@]}" $((drawing[0] + 450)) $((drawing[1] + 45)) \
    "XProjectEditor: placed \"$processor\"" 2 || fail "the second processor was not placed"
take_card_dialog 2
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
read -r ax ay < <(placed_at "XProjectEditor: placed \"$processor\"" 1)
read -r px py < <(placed_at "XProjectEditor: placed \"$processor\"" 2)
echo "processors at ($ax, $ay) and ($px, $py)"
save_project
[ "$(fact processors)" = 2 ] || fail "the saved project does not hold two processors"
aw=$(fact first-width)
step_until_fact "the processors wired" system-links 1 \
    wire_points $((drawing[0] + ax + aw - 11)) $((drawing[1] + ay + 40)) $((drawing[0] + px + 10)) $((drawing[1] + py + 40))
shot processors-wired
step "two processors placed and wired"

# 4. The first processor's schematic: opened by a double-click (its panel opens over the
#    block), maximised (the button left of its close button), the template's "Analog Out"
#    brought next to the rest with the view zoomed out (Ctrl and the wheel, 80 notches reach
#    the smallest zoom, 0.3) and the zoom turned back (1.0, the largest); then a Gain module
#    and a parametric equaliser from the palette, and the wires "Analog In" > Gain >
#    equaliser > "Analog Out", each from a block's first output to the next one's first input.
double_click_until_logged $((drawing[0] + ax + 30)) $((drawing[1] + ay + 25)) "XEditorPanel: shows the child panel \"$processor\"" \
    || fail "the processor's schematic did not open"
click_until_logged $((drawing[0] + ax + 402)) $((drawing[1] + ay + 8)) "XBaseTitleBarPanel: maximised \"$processor\"" 1 10 \
    || fail "the schematic's panel was not maximised"
wait_for_screen_to_settle
shot schematic-maximised
# Saved with the panel's new size, so that a step below that leaves the design as it was saves
# the same bytes.
save_project
# The maximised schematic's origin on the screen (in_point and out_point, design_road_steps.sh).
sx0=255
sy0=97
step_until_fact "Analog Out brought near" analog-out "700 40 140" bring_analog_out_near
drag_until_logged 43 113 $((sx0 + 250)) $((sy0 + 45)) "XSchematicEditor: placed \"Gain\"" || fail "the Gain module was not placed"
xdotool mousemove 700 900 click 1
drag_until_logged 73 391 $((sx0 + 450)) $((sy0 + 45)) "XSchematicEditor: placed \"Parametric Equalizer\"" \
    || fail "the equaliser was not placed"
xdotool mousemove 700 900 click 1
wait_for_screen_to_settle
save_project
read -r inx iny inw < <(fact analog-in)
read -r outx outy _ < <(fact analog-out)
read -r gx gy gw < <(fact gain)
read -r qx qy qw < <(fact equaliser)
step_until_fact "Analog In to Gain" chain-links 1 wire_points $(out_point "$inx" "$iny" "$inw") $(in_point "$gx" "$gy")
step_until_fact "Gain to the equaliser" chain-links 2 wire_points $(out_point "$gx" "$gy" "$gw") $(in_point "$qx" "$qy")
step_until_fact "the equaliser to Analog Out" chain-links 3 wire_points $(out_point "$qx" "$qy" "$qw") $(in_point "$outx" "$outy")
[ "$(fact chain)" = "Analog In > Gain > Parametric Equalizer > Analog Out" ] || fail "the chain is $(fact chain)"
shot schematic-chain
step "the chain is built and wired"

# 5. The schematic's panel closed (its close button, top right of the maximised panel): the
#    palette lists the devices again, not the schematic's modules, so that the control device
#    is found by its search and dropped on the drawing.
xdotool mousemove 1021 89 mousemove 1019 89
sleep 0.2
xdotool click 1
wait_for_screen_to_settle
shot schematic-closed
palette_search "Devozi Control Device"
shot palette-after-close
# The search lists device models only: the device is the first row.
drag_until_logged "${palette_first_result[@]}" $((drawing[0] + 40)) $((drawing[1] + 345)) "XProjectEditor: placed \"Devozi Control Device\"" \
    || fail "the control device was not placed: the palette still shows the closed editor's content"
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
read -r cx cy < <(placed_at "XProjectEditor: placed \"Devozi Control Device\"" 1)
step "the palette lists devices again; the control device is at ($cx, $cy)"

# 6. The control device's page and the processor's schematic (normal size again, over the
#    block) opened, the Gain module's page opened, and its dial dragged with Ctrl onto the
#    control device's page: a dial bound to the module's gain.
double_click_until_logged $((drawing[0] + cx + 30)) $((drawing[1] + cy + 25)) "XEditorPanel: shows the child panel \"Devozi Control Device\"" \
    || fail "the control device's page did not open"
double_click_until_logged $((drawing[0] + ax + 30)) $((drawing[1] + ay + 25)) "XEditorPanel: shows the child panel \"$processor\"" 2 \
    || fail "the processor's schematic did not open again"
# The schematic at normal size: its origin 29 right of and 17 below the block's place.
gsx=$((drawing[0] + ax + 29 + gx))
gsy=$((drawing[1] + ay + 17 + gy))
double_click_until_logged $((gsx + 48)) $((gsy + 7)) "XEditorPanel: shows the child panel \"Gain\"" \
    || fail "the Gain page did not open"
dial_drop() {
    ctrl_drag_until_logged $((gsx + 65)) $((gsy + 67)) $((drawing[0] + cx + 217)) $((drawing[1] + cy + 262)) \
        "XControlPanelEditor: placed" "$1" || fail "the Gain page's dial dropped on the control page placed nothing"
}
dial_drop 1
shot dial-bound
save_project
[ "$(fact bound-dials)" = 1 ] || fail "the saved project holds $(fact bound-dials) dials bound to the Gain"
step "a dial on the control page is bound to the Gain"

# 7. Ctrl+Z right after a menu pick (the save above) takes back the last edit, the dial: the
#    keyboard went back to the editor the user worked in. The chain's wires stay.
# No click first: the keys go wherever the program put the keyboard when the menu closed.
xdotool key ctrl+z
wait_for_program_idle 30 || echo "note: the program is still busy after Ctrl+Z"
save_project
[ "$(fact bound-dials)" = 0 ] || fail "Ctrl+Z after the menu did not take the dial back"
[ "$(fact chain-links)" = 3 ] || fail "Ctrl+Z after the menu took back a wire of the schematic instead of the dial"
dial_drop 2
save_project
[ "$(fact bound-dials)" = 1 ] || fail "the dial dropped again is not in the file"
step "Ctrl+Z after a menu pick took back the dial; dropped again"

# 8. Save As a new name: the header shows it at once (its name part the same as once the file
#    is opened again), not the old one.
header=(385 52 180 26)
grab_screen "$scratch/before.xwd"
bar_menu_until_window 0 4 "Please select the project file to save to." || fail "Save As opened no file chooser"
choose_file "Please select the project file to save to." "$renamed"
saves=$((saves + 1))
wait_for_log "saved \"$renamed\" as \"Road Final\"" || fail "the project was not saved as the new name"
wait_for_screen_to_settle
shot header-after-save-as "${header[@]}"
shot saved-as
save_grabbed_screen "$scratch/before.xwd" "new-user-road/header-before-save-as.png" "${header[@]}"
cmp -s "$shots/header-before-save-as.png" "$shots/header-after-save-as.png" && fail "the header did not change after Save As"
project=$renamed

# 9. Closed and opened again: the header as after Save As; the file holds the chain, its
#    wires, the processors' wire and the binding; no module lies over another.
bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
open_project_file "$renamed" "the project editor panel for \"Road Final\" is shown"
shot header-after-reopen "${header[@]}"
shot reopened
cmp -s "$shots/header-after-save-as.png" "$shots/header-after-reopen.png" \
    || fail "the header after Save As differs from the header of the file opened again"
facts "$renamed" | tee "$shots/facts.txt"
[ "$(fact chain "$renamed")" = "Analog In > Gain > Parametric Equalizer > Analog Out" ] || fail "the reopened file lost the chain"
[ "$(fact system-links "$renamed")" = 1 ] || fail "the reopened file lost the processors' wire"
[ "$(fact bound-dials "$renamed")" = 1 ] || fail "the reopened file lost the bound dial"
[ "$(fact overlaps "$renamed")" = none ] || fail "modules lie over each other: $(fact overlaps "$renamed")"
step "closed and opened again: the design is all there"

# 10. The exports: the bill of material as a workbook, the drawings as JPEG and as DXF files.
bar_menu 3 0
bom=$(wait_for_window "Project Bill Of Material") || fail "no bill-of-material dialog"
focus_window "$bom" || echo "note: the dialog did not take the keyboard"
shot bill-of-material
click_in "$bom" 820 25
choose_file "Please select the file to save the BOM" "$out/Road BOM.xlsx"
answer_box "Application Information" "Successfully saved BOM to file:" Return
close_dialog "$bom" "Project Bill Of Material"
/usr/bin/python3 - "$out/Road BOM.xlsx" <<'PY' || fail "the workbook does not read as expected"
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
assert book.sheetnames == ["Equipment List", "Cable List"], book.sheetnames
names = [row[1].value for row in book["Equipment List"].iter_rows(min_row=8)]
assert "Devozi DSP Processor 1U" in names and "Devozi DSP Processor 1U-1" in names, names
print("workbook: equipment %s" % names)
PY
export_drawings "$out/jpeg" "$out/dxf"
close_dialog "$drawings" "Export Project Design Drawings"
for name in "Road Final" "$processor" "$processor-1"; do
    [ -s "$out/jpeg/$name.jpg" ] || fail "no drawing $name.jpg ($(ls "$out/jpeg"))"
    [ -s "$out/dxf/$name.dxf" ] || fail "no drawing $name.dxf ($(ls "$out/dxf"))"
done
/usr/bin/python3 -c 'import ezdxf, sys; [ezdxf.readfile(p) for p in sys.argv[1:]]' "$out/dxf/"*.dxf || fail "a DXF file does not read"
step "the bill of material and the drawings are exported"

# 11. Nothing of the exports' or the saves' working files is left in the data folder, and the
#     menu bar still opens "File" after the empty "Device Management" once the project is closed.
leftovers=$(cd "$data" && ls -d BOM_Excel_temp TempProjectXML.zip 2>/dev/null)
[ -z "$leftovers" ] || fail "left in the data folder: $leftovers"
bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" 2 || fail "the project did not close"
xdotool mousemove --window "$window" 363 12 click 1
wait_for_log 'menu "Device Management" painted' 2 30 || fail "the empty menu did not open after the project closed"
xdotool key Escape
wait_for_no_menu 10 || fail "the empty menu stayed open"
painted=$(count_log 'menu "File" painted')
xdotool mousemove --window "$window" 90 12 click 1
wait_for_log 'menu "File" painted' $((painted + 1)) 30 || fail "File did not open after the empty menu"
xdotool key Escape
wait_for_no_menu 10 || fail "the File menu stayed open"
quit_through_menu
echo "[$SECONDS s] new user road smoke test passed"
