#!/usr/bin/env bash
# Parameter pages in the real application: a Devozi DSP processor dragged onto a new project's
# drawing and opened, a compressor dragged from the palette into its schematic and
# double-clicked (its page opens), the page's "Auto Release" button switched on and the project
# saved: the value is in the file. Then the device's "Project Controller" button opens the
# control-logic schematic, a "Logic Timer" is dragged in and double-clicked (its page opens) and
# its "Start Timer" button switched on and saved. Closed, opened and saved again: both values are
# still there. Every step waits for the program's log or the screen and tries a lost drop or
# click again (app_smoke_helpers.sh). Saves build/artefacts/compressor-page.png and
# logic-timer-page.png. Runs inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -n "${log:-}" ] && tail -20 "$log"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools

scratch_data_folder
project="$home/Pages.pjxml"

start_program_until_ready

# The drawing starts at (253, 78) on the screen (see project_editor_smoke.sh).
drawing=(253 78)
saves=0

# The value of parameter p (channel c) of the module or block named n in the saved project, or
# nothing: the value element of its current values (the preset numbered 1000).
value_of() {
    /usr/bin/python3 - "$project" "$1" "$2" "$3" <<'PY'
import sys, xml.etree.ElementTree as ET
path, name, parameter, channel = sys.argv[1:]
root = ET.parse(path).getroot()
for component in root.iter("COMPONENT"):
    if component.get("NAME") != name:
        continue
    for preset in component.iter("PRESET"):
        if preset.get("ID") != "1000":
            continue
        for value in preset.iter("DSP_V"):
            if value.get("P") == parameter and value.get("C") == channel:
                print(value.get("V"))
                sys.exit(0)
PY
}

new_project

# 1. The DSP processor placed and opened (as editor_panels_smoke.sh does).
open_dropped_dsp_processor

# 2. The compressor: the palette lists the DSP modules (no search for them); its leaf in the
#    "Dynamics" branch dragged into the free right part of the schematic's panel; double-clicked
#    on its title row, its page opens 30 pixels right of and below the block (the block lands at
#    schematic (240, 320), the page's content at (441, 281) on the screen).
compressor_leaf=(57 860)
drag_until_logged "${compressor_leaf[@]}" $(( drawing[0] + 180 + 250 )) $(( drawing[1] + 150 + 180 )) \
    "XSchematicEditor: placed \"Compressor\"" || fail "the compressor was not placed"
xdotool mousemove 760 540 click 1
wait_for_screen_to_settle
double_click_until_logged 731 413 "XEditorPanel: shows the child panel \"Compressor\"" \
    || fail "no parameter page for the compressor"
save_screenshot compressor-page.png

# Its "Auto Release" button (page (111, 156), 80 x 26) switched on; a click lost under load
# leaves the saved value at 0 and is made again.
page=(441 281)
for attempt in 1 2 3; do
    xdotool mousemove $(( page[0] + 153 )) $(( page[1] + 169 )) mousemove $(( page[0] + 151 )) $(( page[1] + 169 ))
    sleep 0.2
    xdotool click 1
    wait_for_screen_to_settle
    save_project
    [ "$(value_of Compressor 7 255)" = "1" ] && break
    [ "$attempt" -eq 3 ] && fail "the compressor's Auto Release is not on in the saved project: $(value_of Compressor 7 255)"
done

# 3. The compressor's page and then the schematic's panel closed (the page's close button lies
#    over the panel's: see editor_panels_smoke.sh), the device block's "Project Controller"
#    button opens the control-logic schematic, where the palette lists the control-logic blocks.
for _ in 1 2; do
    xdotool mousemove 833 218 mousemove 831 216
    sleep 0.2
    xdotool click 1
    wait_for_screen_to_settle
done
click_until_logged 537 355 "XEditorPanel: shows the child panel \"Project Controller Editor\"" \
    || fail "no control-logic panel"
timer_leaf=(53 290)
drag_until_logged "${timer_leaf[@]}" 480 250 "XControlSchematicEditor: placed \"Logic Timer\"" \
    || fail "the logic timer was not placed"
xdotool mousemove 600 420 click 1
wait_for_screen_to_settle
double_click_until_logged 521 252 "XEditorPanel: shows the child panel \"Logic Timer\"" \
    || fail "no parameter page for the logic timer"
save_screenshot logic-timer-page.png

# Its "Start Timer" button (the page's middle control) switched on; a lost click is made again.
for attempt in 1 2 3; do
    xdotool mousemove 524 313 mousemove 522 313
    sleep 0.2
    xdotool click 1
    wait_for_screen_to_settle
    save_project
    [ "$(value_of "Logic Timer" 1 255)" = "1" ] && break
    [ "$attempt" -eq 3 ] && fail "the logic timer's Start Timer is not on in the saved project: $(value_of "Logic Timer" 1 255)"
done
[ "$(value_of Compressor 7 255)" = "1" ] || fail "the compressor's Auto Release was lost by the later saves"

# 4. Closed, opened again and saved: the value is still there.
file_menu 5
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for \"Pages\" is shown" || fail "the project did not open again"
saves=$(( saves + 1 ))
file_menu 3
wait_for_log "Vevidez->xsaveProject: saved" "$saves" || fail "the reopened project was not saved"
[ "$(value_of Compressor 7 255)" = "1" ] || fail "the compressor's Auto Release did not survive save and open: $(value_of Compressor 7 255)"
[ "$(value_of "Logic Timer" 1 255)" = "1" ] || fail "the logic timer's Start Timer did not survive save and open: $(value_of "Logic Timer" 1 255)"

quit_through_menu
echo "PASS"
