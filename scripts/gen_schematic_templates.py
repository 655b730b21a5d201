#!/usr/bin/env python3
"""Writes the embedded DSP schematic templates into resources/schematics/.

Every device definition whose CHILD names a schematic ("..._Schematic.xml" or the resource
spelling "..._Schematic_xml") gets one template, named so that both spellings reach the same
embedded resource ("-" and "." become "_"). A template holds:

- the SCHEMATIC attributes of its processor: DSP type (the definition's DSP_D_TYPE, Virentol for
  the older Virentol library), number of DSP cores and the first supported sampling rate;
- the fixed modules of the processor under their wrapper elements with component IDs 1 (CPU),
  2 (hardware) and 3 (system); the KPL I/O models carry their own hardware module;
- one IO module per signal kind the model has, sized for the largest count of the models that
  share the template (the device gives each schematic its own physical counts when it is
  placed).

A model without a processor of ours (the Marvessa DSPs, whose design the device itself reports
and the schematic imports) gets an empty schematic: the document its design is read into.

Standard library only. Run from the repository root:  python3 scripts/gen_schematic_templates.py
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "resources")
OUTPUT = os.path.join(RESOURCES, "schematics")

DEVICE_LIBRARIES = ["QueltaVirentolDeviceComponentConf.xml", "QueltaDevoziDeviceComponentConf.xml"]
PROCESSOR_LIBRARY = "QueltaDeviceProcessorConf.xml"

SCHEMATIC_DEFINITION_ID = 130005

# Hardware modules of the models whose processor's hardware module is not theirs.
MODEL_HARDWARE_MODULE = {
    "KPL-IO-XLR": 65501,
    "KPL-IO-USB": 65502,
    "KPL-IO-BT": 65503,
    "AUREL-AMP": 65500,
}

# IO modules by family: (definition ID, name, count attribute of the device definition).
IO_MODULES = {
    0: [(3, "Analog In", "NUM_IN"), (4, "Analog Out", "NUM_OUT"),
        (63, "Network In", "NUM_NET_IN"), (64, "Network Out", "NUM_NET_OUT"),
        (73, "Logic In", "NUM_LOG_IN"), (74, "Logic Out", "NUM_LOG_OUT")],
    1: [(116, "Analog In", "NUM_IN"), (117, "Analog Out", "NUM_OUT"),
        (116, "Dante In", "NUM_NET_IN"), (117, "Dante Out", "NUM_NET_OUT"),
        (118, "Logic In", "NUM_LOG_IN"), (119, "Logic Out", "NUM_LOG_OUT")],
}

# The action-trigger output of models that recall presets from logic inputs (the logic
# trigger card the device fits has eight points).
TRIGGER_MODULE = (121, "Action Trigger", 8)

# The common header of a schematic file (file type 1), as the program writes it.
HEADER = ('<?xml version="1.0" encoding="utf-8" ?>\n<QUELTA>\n'
          '  <QUELTA_HEADER XML_TYPE="1" XML_ZUVOVAZ_APP="DevoziZuvovaz" XML_APP_VERSION="4.6.3 Beta2"'
          ' XML_OEM_ID="0"></QUELTA_HEADER>')


# Module geometry of the canvas: a block with n points per side draws 10 pixels per point below
# a 35-pixel head plus a 9-pixel foot, whole tens down, at least 50 high. The width holds the
# default port labels ("H/W 64", "Output 16") at the small font on both sides; the canvas widens
# a block whose labels need more.
MODULE_TOP = 40
MODULE_GAP = 20
MODULE_WIDTH = 140
CARD_ROOM = 600


def drawn_height(points):
    return max(50, (10 * (min(points, 256) + 1) + 35 + 9) // 10 * 10)


def parse_library(name):
    with open(os.path.join(RESOURCES, name), encoding="utf-8") as f:
        text = f.read()
    # Some libraries carry a comment in front of the XML declaration.
    declaration = text.find("<?xml")
    if declaration > 0:
        text = text[declaration:]
    return ET.fromstring(text.encode("utf-8"))


def resource_name(child):
    return re.sub(r"[-.]", "_", child)


def count(definition, attribute):
    try:
        return int(definition.get(attribute, "0"))
    except ValueError:
        return 0


def main():
    processors = {d.get("NAME"): d for d in parse_library(PROCESSOR_LIBRARY).iter("DEFINITION")}
    templates = {}

    for library in DEVICE_LIBRARIES:
        virentol_library = "Virentol" in library
        for definition in parse_library(library).iter("DEFINITION"):
            child = definition.get("CHILD", "")
            if "_Schematic" not in child:
                continue
            key = resource_name(child)
            entry = templates.setdefault(key, {"definitions": []})
            entry["definitions"].append((definition, 0 if virentol_library else count(definition, "DSP_D_TYPE")))

    # Models whose design comes from the device: no processor, no fixed or IO modules of ours.
    imported = {key for key, entry in templates.items()
                if all(d.get("PROCESSOR") is None and d.get("CAT1") == "MARVESSA" for d, _ in entry["definitions"])}

    os.makedirs(OUTPUT, exist_ok=True)
    for old in os.listdir(OUTPUT):
        if old.endswith("_Schematic.xml"):
            os.remove(os.path.join(OUTPUT, old))

    for key in sorted(imported):
        target = key[:-len("_xml")] + ".xml"
        with open(os.path.join(OUTPUT, target), "w", encoding="utf-8", newline="\n") as f:
            f.write(HEADER + '\n<SCHEMATIC DEF_ID="%d" COMP_ID="0" NAME="DSP Schematic" CONTAINER_WIDTH="1600"'
                    ' CONTAINER_HEIGHT="1200">\n</SCHEMATIC>\n</QUELTA>\n' % SCHEMATIC_DEFINITION_ID)
        print("%-34s imported design, empty" % target)

    for key, entry in sorted(templates.items()):
        if key in imported:
            continue
        definitions = entry["definitions"]
        dsp_type = definitions[0][1]
        if any(t != dsp_type for _, t in definitions):
            sys.exit("Template %s is shared by both families" % key)

        processor = processors.get(definitions[0][0].get("PROCESSOR"))
        if processor is None:
            sys.exit("Template %s: no processor %s" % (key, definitions[0][0].get("PROCESSOR")))

        cores = max(count(processors[d.get("PROCESSOR")], "NUM_OF_DSP_CORE") if dsp_type == 1 else 1
                    for d, _ in definitions)
        rate = int(processor.get("SAMPLE_RATES", "0").split()[0])
        model = definitions[0][0].get("NAME").replace("OLD_", "")
        hardware = MODEL_HARDWARE_MODULE.get(model, int(processor.get("HW_MOD_DEF")))

        lines = [HEADER, None]

        modules = []
        for def_id, name, attribute in IO_MODULES[dsp_type]:
            n = max(count(d, attribute) for d, _ in definitions)
            if n > 0:
                modules.append((def_id, name, n))
        if any(d.get("PRESET_TRIGGER") == "TRUE" for d, _ in definitions):
            modules.append(TRIGGER_MODULE)

        # Sources on the left, sinks on the right, each module below the one before with the
        # height the canvas draws it at, so that none stands on another.
        component_id = 5
        next_y = {True: MODULE_TOP, False: MODULE_TOP}
        for def_id, name, n in modules:
            source = name.endswith("In")
            x = 10 if source else 1300
            y = next_y[source]
            h = drawn_height(n)
            next_y[source] = y + h + MODULE_GAP
            lines.append('\n<COMPONENT DEF_ID="%d" COMP_ID="%d" NAME="%s" X="%d" Y="%d" WIDTH="%d" HEIGHT="%d"'
                         ' NUM_IN="%d" DSP_TYPE="%d">\n</COMPONENT>' % (def_id, component_id, name, x, y, MODULE_WIDTH, h, n, dsp_type))
            component_id += 1

        # The document is tall enough for the modules and for the cards the device adds below them.
        height = max(1200, (max(next_y.values()) + CARD_ROOM + 99) // 100 * 100)
        lines[1] = ('\n<SCHEMATIC DEF_ID="%d" COMP_ID="0" NAME="DSP Schematic" CONTAINER_WIDTH="1600"'
                    ' CONTAINER_HEIGHT="%d" DSP_TYPE="%d" NUM_DSP_CORE="%d" SAMPLING_RATE="%d">'
                    % (SCHEMATIC_DEFINITION_ID, height, dsp_type, cores, rate))

        fixed = [("CPU_COMP", int(processor.get("CPU_MOD_DEF")), 1, "CPU"),
                 ("HW_COMP", hardware, 2, "Hardware"),
                 ("SYS_COMP", int(processor.get("SYS_MOD_DEF")), 3, "System")]
        for wrapper, def_id, comp_id, name in fixed:
            lines.append('\n<%s>\n<COMPONENT DEF_ID="%d" COMP_ID="%d" NAME="%s" DSP_TYPE="%d">\n</COMPONENT>\n</%s>'
                         % (wrapper, def_id, comp_id, name, dsp_type, wrapper))

        lines.append("\n</SCHEMATIC>\n</QUELTA>\n")

        # The embedded name keeps letters, digits and "_" only ("-" would be dropped, not turned into
        # "_"), so the file carries the resource spelling that both CHILD spellings convert to.
        target = key[:-len("_xml")] + ".xml"
        with open(os.path.join(OUTPUT, target), "w", encoding="utf-8", newline="\n") as f:
            f.write("".join(lines))
        print("%-34s %s, %d core(s), %d IO module(s)" % (target, "Devozi" if dsp_type else "Virentol", cores, len(modules)))


if __name__ == "__main__":
    main()
