#!/usr/bin/env bash
# The control-panel widgets in the gallery (tests/tools/hv_canvas_harness.cpp, panel view):
# every dial, button, meter, LED, text box and preset widget of tests/gui/data/WidgetGallery.xml
# drawn in edit mode (the first one selected) and in control mode (the last one veiled), the
# pictures checked by colour probes; then a vertical fader dragged with xdotool in control mode,
# whose writes must come at once, then at most one per 40 ms, and none after the release.
# Runs inside the private network namespace under a virtual display.
set -u

harness=$1
source_dir=$2
artefacts=$3/widgets
panel="$source_dir/tests/gui/data/WidgetGallery.xml"

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

# The box "x y w h" of the n-th widget (1-based) of a harness log.
box_of() {
    grep "Harness: widget " "$1" | sed -n "${2}p" | awk '{ print $8, $9, $10, $11 }'
}

for mode in edit control; do
    extra=""
    [ "$mode" = edit ] && extra="--select"
    run_harness panel "$panel" --mode "$mode" --values $extra --shot "$artefacts/panel-$mode.png" --picture \
        >"$scratch/$mode.txt" 2>&1 || fail "the $mode picture was not written: $(tail -5 "$scratch/$mode.txt")"
    [ -s "$artefacts/panel-$mode.png" ] || fail "no $mode picture"
    count=$(grep -c "Harness: widget " "$scratch/$mode.txt")
    [ "$count" -ge 35 ] || fail "only $count widgets in $mode mode"
done

edit_shot="$artefacts/panel-edit.png"
control_shot="$artefacts/panel-control.png"

# Edit mode: the first widget is selected (orange veil over its dark body).
read -r x y w h < <(box_of "$scratch/edit.txt" 1)
read -r r g b _ < <(colour_at "$edit_shot" $((x + w - 8)) $((y + 8)))
[ "$r" -gt "$b" ] && [ "$r" -gt 60 ] || fail "the selected widget is not tinted orange ($r $g $b)"

# Control mode: the last widget is veiled white; an unveiled one is not.
read -r x y w h < <(box_of "$scratch/control.txt" 35)
read -r r g b _ < <(colour_at "$control_shot" $((x + w - 5)) $((y + 5)))
[ "$r" -gt 150 ] && [ "$g" -gt 150 ] && [ "$b" -gt 150 ] || fail "the veiled widget is not veiled ($r $g $b)"
read -r x y w h < <(box_of "$scratch/control.txt" 2)
read -r r g b _ < <(colour_at "$control_shot" $((x + 5)) $((y + h / 2)))
[ "$r" -lt 150 ] || fail "an operable widget looks veiled ($r $g $b)"

# LEDs at the middle value 50: threshold 40 lit red, threshold 60 dim.
read -r x y w h < <(box_of "$scratch/control.txt" 30)
read -r r1 g1 b1 _ < <(colour_at "$control_shot" $((x + w / 2)) $((y + h / 2)))
read -r x y w h < <(box_of "$scratch/control.txt" 31)
read -r r2 g2 b2 _ < <(colour_at "$control_shot" $((x + w / 2)) $((y + h / 2)))
[ "$r1" -gt 200 ] && [ "$g1" -lt 80 ] || fail "the lit LED is not red ($r1 $g1 $b1)"
[ "$r2" -lt "$r1" ] || fail "the dim LED is as bright as the lit one ($r2 $g2 $b2)"

# The first vertical meter at half scale: its bottom segment lit in lime, its top one off.
read -r x y w h < <(box_of "$scratch/control.txt" 26)
read -r r g b _ < <(colour_at "$control_shot" $((x + w / 2)) $((y + h - 15 - 7)))
[ "$g" -gt 200 ] && [ "$r" -lt 100 ] || fail "the meter's lit segment is not lime ($r $g $b)"
read -r r g b _ < <(colour_at "$control_shot" $((x + w / 2)) $((y + 7)))
[ "$g" -lt 200 ] || fail "the meter's top segment is lit ($r $g $b)"

# The vertical fader (second widget) dragged up in control mode: 30 moves over 600 ms.
log="$scratch/drag.txt"
run_harness panel "$panel" --mode control >"$log" 2>&1 &
pid=$!
wait_for_log "Harness: ready" 1 60 || fail "the panel did not open"
window=$(main_window)
[ -n "$window" ] || fail "no harness window"
read -r gx gy < <(grep "Harness: widget " "$log" | sed -n 2p | awk '{ print $5, $6 }')
# The thumb's middle at the minimum: 26 px below the widget's centre for a 90 x 120 fader.
tx=$gx
ty=$((gy + 26))
xdotool mousemove "$tx" "$ty" mousedown 1
for step in $(seq 1 30); do
    xdotool mousemove "$tx" $((ty - step * 2))
    sleep 0.02
done
xdotool mouseup 1
# Writes still waiting in the filter at the release must never come: none may follow the
# release by more than one filter period plus the time to handle it.
released_writes=$(count_log "Harness: write ")
sleep 1
[ "$(count_log "Harness: write ")" -le $((released_writes + 1)) ] || fail "writes came after the release"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""

grep "Harness: write " "$log" | awk '{ print $3, $5 }' >"$scratch/writes.txt"
n=$(wc -l <"$scratch/writes.txt")
[ "$n" -ge 3 ] || fail "only $n writes for 30 moves"
[ "$n" -le 30 ] || fail "$n writes for 30 moves: the drags were not coalesced"
awk '
    NR > 1 && $2 - last < 38 { printf "writes %d ms apart\n", $2 - last; bad = 1 }
    { last = $2 }
    END { exit bad }' "$scratch/writes.txt" || fail "the writes were not paced: $(cat "$scratch/writes.txt" | tr '\n' ' ')"
cp "$scratch/writes.txt" "$artefacts/fader-writes.txt"
echo "PASS: $(grep -c 'Harness: widget ' "$scratch/control.txt") widgets drawn, $n paced writes"
