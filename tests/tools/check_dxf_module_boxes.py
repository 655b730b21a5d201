#!/usr/bin/python3
"""Checks the boxes of a DSP schematic's drawing as a CAD reader sees them.

    check_dxf_module_boxes.py <hv_export_dxf> <ExportProject.pjxml> <scratch folder>

Marks the "Logic In" module of "Main DSP" invalid in a copy of the export fixture, exports that
device's schematic (hv_export_dxf) and reads it with ezdxf. Each module is drawn as its box
(a filled rectangle, then its outline), an IO card's slot label, then its name bar and name.
Checks, for every module, the box's fill: dark grey, dark red for the invalid one, and the colour
of each IO card's kind and direction; and for every card its label, text and placement: at the
box's corner for a card that brings signals in, 22 to the right for one that takes them out.
"""
import os
import re
import subprocess
import sys

import ezdxf

VALID_MODULE = 0x555555
INVALID_MODULE = 0x5A0A0A
INVALID_NAME = "Logic In"

# Card module name: fill, slot label, label offset from the box's corner.
CARDS = {
    "Analog Audio Card S1": (0x60A060, "S1", 0),
    "Analog Audio Card S2": (0x60A060, "S2", 0),
    "Analog Audio Card S3": (0x8273FF, "S3", 22),
    "GPIO Card S4": (0xE0A050, "S4", 0),
    "GPIO Card S5": (0xD06A3E, "S5", 22),
    "Network Logic": (0xC0C0FF, "Netowrk Logic", 0),
    "Network Logic-1": (0xC0C0FF, "Netowrk Logic", 22),
    "Network Voltage": (0xC0C0FF, "Netowrk Voltage", 0),
    "Network Voltage-1": (0xC0C0FF, "Netowrk Voltage", 22),
    "Action Trigger Module": (0xC0C0FF, "Action Trigger", 22),
}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def schematic_module_names(text, device):
    """The NAME of each module the device's schematic shows, in file order (the fixed CPU,
    hardware and system modules have no display order and are not drawn)."""
    start = text.index('NAME="%s"' % device)
    start = text.index("<SCHEMATIC ", start)
    end = text.index("</SCHEMATIC>", start)
    return re.findall(r'<COMPONENT [^>]*?\bDISPLAY_ORDER="\d+"[^>]*?\bNAME="([^"]*)"', text[start:end])


def mark_invalid(text, device, name):
    """The fixture with the named module of the device's schematic marked invalid."""
    start = text.index("<SCHEMATIC ", text.index('NAME="%s"' % device))
    at = text.index(' NAME="%s"' % name, start)
    return text[:at] + ' INVALID="TRUE"' + text[at:]


def hatch_box(hatch):
    """(left, top, right, bottom) of a filled rectangle, from its boundary's vertices."""
    xs, ys = [], []
    for path in hatch.paths:
        for vertex in path.vertices:
            xs.append(vertex[0])
            ys.append(vertex[1])
    return min(xs), max(ys), max(xs), min(ys)


def truncated_half(value):
    """value / 2 rounded towards zero, as the writer's integer division does."""
    return int(value / 2)


def main():
    tool, fixture, scratch = sys.argv[1:4]
    os.makedirs(scratch, exist_ok=True)
    env = dict(os.environ)
    env["XDG_DATA_HOME"] = os.path.join(scratch, "data")
    os.makedirs(env["XDG_DATA_HOME"], exist_ok=True)

    with open(fixture, encoding="utf-8") as f:
        text = f.read()
    names = schematic_module_names(text, "Main DSP")
    for name in list(CARDS) + [INVALID_NAME]:
        if names.count(name) != 1:
            fail("the fixture's Main DSP schematic has %d modules named %r" % (names.count(name), name))

    project = os.path.join(scratch, "Marked.pjxml")
    with open(project, "w", encoding="utf-8") as f:
        f.write(mark_invalid(text, "Main DSP", INVALID_NAME))

    out = os.path.join(scratch, "MainDSP.dxf")
    result = subprocess.run([tool, project, out, "1", "Main DSP"], env=env, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        fail("export failed: %s %s" % (result.stdout, result.stderr))

    entities = list(ezdxf.readfile(out).modelspace())

    # A module's drawing: box fill, outline, [card label], name bar, name.
    found = {}
    for i, entity in enumerate(entities):
        if entity.dxftype() != "MTEXT" or entity.plain_text() not in names or i < 4:
            continue
        bar, before = entities[i - 1], entities[i - 2]
        label = before if before.dxftype() == "MTEXT" else None
        outline = entities[i - 3] if label is not None else before
        box = entities[i - 4] if label is not None else entities[i - 3]
        if bar.dxftype() != "HATCH" or outline.dxftype() != "LWPOLYLINE" or box.dxftype() != "HATCH":
            continue
        found.setdefault(entity.plain_text(), (box, label))

    missing = [name for name in names if name not in found]
    if missing:
        fail("no box drawn for %s" % missing)

    problems = []
    for name in names:
        box, label = found[name]
        fill = box.dxf.true_color if box.dxf.hasattr("true_color") else None
        expected = CARDS.get(name, (INVALID_MODULE if name == INVALID_NAME else VALID_MODULE, None, None))
        if fill != expected[0]:
            problems.append("%s: box fill %s, expected %06X" % (name, "none" if fill is None else "%06X" % fill, expected[0]))

        if expected[1] is None:
            if label is not None:
                problems.append("%s: a label %r on a module box" % (name, label.plain_text()))
            continue
        if label is None:
            problems.append("%s: no slot label, expected %r" % (name, expected[1]))
            continue

        left, top, right, bottom = hatch_box(box)
        width, height = round(right - left), round(top - bottom)
        x, y = label.dxf.insert[0], label.dxf.insert[1]
        offset = x - left - truncated_half(width - 15)
        label_colour = label.dxf.true_color if label.dxf.hasattr("true_color") else None
        if label.plain_text() != expected[1]:
            problems.append("%s: label %r, expected %r" % (name, label.plain_text(), expected[1]))
        if round(offset) != expected[2]:
            problems.append("%s: label %g right of the box's corner, expected %d" % (name, offset, expected[2]))
        if round(y) != round(top - 15 - truncated_half(height - 15)):
            problems.append("%s: label at y %g in a box from %g to %g" % (name, y, top, bottom))
        if label_colour != 0xFFFFFF or label.dxf.char_height != 11 or label.dxf.attachment_point != 5:
            problems.append("%s: label colour %s, height %g, alignment %d"
                            % (name, label_colour, label.dxf.char_height, label.dxf.attachment_point))

    if problems:
        fail("\n  ".join([""] + problems))

    print("%d module boxes, %d card labels checked in %s" % (len(names), len(CARDS), out))
    print("OK")


if __name__ == "__main__":
    main()
