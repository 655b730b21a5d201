#!/usr/bin/env python3
"""Generates the object-type ID table of the object factory from its Markdown form.

The table is kept readable as Markdown: any table whose header line is exactly

    | IDs | Class | Argument | GUI type | Extras |

contributes rows (other tables and text in the document are ignored). In a row:

  * IDs: a comma-separated list of single IDs ("130001") and inclusive ranges ("5-36");
  * Class: a class name in backticks, or "no object: not implemented", or
    "no object: refused (...)";
  * Argument: "none", "null container", or a class name in backticks naming what the
    creation data points to (XPhysicalDevice, XBaseContainer, XDeviceID, XDeviceProxy,
    XComponent, XIO, XLink, XIOBoardDefinition); "-" for rows that build nothing;
  * GUI type: the GUI object type ID given to the new object, or "-";
  * Extras: "-", "names", "IDs" or "names, IDs".

ID 0 is added as known but not implemented (see KNOWN_NOT_IMPLEMENTED). Every list item becomes one row of model/core/XObjectFactoryTable.cpp, sorted by first ID. The
script refuses overlapping IDs, unknown argument kinds and malformed cells, and prints the
counts (single IDs and whole ranges per outcome, classes) so they can be compared with the
document's own figures. A list item spanning more than 1000 IDs counts as a whole range.

    python3 scripts/gen_object_id_table.py TABLE.md [--out FILE] [--check]

--check writes nothing and exits with 1 when the generated file would differ from --out
(default: model/core/XObjectFactoryTable.cpp). Standard library only.
"""

import argparse
import os
import re
import sys

HEADER = "| IDs | Class | Argument | GUI type | Extras |"
WHOLE_RANGE_SPAN = 1000
NO_VIEW = 9999999

# IDs known to the factory that no table row lists: 0 is what a definition without a type of
# its own gives (a device model definition without a proxy ID, for example); it is known, makes
# no object and is logged like any other not implemented ID.
KNOWN_NOT_IMPLEMENTED = [0]

ARGUMENTS = {
    "none": "none",
    "null container": "nullContainer",
    "XPhysicalDevice": "physicalDevice",
    "XBaseContainer": "baseContainer",
    "XDeviceID": "deviceID",
    "XDeviceProxy": "deviceProxy",
    "XComponent": "component",
    "XIO": "io",
    "XLink": "link",
    "XIOBoardDefinition": "ioBoardDefinition",
}

EXTRAS = {
    "-": "extrasNone",
    "names": "extrasNames",
    "IDs": "extrasIDs",
    "names, IDs": "extrasNames | extrasIDs",
}


class TableError (Exception):
    pass


def strip_ticks (text):
    text = text.strip()
    if len (text) >= 2 and text[0] == "`" and text[-1] == "`":
        return text[1:-1]
    return text


def parse_ids (cell, line_number):
    spans = []
    for item in cell.split (","):
        item = item.strip()
        match = re.fullmatch (r"(\d+)(?:-(\d+))?", item)
        if not match:
            raise TableError ("line %d: bad ID item %r" % (line_number, item))
        first = int (match.group (1))
        last = int (match.group (2)) if match.group (2) else first
        if last < first:
            raise TableError ("line %d: reversed range %r" % (line_number, item))
        spans.append ((first, last))
    return spans


def parse_row (line, line_number):
    cells = [c.strip() for c in line.strip().strip ("|").split ("|")]
    if len (cells) != 5:
        raise TableError ("line %d: expected 5 cells, found %d" % (line_number, len (cells)))
    ids, klass, argument, gui, extras = cells
    spans = parse_ids (ids, line_number)

    if klass.startswith ("no object"):
        if "not implemented" in klass:
            outcome = "notImplemented"
        elif "refused" in klass:
            outcome = "refused"
        else:
            raise TableError ("line %d: unknown no-object kind %r" % (line_number, klass))
        return [(first, last, outcome, None, "none", NO_VIEW, "extrasNone") for first, last in spans]

    class_name = strip_ticks (klass)
    if not re.fullmatch (r"[A-Za-z_][A-Za-z0-9_]*", class_name):
        raise TableError ("line %d: bad class name %r" % (line_number, klass))
    argument_name = strip_ticks (argument)
    if argument_name not in ARGUMENTS:
        raise TableError ("line %d: unknown argument %r" % (line_number, argument))
    if not re.fullmatch (r"\d+", gui):
        raise TableError ("line %d: bad GUI type %r" % (line_number, gui))
    if extras not in EXTRAS:
        raise TableError ("line %d: unknown extras %r" % (line_number, extras))

    return [(first, last, "create", class_name, ARGUMENTS[argument_name], int (gui), EXTRAS[extras])
            for first, last in spans]


