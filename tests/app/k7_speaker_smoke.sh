#!/usr/bin/env bash
# Speaker presets on the K7 panel in the real application against a simulated K7
# (hv_simulate_devices, printing every set it receives, in a private namespace of the test's
# own): the panel's "Speaker" page opens the 650 x 400 speaker dialog titled "Save Speaker
# Parameters" or "Import Speaker Parameters", which Escape does not close. Typing a name into
# output 1's name box sends it to the channel's name target; outputs 1 and 2 are saved to a
# ".spa" file; the file imported into output 3 mutes the device ("/Dev/Mute" 1), writes output
# 3's values only and unmutes it ("/Dev/Mute" 0). Screenshots go to build/artefacts/k7-speaker/.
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
enter_own_namespace HV_K7_SPEAKER_OWN_NET "$0" "$@"

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"

scratch_data_folder
ip addr add 10.77.0.20/24 dev lan0 2>/dev/null || true
mkdir -p "$(dirname "$app")/../artefacts/k7-speaker"

values="$scratch/values.txt"
write_k7_values "$values"

start_program 4
wait_for_log "Vevidez->timerCallback: Start-up complete" || fail "start-up did not complete"

"$simulator" --devozi 1 --virentol 0 --devozi-models K7 --first-host 20 --firmware 9.9.9 --seconds 400 --hold-subscribers --fixed-project "$values" --log-sets \
    >"$scratch/sim.txt" 2>&1 &
sim_pid=$!
wait_for_log "tile shown for" 1 60 || fail "no tile shown"

open_k7_panel
wait_for_log "page type 0 channel 0 shown" 1 30 || fail "the panel did not show its first page"

# "Speaker", the fifth of five buttons across the 854-pixel row; its page 30 below the row.
click_until_logged $((ex + 765)) $((ey + 14)) "page type 14 channel 0 shown" || fail "Speaker did not show its page"
save_screenshot k7-speaker/page-14.png "$ex" "$ey" 854 300

# The dialog's place on screen, from the log line of its n-th opening: "x y".
dialog_origin() {
    grep -F "xopenSpeakerParameterDialog: \"$1\" opened" "$log" | sed -n "${2}p" | sed -E 's/.* at ([0-9]+), ([0-9]+).*/\1 \2/'
}

# The dialog of the title is laid out for 650 x 400 and for the 8 outputs; the shared dialog
# window adds its frame (8 x 34) to the size it was last shown at, so it shows at least that.
dialog_size_at_least() {
    local w h
    read -r w h <<<"$(grep -F "xopenSpeakerParameterDialog: \"$1\" opened for 8 outputs, " "$log" | tail -1 | sed -E 's/.* outputs, ([0-9]+) x ([0-9]+) at .*/\1 \2/')"
    [ -n "$h" ] && [ "$w" -ge 650 ] && [ "$h" -ge 400 ] || fail "the dialog \"$1\" is ${w:-?} x ${h:-?} or not for 8 outputs"
}

# Clicks a screen point until a window whose name starts with the text is on screen (a click
# lost under load opens none), three tries 30 s apart.
click_for_window() {
    local x=$1 y=$2 name=$3
    for _ in 1 2 3; do
        xdotool mousemove $((x + 3)) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click 1
        wait_for_window "$name" >/dev/null && return 0
    done
    return 1
}

# "Save Speaker Parameters" (20, 60, 240 x 30 on the page).
click_until_logged $((ex + 140)) $((ey + 30 + 75)) 'XModalDialog: shown "Save Speaker Parameters"' || fail "no save dialog"
dialog=$(wait_for_window "Save Speaker Parameters") || fail "the save dialog is not on screen"
wait_for_log '"Save Speaker Parameters" opened' 1 30 || fail "the save dialog was not logged"
read -r dx dy <<<"$(dialog_origin "Save Speaker Parameters" 1)"
[ -n "$dy" ] || fail "no place of the save dialog"
dialog_size_at_least "Save Speaker Parameters"
save_screenshot k7-speaker/dialog-save.png "$dx" "$dy" 650 400

# Escape leaves it open: the next step clicks into it.
focus_window "$dialog" || echo "note: the dialog did not take the keyboard"
xdotool key Escape
wait_for_screen_to_settle

# Output 1's name box (90, 60, 250 x 30): the name typed into it goes to its name target.
name_target="/D_B/ChName_0/$(map_mid OUTPUTS SPEAKER_CH_NAME 0 0 0)/0/255/0/0"
named=
for _ in 1 2 3; do
    # The box edits on a double-click.
    xdotool mousemove $((dx + 203)) $((dy + 75)) mousemove $((dx + 200)) $((dy + 75))
    sleep 0.2
    xdotool click --repeat 2 --delay 80 1
    sleep 0.3
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "Left Top"
    xdotool key Return
    # The name's bytes go as hex text: "Left Top".
    if wait_for_sim "Set 0 $name_target 4c65667420546f70" 1 20; then named=1; break; fi
    wait_for_screen_to_settle
done
[ -n "$named" ] || fail "the typed name did not reach $name_target"
xdotool search --onlyvisible --name "^Save Speaker Parameters" >/dev/null 2>&1 || fail "the save dialog closed"

# The state output n's save tick last logged: "on", "off" or nothing.
tick_state() {
    grep -F "XSpeakerParameterDialog: channel $1 save tick " "$log" | tail -1 | tr -d '\r' | awk '{print $NF}'
}

