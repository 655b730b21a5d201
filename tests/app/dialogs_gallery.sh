#!/usr/bin/env bash
# The dialogs a script cannot open in the program (the language set-up, the one-line input, the page size and CAN
# panel dialogs of a control device's pages, a device's control IP dialog) drawn by the gallery
# (tests/tools/hv_canvas_harness.cpp, dialogs view) into build/artefacts/dialogs/, each picture
# checked by colour probes: an opaque dialog body and an "Ok" button drawn apart from it. Then the
# page size dialog as the "Resize Panel" button of a PC device's and of a touch panel's pages shows
# it (tests/tools/hv_editor_gallery.cpp, page-sizes view, the fourth argument): each kind's own
# sizes, the custom entry only for the PC pages.
# Runs inside the private network namespace under a virtual display.
set -u

harness=$1
source_dir=$2
artefacts=$3/dialogs
editor_gallery=${4:-}

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

log="$scratch/dialogs.txt"
run_harness dialogs "$artefacts" >"$log" 2>&1 || fail "the gallery did not draw the dialogs"
grep -q "Harness: ready" "$log" || fail "the gallery did not finish"

for name in language input page-size can-panel control-ip; do
    line=$(grep "Harness: dialog $name " "$log") || fail "no $name dialog"
    read -r w h okx oky < <(echo "$line" | awk '{ print $4, $5, $7, $8 }')
    picture="$artefacts/$name.png"
    [ -s "$picture" ] || fail "no picture of the $name dialog"
    [ "$w" -ge 300 ] && [ "$h" -ge 100 ] || fail "the $name dialog is only $w x $h"
    read -r r g b a < <(colour_at "$picture" 12 $((h / 2)))
    [ "$a" -eq 255 ] || fail "the $name dialog's body is not opaque ($r $g $b $a)"
    [ $((r + g + b)) -gt 150 ] || fail "the $name dialog's body is black ($r $g $b)"
    read -r r2 g2 b2 _ < <(colour_at "$picture" "$okx" "$oky")
    diff=$(( (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2) ))
    [ "$diff" -gt 100 ] || fail "the $name dialog's Ok button does not show ($r2 $g2 $b2 on $r $g $b)"
done

if [ -n "$editor_gallery" ]; then
    sizes="$scratch/page-sizes.txt"
    HOME="$home" XDG_DATA_HOME="$home" "$editor_gallery" page-sizes "$artefacts" >"$sizes" 2>&1 \
        || { log=$sizes; fail "the editor gallery did not draw the page size dialogs"; }
    for expected in "page size pc *800 x 600, 1000 x 750, 1200 x 900, Custom Defined Size | fields closed 800 x 600" \
                    "page size touch *800 x 430 | fields closed 800 x 430"; do
        grep -qxF "Gallery: $expected" "$sizes" || { log=$sizes; fail "not offered: $expected"; }
    done
    for kind in pc touch; do
        [ -s "$artefacts/page-size-$kind.png" ] || fail "no picture of the $kind pages' size dialog"
    done
fi
echo "PASS: language, input, page size, CAN panel and control IP dialogs drawn to $artefacts"
