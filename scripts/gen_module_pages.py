#!/usr/bin/env python3
"""Writes the parameter page of every DSP module and control-logic block that a user can place or
open, from the module catalogue: "Quelta_<definition name>.xml", an expandable control page drawn
for one channel that the page loader repeats for the module's channels, outputs and bands.

The build runs it (CMake) into the build tree, and the pages are embedded with the resources.
A definition whose page is drawn by hand in resources/panels/ (scripts/gen_panel_templates.py) is
left to that page.

Layout, top to bottom; every block grows only to the right, and the one that also grows down is
the last, so no expansion puts a control over another:
  - the module-wide parameters in header rows, each a label over its control;
  - the filter-response graph of the EQ and filter modules;
  - per-channel strips: one column per channel, a row per parameter, row names on the left;
  - per-output or per-band strips, built the same way;
  - the channel-by-output (or channel-by-band) grid, one cell per pair holding every such
    parameter.

Controls by kind of value: two states a button with the value names, choices a selector, times
and wide ranges a number box, levels a fader in strips and a knob in the header, other continuous
values a knob, values the device reports (meters) a meter or an LED, text and numbers without a
range a text box. The texts of a script block (its script and the log the device reports) get
the multi-line script editor, each in a full-width row of its own under the header rows.

Usage: gen_module_pages.py --out DIR   writes the pages into DIR
       gen_module_pages.py --list      prints the file names it writes, one a line
Standard library only."""
import argparse
import os
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CATALOGUES = [("resources/QueltaDSPComponentConf.xml", "DSP_PARAMETER"),
              ("resources/QueltaCTLComponentConf.xml", "CTL_PARAMETER"),
              ("resources/QueltaAWDSPComponentConf.xml", "AW_DSP_PARAMETER")]
# The blocks of an externally designed DSP hold no current values of ours: their controls name a
# parameter by the block's handle (a MARVESSA_CONTROL), and the page loader gives each copy the
# block's name and the channel as the handle's offset.
AW_TAG = "AW_DSP_PARAMETER"
HAND_MADE = os.path.join(ROOT, "resources", "panels")

# The hidden modules that device schematics place and a user opens: the device IO modules.
DEVICE_IO_MODULES = {"InAnlg_0", "OutAnlg0", "InNet__0", "OutNet_0", "InLog__0", "OutLog_0",
                     "InACor_0", "OutACor0", "PavNIn_0", "PavNOu_0"}
# The IO boards whose option cards a user puts in a device's slots; each card is a module of
# the schematic that a double-click opens.
IO_BOARDS = "resources/QueltaIOBoardConf.xml"

# The analogue inputs of the Devozi-family schematics: their page ends with the button to the
# processor's mic/line-pre page (the page name the schematic's panel answers).
MIC_PRE_OPENERS = {"InACor_0"}
MIC_PRE_PAGE = "Quelta_MicPrePanel"
PAGE_BUTTON = 112016

DIAL, METER, BUTTON, LED, LABEL, GRAPH, TEXT_BOX = 112000, 112003, 112005, 112006, 112100, 112010, 116005
# The multi-line editor of a script block's texts: the script the user writes (with its load and
# save buttons) and, read-only, the log the device reports.
SCRIPT_EDITOR = 116006
SCRIPT_CATEGORY = "CTL_SCRIPT"
SCRIPT_W = 620
SCRIPT_H = 340
SCRIPT_LOG_H = 200
KNOB, FADER, NUMBER_BOX, SELECTOR, COMPACT = 1, 2, 5, 7, 8
# A two-state value is a toggle with its two value names and an off colour; the action kinds
# would send one fixed value on every press.
TOGGLE = 5

MARGIN = 10
LABEL_H = 16
LABEL_GAP = 2
HEADER_CELL_W = 96
HEADER_PER_ROW = 6
ROW_NAME_W = 130
STRIP_W = 76
STRIP_PITCH = 82
GRID_W = 70
GRID_PITCH = 76
GRID_ROW_H = 24
GRAPH_W, GRAPH_H = 520, 220
METER_W = 50

