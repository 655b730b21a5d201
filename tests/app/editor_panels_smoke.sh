#!/usr/bin/env bash
# Opens device editors in child panels of the real application the way a user does: a new
# project, a Devozi DSP processor dragged from the palette onto the system drawing and
# double-clicked (its DSP schematic opens in a child editor panel), a parametric equaliser
# dragged from the palette into that schematic and saved; the module double-clicked opens its
# parameter page; the device's "Project Controller" button opens the control-logic schematic,
# where the palette now lists the control-logic blocks and "Logic AND" is dropped and saved.
# Then a project preset in the file, a Devozi control device dropped and opened (its pages
# with the page list, the empty page showing the hint), the palette's preset button dropped on
# its page, saved, closed, opened and saved again: the same bytes. Every step waits for the
# program's log or the screen and tries a lost drop or click again (app_smoke_helpers.sh).
# Saves build/artefacts/dsp-schematic.png, module-parameters.png, control-schematic.png,
# pages.png, control-panel.png (the hint) and control-panel-preset.png. Runs inside the private
# network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -n "${log:-}" ] && tail -20 "$log"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools

scratch_data_folder
project="$home/Devices.pjxml"

start_program_until_ready

# The drawing starts at (253, 78) on the screen (see project_editor_smoke.sh).
drawing=(253 78)
saves=0

# The screen point of a block dropped at drawing position (x, y), inside its title row.
block_point() { echo $(( drawing[0] + $1 + 30 )) $(( drawing[1] + $2 + 25 )); }

new_project

# 1. A Devozi DSP processor on the drawing, opened by a double-click: its schematic shows in a
#    child editor panel 30 pixels right of and below the block (editor (180, 150), the panel's
#    content 17 below its top).
#    Its cards are configurable: "Device Option Configuration" comes first (pictured) and ends
#    with its "Ok".
card_dialog_picture() { save_screenshot card-configuration-dialog.png; }
open_dropped_dsp_processor card_dialog_picture

# The module: the palette now lists the DSP modules (its search is off for them); the
# parametric equaliser's leaf is dragged into the free right part of the child panel.
peq_leaf=(73 391)
drag_until_logged "${peq_leaf[@]}" $(( drawing[0] + 180 + 250 )) $(( drawing[1] + 150 + 180 )) \
    "XSchematicEditor: placed \"Parametric Equalizer\"" || fail "the parametric equaliser was not placed"
# A click on the schematic's free lower right ends the drop and takes the drag image away.
xdotool mousemove 760 540 click 1
save_screenshot dsp-schematic.png
save_project
grep -q '<COMPONENT DEF_ID="11" [^>]*NAME="Parametric Equalizer"' "$project" \
    || fail "the parametric equaliser is not in the saved schematic"

# 2. The module double-clicked: its parameter page opens in a panel of its own inside the
#    schematic's panel (the module's block at schematic (240, 180), the panel's content at
#    (444, 229) on the screen; its title row is double-clicked).
double_click_until_logged 731 413 "XEditorPanel: shows the child panel \"Parametric Equalizer\"" \
    || fail "no parameter panel for the module"
save_screenshot module-parameters.png

# The parameter page's panel fills the schematic's panel up to its right edge, so its close
# button lies over the schematic panel's: the first click closes the page.
xdotool mousemove 833 218 mousemove 831 216
sleep 0.2
xdotool click 1
wait_for_screen_to_settle

# 3. The schematic's panel closed with its close button (it only hides), the device block's
#    "Project Controller" button opens the project's control-logic schematic in a child panel
#    of its own; the palette shows the control-logic blocks.
xdotool mousemove 833 218 mousemove 831 216
sleep 0.2
xdotool click 1
wait_for_screen_to_settle
click_until_logged 537 355 "XEditorPanel: shows the child panel \"Project Controller Editor\"" \
    || fail "no control-logic panel"

# A block of the control-logic tree ("Logic AND", the first leaf of its second branch) dragged
# into that panel (the panel at (10, 10) of the drawing, its content 17 below its top).
and_leaf=(53 210)
drag_until_logged "${and_leaf[@]}" 480 250 "XControlSchematicEditor: placed \"Logic AND\"" \
    || fail "the control-logic block was not placed"
xdotool mousemove 600 420 click 1
save_screenshot control-schematic.png
save_project
grep -q 'NAME="Logic AND"' "$project" || fail "the control-logic block is not in the saved project"

# The control-logic panel closed again: the DSP processor's block, which it covered, shows.
xdotool mousemove 671 87 mousemove 670 86
sleep 0.2
xdotool click 1
wait_for_screen_to_settle

# 4. A project preset (none can be made in design mode in this edition, so it is written into
#    the saved file while the project is closed), then the project opened again.
file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
/usr/bin/python3 - "$project" <<'PY' || fail "no preset list in the saved project"
import re, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
match = re.search(r'<PROJECT_PRESET_LIST [^>]*>\n', text)
if not match:
    sys.exit(1)
preset = '<PROJECT_PRESET DEF_ID="78101" COMP_ID="1" DISPLAY_ORDER="0" ID="1" NAME="Morning" NOMUTE="FALSE">\n</PROJECT_PRESET>\n'
open(path, "w", encoding="utf-8").write(text[:match.end()] + preset + text[match.end():])
PY
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for \"Devices\" is shown" || fail "the project did not open again"
wait_for_screen_to_settle

# 5. A Devozi control device on the drawing, opened by a double-click: its pages show in a
#    child panel with the page list; its first page is empty and shows the hint.
# The search lists device models only: the device is the first row, "Quelta - Devozi Control
# Device".
palette_search "Devozi Control Device"
control_device_result=("${palette_first_result[@]}")
drag_until_logged "${control_device_result[@]}" $(( drawing[0] + 500 )) $(( drawing[1] + 400 )) \
    "XProjectEditor: placed \"Devozi Control Device\"" || fail "the control device was not placed"
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
read -r bx by < <(block_point 500 400)
double_click_until_logged "$bx" "$by" "XEditorPanel: shows the child panel \"Devozi Control Device\"" \
    || fail "no child panel for the control device"
save_screenshot pages.png
save_screenshot control-panel.png 626 480 400 396

# 6. The preset button of the palette's "Project Presets" branch (its last row) dropped on the
#    page: the hint goes. (The hardware panel controls and the preset update button are not in
#    the palette, so the row is at y 896.)
preset_leaf=(80 896)
drag_until_logged "${preset_leaf[@]}" 880 640 "XControlPanelEditor: placed" || fail "the preset button was not placed"
xdotool mousemove 900 820 click 1
save_screenshot control-panel-preset.png 626 480 400 396
save_project
grep -q 'PRESET_ID="1"' "$project" || fail "the preset button is not in the saved project"

# 7. Close, open again, save: the same bytes.
cp "$project" "$scratch/first.pjxml"
file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" 2 || fail "the project did not close"
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for \"Devices\" is shown" 2 || fail "the project did not open again"
saves=$(( saves + 1 ))
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" "$saves" || fail "the reopened project was not saved"
cmp -s "$scratch/first.pjxml" "$project" || { diff "$scratch/first.pjxml" "$project" | head -20; fail "the second save wrote other bytes"; }

quit_through_menu
echo "PASS"
