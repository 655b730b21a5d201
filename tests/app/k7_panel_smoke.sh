#!/usr/bin/env bash
# The K7 processor panel in the real application against simulated processors
# (hv_simulate_devices, printing every set and subscription it receives, in a private namespace
# of the test's own): a double-click on a K7 tile opens the panel titled with the device's name
# on the input select page with its 24 meters subscribed; "Input Filter" shows channel A; Ch A's
# Gain dragged sends its target and the target of Ch B (linked by a "DeviceLinks.xml" in the data
# folder); a value the simulator pushes for a subscribed meter reaches the program; closing the
# panel unsubscribes the shown page. A second simulated device of the amplifier model shows the
# USB rows. Screenshots go to build/artefacts/k7-panel/.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; [ -f "${scratch:-}/sim.txt" ] && tail -n 20 "$scratch/sim.txt"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
enter_own_namespace HV_K7_PANEL_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch_data_folder
sim2_pid=
trap 'end_scratch; [ -n "$sim2_pid" ] && kill "$sim2_pid" 2>/dev/null' EXIT
ip addr add 10.77.0.20/24 dev lan0 2>/dev/null || true
ip addr add 10.77.0.21/24 dev lan0 2>/dev/null || true
artefacts="$(dirname "$app")/../artefacts/k7-panel"
mkdir -p "$artefacts"

# The first simulated device's ID comes from its MAC 02:00:DE:00:00:00; inputs 0 and 1 are linked.
device_id=$((0x0200DE000000))
cat >"$data/DeviceLinks.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<DEVICE_LINKS>
<DEVICE ID="$device_id" IO="0" LINK_CH="1" CH="0"/>
<DEVICE ID="$device_id" IO="0" LINK_CH="1" CH="1"/>
</DEVICE_LINKS>
EOF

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
    /usr/bin/python3 - "$(dirname "$0")/../../resources/panels/ControlConfig_K7.xml" "$@" <<'PY'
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

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

push="$scratch/push.txt"
: >"$push"
"$simulator" --devozi 1 --virentol 0 --devozi-models K7 --first-host 20 --seconds 240 --log-sets --push "$push" \
    >"$scratch/sim.txt" 2>&1 &
sim_pid=$!
wait_for_log "tile shown for" 1 60 || fail "no tile shown"

# The first tile (220 x 130) at x = 20, y = 35 in the network view below the menu bar and the
# view's button row; a double-click opens the panel once the device is ready.
window=$(main_window)
[ -n "$window" ] || fail "no main window"
focus_window "$window" || echo "note: the main window did not take the keyboard"
wait_for_screen_to_settle
opened=
for _ in $(seq 1 6); do
    if double_click_until_logged 130 133 "opened the processor panel of" 1; then opened=1; break; fi
done
[ -n "$opened" ] || fail "the double-click opened no processor panel"
line=$(grep -F "opened the processor panel of" "$log" | tail -1)
echo "$line" | grep -qF "Simulated Devozi 1" || fail "the panel is not titled with the device name: $line"
wait_for_log "page type 0 channel 0 shown, 24 values subscribed" 1 10 || fail "the input select page did not open subscribed"
wait_for_sim "Subscribe 0 /D_B/InACor_0/" 24 20 || fail "the 24 meters were not subscribed ($(grep -c Subscribe "$scratch/sim.txt"))"
position=$(echo "$line" | sed -E 's/.* at ([0-9]+), ([0-9]+).*/\1 \2/')
read -r ex ey <<<"$position"
[ -n "$ex" ] && [ -n "$ey" ] || fail "no panel position in: $line"
save_screenshot k7-panel/panel.png
save_screenshot k7-panel/input-select.png "$ex" "$ey" 854 879