# Graph types (the graph control's numbering) and the parameter numbers of each slot.
GRAPHS = {
    "PEQ____0": [(0, dict(GAIN=0, FREQ=1, BAND=2, BYPASS=3, TYPE=4))],
    "HSF____0": [(1, dict(GAIN=0, FREQ=1, BAND=2, BYPASS=61))],
    "LSF____0": [(2, dict(GAIN=0, FREQ=1, BAND=2, BYPASS=61))],
    "APF1___0": [(3, dict(FREQ=0, BYPASS=61))],
    "APF2___0": [(4, dict(FREQ=0, BAND=1, BYPASS=61))],
    "HPF24__0": [(5, dict(FREQ=1, SLOPE=2, BYPASS=61, TYPE=0))],
    "HPF48__0": [(5, dict(FREQ=1, SLOPE=2, BYPASS=61, TYPE=0))],
    "LPF24__0": [(6, dict(FREQ=1, SLOPE=2, BYPASS=61, TYPE=0))],
    "LPF48__0": [(6, dict(FREQ=1, SLOPE=2, BYPASS=61, TYPE=0))],
    "GEQ____0": [(7, dict(GAIN=0, BYPASS=3))],
    "AGEQ___0": [(7, dict(GAIN=0))],
    "DEQ____0": [(0, dict(GAIN=3, FREQ=4, BAND=5, BYPASS=6))],
    "FIR____0": [(8, {})],
    "CUSTFIR0": [(9, {})],
}
SLOT_ATTRIBUTES = dict(GAIN="GRAPH_GAIN_PARAM_ID", FREQ="GRAPH_FREQ_PARAM_ID", BAND="GRAPH_BAND_PARAM_ID",
                       SLOPE="GRAPH_SLOPE_PARAM_ID", ANGLE="GRAPH_ANGLE_PARAM_ID", BYPASS="GRAPH_BYPASS_PARAM_ID",
                       TYPE="GRAPH_TYPE_PARAM_ID")
# The parameter whose identity the graph's bands copy (module type and DSP type).
GRAPH_TEMPLATE_PARAMETER = {"FIR____0": 0, "CUSTFIR0": 6, "APF1___0": 0, "APF2___0": 0, "HPF24__0": 1,
                            "HPF48__0": 1, "LPF24__0": 1, "LPF48__0": 1, "DEQ____0": 3}


