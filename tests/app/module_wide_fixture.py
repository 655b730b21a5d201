"""Writes a Gain and a Matrix Mixer module (two inputs, two outputs) into the DSP schematic of
the processor of a project made from a device's tile, and moves the processor's block to the
place given: python3 module_wide_fixture.py PROJECT X Y. Prints the two modules' IDs."""
import re
import sys

path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
text = open(path, encoding="utf-8").read()


def ports(kind, count, output):
    return "\n".join('<%s DEF_ID="280000" GT="1"%s%s></%s>' % (kind, ' IO="1"' if output else "", ' NU="%d"' % n if n else "", kind)
                     for n in range(count))


def module(definition, comp_id, order, place, name, inputs, outputs, dsp_type):
    counts = ' NUM_IN="%d"' % inputs + (' NUM_OUT="%d"' % outputs if outputs > 1 else "")
    return ('<COMPONENT DEF_ID="%d" COMP_ID="%d" DISPLAY_ORDER="%d" X="%d" Y="%d" NAME="%s" NUM_IN_IO="%d" NUM_OUT_IO="%d"'
            ' CH_OFFSET_DONE="TRUE"%s DSP_TYPE="%d">\n%s\n%s\n</COMPONENT>\n'
            % (definition, comp_id, order, place[0], place[1], name, inputs, outputs, counts, dsp_type,
               ports("LA_IN", inputs, False), ports("LA_OUT", outputs, True)))


device = re.search(r'<(VIRENTOL_DEVICE|DEVOZI_DSP_DEVICE) ', text)
if device is None:
    sys.exit("no processor in " + path)
schematic = text.find("<SCHEMATIC ", device.start())
end = text.find("</SCHEMATIC>", schematic)
body = text[schematic:end]
dsp_type = int(re.search(r' DSP_TYPE="(\d+)"', body).group(1))
first = max(int(i) for i in re.findall(r'<COMPONENT DEF_ID="\d+" COMP_ID="(\d+)"', body)) + 1
order = max(int(i) for i in re.findall(r' DISPLAY_ORDER="(\d+)"', body)) + 1
added = (module(5, first, order, (300, 40), "Gain", 1, 1, dsp_type)
         + module(10, first + 1, order + 1, (130, 40), "Matrix Mixer", 2, 2, dsp_type))
text = text[:end] + added + text[end:]
text = re.sub(r'(<%s [^>]*? X=")-?\d+(" Y=")-?\d+' % device.group(1), r"\g<1>%d\g<2>%d" % (x, y), text, count=1)
open(path, "w", encoding="utf-8").write(text)
print(first, first + 1)
