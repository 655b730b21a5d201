#!/usr/bin/env python3
"""Writes the thin control-logic block classes (one header per class) that add no behaviour of
their own to their base, under model/ctl/blocks/<family>/. Classes with run-time behaviour are
written by hand (they have a .cpp beside the header, or are named on the command line); this
script leaves them alone."""
import os, re, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "model/core/XObjectFactoryTable.cpp")

FAMILIES = [
    (range(800000, 800002), "bridge"), (range(800006, 800007), "bridge"),
    (range(800002, 800006), "network"), (range(800007, 800008), "network"),
    (range(800100, 800200), "logic"), (range(800300, 800400), "numeric"),
    (range(800400, 800500), "bytestream"), (range(800500, 800600), "conversion"),
    (range(800600, 800603), "feedback"), (range(800603, 800700), "store"),
    (range(800700, 800800), "ui"), (range(800800, 800900), "lua"),
]

def family(object_id):
    for ids, name in FAMILIES:
        if object_id in ids:
            return name
    raise SystemExit("no family for %d" % object_id)

def base(object_id, family_name):
    if family_name == "bridge":
        return "XCTLIOModuleComponent", "model/ctl/base/XCTLIOModuleComponent.h"
    if family_name == "feedback":
        return "XCTLFeedbackModuleComponent", "model/ctl/base/XCTLFeedbackModuleComponent.h"
    if family_name == "lua":
        return "XCTLCompilableUserDefinedComponent", "model/ctl/base/XCTLCompilableUserDefinedComponent.h"
    return "XCTLCompilableComponent", "model/ctl/base/XCTLCompilableComponent.h"

GENERATED_MARK = "contract are those of its base"

def main():
    hand_written = set(sys.argv[1:])
    classes = []
    for line in open(TABLE):
        m = re.search(r"\{ (8\d{5}), \d+, O::create, \"(XCTL\w+)\"", line)
        if m:
            classes.append((int(m.group(1)), m.group(2)))
    for object_id, name in classes:
        fam = family(object_id)
        folder = os.path.join(ROOT, "model/ctl/blocks", fam)
        os.makedirs(folder, exist_ok=True)
        # A class with a source file of its own has behaviour of its own: written by hand.
        header = os.path.join(folder, name + ".h")
        if name in hand_written or os.path.exists(os.path.join(folder, name + ".cpp")):
            continue
        if os.path.exists(header) and GENERATED_MARK not in open(header).read():
            continue
        base_name, base_header = base(object_id, fam)
        with open(header, "w") as out:
            out.write(f"""#pragma once

#include "{base_header}"

/** The control-logic block of definition {object_id}: its points, parameters and run-time
    contract are those of its base. Message thread, run-time operations on engine threads. */
class {name} : public {base_name}
{{
public:
    {name}() = default;
    ~{name}() override   {{ XcleanupProcessControl(); }}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR ({name})
}};
""")
        print(fam, name)

main()