class Parameter:
    def __init__(self, element):
        a = element.attrib
        self.id = int(a.get("ID", "0"))
        self.name = a.get("NAME", "")
        self.vt = int(a.get("VT", "0"))
        self.minimum = int(a["D_MIN"]) if "D_MIN" in a else None
        self.maximum = int(a["D_MAX"]) if "D_MAX" in a else None
        self.step = max(1, int(a.get("D_STEP", "1")))
        self.unit = a.get("UNIT", "")
        self.precision = int(a.get("PRECISION", "0"))
        self.modtype = int(a.get("MODTYPE", "0"))
        self.policy = a.get("DUPLICATE_POLICY", "NONE")
        self.names = {int(k[4:]): v for k, v in a.items() if k.startswith("STR_")} if a.get("MAP_STR") == "TRUE" else {}
        self.current = a.get("NON_CURRENT_VALUE_PARAM") != "TRUE" and self.policy != "NONE"
        self.handle = a.get("HANDLE", "")
        self.script = False     # a text of a script block (set by its definition)

    def reported(self):
        """A value that the device reports and the user does not set (meters, states)."""
        return self.modtype in (1, 9)

    def selects_input(self):
        """A choice of one of the module's inputs: "Input 1" to "Input n" after a first entry."""
        return bool(self.names) and self.minimum == 0 and self.maximum is not None and self.maximum > 1 \
            and all(self.names.get(k) == "Input {}".format(k) for k in range(1, self.maximum + 1))

    def caption(self):
        return "{} ({})".format(self.name, self.unit) if self.unit else self.name

    def kind(self, in_strip):
        """(definition, dial or button type, width, height) of the control that shows the value."""
        ranged = self.minimum is not None and self.maximum is not None
        two_state = self.vt == 1 or (ranged and self.minimum == 0 and self.maximum == 1)

        # A decimal value with a range (the AW blocks' levels and frequencies) is continuous
        # like an integer one; texts and binary data have no control but a text box.
        if self.vt in (3, 4) or not ranged:
            return TEXT_BOX, 0, 90, 26
        if self.reported():
            if two_state:
                return LED, 0, 40, 22
            if self.unit.startswith("dB"):
                # Wide enough for the readout under the segments at either end of a range
                # ("-100.0dB" in the meter's 10-pixel font).
                return METER, 1, METER_W, 100
            return DIAL, COMPACT, 80, 24
        if two_state:
            return BUTTON, TOGGLE, 80, 26
        if self.names:
            return DIAL, SELECTOR, 90, 26
        steps = (self.maximum - self.minimum) // self.step
        if self.unit in ("ms", "s", "min", "h") or steps > 2000 and not self.unit.startswith("dB"):
            return DIAL, NUMBER_BOX, 90, 30
        if self.unit.startswith("dB") and in_strip:
            return DIAL, FADER, 44, 120
        return DIAL, KNOB, 64, 76

    def compact_kind(self):
        """The control of a grid cell: one row high."""
        definition, look, _, _ = self.kind(False)
        if definition == DIAL and look != SELECTOR:
            look = COMPACT
        if definition == METER:
            definition, look = DIAL, COMPACT
        return definition, look, GRID_W, GRID_ROW_H - 2


class Definition:
    def __init__(self, element, tag):
        self.name = element.get("NAME")
        self.description = element.get("DESC", self.name)
        self.hidden = element.get("HIDDEN") == "TRUE"
        self.bound_by_handle = tag == AW_TAG
        self.parameters = [Parameter(p) for p in element if p.tag == tag]
        if element.get("CAT1") == SCRIPT_CATEGORY:
            for parameter in self.parameters:
                parameter.script = parameter.vt == 3
        io = element.find("IO")
        self.groups = set()
        if io is not None:
            for key in io.attrib:
                parts = key.split("_")
                if len(parts) == 5 and parts[0] == "G":
                    self.groups.add((int(parts[1]), parts[4]))

    def has(self, group, direction):
        return (group, direction) in self.groups


def attributes(**values):
    return "".join(" {}={}".format(k, quoteattr(str(v))) for k, v in values.items() if v is not None and v != "")


def binding(definition, parameter, channel):
    if definition.bound_by_handle:
        return '\n<MARVESSA_CONTROL INST="0" HANDLE={} OFFSET="0" MN={} DESC_NAME={}/>'.format(
            quoteattr(parameter.handle), quoteattr(definition.name), quoteattr(parameter.name))
    return '\n<DSP_CONTROL MN={} MID="0" MT="{}" C="{}" A="0" P="{}"/>'.format(
        quoteattr(definition.name), parameter.modtype, channel, parameter.id)


