# shellcheck shell=bash disable=SC2154
# Steps of the K7 scripts beside a simulated K7 (hv_simulate_devices --log-sets; sourced after
# app_smoke_helpers.sh and scratch_data_folder): the map's module IDs, the device's current
# values and waits on the simulator's printed sets and subscriptions. The map is the program's
# resource, resources/panels/ControlConfig_K7.xml.
k7_map="$(dirname "${BASH_SOURCE[0]}")/../../resources/panels/ControlConfig_K7.xml"

# Waits until the simulator's output holds the text n times, at most the given seconds.
wait_for_sim() {
    local text=$1 n=$2 seconds=$3 file=${4:-$scratch/sim.txt} count
    for _ in $(seq 1 $((seconds * 10))); do
        count=$(grep -cF -- "$text" "$file" 2>/dev/null)
        [ "${count:-0}" -ge "$n" ] && return 0
        sleep 0.1
    done
    return 1
}

# The map's module ID of a block's first item of a channel (side, tag, index, channel, P).
map_mid() {
    /usr/bin/python3 - "$k7_map" "$@" <<'PY'
import sys, xml.etree.ElementTree as ET
path, side, tag, index, channel, p = sys.argv[1:7]
root = ET.parse(path).getroot()
for block in root.find(side):
    if block.tag == tag and block.get('INDEX', '0') == index:
        for item in block:
            if item.get('CH') == channel and item.get('P') == p:
                print(item.get('MID')); sys.exit(0)
        break
sys.exit(1)
PY
}

# Writes the K7's current values into the file: every parameter of its map 0, the output names
# "Out 1" ... "Out 8".
write_k7_values() {
    /usr/bin/python3 - "$k7_map" >"$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for item in root.iter('DSP_CONTROL'):
    target = '/D_B/%s/%s/%s/%s/%s/%s' % (item.get('MN'), item.get('MID'), item.get('MT'), item.get('C'), item.get('A'), item.get('P'))
    value = ('Out %d' % (int(item.get('CH')) + 1)).encode().hex().upper() if item.get('MN') == 'ChName_0' else '0'
    print(target, value)
PY
}

# The full targets of every item of the factory blocks of an output channel (0-based), one a line.
k7_output_targets() {
    /usr/bin/python3 - "$k7_map" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for block in root.find('OUTPUTS'):
    if block.get('FACTORY') != 'TRUE':
        continue
    for item in block:
        if item.get('CH') == sys.argv[2]:
            print('/D_B/%s/%s/%s/%s/%s/%s' % (item.get('MN'), item.get('MID'), item.get('MT'), item.get('C'), item.get('A'), item.get('P')))
PY
}

# Opens the K7 panel of the first tile (220 x 130 at x = 20, y = 35 in the network view) by a
# double-click, given again until the device is ready; sets ex and ey, the panel's place on screen.
open_k7_panel() {
    local window line opened=
    window=$(main_window)
    [ -n "$window" ] || fail "no main window"
    focus_window "$window" || echo "note: the main window did not take the keyboard"
    # A double-click that comes before the tile has its device's information opens nothing, and
    # its retry came only after 30 s (one run in two here): the tile says when it is ready.
    wait_for_log "shows ready status" 1 60 || echo "note: the tile logged no ready status"
    wait_for_screen_to_settle
    for _ in $(seq 1 6); do
        if double_click_until_logged 130 133 "opened the processor panel of" 1; then opened=1; break; fi
    done
    [ -n "$opened" ] || fail "the double-click opened no processor panel"
    line=$(grep -F "opened the processor panel of" "$log" | tail -1)
    read -r ex ey <<<"$(echo "$line" | sed -E 's/.* at ([0-9]+), ([0-9]+).*/\1 \2/')"
    [ -n "$ex" ] && [ -n "$ey" ] || fail "no panel position in: $line"
}

# A checksum of what the screen shows now in the rectangle x y width height, to tell whether it changed.
screen_part_sum() {
    xwd -root -silent | python3 "$(dirname "${BASH_SOURCE[0]}")/xwd_to_png.py" /dev/stdout "$@" | md5sum
}
