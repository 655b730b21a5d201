# shellcheck shell=bash disable=SC2154,SC2034
# Steps of the panel-fader drop script (panel_fader_drop_smoke.sh), sourced after
# app_smoke_helpers.sh and processor_project_steps.sh.

# Presses the fader's thumb at (tx, ty), moves it down one pixel at a time 30 times, 20 ms
# apart, in one xdotool run, and lets it go; a one-pixel step across the fader 200 ms after the
# last move delivers the 30th move's distance (a move within the filter's period waits for the
# next event and a release drops it). Sets pressed and released (milliseconds since the epoch).
drag_panel_fader() {
    local moves=() i
    for i in $(seq 1 30); do
        moves+=(mousemove "$tx" $((ty + i)) sleep 0.02)
    done
    xdotool mousemove $((tx + 3)) "$ty" mousemove "$tx" "$ty"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.2
    pressed=$(date +%s%3N)
    xdotool "${moves[@]}" sleep 0.2 mousemove $((tx + 1)) $((ty + 30)) sleep 0.2
    released=$(date +%s%3N)
    xdotool mouseup 1
}

# Goes offline (the run-time values are saved into the project) for the n-th time.
go_offline() {
    local n=$1
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((24 + 24 + 16)) click 1
    answer_box "Please Select" "Do you wish to save the hardware's run-time parameter settings to the project file?" Return "$n"
    wait_for_log "XProjectEditorPanel: the project is offline" "$n" 120 || fail "the project did not go offline"
}

# The panel fader dragged online (drag_panel_fader) and its road checked: the program's sends
# (log lines from the count given first) with the delay given second (-1: none), and the
# simulator's writes from its output's line given third, at least the milliseconds given fourth
# apart. The program's first write comes at once, the next at least 38 ms apart, none after the
# release; the device ends at the program's last value. Sets first_sent and last_sent; the
# lines go to "$scratch/<name>-program.txt" and "-device.txt" (name fifth).
drag_online_and_check() {
    local sends_before=$1 delay=$2 sim_lines=$3 gap=$4 name=$5 result
    drag_panel_fader
    sleep $(((gap + 999) / 1000 + 1))
    grep -F "XControlBaseComponent: control " "$log" | tail -n +$((sends_before + 1)) | tr -d '\r' >"$scratch/$name-program.txt"
    tail -n +$((sim_lines + 1)) "$scratch/simulator.txt" | grep "dsp write" >"$scratch/$name-device.txt"
    result=$(/usr/bin/python3 - "$scratch/$name-program.txt" "$scratch/$name-device.txt" "$pressed" "$released" "$delay" "$gap" <<'PY'
import datetime, re, sys
program, device, pressed, released, delay, gap = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5], int(sys.argv[6])
sends = []
for line in open(program, encoding="utf-8"):
    m = re.match(r"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) .* sends (-?\d+) to (\d+) proxies \(delay (-?\d+)\)", line)
    if not m:
        sys.exit("not a write line: " + line.strip())
    when = datetime.datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp() * 1000
    sends.append((round(when), int(m.group(2)), int(m.group(3)), m.group(4)))
writes = [(int(m.group(2)), int(m.group(1))) for m in
          (re.search(r"value (-?\d+) at (\d+)", line) for line in open(device)) if m]
print("program: %d writes %s" % (len(sends), [v for _, v, _, _ in sends]), file=sys.stderr)
print("  gaps (ms): %s" % [b[0] - a[0] for a, b in zip(sends, sends[1:])], file=sys.stderr)
print("device: %d writes %s" % (len(writes), [v for _, v in writes]), file=sys.stderr)
print("  gaps (ms): %s" % [b[0] - a[0] for a, b in zip(writes, writes[1:])], file=sys.stderr)
faults = []
if not 3 <= len(sends) <= 30: faults.append("%d program writes for 30 moves" % len(sends))
if any(k < 1 for _, _, k, _ in sends): faults.append("a write reached no proxy")
if any(d != delay for _, _, _, d in sends): faults.append("a write went with another delay than %s" % delay)
if sends and sends[0][0] - pressed > 1000: faults.append("the first write came %d ms after the moves began" % (sends[0][0] - pressed))
if any(b[0] - a[0] < 38 for a, b in zip(sends, sends[1:])): faults.append("program writes less than 38 ms apart")
if sends and sends[-1][0] > released: faults.append("a write came after the release")
if len(writes) < 2: faults.append("the device took %d writes" % len(writes))
if any(b[0] - a[0] < gap for a, b in zip(writes, writes[1:])): faults.append("device writes less than %d ms apart" % gap)
if writes and sends and (writes[0][1] != sends[0][1] or writes[-1][1] != sends[-1][1]):
    faults.append("the device went from %d to %d, the program from %d to %d" % (writes[0][1], writes[-1][1], sends[0][1], sends[-1][1]))
for fault in faults: print("FAULT: " + fault, file=sys.stderr)
if faults: sys.exit(1)
print(sends[0][1], sends[-1][1])
PY
) || fail "the panel fader's writes did not keep to their road ($name)"
    read -r first_sent last_sent <<<"$result"
    # Nothing more reaches the program's log or the device once the fader rests.
    sleep 1
    [ "$(grep -cF "XControlBaseComponent: control " "$log")" -eq $((sends_before + $(wc -l <"$scratch/$name-program.txt"))) ] \
        || fail "writes came after the release ($name)"
    [ "$(tail -n +$((sim_lines + 1)) "$scratch/simulator.txt" | grep -c "dsp write")" -eq "$(wc -l <"$scratch/$name-device.txt")" ] \
        || fail "the device took writes after the fader rested ($name)"
}
