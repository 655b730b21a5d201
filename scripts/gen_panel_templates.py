#!/usr/bin/env python3
"""Writes the built-in control panel templates into resources/panels/: the three CAN panel
templates with their background pictures (plain shapes drawn here), the mini wall panel template, the hand-drawn module
pages that expand per channel (scripts/gen_module_pages.py writes the others at build time) and the default pages of the wall panel models (named by their CHILD). Re-run after changing a template here; the outputs are committed (--out DIR writes them elsewhere, for the
check that they match).
Standard library only."""
import math
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_gui_images import png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "panels")
HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n\n<QUELTA>\n  <QUELTA_HEADER XML_TYPE="{}"></QUELTA_HEADER>'
FOOTER = "\n</QUELTA>\n"

MINI_BUTTON, MINI_DIAL, DIAL, BUTTON, WALL_ENTRY = 113000, 113001, 112000, 112005, 113003
PARAM = '\n<DSP_CONTROL MN="{mn}" MID="0" MT="{mt}" C="{c}" A="0" P="{p}"/>'


CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "QueltaDSPComponentConf.xml")
_PARAMETERS = {}


def catalogue_parameter(module, number):
    """(module type, duplicate policy) of a parameter of the DSP module catalogue."""
    if not _PARAMETERS:
        for definition in ET.parse(CATALOGUE).getroot().iter("DEFINITION"):
            for parameter in definition.iter("DSP_PARAMETER"):
                _PARAMETERS[(definition.get("NAME"), int(parameter.get("ID", "0")))] = (
                    int(parameter.get("MODTYPE", "0")), parameter.get("DUPLICATE_POLICY", "NONE"))
    return _PARAMETERS.get((module, number), (0, "NONE"))


def component(def_id, x, y, w, h, extra="", param=None):
    body = ""
    if param:
        # The value key holds the parameter's module type, and a module-wide value sits on
        # channel 255: a binding that differs reaches no value.
        modtype, policy = catalogue_parameter(param["mn"], param["p"])
        channel = param.get("c", 255 if policy == "MODULE" else 0)
        body = PARAM.format(mn=param["mn"], mt=modtype, c=channel, p=param["p"])
    return '\n<COMPONENT DEF_ID="{}" X="{}" Y="{}" WIDTH="{}" HEIGHT="{}"{}>{}\n</COMPONENT>'.format(
        def_id, x, y, w, h, extra, body)


# --- CAN panels -----------------------------------------------------------------------------

BUTTONS = [(60, 60), (240, 60), (60, 240), (240, 240)]
DIAL_AT = (150, 150)


def can_template(name, image, buttons, dial):
    parts = []
    controller = 0
    for index in range(buttons):
        bx, by = BUTTONS[index]
        parts.append(component(MINI_BUTTON, bx, by, 100, 100,
                               ' NON_EDITABLE="TRUE" CONTROLLER_ID="{}" MINI_LABEL="Button {}"'.format(controller, index + 1),
                               {"mn": "", "p": 0}))
        controller += 1
    if dial:
        parts.append(component(MINI_DIAL, DIAL_AT[0], DIAL_AT[1], 100, 100,
                               ' NON_EDITABLE="TRUE" CONTROLLER_ID="{}" MINI_LABEL="Dial"'.format(controller),
                               {"mn": "", "p": 0}))
    return (HEADER.format(6) + '\n<CAN_PANEL NAME="{}" CONTAINER_WIDTH="400" CONTAINER_HEIGHT="400" BG_IMAGE="{}" SYS="TRUE">'
            .format(name, image) + "".join(parts) + "\n</CAN_PANEL>" + FOOTER)


def can_picture(path, buttons, dial):
    size = 200
    scale = size / 400.0

    def pixel(x, y):
        px, py = x / scale, y / scale
        colour = (48, 52, 58, 255)
        if px < 8 or py < 8 or px > 392 or py > 392:
            colour = (20, 22, 26, 255)
        for index in range(buttons):
            bx, by = BUTTONS[index]
            if bx <= px <= bx + 100 and by <= py <= by + 100:
                colour = (200, 204, 210, 255) if (bx + 6 <= px <= bx + 94 and by + 6 <= py <= by + 94) else (90, 94, 100, 255)
        if dial:
            d = math.hypot(px - (DIAL_AT[0] + 50), py - (DIAL_AT[1] + 50))
            if d <= 50:
                colour = (230, 140, 40, 255) if d > 42 else (70, 74, 80, 255)
        return colour

    png(path, size, size, pixel)


