#!/usr/bin/env bash
# The text-table generator refuses a translation whose blanks, tabs or line breaks at either end
# differ from its English cell's, naming the language, table and row; a translation with the
# English ends, and one of "=", pass. Runs the generator on a scratch copy of the data.
set -euo pipefail
cd "$(dirname "$0")/../.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r scripts/text-translations "$scratch/data"

# label 1 reads "Project View", label 168 "Interface " and message 113 "\n\nDo you want to continue application?".
run() {
    printf '%b' "$1" > "$scratch/data/de.tsv"
    python3 scripts/gen_text_tables.py --data "$scratch/data" --out "$scratch/out" > /dev/null 2> "$scratch/err" && return 0
    return 1
}

status=0
expect_refused() {
    if run "$1"; then
        echo "FAIL: accepted $2"; status=1
    elif ! grep -q "German (de.tsv) $3: the text $4" "$scratch/err"; then
        echo "FAIL: $2: unclear message: $(cat "$scratch/err")"; status=1
    fi
}
expect_accepted() {
    if ! run "$1"; then
        echo "FAIL: refused $2: $(cat "$scratch/err")"; status=1
    fi
}

expect_refused  'label\t1\tProjektansicht \n'       "a trailing blank English lacks"     "label 1"    "ends"
expect_refused  'label\t168\tSchnittstelle\n'        "a dropped trailing blank"            "label 168"  "ends"
expect_refused  'label\t168\tSchnittstelle\\t\n'     "a tab for a blank"                   "label 168"  "ends"
expect_refused  'label\t1\t\\nProjektansicht\n'      "a leading line break English lacks"  "label 1"    "begins"
expect_refused  'message\t113\t\\nFortfahren?\n'         "one of two leading line breaks"        "message 113" "begins"
expect_refused  'label\t1\tProjekt\xe3\x80\x80\n'    "a trailing ideographic space"        "label 1"    "ends"
expect_accepted 'label\t1\tProjektansicht\nlabel\t168\tSchnittstelle \nmessage\t113\t\\n\\nFortfahren?\n' "the English ends"
expect_accepted 'label\t1\t=\n' "the English wording"

[ "$status" -eq 0 ] && echo "translation ends: all cases as expected"
exit "$status"