def control(definition, parameter, x, y, shape, channel, extra):
    kind, look, w, h = shape
    values = dict(DEF_ID=kind, X=x, Y=y, WIDTH=w, HEIGHT=h, COMP_COLOR="darkslategrey", TEXT_COLOR="white",
                  BORDER_COLOR="grey", F_SIZE=10)
    if kind == DIAL:
        values["DIAL_TYPE"] = look
    elif kind == BUTTON:
        values["BUTTON_TYPE"] = look
        values["BUTTON_TEXT"] = parameter.names.get(0, parameter.name)
        values["BUTTON_ON_TEXT"] = parameter.names.get(1, parameter.name)
        values["BUTTON_OFF_COLOR"] = "dimgrey"
    elif kind == METER:
        values["METER_TYPE"] = look
        values["NUM_LED"] = 12
        values["LED_COLOR"] = "lime"
    elif kind == LED:
        values["LED_COLOR"] = "lime"
        values["THRESHOLD"] = 1     # lit for the state 1 only
    if definition.bound_by_handle:
        values["MARVESSA"] = "TRUE"
    if kind == DIAL and parameter.selects_input():
        # "None" and one entry per input the module has, not per input it could have.
        values["DYN_INPUT_MAX"] = "TRUE"
        values["DYN_MAX_OFFSET"] = 1
    values.update(extra)
    return "\n<COMPONENT{}>{}\n</COMPONENT>".format(attributes(**values), binding(definition, parameter, channel))


def label(x, y, w, text, extra=None, dynamic=None):
    values = dict(DEF_ID=LABEL, X=x, Y=y, WIDTH=w, HEIGHT=LABEL_H, F_SIZE=11, COMP_COLOR="transparentblack",
                  BORDER_COLOR="transparentblack", TEXT_COLOR="black",
                  LABEL_TEXT=text, DYNAMIC_LABEL_TEXT=dynamic)
    values.update(extra or {})
    return "\n<COMPONENT{}/>".format(attributes(**values))


def scripts(definition, parameters, y):
    """The script editors, one full-width row each: a label over the editor. The device's log is
    shown, never edited, and has no load button."""
    parts = []
    for parameter in parameters:
        reported = parameter.reported()
        parts.append(label(MARGIN, y, SCRIPT_W, parameter.caption()))
        y += LABEL_H + LABEL_GAP
        height = SCRIPT_LOG_H if reported else SCRIPT_H
        flags = dict(NON_CONTROLLABLE="TRUE") if reported else dict(LOAD_FILE="TRUE")
        parts.append(control(definition, parameter, MARGIN, y, (SCRIPT_EDITOR, 0, SCRIPT_W, height), 255, flags))
        y += height + MARGIN
    return "".join(parts), y


def graph(definition, y):
    sets = GRAPHS.get(definition.name)
    if not sets:
        return "", y
    numbers = {p.id: p for p in definition.parameters}
    template = numbers.get(GRAPH_TEMPLATE_PARAMETER.get(definition.name, sets[0][1].get("GAIN", 0)))
    if template is None:
        return "", y
    body = binding(definition, template, 255)
    for graph_type, slots in sets:
        values = dict(GRAPH_TYPE=graph_type, GRAPH_MODULE_ID=0, GRAPH_MODULE_DEF_NAME=definition.name, GRAPH_NUM_BAND=1)
        for slot, number in slots.items():
            values[SLOT_ATTRIBUTES[slot]] = number
        body += "\n<GRAPH_CONTROL{}/>".format(attributes(**values))
    values = dict(DEF_ID=GRAPH, X=MARGIN, Y=y, WIDTH=GRAPH_W, HEIGHT=GRAPH_H, COMP_COLOR="black", TEXT_COLOR="white",
                  BORDER_COLOR="grey", F_SIZE=10)
    return "\n<COMPONENT{}>{}\n</COMPONENT>".format(attributes(**values), body), y + GRAPH_H + MARGIN


