#!/usr/bin/env bash
# The K7 processor's factory pages in the editor gallery (tests/tools/hv_editor_gallery.cpp,
# k7-pages view): speaker (8), driver (9), dynamic EQ (10) and factory compressor (11) of output 2
# of a device, beside the "Speaker" page (14) and the speaker dialog in its save and import modes,
# each in a window of its own; pictures in build/artefacts/k7/, checked by their sizes and colour
# probes. Runs inside the private network namespace under a virtual display.
set -u

harness=$1
source_dir=$2
artefacts=$3/k7

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

log="$scratch/k7.txt"
run_harness k7-pages 0x4b37 2 --shots "$artefacts" --picture >"$log" 2>&1 || fail "the gallery did not draw the K7 pages"
grep -q "Gallery: pictures written" "$log" || fail "the gallery did not write its pictures"

# The pages' sizes.
for expected in "page 8 850 x 790" "page 9 850 x 790" "page 10 760 x 1060" "page 11 2020 x 550" "page 14 "; do
    grep -q "Gallery: $expected" "$log" || fail "no \"$expected\""
done

for type in 8 9 10 11 14; do
    [ -s "$artefacts/k7-page-$type.png" ] || fail "no picture of page $type"
done

# The speaker page's polarity button (70, 380, 140 x 30) off: dark goldenrod.
read -r r g b _ < <(colour_at "$artefacts/k7-page-8.png" 140 395)
[ "$r" -eq 184 ] && [ "$g" -eq 134 ] && [ "$b" -eq 11 ] || fail "the polarity button is not dark goldenrod ($r $g $b)"

# The dialog: 650 x 400; save mode lists the eight outputs, import mode the file's two channels.
grep -q "Gallery: dialog save 650 x 400 rows 8" "$log" || fail "the save dialog: $(grep 'dialog save' "$log")"
grep -q "Gallery: dialog import 650 x 400 rows 2" "$log" || fail "the import dialog: $(grep 'dialog import' "$log")"

for mode in save import; do
    picture="$artefacts/k7-dialog-$mode.png"
    [ -s "$picture" ] || fail "no picture of the $mode dialog"
    read -r r g b a < <(colour_at "$picture" 5 200)
    [ "$a" -eq 255 ] || fail "the $mode dialog's body is not opaque ($r $g $b $a)"
done

echo "PASS: K7 pages 8-11 and 14 and both speaker dialog modes drawn to $artefacts"