# --- Mini wall panel ---------------------------------------------------------------------------

def mini_k1_template():
    """The one-knob wall panel: the knob is the panel's controller 0 and shares the face of the
    one-dial CAN panel."""
    dial = component(MINI_DIAL, DIAL_AT[0], DIAL_AT[1], 100, 100,
                     ' NON_EDITABLE="TRUE" CONTROLLER_ID="0" MINI_LABEL="Knob"', {"mn": "", "p": 0})
    return (HEADER.format(6) + '\n<MINI_PANEL NAME="VIRPANEL-K1" CONTAINER_WIDTH="400" CONTAINER_HEIGHT="400" '
            'BG_IMAGE="Mini_D1_png" SYS="TRUE">' + dial + "\n</MINI_PANEL>" + FOOTER)


# --- Module pages ---------------------------------------------------------------------------

def gain_per_input():
    dial = component(DIAL, 10, 40, 60, 80, ' PER_INPUT="TRUE" CHANNEL_DIRECTION="Horizontal" MULTI_X_OFFSET="10"',
                     {"mn": "GAIN", "p": 1})
    return HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="Gain">' + dial + "\n</EXPANABLE_PANEL>" + FOOTER


def matrix_crosspoints():
    button = component(BUTTON, 60, 40, 30, 30,
                       ' PER_INPUT="TRUE" PER_OUTPUT="TRUE" CHANNEL_DIRECTION="Vertical" MULTI_X_OFFSET="4" MULTI_Y_OFFSET="4"',
                       {"mn": "MATRIX", "p": 0})
    return HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="Matrix">' + button + "\n</EXPANABLE_PANEL>" + FOOTER


def geq():
    fader = component(DIAL, 10, 10, 24, 120, ' PER_FREQUENCY="TRUE" MULTI_X_OFFSET="4"', {"mn": "GEQ", "p": 1})
    return HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="GEQ">' + fader + "\n</EXPANABLE_PANEL>" + FOOTER


def knob(x, y, w, h, extra="", param=None):
    """A dial drawn as a knob."""
    return component(DIAL, x, y, w, h, ' DIAL_TYPE="1"' + extra, param)


def toggle(x, y, w, h, extra="", param=None):
    """A button that toggles its parameter between its two states (the toggle kind with two
    labels; the action kinds would send one fixed value on every press)."""
    return component(BUTTON, x, y, w, h, ' BUTTON_TYPE="4"' + extra, param)


def gain_module():
    """The gain module: one dial for its one gain, which the module keeps for all its channels
    (channel 255)."""
    dial = knob(10, 10, 60, 80, "", {"mn": "Level__0", "p": 0, "c": 255})
    return (HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="Gain" CONTAINER_WIDTH="80" CONTAINER_HEIGHT="100">' + dial
            + "\n</EXPANABLE_PANEL>" + FOOTER)


def fader(x, y, w, h, extra="", param=None):
    """A dial drawn as a vertical fader."""
    return component(DIAL, x, y, w, h, ' DIAL_TYPE="2"' + extra, param)


PAGE_BUTTON = 112016
MIC_PRE_PAGE = "Quelta_MicPrePanel"


def mic_pre_button(x, y):
    """The button that asks the schematic's panel for its mic/line-pre page."""
    return ('\n<COMPONENT DEF_ID="{}" X="{}" Y="{}" WIDTH="96" HEIGHT="26" BUTTON_TYPE="1" PAGE_NAME="{}"'
            ' NAME="Mic/Line Pre"/>').format(PAGE_BUTTON, x, y, MIC_PRE_PAGE)