def read_rows (path):
    rows = []
    in_table = False
    with open (path, encoding="utf-8") as source:
        for number, line in enumerate (source, 1):
            text = line.rstrip ("\n")
            if text.strip() == HEADER:
                in_table = True
                continue
            if not in_table:
                continue
            if not text.startswith ("|"):
                in_table = False
                continue
            if re.fullmatch (r"\|(\s*-+\s*\|)+", text.strip()):
                continue
            rows.extend (parse_row (text, number))

    if not rows:
        raise TableError ("no table with the header %r found" % HEADER)

    rows.extend ((i, i, "notImplemented", None, "none", NO_VIEW, "extrasNone") for i in KNOWN_NOT_IMPLEMENTED)

    rows.sort (key=lambda r: r[0])
    for previous, current in zip (rows, rows[1:]):
        if current[0] <= previous[1]:
            raise TableError ("IDs %d-%d overlap %d-%d" % (current[0], current[1], previous[0], previous[1]))
    return rows


def summarise (rows):
    summary = {}
    for outcome in ("create", "notImplemented", "refused"):
        singles = 0
        ranges = []
        for first, last, kind, *_ in rows:
            if kind != outcome:
                continue
            if last - first + 1 > WHOLE_RANGE_SPAN:
                ranges.append ((first, last))
            else:
                singles += last - first + 1
        summary[outcome] = (singles, ranges)
    classes = sorted ({r[3] for r in rows if r[2] == "create"})
    return summary, classes


def render (rows):
    out = []
    out.append ("// Generated by scripts/gen_object_id_table.py from the Markdown form of the table; edit that")
    out.append ("// and re-run the script rather than editing these rows by hand.")
    out.append ("")
    out.append ("#include \"model/core/XObjectFactory.h\"")
    out.append ("")
    out.append ("namespace")
    out.append ("{")
    out.append ("    using Row = XObjectFactory::Row;")
    out.append ("    using O = XObjectFactory::Outcome;")
    out.append ("    using A = XObjectFactory::ArgumentKind;")
    out.append ("    constexpr int none = XObjectFactory::extrasNone;")
    out.append ("    constexpr int names = XObjectFactory::extrasNames;")
    out.append ("    constexpr int ids = XObjectFactory::extrasIDs;")
    out.append ("")
    out.append ("    // Sorted by first ID; rows never overlap. An ID in no row is unknown.")
    out.append ("    const Row C_objectIDTable[] =")
    out.append ("    {")
    for first, last, outcome, class_name, argument, gui, extras in rows:
        klass = "\"%s\"" % class_name if class_name else "nullptr"
        extras_text = extras.replace ("extrasNames", "names").replace ("extrasIDs", "ids").replace ("extrasNone", "none")
        out.append ("        { %d, %d, O::%s, %s, A::%s, %d, %s }," % (first, last, outcome, klass, argument, gui, extras_text))
    out.append ("    };")
    out.append ("}")
    out.append ("")
    out.append ("const XObjectFactory::Row* XObjectFactory::XgetTable() noexcept")
    out.append ("{")
    out.append ("    return C_objectIDTable;")
    out.append ("}")
    out.append ("")
    out.append ("int XObjectFactory::XgetTableSize() noexcept")
    out.append ("{")
    out.append ("    return (int) (sizeof (C_objectIDTable) / sizeof (C_objectIDTable[0]));")
    out.append ("}")
    out.append ("")
    return "\n".join (out)


def main():
    root = os.path.dirname (os.path.dirname (os.path.abspath (__file__)))
    parser = argparse.ArgumentParser (description=__doc__.splitlines()[0])
    parser.add_argument ("table", help="Markdown file holding the table")
    parser.add_argument ("--out", default=os.path.join (root, "model", "core", "XObjectFactoryTable.cpp"))
    parser.add_argument ("--check", action="store_true")
    args = parser.parse_args()

    try:
        rows = read_rows (args.table)
    except (TableError, OSError) as error:
        print ("error: %s" % error, file=sys.stderr)
        return 2

    summary, classes = summarise (rows)
    for outcome, (singles, ranges) in summary.items():
        print ("%-15s %5d single IDs, whole ranges %s" % (outcome, singles,
               ", ".join ("%d-%d" % r for r in ranges) or "none"))
    print ("%-15s %5d" % ("classes", len (classes)))
    print ("%-15s %5d" % ("rows", len (rows)))

    text = render (rows)
    if args.check:
        try:
            with open (args.out, encoding="utf-8") as existing:
                same = existing.read() == text
        except OSError:
            same = False
        print ("up to date" if same else "differs: %s" % args.out)
        return 0 if same else 1

    with open (args.out, "w", encoding="utf-8") as target:
        target.write (text)
    return 0


if __name__ == "__main__":
    sys.exit (main())
