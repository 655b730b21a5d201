#!/usr/bin/env bash
# Opens device editors in child panels of the real application the way a user does: a new
# project, a Devozi DSP processor dragged from the palette onto the system drawing and
# double-clicked (its DSP schematic opens in a child editor panel), a parametric equaliser
# dragged from the palette into that schematic, then saved: the file holds the module in the
# device's schematic. The module double-clicked opens its parameter page; the device's
# "Project Controller" button opens the control-logic schematic. Saves
# build/artefacts/dsp-schematic.png, module-parameters.png and control-schematic.png. Runs
# inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -n "${log:-}" ] && tail -20 "$log"; exit 1; }

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
command -v xwd >/dev/null || fail "xwd is missing (scripts/setup.sh installs x11-apps)"
"$xclose" --intern-atoms || fail "no X display"

scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
home="$scratch/home"
data="$home/HalvernZuvovaz"
log="$data/DevoziSystem.log"
project="$home/Devices.pjxml"
mkdir -p "$data"
printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE"/></QUELTA>\n' \
    > "$data/Settings.xml"

HOME="$home" HV_LOG_LEVEL=3 XDG_DATA_HOME="$home" "$app" >"$scratch/out.txt" 2>&1 &
pid=$!

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"

# The drawing starts at (253, 78) on the screen (see project_editor_smoke.sh).
drawing=(253 78)
saves=0

save_project() {
    saves=$(( saves + 1 ))
    file_menu 3
    [ "$saves" -eq 1 ] && choose_file "Please select the project file to save to." "$project"
    wait_for_log "Vevidez->xsaveProject: saved" "$saves" || fail "the project was not saved"
}

# The screen point of a block dropped at drawing position (x, y), inside its title row.
block_point() { echo $(( drawing[0] + $1 + 30 )) $(( drawing[1] + $2 + 25 )); }

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
file_menu 1
wait_for_log "the project editor panel for a new project is shown" || fail "no project editor"
wait_for_screen_to_settle

# 1. A Devozi DSP processor on the drawing, opened by a double-click: its schematic shows in a
#    child editor panel 30 pixels right of and below the block (editor (180, 150), the panel's
#    content 17 below its top).
palette_search "Devozi DSP 16 x 16"
drag_until_logged "${palette_first_result[@]}" $(( drawing[0] + 160 )) $(( drawing[1] + 130 )) \
    "XProjectEditor: placed \"Devozi DSP 16 x 16\"" || fail "the DSP processor was not placed"
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
read -r bx by < <(block_point 160 130)
double_click_until_logged "$bx" "$by" "XEditorPanel: shows the child panel \"Devozi DSP 16 x 16\"" \
    || fail "no child panel for the DSP processor"
wait_for_screen_to_settle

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
save_screenshot drawing-after.png

echo "PASS"
