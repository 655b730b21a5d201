#!/usr/bin/env python3
"""Generates the text-table data files from the row data.

The three UI text tables (labels, messages, tooltips) are compiled into the program as one C++
source file per table and language column, under foundation/text/data/. This script writes them
from the files of one folder (--data, default scripts/text-translations/):

  * rows.tsv: the rows of each table, one line a row,

        table<TAB>id<TAB>kind<TAB>text

    with table one of label, message, tooltip and kind one of "text" (the text is the English
    cell letter for letter), "empty" (a row empty in every language) or "en.tsv" (the English
    cell is in en.tsv). A row not listed is empty in every language too.

  * all-languages.tsv: a few rows whose seven cells are all fixed,

        table<TAB>id<TAB>English<TAB>...<TAB>Spanish

    in the language order below; an empty cell stays empty. Those cells are final.

  * The language files: one file per language column, en.tsv, zhs.tsv, zht.tsv, de.tsv, it.tsv,
    fr.tsv and es.tsv, each optional. A line is

        table<TAB>id<TAB>text

    and a text of exactly "=" stands for the row's English text (a translator's decision that
    the English wording is right for that language). en.tsv gives the English cell of the rows
    that rows.tsv marks "en.tsv". A translation may only fill a row that has an English text
    and is not one of the rows of all-languages.tsv, and its blanks, tabs and line breaks at both
    ends must be the English cell's (code joins fragments without separators).

In every file the text uses the escapes \\n, \\t and \\\\; blank lines and lines starting with
"#" are comments. Run from anywhere:

    python3 scripts/gen_text_tables.py [--data DIR] [--out DIR] [--check]

--check writes nothing and exits with 1 when a generated file would change. Standard library only.
"""

import argparse
import os
import re
import sys

REPO_ROOT = os.path.dirname (os.path.dirname (os.path.abspath (__file__)))

LANGUAGES = ["en", "zhs", "zht", "de", "it", "fr", "es"]
LANGUAGE_NAMES = ["English", "Simplified Chinese", "Traditional Chinese", "German", "Italian",
                  "French", "Spanish"]

# table key -> (heading words, number of rows, C++ class, what the rows are)
TABLES = {
    "label":   ("Label texts",   994, "XLabelText", "label"),
    "message": ("Message texts", 530, "XLiteral",   "message"),
    "tooltip": ("Tooltip texts", 233, "XTooltips",  "tooltip"),
}

SAME_AS_ENGLISH = "="


class InputError (Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Reading the rows

TSV_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}
ROW_KINDS = ("text", "empty", "en.tsv")