def analog_io_module(definition, name, third, opens_mic_pre=False):
    """The analogue input or output module of a processor: per channel a gain fader and, below
    it, the mute button and the module's third switch (phantom power of an input, polarity of
    an output), side by side across the channels; an input's page ends with the button to the
    processor's mic/line-pre page."""
    per_channel = ' PER_OUTPUT="TRUE" CHANNEL_DIRECTION="Horizontal" MULTI_X_OFFSET="6"'
    parts = [fader(10, 10, 50, 120, per_channel, {"mn": definition, "p": 0}),
             toggle(10, 140, 50, 24, per_channel + ' BUTTON_TEXT="Mute" BUTTON_ON_TEXT="Mute"', {"mn": definition, "p": 1}),
             toggle(10, 170, 50, 24, per_channel + ' BUTTON_TEXT="{0}" BUTTON_ON_TEXT="{0}"'.format(third),
                    {"mn": definition, "p": 2})]
    height = 204
    if opens_mic_pre:
        parts.append(mic_pre_button(10, 204))
        height = 240
    return (HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="{}" CONTAINER_WIDTH="70" CONTAINER_HEIGHT="{}">'.format(name, height)
            + "".join(parts) + "\n</EXPANABLE_PANEL>" + FOOTER)


def device_resource(cpu, system, name):
    """The device resource page of a DSP schematic: the preset number of its CPU module and
    the master gain and mute of its system module. It has no button to the mic/line-pre page:
    both panels are kept under the CPU module's ID, so the one would replace the other."""
    parts = [label(10, 10, 70, "Preset"), knob(15, 28, 60, 80, "", {"mn": cpu, "p": 0}),
             label(86, 10, 90, "Master Gain (dB)"), knob(101, 28, 60, 80, "", {"mn": system, "p": 2}),
             label(182, 10, 80, "Master Mute"),
             toggle(187, 48, 70, 30, ' BUTTON_TEXT="Mute" BUTTON_ON_TEXT="Mute"', {"mn": system, "p": 1})]
    return (HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="{}" CONTAINER_WIDTH="270" CONTAINER_HEIGHT="118">'.format(name)
            + "".join(parts) + "\n</EXPANABLE_PANEL>" + FOOTER)


