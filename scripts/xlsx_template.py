"""The parts every workbook template of the export shares (package, relationships, document
properties, workbook, fonts, shared strings) and the writer that packs them: entries stored
uncompressed with a fixed date, so that a generator gives the same bytes everywhere
(scripts/check-generated.sh compares). Imported by the gen_*_template.py generators. Standard
library only."""
import argparse
import os
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"
X14AC = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac"
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
BRAND = "Halvern Vevidez"


def content_types(sheets):
    """The package's content types for that many worksheets."""
    worksheets = "".join(
        '<Override PartName="/xl/worksheets/sheet{0}.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'.format(n)
        for n in range(1, sheets + 1))
    return DECL + (
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        + worksheets +
        '<Override PartName="/xl/styles.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '<Override PartName="/docProps/core.xml" '
        'ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>'
        '<Override PartName="/docProps/app.xml" '
        'ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>'
        '</Types>')


ROOT_RELS = DECL + (
    '<Relationships xmlns="{0}">'
    '<Relationship Id="rId3" Type="{1}/extended-properties" Target="docProps/app.xml"/>'
    '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" '
    'Target="docProps/core.xml"/>'
    '<Relationship Id="rId1" Type="{1}/officeDocument" Target="xl/workbook.xml"/>'
    '</Relationships>').format(PKG_REL, REL)


def app(sheet_names):
    """The extended properties: the brand as the application, the sheets' names."""
    titles = "".join("<vt:lpstr>{0}</vt:lpstr>".format(name) for name in sheet_names)
    return DECL + (
        '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" '
        'xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">'
        '<Application>{0}</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>'
        '<HeadingPairs><vt:vector size="2" baseType="variant"><vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>'
        '<vt:variant><vt:i4>{1}</vt:i4></vt:variant></vt:vector></HeadingPairs>'
        '<TitlesOfParts><vt:vector size="{1}" baseType="lpstr">{2}</vt:vector></TitlesOfParts>'
        '<LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>'
        '<HyperlinksChanged>false</HyperlinksChanged><AppVersion>16.0300</AppVersion></Properties>').format(
            BRAND, len(sheet_names), titles)


def core(title):
    """The core properties: the document's title, the brand as its creator, a fixed date."""
    return DECL + (
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
        'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
        'xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
        '<dc:title>{0}</dc:title><dc:creator>{1}</dc:creator>'
        '<dcterms:created xsi:type="dcterms:W3CDTF">2020-01-01T00:00:00Z</dcterms:created>'
        '<dcterms:modified xsi:type="dcterms:W3CDTF">2020-01-01T00:00:00Z</dcterms:modified>'
        '</cp:coreProperties>').format(title, BRAND)


def workbook(sheet_names, active_tab=None):
    """The workbook part: the sheets in order; active_tab, when given, the one shown first."""
    sheets = "".join('<sheet name="{0}" sheetId="{1}" r:id="rId{1}"/>'.format(name, n)
                     for n, name in enumerate(sheet_names, 1))
    active = '' if active_tab is None else ' activeTab="{0}"'.format(active_tab)
    return DECL + (
        '<workbook xmlns="{0}" xmlns:r="{1}">'
        '<workbookPr defaultThemeVersion="164011"/>'
        '<bookViews><workbookView xWindow="0" yWindow="0" windowWidth="28800" windowHeight="12300"{2}/></bookViews>'
        '<sheets>{3}</sheets>'
        '<calcPr calcId="171027"/></workbook>').format(MAIN, REL, active, sheets)


def workbook_rels(sheets):
    """The workbook's relationships: the worksheets first, then the styles and the shared strings."""
    worksheets = "".join('<Relationship Id="rId{1}" Type="{0}/worksheet" Target="worksheets/sheet{1}.xml"/>'.format(REL, n)
                         for n in range(1, sheets + 1))
    return DECL + (
        '<Relationships xmlns="{0}">{1}'
        '<Relationship Id="rId{3}" Type="{2}/styles" Target="styles.xml"/>'
        '<Relationship Id="rId{4}" Type="{2}/sharedStrings" Target="sharedStrings.xml"/>'
        '</Relationships>').format(PKG_REL, worksheets, REL, sheets + 1, sheets + 2)


def font(size, bold=False, underline=False):
    return ('<font>' + ('<b/>' if bold else '') + ('<u/>' if underline else '')
            + '<sz val="{0}"/><color theme="1"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font>'
            .format(size))


def shared_strings(texts):
    """The shared-string part holding the texts in order, each used once."""
    items = "".join("<si><t>{0}</t></si>".format(text) for text in texts)
    return DECL + '<sst xmlns="{0}" count="{1}" uniqueCount="{1}">{2}</sst>'.format(MAIN, len(texts), items)


def standard_parts(title, sheet_names, texts, styles, sheets, active_tab=None):
    """Every part of a template in package order; sheets: the worksheets' texts in order."""
    return [
        ("[Content_Types].xml", content_types(len(sheet_names))),
        ("_rels/.rels", ROOT_RELS),
        ("docProps/app.xml", app(sheet_names)),
        ("docProps/core.xml", core(title)),
        ("xl/_rels/workbook.xml.rels", workbook_rels(len(sheet_names))),
        ("xl/sharedStrings.xml", shared_strings(texts)),
        ("xl/styles.xml", styles),
        ("xl/workbook.xml", workbook(sheet_names, active_tab)),
    ] + [("xl/worksheets/sheet{0}.xml".format(n), text) for n, text in enumerate(sheets, 1)]


def write_package(out, parts):
    """Packs the (name, text) parts into out, uncompressed, dated 1980-01-01."""
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as package:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.external_attr = 0o644 << 16
            package.writestr(info, text.encode("utf-8"))


def main(description, default_out, parts):
    """The generators' command line: --out (default default_out); prints the file written."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=default_out)
    out = parser.parse_args().out
    write_package(out, parts())
    print(out)
