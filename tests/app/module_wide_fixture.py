"""Writes a Gain and a Matrix Mixer module (two inputs, two outputs) into the DSP schematic of
the processor of a project made from a device's tile, moves the processor's block to the place
given and adds a Devozi control device at the second place given, whose page holds two dials
bound as older files and page templates bind them, at channel 0: the Gain module's gain and the
matrix's second output gain. python3 module_wide_fixture.py PROJECT X Y CONTROL_X CONTROL_Y;
prints the two modules' IDs."""
import re
import sys

path, x, y, cx, cy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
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

processor = re.search(r'<%s [^>]*? COMP_ID="(\d+)" DISPLAY_ORDER="(\d+)"' % device.group(1), text)


def dial(comp_id, place, module_name, module_id, aux, parameter):
    return ('<COMPONENT DEF_ID="112000" COMP_ID="%d" DISPLAY_ORDER="%d" X="%d" Y="290" WIDTH="60" HEIGHT="80" COMP_COLOR="black"'
            ' BORDER_COLOR="darkslategrey" TEXT_COLOR="white" DIAL_TYPE="1">\n<DSP_CONTROL DSP_TYPE="%d" MN="%s" MID="%d"'
            ' DEVICE_PERM_ID="%s" MT="0" C="0" A="%d" P="%d">\n</DSP_CONTROL>\n</COMPONENT>\n'
            % (comp_id, comp_id - 1, place, dsp_type, module_name, module_id, processor.group(1), aux, parameter))


logic = "".join('<SL_IN DEF_ID="280005" BLBL="Logic In %d" PT="5"%s></SL_IN>\n' % (n + 1, ' NU="%d"' % n if n else "") for n in range(4))
logic += '<SE_INOUT DEF_ID="280009" BLBL="Control" PT="9" IO="2" NU="4"></SE_INOUT>\n'
logic += "".join('<SL_OUT DEF_ID="280005" BLBL="Logic Out %d" PT="5" IO="1"%s></SL_OUT>\n' % (n + 1, ' NU="%d"' % n if n else "") for n in range(4))
control = ('<DEVOZI_CONTROL_DEVICE DEF_ID="701003" COMP_ID="%d" DISPLAY_ORDER="%d" X="%d" Y="%d" WIDTH="200" HEIGHT="300"'
           ' COMP_COLOR="black" BORDER_COLOR="darkslategrey" TEXT_COLOR="white" CONTAINER_WIDTH="3000" CONTAINER_HEIGHT="2000"'
           ' NAME="Devozi Control Device" NUM_IN_IO="5" NUM_OUT_IO="4" CH_OFFSET_DONE="TRUE" SCREEN_MENU="TRUE">\n'
           '<DEVOZI_PANEL DEF_ID="130020" COMP_ID="1" DISPLAY_ORDER="0" WIDTH="10" HEIGHT="10" COMP_COLOR="black"'
           ' BORDER_COLOR="darkslategrey" TEXT_COLOR="white" CONTAINER_WIDTH="699" CONTAINER_HEIGHT="395" NAME="Page 1"'
           ' BG_COLOR="transparentBlack" SYS="TRUE">\n%s%s</DEVOZI_PANEL>\n%s</DEVOZI_CONTROL_DEVICE>\n'
           % (int(processor.group(1)) + 1, int(processor.group(2)) + 1, cx, cy,
              dial(2, 110, "Level__0", first, 0, 0), dial(3, 180, "MatrixM0", first + 1, 1, 2), logic))
closing = "</%s>\n" % device.group(1)
after = text.find(closing, processor.start()) + len(closing)
text = text[:after] + control + text[after:]
open(path, "w", encoding="utf-8").write(text)
print(first, first + 1)
