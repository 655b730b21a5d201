#!/usr/bin/env python3
"""Prints what a project file of the new-user road holds, one "key value" line each:
processors (Devozi DSP processors), first-width (the first one's block width), system-links
(wires between devices on the drawing), analog-in / analog-out / gain / equaliser (that module
of the first processor's schematic as "X Y WIDTH", or "none"), chain-links (wires in that
schematic), chain (the modules a signal passes from "Analog In", following each wire),
bound-dials (control-page dials bound to the Gain module's gain) and overlaps (modules of a
schematic whose rectangles cross, or "none"); for the design road also compressor and delay (as
gain), first-dante (the first processor's Dante option card and its point count), mips (the first
processor's schematic's MIPS per core as stored) and cards-under-title-block (card modules, as tall
as their points draw them, that reach into a schematic's 300 x 200 title block, or "none")."""
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
processors = sorted(root.iter("DEVOZI_DSP_DEVICE"), key=lambda d: int(d.get("COMP_ID", "0")))
facts = {"processors": len(processors), "system-links": sum(1 for _ in root.iter("SL_LNK"))}


def modules(device):
    return [c for c in device.iter("COMPONENT") if "DSP_TYPE" in c.attrib and "X" in c.attrib and "WIDTH" in c.attrib]


def named(device, name):
    return next((m for m in modules(device) if m.get("NAME") == name), None)


first = processors[0] if processors else None
facts["first-width"] = first.get("WIDTH") if first is not None else "none"
gain = named(first, "Gain") if first is not None else None
for key, name in (("analog-in", "Analog In"), ("analog-out", "Analog Out"), ("gain", "Gain"),
                  ("equaliser", "Parametric Equalizer"), ("compressor", "Compressor"), ("delay", "Delay 10 ms")):
    m = named(first, name) if first is not None else None
    facts[key] = " ".join(m.get(k) for k in ("X", "Y", "WIDTH")) if m is not None else "none"

links = [(l.get("SRCID"), l.get("DSTID")) for l in first.iter("LA_LNK")] if first is not None else []
facts["chain-links"] = len(links)
chain, at = [], named(first, "Analog In") if first is not None else None
ids = {m.get("COMP_ID"): m for m in modules(first)} if first is not None else {}
while at is not None and len(chain) < 10:
    chain.append(at.get("NAME"))
    following = [d for s, d in links if s == at.get("COMP_ID")]
    at = ids.get(following[0]) if following else None
facts["chain"] = " > ".join(chain) if chain else "none"

facts["bound-dials"] = sum(1 for c in root.iter("DSP_CONTROL")
                           if gain is not None and c.get("MN") == "Level__0" and c.get("MID") == gain.get("COMP_ID"))

crossing = []
for device in processors:
    rects = [(m.get("NAME"), int(m.get("X")), int(m.get("Y")), int(m.get("WIDTH")), int(m.get("HEIGHT", "0")))
             for m in modules(device)]
    for i, a in enumerate(rects):
        for b in rects[i + 1:]:
            if a[1] < b[1] + b[3] and b[1] < a[1] + a[3] and a[2] < b[2] + b[4] and b[2] < a[2] + a[4]:
                crossing.append("%s/%s over %s" % (device.get("NAME"), a[0], b[0]))
facts["overlaps"] = "; ".join(crossing) if crossing else "none"

facts["first-dante"] = "%s %s" % (first.get("DANTE_OPTION_NAME", "none"), first.get("DANTE_NUM_PTS", "0")) \
    if first is not None else "none"
schematic = first.find("SCHEMATIC") if first is not None else None
facts["mips"] = schematic.get("MIPS", "none") if schematic is not None else "none"

# A card block is drawn as tall as its points need, whatever height the file gives it.
under = []
for device in processors:
    for sheet in device.iter("SCHEMATIC"):
        width, height = int(sheet.get("CONTAINER_WIDTH")), int(sheet.get("CONTAINER_HEIGHT"))
        for card in sheet.iter("COMPONENT"):
            if "Slot" not in card.attrib:
                continue
            x, y, w = int(card.get("X")), int(card.get("Y")), int(card.get("WIDTH"))
            h = max(int(card.get("HEIGHT")), (int(card.get("PointsPerCard", "0")) * 10 + 54) // 10 * 10)
            if x + w > width - 300 and y + h > height - 200:
                under.append("%s/%s (%d, %d, %d x %d in %d x %d)" % (device.get("NAME"), card.get("NAME"), x, y, w, h, width, height))
facts["cards-under-title-block"] = "; ".join(under) if under else "none"

for key, value in facts.items():
    print(key, value)
