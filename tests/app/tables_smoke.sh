#!/usr/bin/env bash
# The project tables in the real application, on the tables fixture (a site manager, two DSP
# devices with four 3rd-party names, two presets): Project > "Device 3rd Party Control
# Elements..." lists the names, one is renamed in its cell and the list exported to a workbook
# that openpyxl reads back; DSP A's schematic and its Analog In parameter page open in child
# panels, then the site manager in its tabbed panel, where a fader and a mute button dragged in
# with Ctrl become two 3rd-party entries (in the log and the saved file), and the schedule tab
# takes a preset dragged from the palette and its combo boxes set Daily from 2030-01-15 08:30;
# the project saved, closed, reopened and saved again gives the same bytes, and the site
# manager's scheduler file (hv_editor_gallery site-schedule) holds TYPE="Daily" and TIME="08:30".
# Then the editor gallery pictures the Lua driver's form and script. Saves
# build/artefacts/3rdparty-manager.png, sm-3rdparty.png, sm-scheduler.png and lua-*.png. Runs
# inside the private network namespace (see scripts/isolated-net).
set -u
app=$1
xclose=$2
gallery=$3
fixture=$4
driver=$5
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -n "${log:-}" ] && tail -20 "$log"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
check_display_tools
/usr/bin/python3 -c "import openpyxl" || fail "python3-openpyxl is needed (scripts/setup.sh installs it)"
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}

scratch_data_folder
project="$home/TablesProject.pjxml"
out="$scratch/out"
mkdir -p "$out"
cp "$fixture" "$project"

start_program_until_ready
open_project_file "$project"

# --- 1. The manager: "Project" is three menus right of "File", the manager its fourth entry. ---
bar_menu_until_window 3 4 "Device 3rd Party Control Manager" || fail "no 3rd-party control manager"
manager=$(wait_for_window "Device 3rd Party Control Manager") || fail "no 3rd-party control manager"
focus_window "$manager" || echo "note: the manager did not take the keyboard"
save_screenshot 3rdparty-manager.png

# The name cell of the first row: the table at (10, 90) of the 920-wide screen, its header 28
# high, the name column 590 to 800. The name is typed again only while the log lacks the rename.
renamed="XZuvovaz3rdPartyControlManagerScreen: renamed to \"Lobby_Gain\""
for _ in 1 2 3; do
    wait_for_log "$renamed" 1 1 && break
    focus_window "$manager" || echo "note: the manager did not take the keyboard"
    xdotool mousemove --window "$manager" 698 129 mousemove --window "$manager" 695 129 click 1
    sleep 0.3
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "Lobby_Gain"
    xdotool key Return
    wait_for_log "$renamed" 1 30 && break
    wait_for_screen_to_settle
done
wait_for_log "$renamed" 1 1 || fail "the name was not changed"

# "Export to MS Excel" at (810, 50) of the screen, 100 x 30.
click_in_window_until_logged "$manager" 860 65 "XMSExcelDocWriter: choosing the workbook's file" \
    || fail "the export button did not ask for a file"
choose_file "Please select the file to save the 3rd party control configuration" "$out/Controls.xlsx"
answer_box "Application Information" "Successfully saved 3rd Party Control Configuration to file:" Return
[ -f "$out/Controls.xlsx" ] || fail "no workbook written"

/usr/bin/python3 - "$out/Controls.xlsx" <<'PY' || fail "the workbook does not read as expected"
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
assert book.sheetnames == ["Control Elements"], book.sheetnames
sheet = book["Control Elements"]
assert sheet["A2"].value == "Project: " and sheet["B2"].value == "Site Tables", (sheet["A2"].value, sheet["B2"].value)
assert sheet["B1"].value == "N/A" and sheet["B3"].value == "Unknown", (sheet["B1"].value, sheet["B3"].value)
assert [c.value for c in sheet[7]][:7] == ["Device Name", "Items", "Module", "In Ch.", "Ch./Band", "Parameter", "Control Name"], [c.value for c in sheet[7]]
rows = [[c.value for c in row] for row in sheet.iter_rows(min_row=8)]
assert len(rows) == 4, rows
assert rows[0][0] == "DSP A" and rows[0][6] == "Lobby_Gain", rows[0]
assert rows[1][0] == " " and rows[1][2] == " ", rows[1]
assert rows[3][0] == "DSP B" and rows[3][6] == "Zone_Gain", rows[3]
assert sheet.max_column == 15, sheet.max_column
print("workbook: %d rows" % len(rows))
PY

