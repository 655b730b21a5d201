#include "foundation/export/XMSExcelBOMDocWriter.h"
#include "foundation/text/XLabelText.h"
#include "foundation/XLogger.h"

const char* const XMSExcelBOMDocWriter::C_equipmentDimension = "<dimension ref=\"A1:G";
const char* const XMSExcelBOMDocWriter::C_cableDimension = "<dimension ref=\"A1:E";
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

    const juce::String C_prepareLog = "XMSExcelBOMDocWriter::XprepareBOMTempDocument: ";
    const juce::String C_generateLog = "XMSExcelBOMDocWriter::XgenerateBOMExcelFile: ";
}

//==============================================================================
// Preparation

bool XMSExcelBOMDocWriter::XprepareBOMTempDocument (const juce::String& templateName, const juce::String& folderName,
                                                    const Heading& heading)
{
    for (auto* sheet : { &C_equipment, &C_cable })
        sheet->Xclear();

    if (! XMSExcelDocWriter::XprepareTempDocument (templateName, folderName))
        return false;

    const auto folder = XMSExcelDocWriter::XgetWorkFolder (folderName);
    const auto equipmentFile = folder.getChildFile (C_equipmentSheetPath);
    const auto cableFile = folder.getChildFile (C_cableSheetPath);

    if (! equipmentFile.existsAsFile() || ! cableFile.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, C_prepareLog + "Cannot locate sheet file");
        return false;
    }

    if (! XMSExcelDocWriter::XcutSheet (equipmentFile, C_equipmentDimension, C_prepareLog, "Cannot locate equipment dimension", C_equipment)
        || ! XMSExcelDocWriter::XcutSheet (cableFile, C_cableDimension, C_prepareLog, "Cannot locate cable dimension", C_cable))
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

void XMSExcelBOMDocWriter::XaddBOMEquipmentRow (const juce::String& a, const juce::String& b, const juce::String& c,
                                                const juce::String& d, const juce::String& e, const juce::String& f,
                                                const juce::String& g)
{
    const auto r = C_equipment.count + C_firstDataRow;
    ++C_equipment.count;

    juce::MemoryOutputStream row (C_equipment.rows, true);
    row << "<row r=\"" << r << "\" spans=\"1:7\" x14ac:dyDescent=\"0.45\">";

    const juce::String* texts[] = { &a, &b, &c, &d, &e, &f, &g };

    for (int i = 0; i < 7; ++i)
        XMSExcelDocWriter::XaddCell (row, (char) ('A' + i), r, *texts[i]);

    row << "</row>";
}

void XMSExcelBOMDocWriter::XaddBOMCableRow (int cableNumber, const juce::String& wireType, const juce::String& cableID,
                                            const juce::String& cableLength, const juce::String& description)
{
    const auto r = C_cable.count + C_firstDataRow;
    ++C_cable.count;

    juce::MemoryOutputStream row (C_cable.rows, true);
    row << "<row r=\"" << r << "\" spans=\"1:5\" x14ac:dyDescent=\"0.45\">"
        << "<c r=\"A" << r << "\"><v>" << cableNumber << "</v></c>";

    const juce::String* texts[] = { &wireType, &cableID, &cableLength, &description };

    for (int i = 0; i < 4; ++i)
        XMSExcelDocWriter::XaddCell (row, (char) ('B' + i), r, *texts[i]);

    row << "</row>";
}

//==============================================================================
// Writing

bool XMSExcelBOMDocWriter::XgenerateBOMExcelFile (const juce::File& target, const juce::String& folderName)
{
    return XMSExcelDocWriter::XfinishWorkbook (target, folderName, C_generateLog, [] (const juce::File& folder)
    {
        return XMSExcelDocWriter::XwriteSheet (folder.getChildFile (C_equipmentSheetPath), C_equipmentDimension, C_firstDataRow,
                                               C_equipment, C_generateLog, "cannot create equipment file")
            && XMSExcelDocWriter::XwriteSheet (folder.getChildFile (C_cableSheetPath), C_cableDimension, C_firstDataRow,
                                               C_cable, C_generateLog, "cannot create cable file");
    });
}