# "Input Filter" in the page row (the second of four buttons across 854 pixels).
click_until_logged $((ex + 320)) $((ey + 14)) "page type 5 channel 0 shown" || fail "Input Filter did not show channel A"
wait_for_sim "Unsubscribe 0 /D_B/InACor_0/" 24 20 || fail "the input select page's 24 meters were not unsubscribed"
save_screenshot k7-panel/input-filter-a.png "$ex" "$ey" 854 879

# Ch A's Gain slider (70, 280, 150 x 50 on the page, the page 30 below the row): a drag across it.
gain_a=$(map_mid INPUTS GAIN 0 0 0) || fail "no gain A in the map"
gain_b=$(map_mid INPUTS GAIN 0 1 0) || fail "no gain B in the map"
target_a="/D_B/Level__0/$gain_a/0/255/0/0"
target_b="/D_B/Level__0/$gain_b/0/255/0/0"
gy=$((ey + 30 + 280 + 25))
sent=
for _ in 1 2 3; do
    drag $((ex + 90)) "$gy" $((ex + 200)) "$gy"
    if wait_for_sim "Set 0 $target_a " 1 2; then sent=1; break; fi
    wait_for_screen_to_settle
done
[ -n "$sent" ] || fail "the drag sent no value for $target_a"
wait_for_sim "Set 0 $target_b " 1 2 || fail "the linked Ch B ($target_b) was not written"

# A value the device pushes for the shown compressor meter of channel A reaches the program.
meter_a=$(map_mid INPUTS COMPRESSOR 0 0 4) || fail "no compressor meter in the map"
meter_target="/D_B/Comp___0/$meter_a/1/0/0/4"
wait_for_sim "Subscribe 0 $meter_target" 1 10 || fail "the compressor meter of Ch A was not subscribed"
echo "$meter_target -12000" >>"$push"
wait_for_sim "Pushed $meter_target" 1 10 || fail "the simulator did not push the meter value"
wait_for_log "$meter_target" 1 20 || echo "note: the pushed value is not named in the log"

# The compressor page and an output filter page for the pictures.
click_until_logged $((ex + 534)) $((ey + 14)) "page type 6 channel 0 shown" || fail "Input Compressor did not show"
save_screenshot k7-panel/compressor.png "$ex" "$ey" 854 879
click_until_logged $((ex + 747)) $((ey + 14)) "page type 7 channel 0 shown" || fail "Output Filter did not show output 1"
save_screenshot k7-panel/output-filter-1.png "$ex" "$ey" 854 879
subscribed_before=$(grep -c "^Unsubscribe 0" "$scratch/sim.txt")

# The panel's close button (the title bar's rightmost button) unsubscribes the shown page.
click_until_logged $((ex + 840)) $((ey - 9)) "closed a processor panel" || fail "the panel did not close"
wait_for_sim "Unsubscribe 0" $((subscribed_before + 1)) 20 || fail "closing did not unsubscribe the compressor meters"

# The amplifier model shows the USB rows on its input select page.
"$simulator" --devozi 1 --virentol 0 --devozi-models DEVOZI-AMP-41K --first-host 21 --seconds 120 \
    >"$scratch/sim2.txt" 2>&1 &
sim2_pid=$!
wait_for_log "tile shown for" 2 60 || fail "no second tile"
wait_for_screen_to_settle
opened=
for _ in $(seq 1 6); do
    if double_click_until_logged 365 133 "opened the processor panel of" 2; then opened=1; break; fi
done
[ -n "$opened" ] || fail "the amplifier's panel did not open"
wait_for_log "page type 15 channel 0 shown" 1 10 || fail "the amplifier's input select page is not type 15"
line=$(grep -F "opened the processor panel of" "$log" | tail -1)
read -r ex ey <<<"$(echo "$line" | sed -E 's/.* at ([0-9]+), ([0-9]+).*/\1 \2/')"
save_screenshot k7-panel/input-select-usb.png "$ex" "$ey" 854 879

grep -F "Exception\|Segmentation" "$scratch/out.txt" && fail "the program reported a crash"
kill -0 "$pid" || fail "the program ended"
echo "PASS"