# "Ok" centred 39 above the bottom edge.
eval "$(xdotool getwindowgeometry --shell "$manager" | grep -E '^(WIDTH|HEIGHT)=')"
click_in_window_until_logged "$manager" $((WIDTH / 2)) $((HEIGHT - 24)) "XZuvovaz3rdPartyControlManagerDialog: closed" \
    || fail "the manager's Ok did not close it"
for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name "^Device 3rd Party Control Manager" >/dev/null 2>&1 || break
    sleep 0.1
done

# --- 2. The site manager: two controls dragged in, then a preset. ----------------------------------
# The main window takes the keyboard back and has redrawn where the manager stood: a first click
# on it before then was lost under load.
focus_window "$(main_window)" || echo "note: the main window did not take the keyboard"
wait_for_screen_to_settle
drawing=(253 78)
# Each double-click is made again only while the log lacks its arrival: one that arrived late
# and opened a panel would otherwise be followed by a second one on that panel. Under load a
# block took the first double-clicks after the manager closed as single clicks (it showed itself
# selected) and a later one as a double-click: each try waits 10 s for its line.
# DSP A's block (at (40, 40) of the drawing) opens its schematic in a child panel over the
# drawing; there the "Analog In" module (its top hidden under the "Name-1" block) opens the
# module's parameter page, whose faders and mute buttons are the controls dragged out.
double_click_until_logged $(( drawing[0] + 87 )) $(( drawing[1] + 122 )) \
    'XBaseEditor: double-click on "DSP A"' 1 10 8 || fail "DSP A's block did not take the double-click"
wait_for_log 'XEditorPanel: shows the child panel "DSP A"' 1 60 || fail "no panel of DSP A"
wait_for_screen_to_settle
double_click_until_logged 381 262 'XBaseEditor: double-click on "Analog In"' 1 10 8 \
    || fail "the Analog In module did not take the double-click"
wait_for_log 'XEditorPanel: shows the child panel "Analog In"' 1 60 || fail "no parameter page of Analog In"
wait_for_screen_to_settle
# The site manager's block (at (40, 300) of the drawing) shows only its left edge beside DSP A's
# panel; its panel opens below the parameter page, whose faders stay in sight.
double_click_until_logged $(( drawing[0] + 45 )) $(( drawing[1] + 397 )) \
    'XBaseEditor: double-click on "Site"' 1 10 8 || fail "the site manager's block did not take the double-click"
wait_for_log "XEditorPanel: shows the child panel \"Site\"" 1 60 || fail "no site manager panel"
wait_for_screen_to_settle

# The 3rd-party control tab ("3rd Party Control Elements", the third tab under the panel's title).
click_until_logged 636 407 "XSiteManagerEditorPanel: tab 2 shown" 1 10 5 || fail "no 3rd-party control tab"
wait_for_screen_to_settle

# The third fader (input 3's gain) and the fourth mute button of the parameter page, each
# dropped on the table: two entries named from module, parameter and input, and no box.
boxes=$(count_log "XMessageBox: shown")
ctrl_drag_until_logged 468 272 585 640 'XSM3rdPartyControlEditor: added "Analog_In_Gain_3"' \
    || fail "the fader dragged in made no 3rd-party entry"
