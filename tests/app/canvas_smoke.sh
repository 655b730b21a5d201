#!/usr/bin/env bash
# Drives the canvas harness (tests/tools/hv_canvas_harness.cpp) the way a user wires a schematic:
# an output of one DSP module dragged onto an input of another makes a wire; a right click on
# the wire, "Break wire into wire tag" and a typed name make it a tag; the saved file opened
# again and saved gives the same bytes and still holds the tag. Then the pictures of the DSP
# schematic, the control schematic, the device blocks and the system drawing of the gallery
# project are written to the artefacts folder.
# Runs inside the private network namespace under a virtual display.
set -u
harness=$1
source_dir=$2
artefacts=$3
xclose="$(dirname "$harness")/hv_xclose"
title="Canvas Harness"
project="$source_dir/tests/gui/data/CanvasGallery.pjxml"

fail() {
    echo "FAIL: $*"
    [ -n "${log:-}" ] && grep -v "Harness: point" "$log" | tail -20
    tail -20 "$home/HalvernZuvovaz/DevoziSystem.log" 2>/dev/null
    exit 1
}

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh installs it)"
"$xclose" --intern-atoms || fail "no X display"
mkdir -p "$artefacts"

scratch=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
home="$scratch/home"
mkdir -p "$home/HalvernZuvovaz"
printf '<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA><SYSTEM_SETTINGS LOG_TO_FILE="TRUE" DISPLAY_STARTUP="FALSE"/></QUELTA>\n' \
    > "$home/HalvernZuvovaz/Settings.xml"

run_harness() {
    HOME="$home" XDG_DATA_HOME="$home" "$harness" "$@"
}

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$(dirname "$0")/app_smoke_helpers.sh"