def header(definition, parameters, y):
    parts = []
    row_height = 0
    for index, parameter in enumerate(parameters):
        column = index % HEADER_PER_ROW
        if column == 0 and index > 0:
            y += row_height + MARGIN
            row_height = 0
        shape = parameter.kind(False)
        x = MARGIN + column * HEADER_CELL_W
        parts.append(label(x, y, HEADER_CELL_W - 6, parameter.caption()))
        cx = x + max(0, (HEADER_CELL_W - 6 - shape[2]) // 2)
        parts.append(control(definition, parameter, cx, y + LABEL_H + LABEL_GAP, shape, 255, {}))
        row_height = max(row_height, LABEL_H + LABEL_GAP + shape[3])
    if parameters:
        y += row_height + MARGIN
    return "".join(parts), y


def strips(definition, parameters, y, repeat, token, channel, use_aux, title):
    """One column per channel (or output, or band), a row per parameter."""
    if not parameters:
        return "", y
    flags = {repeat: "TRUE", "CHANNEL_DIRECTION": "Horizontal", "MULTI_X_OFFSET": STRIP_PITCH - STRIP_W}
    if use_aux:
        flags["USE_AUX"] = "TRUE"
    parts = [label(MARGIN, y, ROW_NAME_W - 6, title)]
    x0 = MARGIN + ROW_NAME_W
    label_flags = dict(flags)
    label_flags.pop("USE_AUX", None)
    parts.append(label(x0, y, STRIP_W, token, label_flags, token))
    y += LABEL_H + LABEL_GAP
    for parameter in parameters:
        shape = parameter.kind(True)
        row_height = max(shape[3], LABEL_H)
        parts.append(label(MARGIN, y + (row_height - LABEL_H) // 2, ROW_NAME_W - 6, parameter.caption()))
        kind, look, w, h = shape
        w = min(w, STRIP_W)
        extra = dict(flags)
        extra["MULTI_X_OFFSET"] = STRIP_PITCH - w
        parts.append(control(definition, parameter, x0 + (STRIP_W - w) // 2, y, (kind, look, w, h), channel, extra))
        y += row_height + 6
    return "".join(parts), y + MARGIN - 6


def grid(definition, parameters, y, second, token):
    """Channels across, outputs or bands down; each cell holds every parameter of the pair under
    a row that names the output or band."""
    if not parameters:
        return "", y
    top = LABEL_H + LABEL_GAP
    cell_h = top + GRID_ROW_H * len(parameters) + 6
    x0 = MARGIN + ROW_NAME_W
    down = {second: "TRUE", "CHANNEL_DIRECTION": "Vertical", "MULTI_Y_OFFSET": cell_h - LABEL_H}
    parts = [label(MARGIN, y, ROW_NAME_W - 6, "Channel"),
             label(x0, y, GRID_W, "#i", dict(PER_INPUT="TRUE", CHANNEL_DIRECTION="Horizontal",
                                            MULTI_X_OFFSET=GRID_PITCH - GRID_W), "#i")]
    y += LABEL_H + LABEL_GAP
    parts.append(label(MARGIN, y, ROW_NAME_W - 6, token, down, token))
    for row, parameter in enumerate(parameters):
        ry = y + top + row * GRID_ROW_H
        parts.append(label(MARGIN, ry + 3, ROW_NAME_W - 6, parameter.caption(), down))
        shape = parameter.compact_kind()
        extra = {"PER_INPUT": "TRUE", second: "TRUE", "USE_AUX": "TRUE", "CHANNEL_DIRECTION": "Horizontal",
                 "MULTI_X_OFFSET": GRID_PITCH - shape[2], "MULTI_Y_OFFSET": cell_h - shape[3]}
        parts.append(control(definition, parameter, x0, ry, shape, 0, extra))
    return "".join(parts), y + cell_h + MARGIN


def page(definition):
    shown = [p for p in definition.parameters if p.current]
    script_texts = [p for p in shown if p.script]
    shown = [p for p in shown if not p.script]
    module_wide = [p for p in shown if p.policy == "MODULE"]
    per_channel = [p for p in shown if p.policy == "CHANNEL"]
    per_aux = [p for p in shown if p.policy in ("AUX", "AUX_CHNL0")]
    per_pair = [p for p in shown if p.policy == "CHANNEL_AUX"]

    outputs = definition.has(2, "OUT")
    channel_repeat, channel_token = ("PER_INPUT", "#i")
    if not definition.has(1, "IN") and definition.has(1, "OUT"):
        channel_repeat, channel_token = ("PER_OUTPUT", "#o")
    aux_repeat, aux_token = ("PER_OUTPUT", "#o") if outputs else ("PER_FREQUENCY", "#f")

    y = MARGIN
    body, y = header(definition, module_wide, y)
    drawn, y = scripts(definition, script_texts, y)
    body += drawn
    drawn, y = graph(definition, y)
    body += drawn
    drawn, y = strips(definition, per_channel, y, channel_repeat, channel_token, 0, False, "Channel")
    body += drawn
    aux_parts = []
    for channel in (255, 0):
        policy = "AUX" if channel == 255 else "AUX_CHNL0"
        chosen = [p for p in per_aux if p.policy == policy]
        drawn, y = strips(definition, chosen, y, aux_repeat, aux_token, channel, True,
                          "Output" if outputs else "Band")
        aux_parts.append(drawn)
    body += "".join(aux_parts)
    drawn, y = grid(definition, per_pair, y, aux_repeat, aux_token)
    body += drawn
    if definition.name in MIC_PRE_OPENERS:
        body += "\n<COMPONENT{}/>".format(attributes(DEF_ID=PAGE_BUTTON, X=MARGIN, Y=y, WIDTH=96, HEIGHT=26, BUTTON_TYPE=1,
                                                     PAGE_NAME=MIC_PRE_PAGE, NAME="Mic/Line Pre"))
        y += 26 + MARGIN

    width = max(GRAPH_W if definition.name in GRAPHS else 0, HEADER_CELL_W * min(HEADER_PER_ROW, max(1, len(module_wide))),
                ROW_NAME_W + STRIP_PITCH, SCRIPT_W if script_texts else 0) + 2 * MARGIN
    return ('<?xml version="1.0" encoding="UTF-8"?>\n\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE="6"></QUELTA_HEADER>'
            '\n<EXPANABLE_PANEL NAME={} CONTAINER_WIDTH="{}" CONTAINER_HEIGHT="{}">{}\n</EXPANABLE_PANEL>\n</QUELTA>\n'
            .format(quoteattr(definition.description), width, y, body))


def card_module_ids():
    """The module definition IDs of the IO boards' cards."""
    boards = ET.parse(os.path.join(ROOT, IO_BOARDS)).getroot()
    return {element.get("CARD_MODULE_ID") for element in boards.iter() if element.get("CARD_MODULE_ID")}


def definitions():
    """The definitions that get a generated page, in catalogue order."""
    chosen = []
    seen = set()
    cards = card_module_ids()
    for path, tag in CATALOGUES:
        library = ET.parse(os.path.join(ROOT, path)).getroot()
        for element in library.iter("DEFINITION"):
            definition = Definition(element, tag)
            if not any(p.current for p in definition.parameters) or definition.name in seen:
                continue
            if definition.hidden and definition.name not in DEVICE_IO_MODULES and element.get("ID") not in cards:
                continue
            seen.add(definition.name)
            if os.path.exists(os.path.join(HAND_MADE, "Quelta_{}.xml".format(definition.name))):
                continue
            chosen.append(definition)
    return chosen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out")
    parser.add_argument("--list", action="store_true")
    arguments = parser.parse_args()
    chosen = definitions()
    if arguments.list:
        for definition in chosen:
            print("Quelta_{}.xml".format(definition.name))
        return 0
    if not arguments.out:
        parser.error("--out or --list")
    os.makedirs(arguments.out, exist_ok=True)
    for definition in chosen:
        target = os.path.join(arguments.out, "Quelta_{}.xml".format(definition.name))
        text = page(definition)
        # Unchanged pages keep their time stamps, so the embedding is not rebuilt for nothing.
        if os.path.exists(target):
            with open(target, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
