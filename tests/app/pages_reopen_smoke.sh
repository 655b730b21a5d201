#!/usr/bin/env bash
# shellcheck disable=SC2046  # at() and the other point helpers give a screen point as two words
# A processor's design saved as a new name, closed and opened again, in the real application:
# a Devozi DSP processor dropped on a new project's drawing, its schematic opened and maximised,
# a parametric equaliser dropped in and saved as "Pages Kept" (the drawing's title block names
# the project at once: the same pixels as once the file is opened again); the schematic's grid
# shows the resource figures per core as the file stores them; the equaliser's page opened in
# the maximised schematic, the schematic restored to its normal size (the page shows what fits)
# and the project saved, closed and opened: the page opens as large as it was first shown, not
# cut to the room the restored schematic had. Pictures in build/artefacts/pages-reopen/.
# Runs inside the private network namespace only.
set -u
app=$1
xclose=$2
title="Halvern Vevidez"

fail() {
    fail_with_steps "$*" "Start-up complete|project editor panel|xsaveProject: saved|shows the child panel|maximised|restored|project closed|placed" \
        200 30
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
enter_own_namespace HV_PAGES_REOPEN_OWN_NET "$0" "$@"

check_display_tools
scratch_data_folder
project="$home/Pages Kept.pjxml"
shots="${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/pages-reopen"
mkdir -p "$shots"
rm -f "$shots"/*.png
shot() { save_screenshot "pages-reopen/$1.png" "${@:2}"; }
saves=0

# The bounds "x y w h" the n-th "shows the child panel" line of that title logged.
panel_bounds() {
    grep -F "XEditorPanel: shows the child panel \"$1\"" "$log" | sed -n "${2}p" | sed -E 's/.* open\) at (.*)$/\1/' | tr -d '\r'
}

start_program_until_ready
new_project
drawing=(253 78)

# 1. One processor from the palette, its card configuration taken.
processor="Devozi DSP Processor 1U"
palette_search "$processor"
drag_until_logged "${palette_first_result[@]}" $((drawing[0] + 40)) $((drawing[1] + 45)) \
    "XProjectEditor: placed \"$processor\"" || fail "the processor was not placed"
take_card_dialog 1
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
read -r ax ay < <(placed_at "XProjectEditor: placed \"$processor\"" 1)
step "the processor is at ($ax, $ay)"

# 2. Saved as a new name: the title block in the drawing's lower right corner (300 x 200 at the
#    corner of the visible drawing, its project name in the top 60 rows) names the project at
#    once, as it does once the file is opened again.
title_block=(733 832 290 60)
shot title-block-before-save-as "${title_block[@]}"
save_project
wait_for_screen_to_settle
shot title-block-after-save-as "${title_block[@]}"
shot drawing-after-save-as
cmp -s "$shots/title-block-before-save-as.png" "$shots/title-block-after-save-as.png" \
    && fail "the title block still names the project as before Save As"
step "saved as \"Pages Kept\""

# 3. Its schematic opened and maximised, an equaliser dropped in: the grid shows the schematic's
#    resource figures per core (the value column of the two "Resource Usage" groups right of
#    the drawing; the bars beside them are left out, their ends are drawn to the sub-pixel).
double_click_until_logged $((drawing[0] + ax + 30)) $((drawing[1] + ay + 25)) "XEditorPanel: shows the child panel \"$processor\"" \
    || fail "the processor's schematic did not open"
click_until_logged $((drawing[0] + ax + 402)) $((drawing[1] + ay + 8)) "XBaseTitleBarPanel: maximised \"$processor\"" 1 10 \
    || fail "the schematic's panel was not maximised"
wait_for_screen_to_settle
sx0=255
sy0=97
drag_until_logged 73 391 $((sx0 + 450)) $((sy0 + 45)) "XSchematicEditor: placed \"Parametric Equalizer\"" \
    || fail "the equaliser was not placed"
xdotool mousemove 700 900 click 1
wait_for_screen_to_settle
resource_groups=(1035 449 228 360)
resource_values=(1160 449 103 360)
shot schematic-with-equaliser
shot resources-while-editing "${resource_groups[@]}"
shot resource-values-while-editing "${resource_values[@]}"
# The two cores' MIPS rows: this design splits unevenly, so even shares of the total would draw
# the same figure in both.
shot mips-core-1 1170 461 80 14
shot mips-core-2 1170 651 80 14
cmp -s "$shots/mips-core-1.png" "$shots/mips-core-2.png" \
    && fail "the grid shows the same MIPS on both cores, not the split that a compile stores"
save_project
read -r qx qy _ < <(fact equaliser)
[ -n "${qx:-}" ] || fail "the saved file holds no equaliser"
step "the equaliser is at ($qx, $qy)"

# 4. The equaliser's page opened in the maximised schematic, then the schematic restored (the
#    button left of its close button): the page shows what fits, and the file keeps the size the
#    page was shown at.
double_click_until_logged $((sx0 + qx + 48)) $((sy0 + qy + 7)) "XEditorPanel: shows the child panel \"Parametric Equalizer\"" \
    || fail "the equaliser's page did not open"
read -r _ _ pw ph < <(panel_bounds "Parametric Equalizer" 1)
shot equaliser-page-first
step "the equaliser's page is shown $pw x $ph"
click_until_logged 1004 89 "XBaseTitleBarPanel: restored \"$processor\"" 1 10 || fail "the schematic was not restored"
wait_for_screen_to_settle
shot equaliser-page-in-restored-schematic
save_project
kept=$(/usr/bin/python3 - "$project" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
m = next(c for c in root.iter("COMPONENT") if c.get("NAME") == "Parametric Equalizer")
e = m.find("EDIT_ATTR")
print("%s %s" % (e.get("WIDTH"), e.get("HEIGHT")) if e is not None else "none")
PY
)
[ "$kept" = "$pw $ph" ] || fail "the file keeps the page at $kept, not at the $pw x $ph it was shown"
step "the file keeps the page at $kept"

# 5. Closed and opened again: the title block as after Save As; the schematic maximised again
#    shows the same resource figures, and the equaliser's page opens as large as it was first.
bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
open_project_file "$project" "the project editor panel for \"Pages Kept\" is shown"
shot title-block-after-reopen "${title_block[@]}"
cmp -s "$shots/title-block-after-save-as.png" "$shots/title-block-after-reopen.png" \
    || fail "the title block after Save As differs from the one of the file opened again"
double_click_until_logged $((drawing[0] + ax + 30)) $((drawing[1] + ay + 25)) "XEditorPanel: shows the child panel \"$processor\"" 2 \
    || fail "the processor's schematic did not open again"
click_until_logged $((drawing[0] + ax + 402)) $((drawing[1] + ay + 8)) "XBaseTitleBarPanel: maximised \"$processor\"" 2 10 \
    || fail "the schematic's panel was not maximised again"
xdotool mousemove 700 900 click 1
wait_for_screen_to_settle
shot resources-after-reopen "${resource_groups[@]}"
shot resource-values-after-reopen "${resource_values[@]}"
shot schematic-reopened
cmp -s "$shots/resource-values-while-editing.png" "$shots/resource-values-after-reopen.png" \
    || fail "the resource figures after the open differ from those while editing"
double_click_until_logged $((sx0 + qx + 48)) $((sy0 + qy + 7)) "XEditorPanel: shows the child panel \"Parametric Equalizer\"" 2 \
    || fail "the equaliser's page did not open again"
read -r _ _ rw rh < <(panel_bounds "Parametric Equalizer" 2)
shot equaliser-page-reopened
[ "$rw $rh" = "$pw $ph" ] || fail "the page opened again at $rw x $rh, not at the $pw x $ph it was first shown"
step "opened again: the same title block, figures and page size"
quit_through_menu
echo "[$SECONDS s] pages reopen smoke test passed"
