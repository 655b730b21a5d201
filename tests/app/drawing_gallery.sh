#!/usr/bin/env bash
# The drawing items in the gallery (tests/tools/hv_canvas_harness.cpp, panel view): the sixteen
# line types, rectangles and ellipses, images (a resource picture and the placeholder), labels,
# page and logout buttons and the web browser placeholder of tests/gui/data/DrawingGallery.xml,
# drawn in edit mode (the first one selected) and in control mode, checked by colour probes;
# then the page buttons clicked with xdotool in control mode, each reaching the page listener.
# Runs inside the private network namespace under a virtual display.
set -u

harness=$1
source_dir=$2
artefacts=$3/widgets
panel="$source_dir/tests/gui/data/DrawingGallery.xml"

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

# The box "x y w h" of the n-th item (1-based) of a harness log.
box_of() {
    grep "Harness: item " "$1" | sed -n "${2}p" | awk '{ print $8, $9, $10, $11 }'
}

for mode in edit control; do
    extra=""
    [ "$mode" = edit ] && extra="--select"
    run_harness panel "$panel" --mode "$mode" $extra --shot "$artefacts/drawing-$mode.png" --picture \
        >"$scratch/$mode.txt" 2>&1 || fail "the $mode picture was not written: $(tail -5 "$scratch/$mode.txt")"
    [ -s "$artefacts/drawing-$mode.png" ] || fail "no $mode picture"
    count=$(grep -c "Harness: item " "$scratch/$mode.txt")
    [ "$count" -eq 32 ] || fail "$count drawing items in $mode mode, not 32"
done

edit_shot="$artefacts/drawing-edit.png"
control_shot="$artefacts/drawing-control.png"

# Edit mode: the first line is selected (orange veil beside its line); in control mode it is not.
read -r x y w h < <(box_of "$scratch/edit.txt" 1)
read -r r g b _ < <(colour_at "$edit_shot" $((x + 20)) $((y + 10)))
[ "$r" -gt "$b" ] && [ "$r" -gt 200 ] || fail "the selected line is not tinted orange ($r $g $b)"
read -r r g b _ < <(colour_at "$control_shot" $((x + 20)) $((y + 10)))
[ "$r" -gt 200 ] && [ "$b" -lt 150 ] && fail "the unselected line is tinted ($r $g $b)"

# The filled rectangle (18th item) is light blue inside; the unfilled one (17th) is white inside.
read -r x y w h < <(box_of "$scratch/control.txt" 18)
read -r r g b _ < <(colour_at "$control_shot" $((x + w / 2)) $((y + h / 2)))
[ "$b" -gt 200 ] && [ "$r" -lt 200 ] || fail "the filled rectangle is not light blue ($r $g $b)"
read -r x y w h < <(box_of "$scratch/control.txt" 17)
read -r r g b _ < <(colour_at "$control_shot" $((x + w / 2)) $((y + h / 2)))
[ "$b" -gt 200 ] && [ "$r" -lt 200 ] && fail "the unfilled rectangle is filled ($r $g $b)"

# The missing picture (22nd item) shows the light grey placeholder.
read -r x y w h < <(box_of "$scratch/control.txt" 22)
read -r r g b _ < <(colour_at "$control_shot" $((x + 10)) $((y + h / 2)))
[ "$r" -gt 200 ] && [ "$r" -lt 240 ] && [ "$r" -eq "$g" ] || fail "the placeholder is not shown ($r $g $b)"

# The text page button (25th item) in its steel blue body.
read -r x y w h < <(box_of "$scratch/control.txt" 25)
read -r r g b _ < <(colour_at "$control_shot" $((x + 6)) $((y + h / 2)))
[ "$b" -gt "$r" ] && [ "$b" -gt 150 ] || fail "the page button is not steel blue ($r $g $b)"

# Control mode, live: each page and logout button clicked reaches the page listener.
log="$scratch/click.txt"
run_harness panel "$panel" --mode control >"$log" 2>&1 &
pid=$!
wait_for_log "Harness: ready" 1 60 || fail "the panel did not open"
window=$(main_window)
[ -n "$window" ] || fail "no harness window"

expected=("page Lobby" "page Stage" "page Mics" "page logout" "panel logout")
for n in 25 26 27 28 29; do
    read -r gx gy < <(grep "Harness: item " "$log" | sed -n "${n}p" | awk '{ print $5, $6 }')
    want=${expected[$((n - 25))]}
    before=$(count_log "Harness: $want")
    for attempt in 1 2 3; do
        xdotool mousemove "$gx" "$gy" click 1
        wait_for_log "Harness: $want" $((before + 1)) 5 && break
    done
    [ "$(count_log "Harness: $want")" -gt "$before" ] || fail "the click on item $n did not ask for \"$want\""
done

# A click on a shape in control mode falls through: followed by a page button click, only the
# page button's request comes.
read -r gx gy < <(grep "Harness: item " "$log" | sed -n 18p | awk '{ print $5, $6 }')
read -r px py < <(grep "Harness: item " "$log" | sed -n 25p | awk '{ print $5, $6 }')
pages=$(count_log "Harness: page")
lobby=$(count_log "Harness: page Lobby")
xdotool mousemove "$gx" "$gy" click 1 mousemove "$px" "$py" click 1
wait_for_log "Harness: page Lobby" $((lobby + 1)) 10 || fail "the page button after the shape did not act"
[ "$(count_log "Harness: page")" -eq $((pages + 1)) ] || fail "a shape acted in control mode"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""
echo "PASS: 32 drawing items drawn in edit and control mode; 5 page and logout clicks reached the listener"