wait_for_screen_to_settle
ctrl_drag_until_logged 524 354 585 640 'XSM3rdPartyControlEditor: added "Analog_In_Mute_4"' \
    || fail "the mute button dragged in made no 3rd-party entry"
[ "$(count_log "XSM3rdPartyControlEditor: added")" -eq 2 ] \
    || fail "not two 3rd-party entries: $(grep -F 'XSM3rdPartyControlEditor: added' "$log" | tr -d '\r')"
[ "$(count_log "XMessageBox: shown")" -eq "$boxes" ] \
    || fail "the drops showed a box: $(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r')"
wait_for_screen_to_settle

# The schedule tab ("System Scheduler Editor", the second tab under the panel's title).
click_until_logged 505 407 "XSiteManagerEditorPanel: tab 1 shown" 1 10 5 || fail "no schedule tab"
wait_for_screen_to_settle
# The palette now lists the project presets: "Morning" under its root, dropped on the table.
drag_until_logged 40 95 500 620 "XSchedulerEditor: added \"Schedule_1\"" || fail "the preset was not dropped"
wait_for_screen_to_settle
# The panel maximised (its title bar's middle button), so that every column shows. A click here
# right after the drop was at times lost under load: each try waits 10 s for its line (the
# program writes it at once), and the button becomes "Resume" only once the line is there.
click_until_logged 696 387 'XBaseTitleBarPanel: maximised "Site"' 1 10 5 || fail "the site manager's panel was not maximised"
wait_for_screen_to_settle