# The pictures first: each run writes its picture and ends.
for view in dsp:dsp-schematic control:control-schematic devices:device-blocks system:system-drawing; do
    run_harness "${view%%:*}" "$project" --shot "$artefacts/${view#*:}.png" --picture >"$scratch/${view#*:}.txt" 2>&1 \
        || fail "the ${view%%:*} view did not open: $(cat "$scratch/${view#*:}.txt")"
    [ -s "$artefacts/${view#*:}.png" ] || fail "no picture of the ${view%%:*} view"
done
grep -q "Harness: views [1-9]" "$scratch/system-drawing.txt" \
    || fail "the system drawing showed no views: $(cat "$scratch/system-drawing.txt")"

# The DSP schematic of the gallery project, saved to its own file on request.
log="$scratch/harness.txt"
saved="$scratch/wired.pjxml"
# Started directly, not through run_harness: $pid must be the harness itself, which takes the
# signals below.
HOME="$home" XDG_DATA_HOME="$home" "$harness" dsp "$project" --save "$saved" --shot "$scratch/wired.png" >"$log" 2>&1 &
pid=$!
wait_for_log "Harness: ready" 1 60 || fail "the harness did not show the schematic"
window=$(main_window)
[ -n "$window" ] || fail "no harness window"

focus_window "$window" || echo "note: the harness window did not take the keyboard"

# An unwired output of one block and a free input of the same point type on another block. The
# project's cards sit over the top of the first block (placed before cards kept clear of the
# template's modules), so the drag starts at that block's lowest output.
read -r src_block src_type sx sy < <(awk '$2 == "point" && $4 == "out" && $8 == "at" {
        if (block == "") block = $3
        if ($3 == block) last = $3 " " $7 " " $9 " " $10
    } END { print last }' "$log")
[ -n "${sx:-}" ] || fail "no output point to drag"
read -r dx dy < <(awk -v b="$src_block" -v t="$src_type" \
    '$2 == "point" && $3 != b && $4 == "in" && $7 == t && $8 == "at" && $11 != "wired" { print $9, $10; exit }' "$log")
[ -n "${dx:-}" ] || fail "no input of type $src_type to drop on"

wires_before=$(count_log "Harness: wire ")
xdotool mousemove "$sx" "$sy" mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((sx + (dx - sx) * step / 10)) $((sy + (dy - sy) * step / 10))
    sleep 0.05
done
xdotool mousemove "$dx" "$dy"
sleep 0.3
xdotool mouseup 1
wait_for_log "Harness: wire $src_block -> " $((wires_before + 1)) 30 || fail "the drag made no wire"
read -r wdst wx wy < <(grep "Harness: wire $src_block -> " "$log" | tail -1 | awk '{ print $5, $7, $8 }')

# Right click on the wire: the wire alone is selected, and its menu's first entry breaks it
# into a tag named by the user.
# The toolkit closes a menu at once while none of its windows has the keyboard, so the
# harness window takes it first; a menu that is gone before the keys arrive is opened again.
opened=""
for _ in 1 2 3; do
    focus_window "$window" || echo "note: the harness window did not take the keyboard"
    selections=$(count_log "Harness: selected wire $src_block -> $wdst links 1")
    xdotool mousemove "$wx" "$wy" click 3
    wait_for_log "Harness: selected wire $src_block -> $wdst links 1" $((selections + 1)) 30 \
        || fail "the right click did not select the new wire alone: $(grep 'Harness: selected' "$log" | tail -3)"
    menu=$(wait_for_other_menu "" 20) || continue
    sleep 0.3
    [ "$(menu_window)" = "$menu" ] || continue
    xdotool key Down Return
    wait_for_no_menu 10 || fail "the wire's menu stayed open"
    opened=yes
    break
done
[ -n "$opened" ] || fail "the wire's menu did not stay open"
prompt=$(wait_for_window "Wire Tag Name") || fail "no prompt for the tag name"
# The text field, placed as answer_prompt (app_smoke_helpers.sh) finds it. Under load the
# prompt may take the keyboard late: while it stays open, its field is typed into again.
prompt_open=1
for _ in 1 2 3; do
    focus_window "$prompt" || echo "note: the tag prompt did not take the keyboard"
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$prompt" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$prompt" $((WIDTH / 2)) $((HEIGHT - 87)) click 1
    sleep 0.2
    xdotool key ctrl+a
    xdotool type --delay 20 "STAGE"
    xdotool key Return
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --name "^Wire Tag Name" >/dev/null 2>&1 || { prompt_open=0; break; }
        sleep 0.1
    done
    [ "$prompt_open" -eq 0 ] && break
done
[ "$prompt_open" -eq 0 ] || fail "the tag prompt stayed open"

# The canvas picture with the tag, then save. The harness takes both on a signal (USR1: picture,
# USR2: save), not through the keyboard, which another test's window on the shared display can
# hold; a request that was not answered is sent again (a second picture or save does no harm).
signal_until_logged() {
    local signal=$1 text=$2
    for _ in 1 2 3 4; do
        kill "-$signal" "$pid" || return 1
        wait_for_log "$text" 1 15 && return 0
    done
    return 1
}
signal_until_logged USR1 "Harness: shot" || fail "no picture of the wired schematic"
cp "$scratch/wired.png" "$artefacts/dsp-schematic-wired.png"
signal_until_logged USR2 "Harness: saved" || fail "the wired schematic was not saved"
grep -q 'STAGE' "$saved" || fail "the saved project holds no tag named STAGE"
"$xclose" "$title" || fail "the harness window did not take the close request"
# Only a hang fails here: the harness's threads may take up to the shared stop bound of 120 s to
# end. (The run that once took minutes had its close request waiting unseen in the display queue;
# the harness now wakes its event loop for such input.)
started=$(date +%s)
for _ in $(seq 1 1800); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    # What each thread was doing, for finding the hang; kept beside the pictures.
    if command -v gdb >/dev/null; then
        gdb -p "$pid" -batch -ex "thread apply all bt" >"$artefacts/canvas-harness-hang.txt" 2>&1
        grep -E '^(Thread|#[0-9] )' "$artefacts/canvas-harness-hang.txt" | head -60
    fi
    fail "the harness did not end"
fi
[ $(( $(date +%s) - started )) -gt 30 ] && echo "note: the harness took $(( $(date +%s) - started )) s to end"
pid=""

# Open the saved file and save again: the same bytes, and the tag is shown again.
run_harness dsp "$saved" --save "$scratch/again.pjxml" --resave >"$scratch/again.txt" 2>&1 || fail "the saved project did not open"
grep -q "tag STAGE" "$scratch/again.txt" || fail "the reopened wire is no tag: $(grep 'Harness: wire' "$scratch/again.txt")"
cmp -s "$saved" "$scratch/again.pjxml" || { diff "$saved" "$scratch/again.pjxml" | head -20; fail "the second save wrote other bytes"; }

echo "PASS"
