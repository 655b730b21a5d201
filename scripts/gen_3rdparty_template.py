#!/usr/bin/env python3
"""Writes the 3rd-party control list workbook template resources/export/ThirdParty_Excel.xlsx:
one sheet, "Control Elements", with the project heading in rows 1 to 3, the list title in row 5
and the fifteen column headings in row 7, all on the shared strings 0 to 21 (the export puts its
texts at exactly those indexes), the cell styles 0 to 4, the column widths, an A4 landscape page
at scale 58 and the page header and footer. The export keeps everything but the shared strings,
the dimension and the rows from 8 on. The package is written by xlsx_template.py, so the same
script gives the same bytes everywhere (scripts/check-generated.sh compares). Standard library
only."""
import os

from xlsx_template import DECL, BRAND, MAIN, REL, MC, X14AC, font, main, standard_parts

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "resources", "export", "ThirdParty_Excel.xlsx")
SHEET_NAME = "Control Elements"

# The English texts at their indexes (the export writes them again in the current language,
# with the project's name, company and author at 2, 3 and 5).
STRINGS = ["Project: ", "Company :", " ", "N/A", "Author :", "Unknown", "Control Element List:",
           "Device Name", "Items", "Module", "In Ch.", "Ch./Band", "Parameter", "Control Name", "Data Type",
           "Capability", "Control Max", "Control Min", "Max (Raw)", "Min (Raw)", "Support Toggle",
           "Support Increment"]

# Cell styles (index into cellXfs).
PLAIN, LIST_TITLE, COLUMN_HEAD, CAPTION14, CAPTION12 = 0, 1, 2, 3, 4

COLUMN_WIDTHS = {1: 21, 2: 10.90625, 3: 24.26953125, 4: 9.26953125, 5: 9.26953125, 6: 9.26953125,
                 7: 30.08984375, 9: 15.36328125, 10: 13.81640625, 11: 13.81640625, 12: 13.81640625,
                 13: 13.81640625, 14: 16.6328125, 15: 16.6328125}

# Fonts: 0 plain 11, 1 bold underlined 14, 2 bold 11, 3 bold 14, 4 bold 12. The grey fill is the
# background colour darkened by 15 %.
STYLES = DECL + (
    '<styleSheet xmlns="{0}" xmlns:mc="{1}" mc:Ignorable="x14ac" xmlns:x14ac="{2}">'
    '<fonts count="5" x14ac:knownFonts="1">{3}{4}{5}{6}{7}</fonts>'
    '<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>'
    '<fill><patternFill patternType="solid"><fgColor theme="0" tint="-0.14999847407452621"/>'
    '<bgColor indexed="64"/></patternFill></fill></fills>'
    '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
    '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
    '<cellXfs count="5"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
    '<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
    '<xf numFmtId="0" fontId="2" fillId="2" borderId="0" xfId="0" applyFont="1" applyFill="1"/>'
    '<xf numFmtId="0" fontId="3" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
    '<xf numFmtId="0" fontId="4" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>'
    '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
    '<dxfs count="0"/><tableStyles count="0" defaultTableStyle="TableStyleMedium2" defaultPivotStyle="PivotStyleLight16"/>'
    '</styleSheet>').format(MAIN, MC, X14AC, font(11), font(14, True, True), font(11, True), font(14, True),
                            font(12, True))


def cell(ref, index, style=PLAIN):
    value = '' if index is None else ' t="s"><v>{0}</v></c>'.format(index)
    return '<c r="{0}"{1}{2}'.format(ref, ' s="{0}"'.format(style) if style else '', value if value else '/>')


def row(number, cells, height=None, descent="0.45"):
    extra = ' ht="{0}" customHeight="1"'.format(height) if height else ''
    return '<row r="{0}" spans="1:15"{1} x14ac:dyDescent="{2}">{3}</row>'.format(number, extra, descent, "".join(cells))


def columns():
    out = []
    for number in range(1, 16):
        if number in COLUMN_WIDTHS:
            out.append('<col min="{0}" max="{0}" width="{1}" customWidth="1"/>'.format(number, COLUMN_WIDTHS[number]))
    return "<cols>" + "".join(out) + "</cols>"


def sheet():
    rows = [
        row(1, [cell("A1", 1, CAPTION14), cell("B1", 3)], 18.5),
        row(2, [cell("A2", 0, CAPTION14), cell("B2", 2)], 18.5),
        row(3, [cell("A3", 4, CAPTION12), cell("B3", 5)], 15.5, "0.35"),
        row(4, [cell("A4", None, LIST_TITLE)], 18.5),
        row(5, [cell("A5", 6, LIST_TITLE)], 18.5),
        row(7, [cell("{0}7".format(chr(ord('A') + i)), 7 + i, COLUMN_HEAD) for i in range(15)], None, "0.35"),
    ]
    return DECL + (
        '<worksheet xmlns="{0}" xmlns:r="{1}" xmlns:mc="{2}" mc:Ignorable="x14ac" xmlns:x14ac="{3}">'
        '<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>'
        '<dimension ref="A1:O7"/>'
        '<sheetViews><sheetView tabSelected="1" view="pageLayout" workbookViewId="0">'
        '<selection activeCell="A8" sqref="A8"/></sheetView></sheetViews>'
        '<sheetFormatPr defaultRowHeight="14.5" x14ac:dyDescent="0.35"/>'
        '{4}'
        '<sheetData>{5}</sheetData>'
        '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
        '<pageSetup paperSize="9" scale="58" fitToHeight="0" orientation="landscape"/>'
        '<headerFooter><oddHeader>&amp;C&amp;"-,Bold"&amp;14 3rd Party Control Configuration</oddHeader>'
        '<oddFooter>&amp;L{6}&amp;R&amp;P</oddFooter></headerFooter>'
        '</worksheet>').format(MAIN, REL, MC, X14AC, columns(), "".join(rows), BRAND)


def parts():
    return standard_parts("3rd Party Control Configuration", [SHEET_NAME], STRINGS, STYLES, [sheet()])


if __name__ == "__main__":
    main(__doc__, DEFAULT_OUT, parts)
