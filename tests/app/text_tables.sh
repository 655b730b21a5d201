#!/usr/bin/env bash
# Sourced by the end-to-end scripts that run the program in a translated language.

# The text of a table row ("label", "message", "literal", ...) in the language (the LANGUAGE
# setting's number), as the program reads it: its own cell, else the English one; read from the
# data the tables are generated from.
table_text() {
    /usr/bin/python3 - "$(dirname "${BASH_SOURCE[0]}")/../../scripts" "$1" "$2" "$3" <<'PY'
import os, sys
sys.path.insert (0, sys.argv[1])
import gen_text_tables as g
folder = os.path.join (sys.argv[1], "text-translations")
columns = g.build_columns (g.read_rows (folder), folder)[sys.argv[3]]
row = int (sys.argv[4])
print (columns[int (sys.argv[2])].get (row) or columns[0].get (row, ""))
PY
}