# Ticks output n's save tick (at x y) on. A tick toggles, so a click given again while an earlier
# one waits in a busy program would tick it off again: the state is read back from the log once
# the screen has settled, and clicked again only when it is off.
tick_on() {
    local n=$1 x=$2 y=$3 count
    for _ in 1 2 3 4; do
        if [ "$(tick_state "$n")" = on ]; then
            wait_for_screen_to_settle
            [ "$(tick_state "$n")" = on ] && return 0
            continue
        fi
        count=$(grep -cF "XSpeakerParameterDialog: channel $n save tick " "$log")
        xdotool mousemove $((x + 3)) "$y" mousemove "$x" "$y"
        sleep 0.2
        xdotool click 1
        wait_for_log "XSpeakerParameterDialog: channel $n save tick " $((count + 1)) 60 || wait_for_screen_to_settle
    done
    return 1
}

# Save ticks of outputs 1 and 2 (395, 60 + 40 n, 25 x 30), then Apply (510, 80, 100 x 30).
tick_on 1 $((dx + 407)) $((dy + 75)) || fail "output 1 was not ticked"
tick_on 2 $((dx + 407)) $((dy + 115)) || fail "output 2 was not ticked"
[ "$(tick_state 1)" = on ] || fail "output 1 was ticked off again"
preset="$scratch/speakers.spa"
click_for_window $((dx + 560)) $((dy + 95)) "Please select a preset file to save to" || fail "Apply asked for no file"
choose_file "Please select a preset file to save to" "$preset"
wait_for_log "2 channel(s) saved to $preset" 1 30 || fail "the preset was not saved"
[ -s "$preset" ] || fail "no preset file"
grep -q 'CHANNEL MARK="0"' "$preset" && grep -q 'CHANNEL MARK="1"' "$preset" || fail "the preset lacks output 1 or 2"
grep -q 'CHANNEL MARK="2"' "$preset" && fail "the preset holds output 3"

# Exit (510, 130) closes it (a click lost under load is given again after a minute).
closed=
for _ in 1 2 3; do
    xdotool mousemove $((dx + 563)) $((dy + 145)) mousemove $((dx + 560)) $((dy + 145))
    sleep 0.2
    xdotool click 1
    for _ in $(seq 1 600); do
        xdotool search --onlyvisible --name "^Save Speaker Parameters" >/dev/null 2>&1 || { closed=1; break; }
        sleep 0.1
    done
    [ -n "$closed" ] && break
done
[ -n "$closed" ] || fail "Exit did not close the save dialog"

# "Import Speaker Parameters" (20, 20 on the page); Import (470, 70) lists the file's outputs.
click_until_logged $((ex + 140)) $((ey + 30 + 35)) 'XModalDialog: shown "Import Speaker Parameters"' || fail "no import dialog"
dialog=$(wait_for_window "Import Speaker Parameters") || fail "the import dialog is not on screen"
wait_for_log '"Import Speaker Parameters" opened' 1 30 || fail "the import dialog was not logged"
read -r dx dy <<<"$(dialog_origin "Import Speaker Parameters" 1)"
[ -n "$dy" ] || fail "no place of the import dialog"
dialog_size_at_least "Import Speaker Parameters"
click_for_window $((dx + 520)) $((dy + 85)) "Please select a speaker preset file" || fail "Import asked for no file"
choose_file "Please select a speaker preset file" "$preset"
wait_for_log "2 channel(s) listed from $preset" 1 30 || fail "the preset's outputs were not listed"
save_screenshot k7-speaker/dialog-import.png "$dx" "$dy" 650 400

# Row 1's "Import To" (340, 60, 90 x 25) set to output 3; the row of output 2 keeps no target.
chosen=
for _ in 1 2 3; do
    menu=$(click_for_menu 1 $((dx + 385)) $((dy + 72))) || continue
    xdotool key Down Down Down Return
    wait_for_no_menu 20
    if wait_for_log "row 1 imports to channel 3" 1 10; then chosen=1; break; fi
done
[ -n "$chosen" ] || fail "row 1's target was not set to output 3"

# Apply (470, 120): mute, output 3's values, unmute, then the box.
click_until_logged $((dx + 520)) $((dy + 135)) "XSpeakerPresetImportJob: " || fail "Apply started no import"
answer_box "Application Information" "Successfully imported speaker parameters." Return
wait_for_sim "Set 0 /Dev/Mute 0" 1 30 || fail "the device was not unmuted"
/usr/bin/python3 - "$scratch/sim.txt" <(k7_output_targets 2) <<'PY' || fail "the import's sets are wrong"
import sys
lines = [l.split() for l in open(sys.argv[1]) if l.startswith('Set 0 ')]
targets = set(l.strip() for l in open(sys.argv[2]))
mute = [i for i, l in enumerate(lines) if l[2] == '/Dev/Mute']
if len(mute) != 2 or lines[mute[0]][3] != '1' or lines[mute[1]][3] != '0':
    sys.exit('mutes: %s' % [lines[i] for i in mute])
between = lines[mute[0] + 1:mute[1]]
stray = [l[2] for l in between if l[2] not in targets]
if stray or len(between) < 100:
    sys.exit('%d sets between the mutes, %d not of output 3: %s' % (len(between), len(stray), stray[:5]))
print('import: %d sets of output 3 between the mutes' % len(between))
PY

grep -E "Exception|Segmentation" "$scratch/out.txt" && fail "the program reported a crash"
kill -0 "$pid" || fail "the program ended"
echo "PASS"
