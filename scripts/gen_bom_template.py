#!/usr/bin/env python3
"""Writes the bill-of-material workbook template resources/export/BOM_Excel.xlsx: two sheets,
"Equipment List" and "Cable List", each with its heading rows 1 to 7 on the shared strings 0 to
19 (the export puts its texts at exactly those indexes), styles, A4 page set-up, column widths,
page header and footer. The export keeps everything but the shared strings and the rows from 8
on. The package is written by xlsx_template.py, so the same script gives the same bytes
everywhere (scripts/check-generated.sh compares). Standard library only."""
import os

from xlsx_template import DECL, BRAND, MAIN, REL, MC, X14AC, font, main, standard_parts

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "resources", "export", "BOM_Excel.xlsx")

# The English heading texts at their indexes (the export writes them again in the current language).
HEADINGS = ["Equipment List", "Items", "Device Name", "Manufacturer", "Model/Part", "Input Connections",
            "Related Cable Item", "Cable List", "Cable #", "Wire Type", "Cable ID", "Cable Length",
            "Description", "Project: ", "Company :", " ", "  ", "Author :", "   ", "Device Options"]

# Cell styles (index into cellXfs).
PLAIN, TITLE14, TITLE12, SHEET_TITLE, COLUMN_HEAD = 0, 1, 2, 3, 4

STYLES = DECL + (
    '<styleSheet xmlns="{0}" xmlns:mc="{1}" mc:Ignorable="x14ac" xmlns:x14ac="{2}">'
    '<fonts count="5" x14ac:knownFonts="1">{3}{4}{5}{6}{7}</fonts>'
    '<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>'
    '<fill><patternFill patternType="solid"><fgColor rgb="FFD9D9D9"/><bgColor indexed="64"/></patternFill></fill></fills>'
    '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
    '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
    '<cellXfs count="5"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
    '<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
    '<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
    '<xf numFmtId="0" fontId="3" fillId="0" borderId="0" xfId="0" applyFont="1"/>'
    '<xf numFmtId="0" fontId="4" fillId="2" borderId="0" xfId="0" applyFont="1" applyFill="1"/></cellXfs>'
    '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
    '<dxfs count="0"/><tableStyles count="0" defaultTableStyle="TableStyleMedium2" defaultPivotStyle="PivotStyleLight16"/>'
    '</styleSheet>').format(MAIN, MC, X14AC, font(11), font(14, True), font(12, True), font(14, True, True),
                            font(11, True))


def cell(ref, index, style=PLAIN):
    return '<c r="{0}"{1} t="s"><v>{2}</v></c>'.format(ref, ' s="{0}"'.format(style) if style else '', index)


def row(number, spans, cells, height=None):
    extra = ' ht="{0}" customHeight="1"'.format(height) if height else ''
    return '<row r="{0}" spans="{1}"{2} x14ac:dyDescent="0.45">{3}</row>'.format(number, spans, extra, "".join(cells))


def sheet(columns, title_index, head_indexes, widths, landscape, active):
    last = chr(ord('A') + columns - 1)
    spans = "1:{0}".format(columns)
    rows = [
        row(1, spans, [cell("A1", 14, TITLE14), cell("B1", 16)], 18),
        row(2, spans, [cell("A2", 13, TITLE14), cell("B2", 15)], 18),
        row(3, spans, [cell("A3", 17, TITLE12), cell("B3", 18)], 15.75),
        row(5, spans, [cell("A5", title_index, SHEET_TITLE)], 18),
        row(7, spans, [cell("{0}7".format(chr(ord('A') + i)), index, COLUMN_HEAD) for i, index in enumerate(head_indexes)]),
    ]
    cols = "".join('<col min="{0}" max="{0}" width="{1}" customWidth="1"/>'.format(i + 1, w) for i, w in enumerate(widths))
    view = '<sheetView view="pageLayout"{0} workbookViewId="0"><selection activeCell="A8" sqref="A8"/></sheetView>'.format(
        ' tabSelected="1"' if active else '')
    return DECL + (
        '<worksheet xmlns="{0}" xmlns:r="{1}" xmlns:mc="{2}" mc:Ignorable="x14ac" xmlns:x14ac="{3}">'
        '<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>'
        '<dimension ref="A1:{4}7"/>'
        '<sheetViews>{5}</sheetViews>'
        '<sheetFormatPr defaultRowHeight="14.25" x14ac:dyDescent="0.45"/>'
        '<cols>{6}</cols>'
        '<sheetData>{7}</sheetData>'
        '<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>'
        '<pageSetup paperSize="9" fitToHeight="0" orientation="{8}"/>'
        '<headerFooter><oddHeader>&amp;C&amp;"-,Bold"System Bill Of Material</oddHeader>'
        '<oddFooter>&amp;L{9}&amp;R&amp;P</oddFooter></headerFooter>'
        '</worksheet>').format(MAIN, REL, MC, X14AC, last, view, cols, "".join(rows),
                               "landscape" if landscape else "portrait", BRAND)


def parts():
    return standard_parts("System Bill Of Material", ["Equipment List", "Cable List"], HEADINGS, STYLES,
                          [sheet(7, 0, [1, 2, 3, 4, 19, 5, 6], [13.2, 28.1, 24.3, 23.8, 23.8, 18.5, 18.5], True, False),
                           sheet(5, 7, [8, 9, 10, 11, 12], [15.3, 22.7, 30, 18.1, 50.2], False, True)],
                          active_tab=1)


if __name__ == "__main__":
    main(__doc__, DEFAULT_OUT, parts)
