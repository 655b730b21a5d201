#!/usr/bin/env bash
# The export fixture (two DSP processors, one with option cards, an amplifier cabled to a speaker
# with all four cable texts, a spare speaker) in the real application: the bill of material saved
# as a workbook to a typed path and read back by openpyxl; the drawings saved as JPEG files (one
# per drawing, of the drawing's size) and as DXF, one file per drawing and all in one file, read
# back by ezdxf. Keeps a screenshot of both dialogs. Runs inside the private network namespace
# (see scripts/isolated-net).
set -u
app=$1
xclose=$2
fixture=$3
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
check_display_tools
/usr/bin/python3 -c "import openpyxl, ezdxf" || fail "python3-openpyxl and python3-ezdxf are needed (scripts/setup.sh installs them)"

scratch_data_folder
project="$home/ExportProject.pjxml"
out="$scratch/out"
mkdir -p "$out/jpeg" "$out/dxf"
cp "$fixture" "$project"
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/dialogs
start_program_until_ready
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for" || fail "the fixture did not open"

# Clicks at a point of the window (its own coordinates; the dialogs have the desktop's title bar).
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

# --- Bill of material: "Project" is three menus right of "File"; its last entry. ---------------
bar_menu 3 0
bom=$(wait_for_window "Project Bill Of Material") || fail "no bill-of-material dialog"
focus_window "$bom" || echo "note: the dialog did not take the keyboard"
save_screenshot bill-of-material.png
# "Export to MS Excel" at the screen's top right (900 wide dialog: the screen is 880 wide).
click_in "$bom" 820 25
choose_file "Please select the file to save the BOM" "$out/Hall BOM.xlsx"
answer_box "Application Information" "Successfully saved BOM to file:" Return
[ -f "$out/Hall BOM.xlsx" ] || fail "no workbook written"
close_dialog "$bom" "Project Bill Of Material"

/usr/bin/python3 - "$out/Hall BOM.xlsx" <<'PY' || fail "the workbook does not read as expected"
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
assert book.sheetnames == ["Equipment List", "Cable List"], book.sheetnames
equipment, cables = book["Equipment List"], book["Cable List"]
assert equipment["B1"].value == "Halvern & Sons" and equipment["B2"].value == "Export Hall", (equipment["B1"].value, equipment["B2"].value)
assert equipment["B3"].value == "Ann <AV>", equipment["B3"].value
assert [c.value for c in equipment[7]] == ["Items", "Device Name", "Manufacturer", "Model/Part", "Device Options",
                                           "Input Connections", "Related Cable Item"], [c.value for c in equipment[7]]
assert [c.value for c in equipment[8]] == ["1", "Main DSP", "Quelta", "Devozi DSP Processor 1U",
                                           "2 x (Analog Input Card, 2 Channels), 1 x (Analog Output Card, 2 Channels), 2 x (QX-GPIO4), 1 x ()",
                                           "None", " "], [c.value for c in equipment[8]]
row = [c.value for c in equipment[11]]
assert [row[0], row[1], row[5], row[6]] == ["4", "Mixer", "Input 1(Audio)", "Cable 1"], row
assert [c.value for c in equipment[13]] == [" "] * 5 + ["Input 3(Audio)", "Cable 3"], [c.value for c in equipment[13]]
assert equipment.max_row == 16, equipment.max_row
assert [c.value for c in cables[8]][:3] == [1, "XLR", "M1"], [c.value for c in cables[8]]
assert [c.value for c in cables[11]] == [4, "2x2.5", "SP1 & SP2", "12 m", "Stage left <main>"], [c.value for c in cables[11]]
assert cables.max_row == 11, cables.max_row
print("workbook: %d equipment rows, %d cable rows" % (equipment.max_row - 7, cables.max_row - 7))
PY

# --- Drawings: the entry before the last. -------------------------------------------------------
bar_menu 3 5
drawings=$(wait_for_window "Export Project Design Drawings") || fail "no drawing export dialog"
focus_window "$drawings" || echo "note: the dialog did not take the keyboard"
# A click on the empty part of the screen, so that the menu that opened the dialog has gone.
click_in "$drawings" 600 480
wait_for_no_menu 20 || fail "the menu stayed on screen"
save_screenshot drawing-export.png

# JPEG (the format shown first): the export button, then the folder.
click_in "$drawings" 338 120
choose_folder "Choose a directory to save files ..." "$out/jpeg"
answer_box "Application Information" "Successfully saved JPEG files to Directory:" Return

# DXF, one file per drawing (the save mode shown first), then all in one file.
pick_list_entry_until_logged "$drawings" 400 40 1 2 "XZuvovazProjectPrintScreen: format DXF chosen" \
    || fail "the format list did not take DXF"
click_in "$drawings" 338 120
choose_folder "Choose a directory to save files ..." "$out/dxf"
answer_box "Application Information" "Successfully saved DXF files to Directory:" Return
pick_list_entry_until_logged "$drawings" 400 65 0 2 "XZuvovazProjectPrintScreen: all drawings in one file chosen" \
    || fail "the save mode list did not take one file"
click_in "$drawings" 338 120
choose_file "Please select the DXF file to save to." "$out/All.dxf"
answer_box "Application Information" "Successfully saved DXF to file:" Return
close_dialog "$drawings" "Export Project Design Drawings"

/usr/bin/python3 - "$out" "$project" <<'PY' || fail "the drawing files do not read as expected"
import collections, os, re, sys, ezdxf
out, project = sys.argv[1], sys.argv[2]
names = ["Export Hall", "Main DSP", "Zone:B"]

def jpeg_size(path):
    data = open(path, "rb").read()
    assert data[:2] == b"\xff\xd8", path
    i = 2
    while i < len(data):
        marker, length = data[i + 1], int.from_bytes(data[i + 2:i + 4], "big")
        if marker in (0xC0, 0xC1, 0xC2):
            return int.from_bytes(data[i + 7:i + 9], "big"), int.from_bytes(data[i + 5:i + 7], "big")
        i += 2 + length
    raise AssertionError("no frame header in " + path)

text = open(project, encoding="utf-8").read()
project_size = tuple(int(v) for v in re.search(r'<PROJECT [^>]*CONTAINER_WIDTH="(\d+)" CONTAINER_HEIGHT="(\d+)"', text).groups())
sizes = {name: jpeg_size(os.path.join(out, "jpeg", name + ".jpg")) for name in names}
assert sorted(os.listdir(os.path.join(out, "jpeg"))) == sorted(n + ".jpg" for n in names), os.listdir(os.path.join(out, "jpeg"))
assert sizes["Export Hall"] == project_size, (sizes, project_size)

def counts(path):
    doc = ezdxf.readfile(path)
    return collections.Counter(e.dxftype() for e in doc.modelspace())

single = counts(os.path.join(out, "All.dxf"))
separate = collections.Counter()
for name in names:
    each = counts(os.path.join(out, "dxf", name + ".dxf"))
    assert sum(each.values()) > 0, name
    separate.update(each)
assert single == separate, (single, separate)
assert single["MTEXT"] > 0 and single["LWPOLYLINE"] > 0, single
print("jpeg sizes:", sizes, "dxf entities:", dict(single))
PY

quit_through_menu
echo "export smoke test passed"
