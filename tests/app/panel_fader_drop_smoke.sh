#!/usr/bin/env bash
# A project panel's fader bound to a processor's gain by a drop, then dragged online in the real
# application. A simulated Virentol processor (hv_simulate_devices --dsp-writes, which prints
# every DSP write it takes with its time) is made into a project from the network view and a
# Devozi control device is dropped beside it from the palette. The control device's empty page,
# the processor's schematic and its "Analog In" page are opened, and the page's first gain
# fader is dragged with Ctrl onto the control device's page: a fader bound to that gain is
# placed there (nothing is set on the page's own fader), and the saved project holds it.
# Online, the panel fader is dragged (30 moves over 600 ms): the program's first write comes at
# once and the next at least 38 ms apart, none after the release; the simulator takes its writes
# at least 100 ms apart and ends at the program's last value. Then the same saved project with
# NET_DELAY="500" written on that control (the program offers no field for it on a control bound
# to a processor parameter) is opened and taken online: the same drag reaches the simulator in
# writes at least 500 ms apart. Screenshots go to build/artefacts/widgets/panel-drop-*.png. Runs
# inside the private network namespace only; the simulator stops by itself after its --seconds.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
host=41

fail() {
    fail_with_steps "$*" "Start-up complete| Go (ON|OFF)LINE|tile\(s\) selected|project editor panel|xsaveProject: saved|shows the child panel|XMessageBox: shown|project closed|loading the chosen|the project is (on|off)line|XProjectEditor: placed|XControlPanelEditor: placed|a drag of" \
        160 40 40
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
# shellcheck source=tests/app/panel_drop_steps.sh
. "$(dirname "$0")/panel_drop_steps.sh"
enter_own_namespace HV_PANEL_DROP_OWN_NET "$0" "$@"

start_processor_project PanelDrop.pjxml
delayed="$home/PanelDropDelay.pjxml"
# The control device goes 350 right of and 30 below the processor's block; its page's panel
# opens 30 right of and below it, beside the processor's schematic.
cx=$((bx + 350))
cy=$((by + 30))

# 1. The control device from the palette (its first result, "Quelta - Devozi Control
#    Device"), then its pages opened: the first page is empty.
wait_for_screen_to_settle
palette_search "Devozi Control Device"
drag_until_logged "${palette_first_result[@]}" $((253 + cx)) $((78 + cy)) "XProjectEditor: placed \"Devozi Control Device\"" \
    || fail "the control device was not placed"
xdotool mousemove "${palette_done_button[@]}" click 1
wait_for_screen_to_settle
double_click_until_logged $((253 + cx + 30)) $((78 + cy + 25)) "XEditorPanel: shows the child panel \"Devozi Control Device\"" \
    || fail "the control device's pages did not open"

# 2. The processor's schematic and its "Analog In" page (as the dial-road script opens them).
double_click_until_logged $((253 + bx + 30)) $((78 + by + 25)) "XEditorPanel: shows the child panel \"Simulated" \
    || fail "the processor's schematic did not open"
double_click_until_logged $((253 + bx + 88)) $((78 + by + 64)) "XEditorPanel: shows the child panel \"Analog In\"" \
    || fail "the module's page did not open ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
save_screenshot widgets/panel-drop-pages.png
step "both pages are open"

# 3. The page's first gain fader (its thumb at 0 dB) dragged with Ctrl onto the control
#    device's page, below and right of the hint: a fader bound to that gain is placed there.
#    Ctrl never sets a value: the page's own fader sets nothing.
sets_before=$(count_log "sets its module to")
ctrl_drag_until_logged $((253 + bx + 64)) $((78 + by + 124)) $((253 + cx + 217)) $((78 + cy + 262)) \
    "XControlPanelEditor: placed" || fail "the fader dropped on the control device's page placed nothing"
[ "$(count_log "sets its module to")" -eq "$sets_before" ] || fail "the Ctrl-drag set the page's fader"
[ "$(count_log "XControlPanelEditor: placed")" -eq 1 ] || fail "more than one control was placed"
grep -F "XControlPanelEditor: placed" "$log" | tr -d '\r' | cut -c1-160
save_screenshot widgets/panel-drop-placed.png
save_project
/usr/bin/python3 - "$project" "$delayed" <<'PY' || fail "the saved project does not hold the bound panel fader"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
panel = re.search(r'<DEVOZI_PANEL [^>]*>\n(.*?)</DEVOZI_PANEL>', text, re.S)
assert panel, "no page in the control device"
controls = re.findall(r'<COMPONENT DEF_ID="112000" [^>]*>\n<DSP_CONTROL ([^>]*)>', panel.group(1))
assert len(controls) == 1, panel.group(1)[:400]
binding = dict(re.findall(r'(\w+)="([^"]*)"', controls[0]))
want = {"DSP_TYPE": "0", "MN": "InAnlg_0", "MT": "0", "C": "0", "A": "0", "P": "0"}
assert all(binding.get(k) == v for k, v in want.items()), binding
print("panel fader bound to %s" % binding)
# The same project with the network delay written on that control as the program writes it
# (after the control's other attributes, before the dial's own).
start = panel.start(1)
m = re.compile(r'(<COMPONENT DEF_ID="112000" [^>]*?)( DIAL_TYPE=")').search(text, start)
assert m and ' NET_DELAY="' not in m.group(1), "no place for the delay"
open(sys.argv[2], "w", encoding="utf-8").write(text[:m.end(1)] + ' NET_DELAY="500"' + text[m.end(1):])
PY
step "the panel fader is bound and saved"

# 4. Online: the panel fader dragged down 30 pixels from its thumb (about 1 dB, as the device
#    reports it). The simulator's writes at least 100 ms apart.
tx=$((253 + cx + 240))
ty=$((78 + cy + 283))
go_online 1
step "the project is online"
save_screenshot widgets/panel-drop-online.png
drag_online_and_check "$(count_log "XControlBaseComponent: control ")" -1 "$(wc -l <"$scratch/simulator.txt")" 100 paced
plain_first=$first_sent
plain_last=$last_sent
step "online: the panel fader's road kept (device writes 100 ms apart)"
save_screenshot widgets/panel-drop-online-dragged.png

# 5. The project closed (saving it), the copy with NET_DELAY="500" opened, its page opened and
#    taken online: the same drag reaches the simulator at least 500 ms apart, the same 30 pixels
#    giving the same first and last values.
go_offline 1
file_menu 5
answer_box "Please Select" "Do you wish to save this project?" Return
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
file_menu 2
choose_file "Please select the project file to open." "$delayed"
wait_for_log "the project editor panel for" 2 || fail "the delayed project did not open"
wait_for_screen_to_settle
double_click_until_logged $((253 + cx + 30)) $((78 + cy + 25)) "XEditorPanel: shows the child panel \"Devozi Control Device\"" 2 \
    || fail "the control device's pages did not open again"
go_online 2
step "the delayed project is online"
drag_online_and_check "$(count_log "XControlBaseComponent: control ")" 500 "$(wc -l <"$scratch/simulator.txt")" 500 delayed
if [ "$first_sent" -ne "$plain_first" ] || [ "$last_sent" -ne "$plain_last" ]; then
    fail "the same drag gave $first_sent to $last_sent, before $plain_first to $plain_last"
fi
save_screenshot widgets/panel-drop-delayed-dragged.png
shots="${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/widgets"
cat "$scratch"/paced-*.txt "$scratch"/delayed-*.txt >"$shots/panel-drop-writes.txt"
step "online with NET_DELAY 500: device writes 500 ms apart"

# 6. Offline again. The program is ended with the scratch folder.
go_offline 2
echo "[$SECONDS s] panel fader drop smoke test passed: $(wc -l <"$scratch/paced-program.txt") and $(wc -l <"$scratch/delayed-program.txt") program writes, $(wc -l <"$scratch/paced-device.txt") and $(wc -l <"$scratch/delayed-device.txt") device writes"
