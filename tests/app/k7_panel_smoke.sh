#!/usr/bin/env bash
# The K7 processor panel in the real application against simulated processors
# (hv_simulate_devices, printing every set and subscription it receives, in a private namespace
# of the test's own): a double-click on a K7 tile opens the panel titled with the device's name
# on the input select page with its 24 meters subscribed; "Input Filter" shows channel A; Ch A's
# Gain dragged sends its target and the target of Ch B (linked by a "DeviceLinks.xml" in the data
# folder); the panel is 860 x 900 with its editor at (3, 18, 854, 879); a level the simulator
# pushes for a subscribed meter changes what the meter shows; a page switch and closing the panel
# unsubscribe the shown page. A second simulated device of the amplifier model shows the USB rows.
# The program then quits through its menu and ends cleanly, its exit line last in the log.
# Screenshots go to build/artefacts/k7-panel/.
set -u
app=$1
xclose=$2
simulator=$3
title="Halvern Vevidez"

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; [ -f "${scratch:-}/sim.txt" ] && tail -n 20 "$scratch/sim.txt"; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"
# shellcheck source=tests/app/k7_sim_helpers.sh
. "$(dirname "$0")/k7_sim_helpers.sh"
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
<?xml version="1.0" encoding="utf-8" ?>
<QUELTA>
<DEVICE_LINKS>
<DEVICE ID="$device_id" IO="0" LINK_CH="1" CH="0"/>
<DEVICE ID="$device_id" IO="0" LINK_CH="1" CH="1"/>
</DEVICE_LINKS>
</QUELTA>
EOF

values="$scratch/values.txt"
write_k7_values "$values"

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

# The simulated K7 lives past the close of the slowest loaded run (6 to 7 minutes at load 30).
push="$scratch/push.txt"
: >"$push"
"$simulator" --devozi 1 --virentol 0 --devozi-models K7 --first-host 20 --firmware 9.9.9 --seconds 540 --hold-subscribers --fixed-project "$values" --log-sets --push "$push" \
    >"$scratch/sim.txt" 2>&1 &
sim_pid=$!
wait_for_log "tile shown for" 1 60 || fail "no tile shown"

open_k7_panel
line=$(grep -F "opened the processor panel of" "$log" | tail -1)
echo "$line" | grep -qF "Simulated Devozi 1" || fail "the panel is not titled with the device name: $line"
echo "$line" | grep -qF ", 860 x 900, editor (3 18 854 879) at " || fail "the panel or its editor has another size or place: $line"
wait_for_log "page type 0 channel 0 shown, 24 values subscribed" 1 10 || fail "the input select page did not open subscribed"
wait_for_sim "Subscribe 0 /D_B/InACor_0/" 24 20 || fail "the 24 meters were not subscribed ($(grep -c Subscribe "$scratch/sim.txt"))"

# A level the device pushes for input 1's meter (the page's first row, its box at (648, 108) of
# the editor) changes what the meter shows: its segments and its value text.
level_target="/D_B/InACor_0/$(map_mid INPUTS METER 0 0 5)/1/0/0/5"
wait_for_sim "Subscribe 0 $level_target" 1 10 || fail "input 1's meter ($level_target) was not subscribed"
wait_for_screen_to_settle
before=$(screen_part_sum $((ex + 650)) $((ey + 110)) 114 48)
echo "$level_target 20000" >>"$push"
wait_for_sim "Pushed $level_target" 1 10 || fail "the simulator did not push the level"
moved=
for _ in $(seq 1 50); do
    [ "$(screen_part_sum $((ex + 650)) $((ey + 110)) 114 48)" != "$before" ] && { moved=1; break; }
    sleep 0.2
done
[ -n "$moved" ] || fail "the pushed level did not move input 1's meter"
save_screenshot k7-panel/panel.png
save_screenshot k7-panel/input-select.png "$ex" "$ey" 854 879

# "Input Filter" in the page row (the second of four buttons across 854 pixels).
click_until_logged $((ex + 254)) $((ey + 14)) "page type 5 channel 0 shown" || fail "Input Filter did not show channel A"
wait_for_sim "Unsubscribe 0 /D_B/InACor_0/" 24 20 || fail "the input select page's 24 meters were not unsubscribed"
save_screenshot k7-panel/input-filter-a.png "$ex" "$ey" 854 879

# Ch A's Gain slider (70, 280, 150 x 50 on the page, the page 30 below the row) moves by its thumb
# only; at 0 dB the thumb is at (192, 325) of the editor. It is dragged 70 pixels to the left.
gain_a=$(map_mid INPUTS GAIN 0 0 0) || fail "no gain A in the map"
gain_b=$(map_mid INPUTS GAIN 0 1 0) || fail "no gain B in the map"
target_a="/D_B/Level__0/$gain_a/0/255/0/0"
target_b="/D_B/Level__0/$gain_b/0/255/0/0"
gy=$((ey + 325))
turned=$(count_log "XControlBaseComponent: control")
drag_until_logged $((ex + 192)) "$gy" $((ex + 122)) "$gy" "XControlBaseComponent: control" $((turned + 1)) \
    || fail "the drag on Ch A's Gain thumb turned nothing"
wait_for_sim "Set 0 $target_a " 1 15 || fail "the drag sent no value for $target_a"
wait_for_sim "Set 0 $target_b " 1 15 || fail "the linked Ch B ($target_b) was not written"

# An output filter page and the compressor page (shown last: its 4 meters are subscribed).
click_until_logged $((ex + 595)) $((ey + 14)) "page type 7 channel 0 shown" || fail "Output Filter did not show output 1"
save_screenshot k7-panel/output-filter-1.png "$ex" "$ey" 854 879
click_until_logged $((ex + 424)) $((ey + 14)) "page type 6 channel 0 shown" || fail "Input Compressor did not show"
save_screenshot k7-panel/compressor.png "$ex" "$ey" 854 879
subscribed_before=$(grep -c "^Unsubscribe 0" "$scratch/sim.txt")

# The panel's close button (the title bar's rightmost button) unsubscribes the shown page.
click_until_logged $((ex + 847)) $((ey - 9)) "closed a processor panel" || fail "the panel did not close"
wait_for_sim "Unsubscribe 0" $((subscribed_before + 4)) 20 || fail "closing did not unsubscribe the 4 compressor meters"

# The amplifier model shows the USB rows on its input select page.
"$simulator" --devozi 1 --virentol 0 --devozi-models DEVOZI-AMP-41K --first-host 21 --mac-base 1 --firmware 9.9.9 --seconds 300 --fixed-project "$values" \
    >"$scratch/sim2.txt" 2>&1 &
sim2_pid=$!
wait_for_log "tile shown for" 2 60 || fail "no second tile"
# As for the first panel (open_k7_panel): a double-click before the tile is ready opens nothing.
wait_for_log "tile of Simulated Devozi 2 shows ready status" 1 60 || echo "note: the second tile logged no ready status"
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

grep -E "Exception|Segmentation" "$scratch/out.txt" && fail "the program reported a crash"
kill -0 "$pid" || fail "the program ended"

# The exit with a panel open and the parameter map read: code 0 within 60 s, the exit line last.
asked=$SECONDS
quit_through_menu
last=$(tail -n 1 "$log" | tr -d '\r')
case "$last" in
    *"Vevidez->~Vevidez: Exiting Vevidez Application") ;;
    *) fail "the last log line is \"$last\"" ;;
esac
echo "the program ended $((SECONDS - asked)) s after the quit request"
pid=
echo "PASS"
