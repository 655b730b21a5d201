#!/usr/bin/env bash
# The control-logic text boxes (hex conversion modes 0 to 3), the script editor and its log, the
# wall controls of types 0 to 5 and the mini and CAN placeholders with and without a bound
# parameter in the gallery (tests/tools/hv_canvas_harness.cpp, panel view) of
# tests/gui/data/PlaceholderGallery.xml, drawn in edit mode and in control mode, the pictures
# checked by colour probes. Runs inside the private network namespace under a virtual display.
set -u

harness=$1
source_dir=$2
artefacts=$3/widgets
panel="$source_dir/tests/gui/data/PlaceholderGallery.xml"

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

# The box "x y w h" of the n-th widget (1-based) of a harness log.
box_of() {
    grep "Harness: widget " "$1" | sed -n "${2}p" | awk '{ print $8, $9, $10, $11 }'
}

for mode in edit control; do
    run_harness panel "$panel" --mode "$mode" --shot "$artefacts/placeholders-$mode.png" --picture \
        >"$scratch/$mode.txt" 2>&1 || fail "the $mode picture was not written: $(tail -5 "$scratch/$mode.txt")"
    [ -s "$artefacts/placeholders-$mode.png" ] || fail "no $mode picture"
    count=$(grep -c "Harness: widget " "$scratch/$mode.txt")
    [ "$count" -eq 20 ] || fail "$count widgets in $mode mode, not 20"
done

for mode in edit control; do
    shot="$artefacts/placeholders-$mode.png"
    log="$scratch/$mode.txt"

    # Wall control type 0 (5th widget) is light grey; type 1 (6th) pale green; the slider of
    # type 3 (8th) shows its dark grey bar right of the white one.
    read -r x y w h < <(box_of "$log" 5)
    read -r r g b _ < <(colour_at "$shot" $((x + w - 10)) $((y + 8)))
    [ "$r" -eq 211 ] && [ "$g" -eq 211 ] && [ "$b" -eq 211 ] || fail "$mode: wall type 0 is not light grey ($r $g $b)"
    read -r x y w h < <(box_of "$log" 6)
    read -r r g b _ < <(colour_at "$shot" $((x + w - 10)) $((y + 8)))
    [ "$r" -eq 152 ] && [ "$g" -eq 251 ] && [ "$b" -eq 152 ] || fail "$mode: wall type 1 is not pale green ($r $g $b)"
    read -r x y w h < <(box_of "$log" 8)
    read -r r g b _ < <(colour_at "$shot" $((x + 180)) $((y + 45)))
    [ "$r" -eq 85 ] && [ "$g" -eq 85 ] || fail "$mode: the slider bar of wall type 3 is not dark grey ($r $g $b)"

    # The text boxes in byte-stream display: the hex/ASCII button shows under modes 1 and 2
    # only (widgets 1 to 4 are modes 0 to 3).
    for n in 1 2 3 4; do
        read -r x y w h < <(box_of "$log" "$n")
        read -r r g b _ < <(colour_at "$shot" $((x + w - 10)) $((y + 8)))
        case $n in
            2|3) [ "$r" -lt 245 ] || fail "$mode: text box $n shows no hex/ASCII button ($r $g $b)" ;;
            *) [ "$r" -eq 255 ] && [ "$g" -eq 255 ] || fail "$mode: text box $n shows a hex/ASCII button ($r $g $b)" ;;
        esac
    done

    # Mini and CAN placeholders: without data pink, with data green (widgets 11 to 18 in pairs).
    for n in 11 13 15 17; do
        read -r x y w h < <(box_of "$log" "$n")
        read -r r g b _ < <(colour_at "$shot" $((x + 4)) $((y + 4)))
        [ "$r" -gt "$g" ] || fail "$mode: placeholder $n without data is not pink ($r $g $b)"
        read -r x y w h < <(box_of "$log" $((n + 1)))
        read -r r g b _ < <(colour_at "$shot" $((x + 4)) $((y + 4)))
        [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || fail "$mode: placeholder $((n + 1)) with data is not green ($r $g $b)"
    done
done
echo "PASS: 20 text boxes, script editors, wall controls and mini and CAN placeholders drawn in edit and control mode"
