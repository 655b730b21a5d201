#!/usr/bin/env bash
# The design road, the control devices and the exports, in the real application: the palette's
# search offers device models only (an old Virentol definition's name finds nothing, a model's
# finds it); a Devozi DSP processor, a touch panel and a site manager dropped on a new project;
# the site manager's "3rd Party Control Elements" tab leaves the grid empty (no stray container
# object); with the touch panel's page editor the one in use, "Export Project Design Drawings"
# writes JPEG and DXF files (read back by ezdxf) without a warning of a missing device picture,
# and the palette and the grid show afterwards what they showed before. Pictures in
# build/artefacts/design-road-exports/. Runs inside the private network namespace only.
set -u
title="Halvern Vevidez"

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
# shellcheck source=tests/app/design_road_steps.sh
. "$(dirname "$0")/design_road_steps.sh"
/usr/bin/python3 -c "import ezdxf" || fail "python3-ezdxf is needed (scripts/setup.sh installs it)"
# The grid logs what it loads at the debug level.
road_log_level=4
road_head HV_DESIGN_ROAD_EXPORTS_OWN_NET design-road-exports "$0" "$@"
project="$home/Exports Road.pjxml"
out="$scratch/out"
mkdir -p "$out/jpeg" "$out/dxf"

# 1. The palette's search (its results below the search box): an old Virentol definition's name
#    ("Virentol DSP VIRENTOL-A1616") finds nothing, as a name of nothing does; a model's finds it.
results=(0 66 236 300)
palette_search "zz nothing of this name zz"
part_shot search-nothing "${results[@]}"
palette_search "Virentol DSP VIRENTOL"
part_shot search-old-definition "${results[@]}"
palette_search "Virentol DSP Processor A1616"
part_shot search-model "${results[@]}"
same_pictures search-nothing search-model && fail "the palette's search finds no model"
same_pictures search-nothing search-old-definition || fail "the palette offers an old Virentol definition"
step "the palette offers no old Virentol definition"

# 2. A processor, a touch panel and a site manager; saved.
place_processor 40 40 1
place_device "Virentol Touch Panel 7 inch" 400 40
place_device "Virentol Site Manager" 40 400
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
save_project
shot devices
step "a processor, a touch panel and a site manager"

# 3. The site manager's panel (opened over its block, at (70, 430) of the project panel, which
#    starts at (251, 50) on the screen) shown at its "3rd Party Control Elements" tab: the grid loads
#    no object.
double_click_until_logged $((drawing[0] + 40 + 30)) $((drawing[1] + 400 + 25)) "XEditorPanel: shows the child panel \"Virentol Site Manager\"" \
    || fail "the site manager's panel did not open"
lines=$(wc -l <"$log")
click_until_logged 636 507 "XSiteManagerEditorPanel: tab 2 shown" 1 10 || fail "no 3rd-party control tab"
wait_for_program_idle 30 || echo "note: the program is still busy after the tab"
loaded=$(tail -n +"$((lines + 1))" "$log" | grep -F "XObjectPropertyDisplay::" | tail -1 | tr -d '\r')
echo "the grid after the tab: ${loaded:-nothing loaded}"
[ -z "$loaded" ] || grep -qF ": 0 object(s)" <<<"$loaded" || fail "the grid shows an object for the 3rd-party control tab: $loaded"
shot site-manager-3rd-party-tab
part_shot grid-3rd-party-tab 1035 40 240 120
# The panel closed (its close button, top right).
xdotool mousemove 712 488 mousemove 710 488
sleep 0.2
xdotool click 1
wait_for_screen_to_settle
step "the 3rd-party control tab leaves the grid empty"

# 4. The touch panel's page editor opened (the editor in use), then the drawings exported as JPEG
#    and as DXF files: the side panels (palette left, grid right) show the same before and after,
#    and no device picture is missing.
double_click_until_logged $((drawing[0] + 400 + 30)) $((drawing[1] + 40 + 25)) "XEditorPanel: shows the child panel \"Virentol Touch Panel 7 inch\"" \
    || fail "the touch panel's page editor did not open"
wait_for_screen_to_settle
shot touch-panel-editor
part_shot palette-before-export 0 72 236 952
part_shot grid-before-export 1030 40 250 984
lines=$(wc -l <"$log")
export_drawings "$out/jpeg" "$out/dxf"
shot export-dialog
eval "$(xdotool getwindowgeometry --shell "$drawings" | grep -E '^(WIDTH|HEIGHT)=')"
click_in_window_until_closed "$drawings" $((WIDTH / 2)) $((HEIGHT - 24)) || fail "the export dialog stayed open"
wait_for_screen_to_settle
shot after-export
part_shot palette-after-export 0 72 236 952
part_shot grid-after-export 1030 40 250 984
same_pictures palette-before-export palette-after-export || fail "the palette shows other content after the export"
same_pictures grid-before-export grid-after-export || fail "the grid shows other content after the export"
pictures=$(tail -n +"$((lines + 1))" "$log" | grep -F "XDxfDocWriter::XwriteImage" | tr -d '\r')
[ -z "$pictures" ] || fail "the drawing export warned of device pictures: $pictures"
for name in "Exports Road" "Devozi DSP Processor 1U"; do
    [ -s "$out/jpeg/$name.jpg" ] || fail "no drawing $name.jpg ($(ls "$out/jpeg"))"
    [ -s "$out/dxf/$name.dxf" ] || fail "no drawing $name.dxf ($(ls "$out/dxf"))"
done
/usr/bin/python3 -c 'import ezdxf, sys; [ezdxf.readfile(p) for p in sys.argv[1:]]' "$out/dxf/"*.dxf || fail "a DXF file does not read"
echo "drawings: $(cd "$out/jpeg" && printf '%s ' *)"
step "the drawings are exported; the side panels are as before, no picture missing"
wait_for_screenshots
quit_through_menu
echo "[$SECONDS s] design road exports smoke test passed"
