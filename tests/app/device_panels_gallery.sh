#!/usr/bin/env bash
# The simple control panels the network view opens from a tile: the hardware pages of the four
# KPL I/O models (XLR, USB, Bluetooth wall boxes and the amplifier) and the page of a Marvessa
# processor of fixed design, opened by the editor gallery through the application's opener on a
# network view (tests/tools/hv_editor_gallery.cpp, device-panels view): one picture per panel and
# the view with all of them, device-panels.png, in build/artefacts/device-panels/, checked by
# their sizes and a colour probe of a page. Runs inside the private network namespace under a
# virtual display.
set -u

harness=$1
source_dir=$2
artefacts=$3/device-panels

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

log="$scratch/panels.txt"
run_harness device-panels "$artefacts" >"$log" 2>&1 || fail "the gallery did not draw the device panels"
grep -q "Gallery: pictures written" "$log" || fail "the gallery did not write its pictures"

for model in 701023 701025 701028 701030 701500; do
    grep -q "Gallery: panel $model " "$log" || fail "no panel for model $model"
    [ -s "$artefacts/panel-$model.png" ] || fail "no picture of the panel of model $model"
done
[ -s "$artefacts/device-panels.png" ] || fail "no picture of the view"

# Each panel sits where its tile asked: the wall boxes' two-column page is over 300 wide, the
# Marvessa page (one fader and its mute, 200 high) gets the title bar's 27 more.
grep -qE "Gallery: panel 701023 3[0-9][0-9] x [0-9]+ at 10, 10$" "$log" || fail "the XLR box's panel is not at its place: $(grep 'panel 701023' "$log")"
grep -qE "Gallery: panel 701500 [0-9]+ x 227 at 10, 520$" "$log" || fail "the Marvessa panel is not at its place: $(grep 'panel 701500' "$log")"

# The page under the title bar is drawn: not the view's background at a point inside the page.
read -r r g b _ < <(colour_at "$artefacts/device-panels.png" 60 60)
read -r vr vg vb _ < <(colour_at "$artefacts/device-panels.png" 1390 890)
[ "$r $g $b" != "$vr $vg $vb" ] || fail "the XLR box's page shows the view's background at (60, 60): $r $g $b"

echo "PASS: the device panels drawn to $artefacts"
