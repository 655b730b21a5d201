#!/usr/bin/env bash
# The EQ and filter graphs in the gallery (tests/tools/hv_canvas_harness.cpp, graphs view;
# tests/tools/XHarnessGraphGallery.h): pictures of a parametric EQ with high-pass and low-pass,
# the all-pass filters, a 31-band graphic EQ and an FIR crossover into build/artefacts/widgets/;
# then band 2 of the parametric EQ, whose module is offline, dragged with xdotool: gain and
# frequency are written into the module at once, then at most once per 40 ms, none after the
# release, and the curves are drawn anew. A graph that is only shown leaves its module unmodified.
# Runs inside the private network namespace under a virtual display.
set -u

harness=$1
source_dir=$2
artefacts=$3/widgets

# shellcheck source=tests/app/gallery_setup.sh
. "$(dirname "$0")/gallery_setup.sh"

# The pictures: the whole page and one per graph.
run_harness graphs - --shot "$artefacts/graphs.png" --picture >"$scratch/pictures.txt" 2>&1 \
    || fail "the graph pictures were not written: $(tail -5 "$scratch/pictures.txt")"
[ "$(grep -c "Harness: graph " "$scratch/pictures.txt")" -eq 4 ] || fail "not four graphs: $(cat "$scratch/pictures.txt")"
for name in peq allpass geq31 fir; do
    [ -s "$artefacts/graph-$name.png" ] || fail "no picture of the $name graph"
done

# The graphic EQ (no phase shown): its magnitude is filled pink between the curve and the 0 dB
# line where its bands lift it (below 100 Hz); the FIR's plot frame is white.
pink=0
for x in 50 60 70 80 90; do
    read -r r g b _ < <(/usr/bin/python3 "$probe" "$artefacts/graph-geq31.png" "$x" 118)
    [ "$r" -gt 100 ] && [ $((r - g)) -gt 15 ] && pink=1
done
[ "$pink" -eq 1 ] || fail "no magnitude fill above the graphic EQ's 0 dB line"
read -r r g b _ < <(/usr/bin/python3 "$probe" "$artefacts/graph-fir.png" 30 60)
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] || fail "no white plot frame ($r $g $b)"

# Band 2 dragged up and to the right in 30 moves over 600 ms.
mkdir -p "$scratch/drag"
log="$scratch/drag.txt"
run_harness graphs - --shot "$scratch/drag/graphs.png" >"$log" 2>&1 &
pid=$!
wait_for_log "Harness: ready" 1 60 || fail "the graphs did not open"
window=$(main_window)
[ -n "$window" ] || fail "no harness window"
wait_for_log "Harness: modified " 1 30 || fail "the module's state was not reported"
[ "$(count_log "Harness: modified 0")" -eq 1 ] || fail "showing the graphs modified the module"
[ "$(count_log "Harness: write ")" -eq 0 ] || fail "showing the graphs wrote values"

wait_for_log "Harness: shot shown " 1 30 || fail "no picture of the graph as shown"

read -r tx ty < <(grep "Harness: thumb 2 at " "$log" | awk '{ print $5, $6 }')
[ -n "$tx" ] || fail "band 2 has no thumb"
xdotool mousemove "$tx" "$ty" mousedown 1
for step in $(seq 1 30); do
    xdotool mousemove $((tx + step * 2)) $((ty - step))
    sleep 0.02
done
xdotool mouseup 1
released=$(count_log "Harness: write ")
sleep 1
[ "$(count_log "Harness: write ")" -le $((released + 2)) ] || fail "writes came after the release"
wait_for_log "Harness: modified 1" 1 10 || fail "the drag did not modify the module"

wait_for_log "Harness: shot after " 1 30 || fail "no picture after the drag"
cmp -s "$scratch/drag/graph-peq-shown.png" "$scratch/drag/graph-peq-after.png" && fail "the curves were not drawn anew"
cp "$scratch/drag/graph-peq-after.png" "$artefacts/graph-peq-dragged.png"
"$xclose" "$title" || kill "$pid" 2>/dev/null
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""

# Band 2 is aux 1: gain is parameter 0, frequency parameter 1. A step writes both at one time.
grep "Harness: write " "$log" | awk '{ print $3, $4, $6 }' >"$scratch/writes.txt"
grep -q "^0/1 " "$scratch/writes.txt" || fail "no gain written for band 2: $(tr '\n' ' ' <"$scratch/writes.txt")"
grep -q "^1/1 " "$scratch/writes.txt" || fail "no frequency written for band 2"
grep -v "^[01]/1 " "$scratch/writes.txt" && fail "values of other bands were written"
# Writes within 5 ms of each other belong to one step.
awk 'NR == 1 || $3 - previous > 5 { print $3 } { previous = $3 }' "$scratch/writes.txt" >"$scratch/steps.txt"
n=$(wc -l <"$scratch/steps.txt")
[ "$n" -ge 3 ] || fail "only $n steps for 30 moves"
# The press and each of the 30 moves may each be a step when xdotool's moves come slower than the
# pace (a loaded machine); coalescing itself is what the pacing check below proves.
[ "$n" -le 31 ] || fail "$n steps for 30 moves and a press"
awk 'NR > 1 && $1 - last < 38 { printf "steps %d ms apart\n", $1 - last; bad = 1 } { last = $1 } END { exit bad }' \
    "$scratch/steps.txt" || fail "the steps were not paced: $(tr '\n' ' ' <"$scratch/steps.txt")"
cp "$scratch/writes.txt" "$artefacts/graph-band2-writes.txt"
echo "PASS: 4 graphs drawn, $n paced steps of band 2"
