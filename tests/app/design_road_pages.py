#!/usr/bin/env python3
"""Finds controls on the parameter pages of a saved project's DSP modules, for the design road's
scripts: design_road_pages.py PROJECT SOURCE_ROOT GENERATED_PAGES QUERY... where a query is a
module's name ("Compressor": its page's first toggle button) or a name and a parameter number
("Router@0": the first control bound to that parameter). Prints one line per query:
"X Y P C V", the control's middle on its page, the parameter and channel it is bound to and the
value the file holds for them now (the current values, preset 1000; "none" when it holds none).
A query it cannot answer prints "none" and the reason, and the exit code is 1."""
import os
import sys
import xml.etree.ElementTree as ET

DIAL, BUTTON = "112000", "112005"


def page_of(definition_name, source_root, generated):
    for folder in (generated, os.path.join(source_root, "resources", "panels")):
        path = os.path.join(folder, "Quelta_%s.xml" % definition_name)
        if os.path.exists(path):
            return ET.parse(path).getroot()
    return None


def main():
    project, source_root, generated = sys.argv[1:4]
    root = ET.parse(project).getroot()
    names = {d.get("ID"): d.get("NAME")
             for d in ET.parse(os.path.join(source_root, "resources", "QueltaDSPComponentConf.xml")).getroot().iter("DEFINITION")}
    failed = False
    for query in sys.argv[4:]:
        name, _, parameter = query.partition("@")
        module = next((c for c in root.iter("COMPONENT") if c.get("NAME") == name and "DSP_TYPE" in c.attrib), None)
        page = page_of(names.get(module.get("DEF_ID"), ""), source_root, generated) if module is not None else None
        if page is None:
            print("none: no module or page for %s" % name)
            failed = True
            continue
        control = None
        for c in page.iter("COMPONENT"):
            binding = c.find("DSP_CONTROL")
            if binding is None:
                continue
            if (parameter and binding.get("P") == parameter) or (not parameter and c.get("DEF_ID") == BUTTON):
                control = (c, binding)
                break
        if control is None:
            print("none: no such control on the page of %s" % name)
            failed = True
            continue
        c, binding = control
        value = "none"
        for preset in module.iter("PRESET"):
            if preset.get("ID") != "1000":
                continue
            for v in preset.iter("DSP_V"):
                if v.get("P") == binding.get("P") and v.get("C") == binding.get("C"):
                    value = v.get("V")
                    break
        print(int(c.get("X")) + int(c.get("WIDTH")) // 2, int(c.get("Y")) + int(c.get("HEIGHT")) // 2,
              binding.get("P"), binding.get("C"), value)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
