#!/usr/bin/python3
"""Checks the DXF files the program writes with outside readers.

    check_dxf_export.py <hv_export_dxf> <project.pjxml> <scratch folder> <artefact folder>

Exports the project's drawing once and three times (hv_export_dxf), then for each file:
ezdxf reads it and its entity counts by type equal what the writer reports; the file is ASCII;
handles are unique, every handle reference names one, $HANDSEED is above all; each picture is
one PNG side file in "<name>_images/" and one image definition, shared by all its IMAGE
entities. LibreCAD renders the single-drawing file (dxf2pdf, then pdftoppm into an artefact PNG)
and the default cable colour 0x2020A0 shows in it.
"""
import collections
import os
import shutil
import subprocess
import sys

import ezdxf


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def groups_of(path):
    with open(path, "rb") as f:
        data = f.read()
    for i, byte in enumerate(data):
        if byte != 0x0A and not (0x20 <= byte < 0x7F):
            fail("%s: byte %d at offset %d is not ASCII" % (path, byte, i))
    lines = data.decode("ascii").split("\n")
    if lines[-1] == "":
        lines.pop()
    if lines[0] != "0":
        fail("%s: line 1 is %r, not 0" % (path, lines[0]))
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def check_handles(path, groups):
    handles, references, seed = set(), [], None
    for i, (code, value) in enumerate(groups):
        if code == 5 and groups[i - 1] == (9, "$HANDSEED"):
            seed = value
        elif code in (5, 105):
            if value in handles:
                fail("%s: handle %s twice" % (path, value))
            handles.add(value)
        elif code in (330, 340, 350, 360) and value != "0":
            references.append(value)
    for reference in references:
        if reference not in handles:
            fail("%s: reference %s names no object" % (path, reference))
    if seed is None or any(int(h, 16) >= int(seed, 16) for h in handles):
        fail("%s: $HANDSEED %s is not above every handle" % (path, seed))
    return len(handles)


def export(tool, project, out, drawings, env):
    result = subprocess.run([tool, project, out, str(drawings)], env=env, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        fail("export of %d drawing(s) failed: %s %s" % (drawings, result.stdout, result.stderr))
    counts = {}
    for line in result.stdout.splitlines():
        kind, count = line.split()
        counts[kind] = int(count)
    return counts


def check_file(path, written):
    groups = groups_of(path)
    handles = check_handles(path, groups)

    document = ezdxf.readfile(path)
    auditor = document.audit()
    if auditor.has_errors:
        fail("%s: ezdxf audit errors: %s" % (path, [str(e.message) for e in auditor.errors]))
    read = collections.Counter(entity.dxftype() for entity in document.modelspace())
    if dict(read) != written:
        fail("%s: ezdxf reads %s, the writer wrote %s" % (path, dict(read), written))

    # Pictures: one definition and one side file each, shared by its images.
    folder = os.path.splitext(path)[0] + "_images"
    definitions = {}
    for image in document.modelspace().query("IMAGE"):
        definition = image.image_def
        if definition is None:
            fail("%s: an IMAGE without its definition" % path)
        definitions.setdefault(definition.dxf.handle, []).append(image)
    side_files = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    if len(definitions) != len(side_files):
        fail("%s: %d image definitions, %d side files %s" % (path, len(definitions), len(side_files), side_files))
    for handle, images in definitions.items():
        name = document.entitydb[handle].dxf.filename
        if not name.startswith(os.path.basename(folder) + "/") or not os.path.isfile(os.path.join(os.path.dirname(path), name)):
            fail("%s: image file %s is not in %s" % (path, name, folder))
        with open(os.path.join(os.path.dirname(path), name), "rb") as f:
            if f.read(8) != b"\x89PNG\r\n\x1a\n":
                fail("%s: %s is not a PNG" % (path, name))
    print("%s: %d handles, %s, %d pictures for %d images"
          % (os.path.basename(path), handles, dict(read), len(definitions), sum(len(v) for v in definitions.values())))
    return read, definitions, side_files


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts, position = [], 0
    while len(parts) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        parts.append(data[position:end])
        position = end
    width, height = int(parts[1]), int(parts[2])
    return width, height, data[position + 1:]


def check_render(path, artefacts, env):
    librecad = shutil.which("librecad")
    if librecad is None or shutil.which("pdftoppm") is None:
        fail("librecad and pdftoppm are needed (scripts/setup.sh installs them)")
    pdf = os.path.splitext(path)[0] + ".pdf"
    result = subprocess.run([librecad, "dxf2pdf", "-a", "-o", pdf, path], env=env, capture_output=True, text=True,
                            timeout=180)
    if not os.path.isfile(pdf):
        fail("LibreCAD wrote no PDF: %s %s" % (result.stdout, result.stderr))
    os.makedirs(artefacts, exist_ok=True)
    stem = os.path.join(artefacts, "system-drawing-dxf")
    subprocess.run(["pdftoppm", "-png", "-r", "150", "-singlefile", pdf, stem], check=True, timeout=120)
    subprocess.run(["pdftoppm", "-r", "150", "-singlefile", pdf, stem], check=True, timeout=120)
    width, height, pixels = read_ppm(stem + ".ppm")
    os.remove(stem + ".ppm")
    blue = 0
    for i in range(0, len(pixels) - 2, 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if abs(r - 0x20) < 24 and abs(g - 0x20) < 24 and abs(b - 0xA0) < 32:
            blue += 1
    print("LibreCAD render %dx%d: %d pixels of the cable colour 0x2020A0 (%s.png)" % (width, height, blue, stem))
    if blue < 20:
        fail("the LibreCAD render shows no 0x2020A0")


def main():
    tool, project, scratch, artefacts = sys.argv[1:5]
    os.makedirs(scratch, exist_ok=True)
    env = dict(os.environ)
    env["XDG_DATA_HOME"] = os.path.join(scratch, "data")
    os.makedirs(env["XDG_DATA_HOME"], exist_ok=True)

    single = os.path.join(scratch, "SystemDrawing1.dxf")
    triple = os.path.join(scratch, "SystemDrawing3.dxf")
    read1, definitions1, files1 = check_file(single, export(tool, project, single, 1, env))
    read3, definitions3, files3 = check_file(triple, export(tool, project, triple, 3, env))

    if any(read3[k] != 3 * read1[k] for k in read1):
        fail("three drawings are not three times one: %s vs %s" % (dict(read3), dict(read1)))
    if files1 != files3:
        fail("three drawings wrote other side files: %s vs %s" % (files3, files1))

    # Every RS-232 mark shows the one RS-232 picture; the JPEG item became a PNG side file.
    if "RS232.png" not in files1 or "photo.png" not in files1:
        fail("side files %s lack RS232.png or photo.png" % files1)

    check_render(single, artefacts, env)
    print("OK")


if __name__ == "__main__":
    main()
