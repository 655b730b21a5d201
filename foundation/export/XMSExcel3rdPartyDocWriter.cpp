#include "foundation/export/XMSExcel3rdPartyDocWriter.h"
#include "foundation/text/XLabelText.h"
#include "foundation/XLogger.h"

const char* const XMSExcel3rdPartyDocWriter::C_sheetDimension = "<dimension ref=\"A1:O";

XMSExcelDocWriter::Sheet XMSExcel3rdPartyDocWriter::C_sheet;

namespace
{
    /** The texts of the shared strings 0 to 21 in order; 0 marks the project texts (2, 3, 5). */
    constexpr XLabelTextID C_headingLabels[] =
        { 298, 569, 0, 0, 401, 0, 564, 131, 506, 547, 548, 549, 550, 493, 494, 159, 474, 475, 495, 496, 497, 498 };

    constexpr int C_projectNameIndex = 2;
    constexpr int C_companyNameIndex = 3;
    constexpr int C_authorIndex = 5;
    constexpr XLabelTextID C_notAvailableLabel = 551;

    const juce::String C_sheetPath = "xl/worksheets/sheet1.xml";

    const juce::String C_prepareLog = "XMSExcel3rdPartyDocWriter::Xprepare3rdPartyTempDocument: ";
    const juce::String C_generateLog = "XMSExcel3rdPartyDocWriter::Xgenerate3rdPartyExcelFile: ";
}

//==============================================================================
// Preparation

bool XMSExcel3rdPartyDocWriter::Xprepare3rdPartyTempDocument (const juce::String& templateName, const juce::String& folderName,
                                                              const Heading& heading)
{
    C_sheet.Xclear();

    if (! XMSExcelDocWriter::XprepareTempDocument (templateName, folderName))
        return false;

    const auto sheetFile = XMSExcelDocWriter::XgetWorkFolder (folderName).getChildFile (C_sheetPath);

    if (! sheetFile.existsAsFile())
    {
        XLogger::Xlog (XLogLevelError, C_prepareLog + "Cannot locate sheet file");
        return false;
    }

    if (! XMSExcelDocWriter::XcutSheet (sheetFile, C_sheetDimension, C_prepareLog, "Cannot locate sheet dimension", C_sheet))
        return false;

    // The template's heading cells name these positions: every text goes to its own index, so
    // a project named like a heading cannot move the others.
    for (int index = 0; index < (int) std::size (C_headingLabels); ++index)
    {
        juce::String cell;

        switch (index)
        {
            case C_projectNameIndex: cell = heading.projectName; break;
            case C_companyNameIndex: cell = heading.companyName.isEmpty() ? XLabelText::XgetText (C_notAvailableLabel) : heading.companyName; break;
            case C_authorIndex:      cell = heading.author.isEmpty() ? juce::String ("Unknown") : heading.author; break;
            default:                 cell = XLabelText::XgetText (C_headingLabels[index]); break;
        }

        XMSExcelDocWriter::XappendString (XMSExcelDocWriter::XescapeCellText (cell));
    }

    return true;
}

//==============================================================================
// Rows

void XMSExcel3rdPartyDocWriter::Xadd3rdPartyRow (const juce::StringArray& texts)
{
    const auto r = C_firstDataRow + C_sheet.count;
    ++C_sheet.count;

    juce::MemoryOutputStream row (C_sheet.rows, true);
    row << "<row r=\"" << r << "\" spans=\"1:15\" x14ac:dyDescent=\"0.45\">";

    for (int column = 0; column < C_numColumns; ++column)
        XMSExcelDocWriter::XaddCell (row, (char) ('A' + column), r, texts[column]);

    row << "</row>";
}

//==============================================================================
// Writing

bool XMSExcel3rdPartyDocWriter::Xgenerate3rdPartyExcelFile (const juce::File& target, const juce::String& folderName)
{
    return XMSExcelDocWriter::XfinishWorkbook (target, folderName, C_generateLog, [] (const juce::File& folder)
    {
        return XMSExcelDocWriter::XwriteSheet (folder.getChildFile (C_sheetPath), C_sheetDimension, C_firstDataRow, C_sheet,
                                               C_generateLog, "cannot create equipment file");
    });
}
