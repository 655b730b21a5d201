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

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"

scratch_data_folder
project="$home/Devices.pjxml"

start_program

# The drawing starts at (253, 78) on the screen (see project_editor_smoke.sh).
drawing=(253 78)
saves=0

save_project() {
    saves=$(( saves + 1 ))
    file_menu 3
    [ "$saves" -eq 1 ] && choose_file "Please select the project file to save to." "$project"
    wait_for_log "Vevidez->xsaveProject: saved" "$saves" || fail "the project was not saved"
}

# Double-clicks the block dropped at drawing position (x, y).
open_block() {
    local x=$(( drawing[0] + $1 + 30 )) y=$(( drawing[1] + $2 + 25 ))
    xdotool mousemove $(( x + 5 )) "$y" mousemove "$x" "$y"
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
}

wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"
file_menu 1
wait_for_log "the project editor panel for a new project is shown" || fail "no project editor"

# 1. A Devozi DSP processor on the drawing, opened by a double-click: its schematic shows in a
#    child editor panel 30 pixels right of and below the block (editor (180, 150), the panel's
#    content 17 below its top).
palette_search "Devozi DSP 16 x 16"
drag "${palette_first_result[@]}" $(( drawing[0] + 160 )) $(( drawing[1] + 130 ))
wait_for_log "XProjectEditor: placed \"Devozi DSP 16 x 16\"" || fail "the DSP processor was not placed"
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
open_block 160 130
wait_for_log "XEditorPanel: shows the child panel" || fail "no child panel for the DSP processor"
wait_for_screen_to_settle

# The module: the palette now lists the DSP modules (its search is off for them); the
# parametric equaliser's leaf is dragged into the free right part of the child panel.
peq_leaf=(73 391)
drag "${peq_leaf[@]}" $(( drawing[0] + 180 + 250 )) $(( drawing[1] + 150 + 180 ))
wait_for_screen_to_settle
save_screenshot dsp-schematic.png
save_project
grep -q '<COMPONENT DEF_ID="11" [^>]*NAME="Parametric Equalizer"' "$project" \
    || fail "the parametric equaliser is not in the saved schematic"

# 2. The module double-clicked: its parameter page opens in a panel of its own inside the
#    schematic's panel (the module's block at schematic (240, 180), the panel's content at
#    (444, 229) on the screen; its title row is double-clicked).
xdotool mousemove 732 415 mousemove 731 413
sleep 0.2
xdotool click --repeat 2 --delay 80 1
wait_for_log "XEditorPanel: shows the child panel \"Parametric Equalizer\"" || fail "no parameter panel for the module"
save_screenshot module-parameters.png

# 3. The schematic's panel closed with its close button (it only hides), the device block's
#    "Project Controller" button opens the project's control-logic schematic in a child panel
#    of its own.
xdotool mousemove 833 218 mousemove 831 216
sleep 0.2
xdotool click 1
wait_for_screen_to_settle
xdotool mousemove 540 357 mousemove 537 355
sleep 0.2
xdotool click 1
wait_for_log "XEditorPanel: shows the child panel \"Project Controller Editor\"" || fail "no control-logic panel"
save_screenshot control-schematic.png

echo "PASS"
