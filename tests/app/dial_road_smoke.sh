#!/usr/bin/env bash
# The road of a dragged gain fader in the real application. A simulated Virentol processor
# (hv_simulate_devices --dsp-writes, which prints every single DSP write it takes with its
# time) is made into a project from the network view; its block opens its schematic, whose
# "Analog In" module opens its page of per-channel gain faders. Offline, the first fader is
# dragged with xdotool (30 moves over 600 ms): each delivered move sets the module's value at
# level 4, and closing the modified project asks to save it; the saved file holds the value.
# The project is opened again and taken online, and the same drag is made: the program's
# level-4 log must show the first write at once, the next ones at least 38 ms apart, the last
# the offline drag's value at the same distance, none after the release; the simulator must
# take its writes at least 100 ms apart and end at the value the program sent last. Then the
# simulator is stopped (SIGSTOP): the device goes offline, the fader is veiled (colour probe)
# and a drag on it is logged as swallowed and sets or sends nothing; continued, the device comes
# back, takes no write and the veil goes; the project goes offline.
# Screenshots go to build/artefacts/widgets/dial-road-*.png. Runs inside the private network
# namespace only; the simulator stops by itself after its --seconds.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"
host=40

# On a failure, besides the log's end, the times of the steps' lines show where a slow run lost
# its time.
fail() {
    fail_with_steps "$*" "Start-up complete| Go (ON|OFF)LINE|tile\(s\) selected|project editor panel|xsaveProject: saved|shows the child panel|XMessageBox: shown|project closed|loading the chosen|the project is (on|off)line|control 1 (un)?veiled|swallowed a press" \
        160 40 40
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/processor_project_steps.sh
. "$(dirname "$0")/processor_project_steps.sh"
enter_own_namespace HV_DIAL_ROAD_OWN_NET "$0" "$@"

start_processor_project DialRoad.pjxml
# The processor's block on the drawing, inside its title row.
wait_for_screen_to_settle
double_click_until_logged $((253 + bx + 30)) $((78 + by + 25)) "XEditorPanel: shows the child panel" \
    || fail "the processor's schematic did not open"
save_screenshot widgets/dial-road-schematic.png
# The "Analog In" module's title inside the schematic's panel (the panel opens over the block).
double_click_until_logged $((253 + bx + 88)) $((78 + by + 64)) "XEditorPanel: shows the child panel \"Analog In\"" \
    || fail "the module's page did not open ($(grep -F 'XMessageBox: shown' "$log" | tail -1 | tr -d '\r'))"
save_screenshot widgets/dial-road-page.png
step "the module's page is open"

# The first gain fader's thumb (0 dB, near the top of its track) on the page.
tx=$((253 + bx + 64))
ty=$((78 + by + 124))

# Presses the thumb at (tx, ty), moves it by the step given 30 times, 20 ms apart, in one
# xdotool run (one process per move is far slower than 20 ms on a loaded machine), and lets it
# go; sets pressed and released (milliseconds since the epoch) and moves ty along. A move that
# comes within the filter's period of the last delivered one waits for the next event, and a
# release drops it: 200 ms after the last move a one-pixel step across the vertical fader (the
# same distance) delivers the 30th move's distance, so that the last value is known.
drag_fader() {
    local step=$1 moves=()
    for i in $(seq 1 30); do
        moves+=(mousemove "$tx" $((ty + i * step)) sleep 0.02)
    done
    xdotool mousemove $((tx + 3)) "$ty" mousemove "$tx" "$ty"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.2
    pressed=$(date +%s%3N)
    xdotool "${moves[@]}" sleep 0.2 mousemove $((tx + 1)) $((ty + 30 * step)) sleep 0.2
    released=$(date +%s%3N)
    xdotool mouseup 1
    ty=$((ty + 30 * step))
}

# 1. Offline: each delivered move sets the module's value, and the project is modified: closing
#    it asks to save, and the saved file holds the last value.
sets_before=$(count_log "sets its module to")
drag_fader 1
wait_for_log "sets its module to" $((sets_before + 1)) 10 || fail "the offline drag set no module value"
grep -F "sets its module to" "$log" | tail -n +$((sets_before + 1)) | tr -d '\r' >"$scratch/offline.txt"
offline_sets=$(wc -l <"$scratch/offline.txt")
offline_first=$(head -1 "$scratch/offline.txt" | awk '{ print $NF }')
offline_value=$(tail -1 "$scratch/offline.txt" | awk '{ print $NF }')
step "offline: $offline_sets module writes, the last $offline_value"
save_screenshot widgets/dial-road-offline.png
file_menu 5
answer_box "Please Select" "Do you wish to save this project?" Return
wait_for_log "Vevidez->XremoveProjectView: project closed" || fail "the project did not close"
saves=$((saves + 1))
wait_for_log "Vevidez->xsaveProject: saved" "$saves" || fail "the modified project was not saved on closing"
grep -qE '<DSP_V MT="0" C="0" A="0" P="0" V="'"$offline_value"'">' "$project" \
    || fail "the saved project does not hold the gain $offline_value"
step "the project closed and saved"

# 2. Online: the project opened again, its page opened, and the design loaded to the simulated
#    processor.
file_menu 2
choose_file "Please select the project file to open." "$project"
wait_for_log "the project editor panel for" 2 || fail "the project did not open again"
wait_for_screen_to_settle
double_click_until_logged $((253 + bx + 30)) $((78 + by + 25)) "XEditorPanel: shows the child panel \"Simulated" 2 \
    || fail "the processor's schematic did not open again"
double_click_until_logged $((253 + bx + 88)) $((78 + by + 64)) "XEditorPanel: shows the child panel \"Analog In\"" 2 \
    || fail "the module's page did not open again"

go_online 1
step "the project is online"
save_screenshot widgets/dial-road-online.png

# The fader dragged down again from its thumb, which shows the value the device reported
# (about 1 dB, near the top): 30 moves over 600 ms.
ty=$((78 + by + 124))
sim_before=$(wc -l <"$scratch/simulator.txt")
sends_before=$(count_log "XControlBaseComponent: control ")
drag_fader 1
sleep 1.5
grep -F "XControlBaseComponent: control " "$log" | tail -n +$((sends_before + 1)) | tr -d '\r' >"$scratch/online.txt"
tail -n +$((sim_before + 1)) "$scratch/simulator.txt" | grep "dsp write" >"$scratch/device.txt"
save_screenshot widgets/dial-road-online-dragged.png
shots="${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/widgets"
cat "$scratch/online.txt" "$scratch/device.txt" >"$shots/dial-road-writes.txt"

# The program's writes: the first at once (the value of the first move's single pixel, which
# the offline drag's first write gave too; soon after the moves began, allowing for the start of
# xdotool on a loaded machine), then at least 38 ms apart, the last the value the
# offline drag (the same 30 pixels from the same thumb place) gave, none after the release. The
# simulated processor's writes: at least 100 ms apart, the first and the last what the program
# sent first and last.
/usr/bin/python3 - "$scratch/online.txt" "$scratch/device.txt" "$pressed" "$released" "$offline_value" "$offline_first" <<'PY' \
    || fail "the online writes did not keep to their road"
import datetime, re, sys
online, device, pressed, released, offline = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
first = int(sys.argv[6])
sends = []
for line in open(online, encoding="utf-8"):
    m = re.match(r"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) .* sends (-?\d+) to (\d+) proxies", line)
    if not m:
        sys.exit("not a write line: " + line.strip())
    when = datetime.datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp() * 1000
    sends.append((round(when), int(m.group(2)), int(m.group(3))))
writes = [(int(m.group(2)), int(m.group(1))) for m in
          (re.search(r"value (-?\d+) at (\d+)", line) for line in open(device)) if m]
print("program: %d writes %s" % (len(sends), [v for _, v, _ in sends]))
print("  gaps (ms): %s" % [b[0] - a[0] for a, b in zip(sends, sends[1:])])
print("  first %d ms after the first move was given, last %d ms before the release"
      % (sends[0][0] - pressed if sends else -1, released - sends[-1][0] if sends else -1))
print("device: %d writes %s" % (len(writes), [v for _, v in writes]))
print("  gaps (ms): %s" % [b[0] - a[0] for a, b in zip(writes, writes[1:])])
faults = []
if not 3 <= len(sends) <= 30: faults.append("%d program writes for 30 moves" % len(sends))
if any(k < 1 for _, _, k in sends): faults.append("a write reached no proxy")
if sends and sends[0][1] != first: faults.append("the first write %d is not the first move's %d" % (sends[0][1], first))
if sends and sends[0][0] - pressed > 1000: faults.append("the first write came %d ms after the moves began" % (sends[0][0] - pressed))
if any(b[0] - a[0] < 38 for a, b in zip(sends, sends[1:])): faults.append("program writes less than 38 ms apart")
if sends and sends[-1][0] > released: faults.append("a write came after the release")
if sends and sends[-1][1] != offline: faults.append("the last write %d is not the map's %d at 30 pixels" % (sends[-1][1], offline))
if len(writes) < 2: faults.append("the device took %d writes" % len(writes))
if any(b[0] - a[0] < 100 for a, b in zip(writes, writes[1:])): faults.append("device writes less than 100 ms apart")
if writes and sends and (writes[0][1] != sends[0][1] or writes[-1][1] != sends[-1][1]):
    faults.append("the device went from %d to %d, the program from %d to %d" % (writes[0][1], writes[-1][1], sends[0][1], sends[-1][1]))
for fault in faults: print("FAULT: " + fault)
sys.exit(1 if faults else 0)
PY

# Nothing more reaches the program's log or the device once the fader rests.
sleep 1
[ "$(count_log "XControlBaseComponent: control ")" -eq $((sends_before + $(wc -l <"$scratch/online.txt"))) ] \
    || fail "writes came after the release"
[ "$(tail -n +$((sim_before + 1)) "$scratch/simulator.txt" | grep -c "dsp write")" -eq "$(wc -l <"$scratch/device.txt")" ] \
    || fail "the device took writes after the release"

# 3. The device falls silent (the simulator stopped): its proxy goes offline, the fader is veiled
#    (white at 70 % over the whole widget), and a drag on it is swallowed by the veil: logged as
#    such, no value set or sent. Once the simulator runs again the device comes back, nothing
#    the drag could have sent reaches it, and the veil goes.
# Going online veiled and unveiled every widget once already: the lines are counted from here.
offline_before=$(count_log " Go OFFLINE")
swallowed_before=$(count_log "swallowed a press")
veiled_before=$(count_log "XGUIControlComponent: control 1 veiled:")
unveiled_before=$(count_log "XGUIControlComponent: control 1 unveiled")
step "the simulator stopped"
kill -STOP "$sim_pid"
wait_for_log " Go OFFLINE" $((offline_before + 1)) 90 || fail "the stopped processor did not go offline"
wait_for_log "XGUIControlComponent: control 1 veiled:" $((veiled_before + 1)) 30 || fail "the fader was not veiled"
save_screenshot widgets/dial-road-veiled.png
# The fader's column around its thumb, before (the online drag's picture) and now: every pixel
# under the veil is at least 178 in each channel (white at 70 % over anything), where the fader
# drawn bare has darker pixels.
/usr/bin/python3 - "$(dirname "$0")/../tools" "$shots/dial-road-online-dragged.png" "$shots/dial-road-veiled.png" "$tx" "$ty" <<'PY' \
    || fail "the fader is not veiled on screen"
import sys
sys.path.insert(0, sys.argv[1])
from png_probe import read_png
x, y = int(sys.argv[4]), int(sys.argv[5])
def region(path):
    _, _, channels, rows = read_png(path)
    return [tuple(rows[j][i * channels:i * channels + 3]) for j in range(y - 20, y + 21) for i in range(x - 4, x + 5)]
bare, veiled = region(sys.argv[2]), region(sys.argv[3])
dark = sum(min(p) < 150 for p in bare)
light = sum(min(p) >= 176 for p in veiled)
# White at 70 % over the bare pixel, channel by channel, for nine in ten of them (the drawing under
# the veil may differ a little).
over = sum(all(abs(v - (178.5 + 0.3 * b)) <= 6 for v, b in zip(pv, pb)) for pv, pb in zip(veiled, bare))
print("veil probe: %d of %d bare pixels dark, %d veiled pixels light, %d match white at 70 %% over the bare"
      % (dark, len(bare), light, over))
sys.exit(0 if dark >= len(bare) // 5 and light == len(veiled) and over * 10 >= len(bare) * 9 else 1)
PY
values_before=$(($(count_log "sets its module to") + $(count_log "XControlBaseComponent: control ")))
sim_lines=$(grep -c "dsp write" "$scratch/simulator.txt")
drag_fader 1
wait_for_log "XControlSelectThumb: the cover of control 1 swallowed a press" $((swallowed_before + 1)) 30 \
    || fail "the veil did not log the swallowed press"
wait_for_program_idle 30 || echo "note: the program is still busy after the veiled drag"
[ $(($(count_log "sets its module to") + $(count_log "XControlBaseComponent: control "))) -eq "$values_before" ] \
    || fail "the veiled fader set or sent a value"
online_before=$(count_log " Go ONLINE")
kill -CONT "$sim_pid"
wait_for_log " Go ONLINE" $((online_before + 1)) 90 || fail "the processor did not come back"
wait_for_log "XGUIControlComponent: control 1 unveiled" $((unveiled_before + 1)) 30 || fail "the fader stayed veiled"
sleep 2
[ "$(grep -c "dsp write" "$scratch/simulator.txt")" -eq "$sim_lines" ] || fail "the device took writes from the veiled drag"
step "veiled: the press swallowed, no value set or sent"

# 4. Offline again (the values read back). The program is ended with the scratch folder: its
#    closing and quitting are other scripts' part.
xdotool mousemove --window "$window" $((WIDTH / 2)) $((24 + 24 + 16)) click 1
answer_box "Please Select" "Do you wish to save the hardware's run-time parameter settings to the project file?" Return
wait_for_log "XProjectEditorPanel: the project is offline" 1 120 || fail "the project did not go offline"
echo "[$SECONDS s] dial road smoke test passed: $offline_sets offline and $(wc -l <"$scratch/online.txt") online program writes, $(wc -l <"$scratch/device.txt") device writes"