def unescape (body, escapes, where):
    out = []
    i = 0
    while i < len (body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len (body) or body[i + 1] not in escapes:
                raise InputError ("%s: unknown escape in %r" % (where, body))
            out.append (escapes[body[i + 1]])
            i += 2
        else:
            out.append (c)
            i += 1
    return "".join (out)


def read_data_lines (path, columns):
    """Yields (where, cells) for each data line of a tab-separated file of the given width."""
    with open (path, encoding="utf-8") as f:
        for number, line in enumerate (f.read().split ("\n"), 1):
            where = "%s:%d" % (path, number)
            if line.strip() == "" or line.startswith ("#"):
                continue
            cells = line.split ("\t")
            if len (cells) != columns:
                raise InputError ("%s: expected %d tab-separated cells, found %d" % (where, columns, len (cells)))
            yield where, cells


def read_row_id (key, row_text, where):
    if key not in TABLES:
        raise InputError ("%s: unknown table %r" % (where, key))
    if not row_text.isdigit():
        raise InputError ("%s: bad row id %r" % (where, row_text))
    row_id = int (row_text)
    if row_id >= TABLES[key][1]:
        raise InputError ("%s: row %d is outside the %s table" % (where, row_id, key))
    return row_id


def read_rows (folder):
    """Returns {table: {"rows": {id: text or None}, "open": set(ids), "telling": {id: [7 cells]}}}.
    A row id maps to its English text, to "" for a row empty in every language; "open" holds the
    rows whose English text is in en.tsv."""
    result = {key: {"rows": {}, "open": set(), "telling": {}} for key in TABLES}

    rows_path = os.path.join (folder, "rows.tsv")
    for where, (key, row_text, kind, text) in read_data_lines (rows_path, 4):
        row_id = read_row_id (key, row_text, where)
        table = result[key]
        if row_id in table["rows"]:
            raise InputError ("%s: %s row %d listed twice" % (where, key, row_id))
        if kind not in ROW_KINDS:
            raise InputError ("%s: unknown kind %r" % (where, kind))
        if kind != "text" and text != "":
            raise InputError ("%s: a row of kind %r takes no text" % (where, kind))
        if kind == "text":
            text = unescape (text, TSV_ESCAPES, where)
            if text == "":
                raise InputError ("%s: a row of kind 'text' needs a text" % where)
            table["rows"][row_id] = text
        elif kind == "empty":
            table["rows"][row_id] = ""
        else:
            table["rows"][row_id] = None
            table["open"].add (row_id)

    all_path = os.path.join (folder, "all-languages.tsv")
    for where, cells in read_data_lines (all_path, 2 + len (LANGUAGES)):
        key, row_text = cells[0], cells[1]
        row_id = read_row_id (key, row_text, where)
        table = result[key]
        if row_id in table["telling"]:
            raise InputError ("%s: row %d given twice in all cells" % (where, row_id))
        table["telling"][row_id] = [unescape (c, TSV_ESCAPES, where) for c in cells[2:]]

    for key, table in result.items():
        if not table["rows"]:
            raise InputError ("%s: no %s rows found" % (rows_path, key))
        for row_id, cells in table["telling"].items():
            listed = table["rows"].get (row_id)
            if row_id not in table["rows"]:
                raise InputError ("%s row %d is given in all cells but not listed" % (key, row_id))
            if listed != cells[0]:
                raise InputError ("%s row %d: English cell %r differs from its row %r"
                                  % (key, row_id, cells[0], listed))

    return result


# ---------------------------------------------------------------------------------------------
# Reading the translations

def read_translations (folder, language):
    """Returns {(table, id): text} of one language file, or {} when it does not exist."""
    path = os.path.join (folder, language + ".tsv")
    if not os.path.exists (path):
        return {}

    cells = {}
    for where, (key, row_text, text) in read_data_lines (path, 3):
        row_id = read_row_id (key, row_text, where)
        if (key, row_id) in cells:
            raise InputError ("%s: %s row %d given twice" % (where, key, row_id))
        cells[(key, row_id)] = unescape (text, TSV_ESCAPES, where)
    return cells


# ---------------------------------------------------------------------------------------------
# Building the columns

def check_text (text, where):
    if text.strip() == "":
        raise InputError ("%s: a cell may not consist of blanks only" % where)
    for c in text:
        if (ord (c) < 0x20 and c not in "\n\t") or ord (c) == 0x7f or ord (c) > 0xffff:
            raise InputError ("%s: character U+%04X is not allowed in a text" % (where, ord (c)))


# The characters that count as blanks at either end of a text. Fragments are joined to names and
# numbers without a separator of their own, so a translation keeps the English cell's ends.
END_BLANKS = " \t\n\r\u00a0\u3000"


def text_ends (text):
    """The blanks before the first and after the last other character of the text."""
    body = text.strip (END_BLANKS)
    if body == "":
        return text, ""
    start = text.index (body)
    return text[:start], text[start + len (body):]


def check_ends (text, english, where):
    lead, trail = text_ends (text)
    english_lead, english_trail = text_ends (english)
    for side, got, wanted in (("begins", lead, english_lead), ("ends", trail, english_trail)):
        if got != wanted:
            raise InputError ("%s: the text %s with %r but the English cell %s with %r; keep the blanks, "
                              "tabs and line breaks at both ends exactly as in English"
                              % (where, side, got, side, wanted))


def build_columns (rows, folder):
    """Returns {table: [ {id: text} for each language ]}."""
    columns = {key: [dict() for _ in LANGUAGES] for key in TABLES}
    translations = [read_translations (folder, lang) for lang in LANGUAGES]

    for key in TABLES:
        table = rows[key]
        english = columns[key][0]

        for row_id, text in table["rows"].items():
            if text:
                english[row_id] = text

        # Rows whose English wording is ours come from en.tsv; a given English text never changes.
        for (t, row_id), text in translations[0].items():
            if t != key:
                continue
            where = "en.tsv %s %d" % (key, row_id)
            if row_id not in table["open"]:
                raise InputError ("%s: only rows of kind 'en.tsv' in rows.tsv take an English text "
                                  "from en.tsv" % where)
            english[row_id] = text
        missing = sorted (r for r in table["open"] if r not in english)
        if missing:
            raise InputError ("%s rows %s need their English text in en.tsv" % (key, missing))

        for lang_index in range (1, len (LANGUAGES)):
            column = columns[key][lang_index]
            for (t, row_id), text in translations[lang_index].items():
                if t != key:
                    continue
                where = "%s (%s.tsv) %s %d" % (LANGUAGE_NAMES[lang_index], LANGUAGES[lang_index], key, row_id)
                if row_id in table["telling"]:
                    raise InputError ("%s: this row's cells are all given and may not be translated" % where)
                if row_id not in english:
                    raise InputError ("%s: the row has no English text, so it takes no translation" % where)
                if text != SAME_AS_ENGLISH:
                    check_text (text, where)
                    check_ends (text, english[row_id], where)
                column[row_id] = english[row_id] if text == SAME_AS_ENGLISH else text

        for row_id, cells in table["telling"].items():
            for lang_index, text in enumerate (cells):
                if text:
                    columns[key][lang_index][row_id] = text
                else:
                    columns[key][lang_index].pop (row_id, None)

        for lang_index, column in enumerate (columns[key]):
            for row_id, text in column.items():
                check_text (text, "%s %s %d" % (LANGUAGES[lang_index], key, row_id))

    return columns


# ---------------------------------------------------------------------------------------------
# Writing C++

def cpp_literal_chunks (text, width=96):
    """The text as one or more adjacent C++ narrow string literals holding its UTF-8 bytes.

    Bytes outside printable ASCII become three-digit octal escapes, which cannot swallow a
    following digit the way hex escapes swallow hex digits; '?' after '?' is escaped so that no
    trigraph forms. Chunks break after a line break or when they grow long."""
    chunks = []
    current = []
    length = 0
    previous = ""
    for ch in text:
        for byte in ch.encode ("utf-8"):
            c = chr (byte)
            if c == "\n":
                token = "\\n"
            elif c == "\t":
                token = "\\t"
            elif c == '"':
                token = '\\"'
            elif c == "\\":
                token = "\\\\"
            elif c == "?" and previous == "?":
                token = "\\?"
            elif 0x20 <= byte < 0x7f:
                token = c
            else:
                token = "\\%03o" % byte
            current.append (token)
            length += len (token)
            previous = c
        # Break only between characters, so each chunk holds whole UTF-8 sequences.
        if ch == "\n" or length >= width:
            chunks.append ('"' + "".join (current) + '"')
            current = []
            length = 0
            previous = ""
    if current or not chunks:
        chunks.append ('"' + "".join (current) + '"')
    return chunks


def array_name (key, language):
    return "C_%sCells_%s" % (TABLES[key][2], language)


def render_file (key, lang_index, column):
    language = LANGUAGES[lang_index]
    name = array_name (key, language)
    out = []
    out.append ("// Generated by scripts/gen_text_tables.py from scripts/text-translations/.")
    out.append ("// Do not edit: change the inputs and regenerate.")
    out.append ("//")
    out.append ("// %s table, %s column: %d filled cells." % (TABLES[key][3].capitalize(),
                                                             LANGUAGE_NAMES[lang_index], len (column)))
    out.append ("")
    out.append ('#include "foundation/text/XTextTable.h"')
    out.append ("")
    out.append ("extern const XTextTableCell %s[];" % name)
    out.append ("")
    out.append ("const XTextTableCell %s[] =" % name)
    out.append ("{")
    for row_id in sorted (column):
        chunks = cpp_literal_chunks (column[row_id])
        if len (chunks) == 1:
            out.append ("    { %d, %s }," % (row_id, chunks[0]))
        else:
            out.append ("    { %d, %s" % (row_id, chunks[0]))
            indent = " " * (len ("    { %d, " % row_id))
            for chunk in chunks[1:-1]:
                out.append (indent + chunk)
            out.append (indent + chunks[-1] + " },")
    out.append ("    { -1, nullptr }  // end of the column")
    out.append ("};")
    out.append ("")
    return "\n".join (out)


def main():
    parser = argparse.ArgumentParser (description="Generates the text-table data files from the row data.")
    parser.add_argument ("--data", default=os.path.join (REPO_ROOT, "scripts", "text-translations"),
                         help="folder of rows.tsv, all-languages.tsv and the per-language .tsv files")
    parser.add_argument ("--out", default=os.path.join (REPO_ROOT, "foundation", "text", "data"),
                         help="folder of the generated sources")
    parser.add_argument ("--check", action="store_true", help="only report files that would change")
    args = parser.parse_args()

    try:
        rows = read_rows (args.data)
        columns = build_columns (rows, args.data)
    except (InputError, OSError, UnicodeDecodeError) as e:
        print ("error: %s" % e, file=sys.stderr)
        return 2

    if not args.check:
        os.makedirs (args.out, exist_ok=True)

    stale = []
    for key in TABLES:
        for lang_index, column in enumerate (columns[key]):
            path = os.path.join (args.out, "%s_%s.cpp" % (TABLES[key][2], LANGUAGES[lang_index]))
            text = render_file (key, lang_index, column)
            old = None
            if os.path.exists (path):
                with open (path, encoding="utf-8") as f:
                    old = f.read()
            if old != text:
                stale.append (path)
                if not args.check:
                    with open (path, "w", encoding="utf-8", newline="\n") as f:
                        f.write (text)

    print ("%-8s %5s %6s  %s" % ("table", "rows", "listed", "  ".join ("%5s" % l for l in LANGUAGES)))
    for key in TABLES:
        empty_rows = sum (1 for r, t in rows[key]["rows"].items() if t == "")
        print ("%-8s %5d %6d  %s   (%d empty in every language, %d not listed)"
               % (key, TABLES[key][1], len (rows[key]["rows"]),
                  "  ".join ("%5d" % len (c) for c in columns[key]),
                  empty_rows, TABLES[key][1] - len (rows[key]["rows"])))

    if args.check:
        for path in stale:
            print ("out of date: %s" % path)
        return 1 if stale else 0

    for path in stale:
        print ("wrote %s" % os.path.relpath (path))
    return 0


if __name__ == "__main__":
    sys.exit (main())
