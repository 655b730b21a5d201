#!/usr/bin/env bash
# The property grid of the real application in one language (the LANGUAGE setting given first),
# at its starting width, as a user meets it: a processor project (the export fixture, made a
# network project so that it has a power-on preset) opened, the grid of the project (its
# power-on preset choice, "Last Power Off Value" in the language) and of the processor with
# option cards (the cards' names in the card slot choices). Long choices take the lines they
# need: the program, at the debug log level, logs every text it had to cut or squeeze, and the
# test fails when that is one of the shown choices. Pictures go to
# build/artefacts/language-<language>/. Runs inside the private network namespace only.
# Usage: property_grid_language_smoke.sh LANGUAGE APP XCLOSE FIXTURE
set -u
language=$1
app=$2
xclose=$3
fixture=$4
title="Halvern Vevidez"
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*"; [ -f "${log:-}" ] && tail -n 30 "$log" | tr -d '\r'; exit 1; }

# shellcheck source=tests/app/app_smoke_helpers.sh
. "$here/app_smoke_helpers.sh"
enter_own_namespace HV_PROPERTY_GRID_LANGUAGE_OWN_NET "$0" "$@"
check_display_tools

scratch_data_folder " LANGUAGE=\"$language\""
export HV_ARTEFACT_DIR=${HV_ARTEFACT_DIR:-$(dirname "$app")/../artefacts}/language-$language
mkdir -p "$HV_ARTEFACT_DIR"
project="$home/Raster.pjxml"
sed 's/PROJECT_TYPE="0"/PROJECT_TYPE="1"/' "$fixture" >"$project"
grep -q 'PROJECT_TYPE="1"' "$project" || fail "the fixture has no project type to change"

# The choices the grid shows: the power-on preset's, then the cards of the processor's slots.
last_power_off=$(text_of label 696)
cards=("Analog Input Card, 2 Channels" "Analog Output Card, 2 Channels" "Logic Input Card, 4 Channels" "Logic Output Card, 4 Channels")

start_program_until_ready 4 out.txt "$project"
wait_for_log "the project editor panel for" || fail "the project did not open"
wait_for_log "XObjectPropertyDisplay::XloadSelection: " || fail "the grid was not loaded"
main_window_size
save_screenshot grid-project.png $((WIDTH - 250)) 24 250 300

# "Main DSP" at (100, 40) on the drawing, which starts at (253, 78): a click on its body,
# right of its slot labels, selects it.
click_until_logged $((253 + 100 + 200)) $((78 + 40 + 180)) "XObjectPropertyDisplay::XloadSelection: 1 object(s)" \
    || fail "a click on the processor did not show its properties"
save_screenshot grid-processor.png $((WIDTH - 250)) 24 250 760
# The processor block beside it: its picture ends above the slot labels ("S1", ...).
save_screenshot grid-processor-block.png 253 78 400 300

cut=$(grep -F "XLookAndFeel: text does not fit: " "$log" | tr -d '\r')
for text in "$last_power_off" "${cards[@]}"; do
    if printf '%s\n' "$cut" | grep -qF "does not fit: \"$text\""; then
        printf '%s\n' "$cut"
        fail "the choice \"$text\" was cut in the grid"
    fi
done
echo "language $language: the power-on preset \"$last_power_off\" and ${#cards[@]} card names shown whole"
echo "PASS"
