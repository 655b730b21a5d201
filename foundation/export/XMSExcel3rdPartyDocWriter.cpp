#include "foundation/export/XMSExcel3rdPartyDocWriter.h"
#include "foundation/text/XLabelText.h"
#include "foundation/XLogger.h"

const char* const XMSExcel3rdPartyDocWriter::C_sheetDimension = "<dimension ref=\"A1:O";
const char* const XMSExcel3rdPartyDocWriter::C_sheetDataStart = "<sheetViews>";
const char* const XMSExcel3rdPartyDocWriter::C_sheetDataEnd = "</sheetData>";

int XMSExcel3rdPartyDocWriter::C_dataRow = 0;
juce::String XMSExcel3rdPartyDocWriter::C_sheetStartString;
juce::String XMSExcel3rdPartyDocWriter::C_sheetMiddleString;
juce::String XMSExcel3rdPartyDocWriter::C_sheetEndString;
juce::MemoryOutputStream XMSExcel3rdPartyDocWriter::C_dataList;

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
    const juce::String C_sharedStringsPath = "xl/sharedStrings.xml";

    void xlogPrepare (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, "XMSExcel3rdPartyDocWriter::Xprepare3rdPartyTempDocument: " + text);
    }

    void xlogGenerate (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, "XMSExcel3rdPartyDocWriter::Xgenerate3rdPartyExcelFile: " + text);
    }
}

//==============================================================================
// Preparation

bool XMSExcel3rdPartyDocWriter::Xprepare3rdPartyTempDocument (const juce::String& templateName, const juce::String& folderName,
                                                              const Heading& heading)
{
    C_dataRow = 0;
    C_sheetStartString.clear();
    C_sheetMiddleString.clear();
    C_sheetEndString.clear();
    C_dataList.reset();

    if (! XMSExcelDocWriter::XprepareTempDocument (templateName, folderName))
        return false;

    const auto sheetFile = XMSExcelDocWriter::XgetWorkFolder (folderName).getChildFile (C_sheetPath);

    if (! sheetFile.existsAsFile())
    {
        xlogPrepare ("Cannot locate sheet file");
        return false;
    }

    const auto text = sheetFile.loadFileAsString();
    const auto dimensionAt = text.indexOf (C_sheetDimension);

    if (dimensionAt < 0)
    {
        xlogPrepare ("Cannot locate sheet dimension");
        return false;
    }

    const auto dataStart = text.indexOf (C_sheetDataStart);
    const auto dataEnd = dataStart < 0 ? -1 : text.indexOf (dataStart, C_sheetDataEnd);

    if (dataStart < dimensionAt || dataEnd < 0)
    {
        xlogPrepare ("Cannot locate sheet data");
        return false;
    }

    C_sheetStartString = text.substring (0, dimensionAt);
    C_sheetMiddleString = text.substring (dataStart, dataEnd);
    C_sheetEndString = text.substring (dataEnd);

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
    const auto r = C_firstDataRow + C_dataRow;
    ++C_dataRow;

    C_dataList << "<row r=\"" << r << "\" spans=\"1:15\" x14ac:dyDescent=\"0.45\">";

    for (int column = 0; column < C_numColumns; ++column)
        C_dataList << "<c r=\"" << juce::String::charToString ((juce::juce_wchar) ('A' + column)) << r << "\" t=\"s\"><v>"
                   << XMSExcelDocWriter::XaddStringIndex (XMSExcelDocWriter::XescapeCellText (texts[column])) << "</v></c>";

    C_dataList << "</row>";
}

//==============================================================================
// Writing

bool XMSExcel3rdPartyDocWriter::Xgenerate3rdPartyExcelFile (const juce::File& target, const juce::String& folderName)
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

    {
        auto stream = XMSExcelDocWriter::XrecreatePart (folder.getChildFile (C_sheetPath));

        if (stream == nullptr)
        {
            xlogGenerate ("cannot create equipment file");
            return false;
        }

        *stream << C_sheetStartString << C_sheetDimension << (C_firstDataRow - 1 + C_dataRow) << "\"/>" << C_sheetMiddleString;
        stream->write (C_dataList.getData(), C_dataList.getDataSize());
        *stream << C_sheetEndString;
        stream->flush();

        if (stream->getStatus().failed())
        {
            xlogGenerate ("cannot create equipment file");
            return false;
        }
    }

    return XMSExcelDocWriter::XgenerateExcelFile (target, folderName);
}
