#include "foundation/export/XMSExcelBOMDocWriter.h"
#include "foundation/text/XLabelText.h"
#include "foundation/XLogger.h"

const char* const XMSExcelBOMDocWriter::C_equipmentDimension = "<dimension ref=\"A1:G";
const char* const XMSExcelBOMDocWriter::C_cableDimension = "<dimension ref=\"A1:E";
const char* const XMSExcelBOMDocWriter::C_sheetDataStart = "<sheetViews>";
const char* const XMSExcelBOMDocWriter::C_sheetDataEnd = "</sheetData>";
const char* const XMSExcelBOMDocWriter::C_blank = " ";

XMSExcelBOMDocWriter::Sheet XMSExcelBOMDocWriter::C_equipment;
XMSExcelBOMDocWriter::Sheet XMSExcelBOMDocWriter::C_cable;

namespace
{
    /** The heading texts in the order of the template's shared strings 0 to 19; 0 marks the
        three project texts (15, 16, 18). */
    constexpr XLabelTextID C_headingLabels[] =
        { 566, 506, 131, 134, 152, 555, 567, 568, 556, 557, 147, 558, 559, 298, 569, 0, 0, 401, 0, 831 };

    constexpr int C_projectNameIndex = 15;
    constexpr int C_companyNameIndex = 16;
    constexpr int C_authorIndex = 18;

    const juce::String C_equipmentSheetPath = "xl/worksheets/sheet1.xml";
    const juce::String C_cableSheetPath = "xl/worksheets/sheet2.xml";
    const juce::String C_sharedStringsPath = "xl/sharedStrings.xml";

    void xlogPrepare (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, "XMSExcelBOMDocWriter::XprepareBOMTempDocument: " + text);
    }

    void xlogGenerate (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, "XMSExcelBOMDocWriter::XgenerateBOMExcelFile: " + text);
    }

}

//==============================================================================
// Preparation

bool XMSExcelBOMDocWriter::xcutSheet (const juce::File& file, const char* dimension,
                                      const juce::String& missingDimension, Sheet& sheet)
{
    const auto text = file.loadFileAsString();
    const auto dimensionAt = text.indexOf (dimension);

    if (dimensionAt < 0)
    {
        xlogPrepare (missingDimension);
        return false;
    }

    const auto dataStart = text.indexOf (C_sheetDataStart);
    const auto dataEnd = dataStart < 0 ? -1 : text.indexOf (dataStart, C_sheetDataEnd);

    if (dataStart < dimensionAt || dataEnd < 0)
    {
        xlogPrepare ("Cannot locate sheet data");
        return false;
    }

    sheet.start = text.substring (0, dimensionAt);
    sheet.middle = text.substring (dataStart, dataEnd);
    sheet.end = text.substring (dataEnd);
    return true;
}

bool XMSExcelBOMDocWriter::XprepareBOMTempDocument (const juce::String& templateName, const juce::String& folderName,
                                                    const Heading& heading)
{
    for (auto* sheet : { &C_equipment, &C_cable })
    {
        sheet->start.clear();
        sheet->middle.clear();
        sheet->end.clear();
        sheet->rows.reset();
        sheet->count = 0;
    }

    if (! XMSExcelDocWriter::XprepareTempDocument (templateName, folderName))
        return false;

    const auto folder = XMSExcelDocWriter::XgetWorkFolder (folderName);
    const auto equipmentFile = folder.getChildFile (C_equipmentSheetPath);
    const auto cableFile = folder.getChildFile (C_cableSheetPath);

    if (! equipmentFile.existsAsFile() || ! cableFile.existsAsFile())
    {
        xlogPrepare ("Cannot locate sheet file");
        return false;
    }

    if (! xcutSheet (equipmentFile, C_equipmentDimension, "Cannot locate equipment dimension", C_equipment)
        || ! xcutSheet (cableFile, C_cableDimension, "Cannot locate cable dimension", C_cable))
        return false;

    // The template's heading cells name these positions: every text goes to its own index, so
    // a project named like a heading cannot move the others. Empty project texts become one,
    // two and three spaces, so that the cells stay apart.
    for (int index = 0; index < (int) std::size (C_headingLabels); ++index)
    {
        juce::String text;

        switch (index)
        {
            case C_projectNameIndex: text = heading.projectName.isEmpty() ? " " : heading.projectName; break;
            case C_companyNameIndex: text = heading.companyName.isEmpty() ? "  " : heading.companyName; break;
            case C_authorIndex:      text = heading.author.isEmpty() ? "   " : heading.author; break;
            default:                 text = XLabelText::XgetText (C_headingLabels[index]); break;
        }

        XMSExcelDocWriter::XappendString (XMSExcelDocWriter::XescapeCellText (text));
    }

    return true;
}