def mic_line_pre(hardware, system, repeat):
    """The mic/line-pre page of a processor's analogue inputs: the system's master gain in the
    header, then a column per input with its gain dial and phantom power button, rows named on
    the left. The page repeats for the channels of the analogue input module it is opened with:
    its outputs (repeat "PER_OUTPUT") for a module whose channels leave it as outputs only, else
    its inputs ("PER_INPUT")."""
    strip = ' {}="TRUE" CHANNEL_DIRECTION="Horizontal" MULTI_X_OFFSET="{{}}"'.format(repeat)
    parts = [label(10, 10, 90, "Master Gain (dB)"), knob(23, 28, 64, 76, "", {"mn": system, "p": 2})]
    top = 114
    parts.append(label(10, top, 124, "Channel"))
    parts.append(label(140, top, 56, "#i", "", strip.format(6) + ' DYNAMIC_LABEL_TEXT="#i"'))
    y = top + 18
    parts.append(label(10, y + (70 - 16) // 2, 124, "Input Gain (dB)"))
    parts.append(knob(143, y, 50, 70, strip.format(12), {"mn": hardware, "p": 0}))
    y += 76
    parts.append(label(10, y + (30 - 16) // 2, 124, "Phantom Power"))
    parts.append(toggle(143, y, 50, 30, strip.format(12) + ' BUTTON_TEXT="Off" BUTTON_ON_TEXT="On"', {"mn": hardware, "p": 1}))
    y += 36
    return (HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="Mic/Line Pre" CONTAINER_WIDTH="206" CONTAINER_HEIGHT="{}">'.format(y + 4)
            + "".join(parts) + "\n</EXPANABLE_PANEL>" + FOOTER)


LABEL = 112100
STRIP = ' PER_INPUT="TRUE" CHANNEL_DIRECTION="Horizontal" MULTI_X_OFFSET="{}"'


def label(x, y, w, text, module="", extra=""):
    """A page label; one that names a model's parameter carries that model's module ("MN"), so it
    leaves the page with the row's controls when the page is opened for another model."""
    owner = ' MN="{}"'.format(module) if module else ""
    return ('\n<COMPONENT DEF_ID="{}" X="{}" Y="{}" WIDTH="{}" HEIGHT="16" F_SIZE="11" COMP_COLOR="transparentblack"'
            ' BORDER_COLOR="transparentblack" TEXT_COLOR="black" LABEL_TEXT="{}"{}{}/>').format(LABEL, x, y, w, text, owner, extra)


# The wall I/O boxes and the amplifier share one mic/line-pre page; each row of a model's own
# hardware parameter is drawn for every model at the same place, and the page keeps the rows of
# the hardware module it is opened with. Per model: (module, [(parameter, caption, kind)]), kind
# "knob", "button" (two states), "selector" (named choices) or "readout" (a reported value).
KEMO_MODELS = [
    ("KMOXLR_0", [(0, "Input Gain (dB)", "knob"), (1, "Phantom Power", "button")]),
    ("KMOUSB_0", [(0, "Input Gain (dB)", "knob"), (1, "USB Volume (dB)", "knob")]),
    ("KMOBT__0", [(0, "Input Gain (dB)", "knob")]),
    ("AUREL_A0", [(0, "Amplifier Gain (dB)", "knob"), (1, "Output Mode", "selector"), (2, "Output Power (W)", "readout")]),
]
KEMO_KIND_SIZE = {"knob": (64, 76), "button": (76, 26), "selector": (76, 26), "readout": (76, 24)}


def kemo_hardware_page():
    """The mic/line-pre page of the wall I/O boxes and the amplifier: the system's master gain
    and mute (and the Bluetooth box's pairing) in the header, then a column per input with the
    hardware's gain and its own second and third parameters, rows named on the left."""
    parts = [label(10, 10, 90, "Master Gain (dB)"), knob(23, 28, 64, 76, "", {"mn": "CORSYS10", "p": 2}),
             label(106, 10, 90, "Master Mute"),
             toggle(110, 28, 80, 26, ' BUTTON_TEXT="Master Mute" BUTTON_ON_TEXT="Master Mute"', {"mn": "CORSYS10", "p": 1}),
             label(202, 10, 90, "Pairing", "KMOBT__0"),
             component(DIAL, 202, 28, 90, 26, ' DIAL_TYPE="7"', {"mn": "KMOBT__0", "p": 1})]
    top = 114
    parts.append(label(10, top, 124, "Channel"))
    parts.append(label(140, top, 76, "#i", "", STRIP.format(6) + ' DYNAMIC_LABEL_TEXT="#i"'))
    rows = max(len(rows) for _, rows in KEMO_MODELS)
    y = top + 18
    for row in range(rows):
        height = max(KEMO_KIND_SIZE[entries[row][2]][1] for _, entries in KEMO_MODELS if row < len(entries))
        for module, entries in KEMO_MODELS:
            if row >= len(entries):
                continue
            number, caption, kind = entries[row]
            w, h = KEMO_KIND_SIZE[kind]
            parts.append(label(10, y + (height - 16) // 2, 124, caption, module))
            x = 140 + (76 - w) // 2
            # Centred in the row like its caption: the row is as tall as its tallest model's control.
            cy = y + (height - h) // 2
            strip = STRIP.format(82 - w)
            if kind == "knob":
                parts.append(knob(x, cy, w, h, strip, {"mn": module, "p": number}))
            elif kind == "button":
                parts.append(toggle(x, cy, w, h, strip + ' BUTTON_TEXT="Off" BUTTON_ON_TEXT="On"', {"mn": module, "p": number}))
            elif kind == "selector":
                parts.append(component(DIAL, x, cy, w, h, ' DIAL_TYPE="7"' + strip, {"mn": module, "p": number}))
            else:
                parts.append(component(DIAL, x, cy, w, h, ' DIAL_TYPE="8"' + strip, {"mn": module, "p": number}))
        y += height + 6
    return (HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="Mic/Line Pre" CONTAINER_WIDTH="302" CONTAINER_HEIGHT="{}">'.format(y + 4)
            + "".join(parts) + "\n</EXPANABLE_PANEL>" + FOOTER)


def marvessa_panel():
    """The page every Marvessa processor of fixed design shares: the master gain fader and mute
    of its "Master" gain scaler (ranges and value names from the AW_SCALER definition; the
    panel's device gives the rest)."""
    def marvessa(handle, description):
        return ('\n<MARVESSA_CONTROL INST="0" MOD="Master" HANDLE="{}" OFFSET="0" MN="AW_SCALER" DESC_NAME="{}">'
                '\n</MARVESSA_CONTROL>').format(handle, description)

    level = ('\n<COMPONENT DEF_ID="{}" X="10" Y="10" WIDTH="70" HEIGHT="140" DIAL_TYPE="2" MARVESSA="TRUE">'
             '{}\n</COMPONENT>').format(DIAL, marvessa("masterGain", "Master Gain"))
    mute = ('\n<COMPONENT DEF_ID="{}" X="10" Y="160" WIDTH="70" HEIGHT="30" BUTTON_TYPE="4" MARVESSA="TRUE"'
            ' BUTTON_TEXT="Mute" BUTTON_ON_TEXT="Mute">{}\n</COMPONENT>').format(BUTTON, marvessa("masterMute", "Master Mute"))
    return (HEADER.format(6) + '\n<EXPANABLE_PANEL NAME="Marvessa DSP" CONTAINER_WIDTH="90" CONTAINER_HEIGHT="200">'
            + level + mute + "\n</EXPANABLE_PANEL>" + FOOTER)


# --- Wall panels ----------------------------------------------------------------------------

WALL_ENTRIES, WALL_ENTRY_WIDTH, WALL_ENTRY_HEIGHT, WALL_PITCH, WALL_MARGIN = 32, 190, 45, 55, 10


def wall_panel():
    """The one page of a Murvel or KPL Orlina wall panel: 32 fixed entries, numbered from 0 as the
    panel numbers its keys and stacked 55 apart, that the user binds and names. The page is as
    tall as the column so every entry lies on it."""
    parts = [component(WALL_ENTRY, WALL_MARGIN, WALL_MARGIN + WALL_PITCH * index, WALL_ENTRY_WIDTH, WALL_ENTRY_HEIGHT,
                       ' NON_EDITABLE="TRUE" CONTROLLER_ID="{}" MURVEL_LABEL="Item {}"'.format(index, index + 1))
             for index in range(WALL_ENTRIES)]
    width = WALL_ENTRY_WIDTH + 2 * WALL_MARGIN
    height = WALL_MARGIN + WALL_PITCH * WALL_ENTRIES
    return (HEADER.format(6) + '\n<MURVEL_PANEL NAME="Wall Panel" CONTAINER_WIDTH="{}" CONTAINER_HEIGHT="{}">'.format(width, height)
            + "".join(parts) + "\n</MURVEL_PANEL>" + FOOTER)


def write(name, text):
    with open(os.path.join(OUT, name), "w", newline="\n") as f:
        f.write(text)


def main():
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = sys.argv[2]
    os.makedirs(OUT, exist_ok=True)
    for name, image, buttons, dial in (("Mini-B4D1", "Mini_B4D1_png", 4, True), ("Mini-B4", "Mini_B4_png", 4, False),
                                       ("Mini-D1", "Mini_D1_png", 0, True)):
        stem = name.replace("Mini-", "")
        write("CAN_{}.xml".format(stem), can_template(name, image, buttons, dial))
        can_picture(os.path.join(OUT, "Mini_{}.png".format(stem)), buttons, dial)
    write("MINI_K1_Panel.xml", mini_k1_template())
    write("Quelta_GainPerInput.xml", gain_per_input())
    write("Quelta_MatrixCrosspoints.xml", matrix_crosspoints())
    write("Quelta_GEQ.xml", geq())
    write("Quelta_Level__0.xml", gain_module())
    write("Quelta_InAnlg_0.xml", analog_io_module("InAnlg_0", "Analog Input", "48V", True))
    write("Quelta_OutAnlg0.xml", analog_io_module("OutAnlg0", "Analog Output", "Invert"))
    write("Quelta_DeviceResource.xml", device_resource("CPU____0", "SYSTEM_0", "Device Resource"))
    write("Quelta_DevoziDeviceResource.xml", device_resource("CORCPU_0", "CORSYS10", "Device Resource"))
    write("Quelta_Virentol_16HW.xml", mic_line_pre("ANALOG_0", "SYSTEM_0", "PER_OUTPUT"))
    write("Quelta_Devozi_HW.xml", mic_line_pre("CORANLG0", "CORSYS10", "PER_INPUT"))
    write("Quelta_Kemo_HW.xml", kemo_hardware_page())
    write("Quelta_MARVESSA.xml", marvessa_panel())
    write("MURVEL_Panel.xml", wall_panel())


if __name__ == "__main__":
    main()
