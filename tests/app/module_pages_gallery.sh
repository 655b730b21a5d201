#!/usr/bin/env bash
# The parameter pages of representative modules (compressor, limiter, RMS meter, a one-channel gain, parametric EQ with its curve, FIR
# filter, delay, gated automixer, matrix, logic timer, the analogue and Devozi audio IO modules,
# graphic EQ, high-pass filter, the three blocks of an outside DSP design, the Lua script block), opened by the editor
# gallery as a double-click on each module opens them (tests/tools/hv_editor_gallery.cpp, module-pages view): one picture per page
# and the sheet module-pages.png in build/artefacts/pages/, checked by their sizes and a colour
# probe of the EQ's curve. Runs inside the private network namespace under a virtual display.
set -u

harness=$1
source_dir=$2
artefacts=$3/pages

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

log="$scratch/pages.txt"
run_harness module-pages "$artefacts" >"$log" 2>&1 || fail "the gallery did not draw the module pages"
grep -q "Gallery: pictures written" "$log" || fail "the gallery did not write its pictures"

for page in Comp___0 Limit__0 RMSMtr_0 Level__0 PEQ____0 FIR____0 D100ms_0 GATEAM_0 MatrixM0 LTIMER_C InAnlg_0 OutAnlg0 InACor_0 OutACor0 GEQ____0 HPF24__0 \
            AW_TONE AW_SCALER AW_METER ULUA___C MicPre-KPL-IO-XLR MicPre-DEVOZI-DSP-1U; do
    grep -q "Gallery: page $page " "$log" || fail "no page for $page"
    [ -s "$artefacts/page-$page.png" ] || fail "no picture of $page"
done
[ -s "$artefacts/module-pages.png" ] || fail "no sheet of the pages"

# The parametric EQ's curve: its plot is black below the master row, with the 0 dB line drawn.
read -r r g b _ < <(colour_at "$artefacts/page-PEQ____0.png" 30 160)
[ "$r" -lt 40 ] && [ "$g" -lt 40 ] && [ "$b" -lt 40 ] || fail "the EQ page shows no curve plot at (30, 160): $r $g $b"

# The Lua script block's page: the script and the device's log each in a multi-line code editor
# (white), not a one-line text box on the page's grey.
for at in "300 350" "300 560"; do
    read -r r g b _ < <(colour_at "$artefacts/page-ULUA___C.png" $at)
    [ "$r" -gt 240 ] && [ "$g" -gt 240 ] && [ "$b" -gt 240 ] || fail "the Lua page shows no script editor at ($at): $r $g $b"
done

# Blocks with long names on a processor's schematic and on the control logic, drawn by their
# editors (build/artefacts/blocks/): each name drawn whole.
blocks="$3/blocks"
run_harness schematic-blocks "$blocks" >"$scratch/blocks.txt" 2>&1 || fail "the gallery did not draw the schematic blocks"
for name in "Parametric Equalizer-1" "High Pass Filter 24 dB/Oct-1" "Numeric Value Range Convertor-1" "Logic Timer-1"; do
    grep -q "Gallery: block \"$name\" .* name whole" "$scratch/blocks.txt" || fail "the block \"$name\" is not drawn with its name whole"
done
[ -s "$blocks/schematic-blocks.png" ] && [ -s "$blocks/logic-blocks.png" ] || fail "no pictures of the schematic blocks"

echo "PASS: the module pages drawn to $artefacts"