//==============================================================================
// Rows

void XMSExcelBOMDocWriter::xaddCell (juce::MemoryOutputStream& row, char column, int rowNumber, const juce::String& text)
{
    row << "<c r=\"" << juce::String::charToString ((juce::juce_wchar) column) << rowNumber << "\" t=\"s\"><v>"
        << XMSExcelDocWriter::XaddStringIndex (XMSExcelDocWriter::XescapeCellText (text)) << "</v></c>";
}

void XMSExcelBOMDocWriter::XaddBOMEquipmentRow (const juce::String& a, const juce::String& b, const juce::String& c,
                                                const juce::String& d, const juce::String& e, const juce::String& f,
                                                const juce::String& g)
{
    const auto r = C_equipment.count + C_firstDataRow;
    ++C_equipment.count;

    auto& row = C_equipment.rows;
    row << "<row r=\"" << r << "\" spans=\"1:7\" x14ac:dyDescent=\"0.45\">";

    const juce::String* texts[] = { &a, &b, &c, &d, &e, &f, &g };

    for (int i = 0; i < 7; ++i)
        xaddCell (row, (char) ('A' + i), r, *texts[i]);

    row << "</row>";
}

void XMSExcelBOMDocWriter::XaddBOMCableRow (int cableNumber, const juce::String& wireType, const juce::String& cableID,
                                            const juce::String& cableLength, const juce::String& description)
{
    const auto r = C_cable.count + C_firstDataRow;
    ++C_cable.count;

    auto& row = C_cable.rows;
    row << "<row r=\"" << r << "\" spans=\"1:5\" x14ac:dyDescent=\"0.45\">"
        << "<c r=\"A" << r << "\"><v>" << cableNumber << "</v></c>";

    const juce::String* texts[] = { &wireType, &cableID, &cableLength, &description };

    for (int i = 0; i < 4; ++i)
        xaddCell (row, (char) ('B' + i), r, *texts[i]);

    row << "</row>";
}

//==============================================================================
// Writing

bool XMSExcelBOMDocWriter::xwriteSheet (const juce::File& file, const char* dimension, const Sheet& sheet,
                                        const juce::String& failure)
{
    auto stream = XMSExcelDocWriter::XrecreatePart (file);

    if (stream == nullptr)
    {
        xlogGenerate (failure);
        return false;
    }

    *stream << sheet.start << dimension << (sheet.count + C_firstDataRow - 1) << "\"/>" << sheet.middle;
    stream->write (sheet.rows.getData(), sheet.rows.getDataSize());
    *stream << sheet.end;
    stream->flush();

    if (stream->getStatus().failed())
    {
        xlogGenerate (failure);
        return false;
    }

    return true;
}

bool XMSExcelBOMDocWriter::XgenerateBOMExcelFile (const juce::File& target, const juce::String& folderName)
{
    if (target == juce::File())
        return false;

    const auto folder = XMSExcelDocWriter::XgetWorkFolder (folderName);

    if (! folder.isDirectory())
    {
        xlogGenerate ("directory does not exists: " + folderName);
        return false;
    }

    {
        auto stream = XMSExcelDocWriter::XrecreatePart (folder.getChildFile (C_sharedStringsPath));

        if (stream == nullptr || ! XMSExcelDocWriter::XwriteShareString (*stream) || (stream->flush(), stream->getStatus().failed()))
        {
            xlogGenerate ("cannot create share string file");
            return false;
        }
    }

    if (! xwriteSheet (folder.getChildFile (C_equipmentSheetPath), C_equipmentDimension, C_equipment, "cannot create equipment file")
        || ! xwriteSheet (folder.getChildFile (C_cableSheetPath), C_cableDimension, C_cable, "cannot create cable file"))
        return false;

    return XMSExcelDocWriter::XgenerateExcelFile (target, folderName);
}