# The entry as the log last described it (the drop, then each change in the table):
# entry_type is its recurrence (0 "OneTime" ... 4 "Yearly"), entry_fields its start's year,
# month, day, hour and minute.
entry_line='"Schedule_1" [A-Za-z]+ from [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}'
read_entry() {
    local line types=(OneTime Daily Weekly Monthly Yearly) i
    line=$(grep -E "(XSchedulerEditor: added |XSchedulerTable: )$entry_line" "$log" | tail -1)
    [[ $line =~ \"Schedule_1\"\ ([A-Za-z]+)\ from\ ([0-9]{4})-([0-9]{2})-([0-9]{2})\ ([0-9]{2}):([0-9]{2}) ]] \
        || fail "no line of the log describes the entry"
    entry_type=-1
    for i in "${!types[@]}"; do [ "${types[$i]}" = "${BASH_REMATCH[1]}" ] && entry_type=$i; done
    entry_fields=( $((10#${BASH_REMATCH[2]})) $((10#${BASH_REMATCH[3]})) $((10#${BASH_REMATCH[4]}))
                   $((10#${BASH_REMATCH[5]})) $((10#${BASH_REMATCH[6]})) )
}

# Sets one combo cell of the first row (at x, y 240 on the screen) to a value: field 0 to 4 of
# the start (its list moves one entry per unit) or 5, the recurrence (the list's position). The
# steps are counted from the value the log last gave, and the list is opened again only when
# the log, read after the screen has settled, still lacks the change: a late change is never
# made twice, and a key lost under load is made good by the next try.
set_combo() {
    local x=$1 field=$2 target=$3 current steps key keys before menu
    for _ in 1 2 3 4; do
        read_entry
        if [ "$field" -eq 5 ]; then current=$entry_type; else current=${entry_fields[$field]}; fi
        [ "$current" -eq "$target" ] && return 0
        steps=$(( target - current ))
        key=Down
        [ "$steps" -lt 0 ] && { key=Up; steps=$(( -steps )); }
        keys=()
        for _ in $(seq 1 "$steps"); do keys+=("$key"); done
        before=$(count_log 'XSchedulerTable: "Schedule_1"')
        [ -n "$(menu_window)" ] && { xdotool key Escape; wait_for_no_menu 10; }
        menu=$(click_for_menu 1 "$x" 240) || continue
        focus_window "$menu" || echo "note: the list did not take the keyboard"
        xdotool key --delay 15 "${keys[@]}" Return
        wait_for_no_menu 20 || { xdotool key Escape; wait_for_no_menu 10; }
        wait_for_log 'XSchedulerTable: "Schedule_1"' $(( before + 1 )) 30 && continue
        wait_for_screen_to_settle
    done
    read_entry
    if [ "$field" -eq 5 ]; then current=$entry_type; else current=${entry_fields[$field]}; fi
    [ "$current" -eq "$target" ] || fail "the combo box at $x shows $current, not $target"
}

# Year, day (before the month, so that no month end rolls it), month, hour, minute, recurrence.
set_combo 564 0 2030
set_combo 684 2 15
set_combo 624 1 1
set_combo 744 3 8
set_combo 804 4 30
set_combo 885 5 1
wait_for_log 'XSchedulerTable: "Schedule_1" Daily from 2030-01-15 08:30' 1 10 \
    || fail "the entry is not Daily from 2030-01-15 08:30: $(grep -F 'XSchedulerTable:' "$log" | tail -1)"
save_screenshot sm-scheduler.png

# The 3rd-party control tab (third tab of the maximised panel).
click_until_logged 568 109 "XSiteManagerEditorPanel: tab 2 shown" 2 10 5 || fail "no 3rd-party control tab"
save_screenshot sm-3rdparty.png

# --- 3. Save, close, reopen, save: the same bytes; the site's scheduler file. ------------------
saves=0
save_project() {
    saves=$(( saves + 1 ))
    bar_menu_until_logged 0 3 "Vevidez->xsaveProject: saved" "$saves" || fail "the project was not saved"
}
save_project
cp "$project" "$out/first.pjxml"
# The two entries in the site manager's 3rd-party control list: name, module and channel, and
# parameter (0 the gain, 1 the mute).
for entry in 'NAME="Analog_In_Gain_3" .* MID="5" DEVICE_PERM_ID="1" MT="0" C="2" A="0" P="0"' \
             'NAME="Analog_In_Mute_4" .* MID="5" DEVICE_PERM_ID="1" MT="0" C="3" A="0" P="1"'; do
    grep -qE "<THIRD_PARTY_CONTROL_OBJECT .*$entry" "$project" || fail "the saved file lacks the entry $entry"
done
[ "$(grep -c '<THIRD_PARTY_CONTROL_OBJECT ' "$project")" -eq 2 ] || fail "the saved file holds not two 3rd-party entries"
bar_menu_until_logged 0 5 "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
open_project_file "$project" "the project editor panel for" 2
save_project
cmp "$out/first.pjxml" "$project" || fail "save, close, open, save changed the file"

"$gallery" site-schedule "$project" "$out/site" >"$scratch/schedule.txt" 2>&1 || { cat "$scratch/schedule.txt"; fail "no scheduler file"; }
grep -q 'TYPE="Daily"' "$out/site/scheduler.conf" || fail "the scheduler file has no Daily entry: $(cat "$out/site/scheduler.conf")"
grep -q 'TIME="08:30"' "$out/site/scheduler.conf" || fail "the scheduler file has no 08:30 entry"
grep -q 'START_DATE="2030-01-15"' "$out/site/scheduler.conf" || fail "the scheduler file does not start on 2030-01-15"

quit_through_menu "VOREvozeziWindow::closeButtonPressed: quitting"

# --- 4. The Lua driver's form and script in the editor gallery. ---------------------------------
"$gallery" lua "$driver" --shots "$HV_ARTEFACT_DIR" --picture >"$scratch/gallery.txt" 2>&1 \
    || { cat "$scratch/gallery.txt"; fail "the gallery did not picture the Lua editors"; }
grep -q "Gallery: pictures written" "$scratch/gallery.txt" || fail "the gallery wrote no pictures"
for picture in lua-form.png lua-script.png lua-script-online.png; do
    [ -s "$HV_ARTEFACT_DIR/$picture" ] || fail "no $picture"
done
echo "tables: manager, workbook, site manager schedule, save and reopen, Lua editors"
