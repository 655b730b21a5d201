#pragma once

#include "foundation/export/XMSExcelDocWriter.h"

/**
    The 3rd-party control list workbook: one sheet, "Control Elements", the template's sheet
    with its heading rows 1 to 7 kept and one data row per control element (columns A to O)
    from row 8 on.

    Use: Xprepare3rdPartyTempDocument, then one Xadd3rdPartyRow per element, then
    Xgenerate3rdPartyExcelFile. The texts given are plain; the writer escapes them. The
    template's heading cells refer to the shared strings 0 to 21, which the preparation puts
    there in that order whatever the project's texts are; the rows' texts share entries by
    their content.

    Message thread only (process-wide state, reset by each preparation).
*/
class XMSExcel3rdPartyDocWriter
{
public:
    /** The project texts of the heading and the translated texts of rows 1 to 7. */
    struct Heading
    {
        juce::String projectName, companyName, author;
    };

    /** Unpacks the template into the working folder, cuts the sheet around its data area and
        fills the shared strings 0 to 21. False, with a log line, when the template or the sheet
        cannot be used. */
    static bool Xprepare3rdPartyTempDocument (const juce::String& templateName, const juce::String& folderName,
                                              const Heading& heading);

    /** One data row: the texts of columns A to O (missing ones are empty). */
    static void Xadd3rdPartyRow (const juce::StringArray& texts);

    /** Writes the shared strings and the sheet into the working folder and packs it into the
        target. False, with a log line, on any failure; the target is then unchanged. */
    static bool Xgenerate3rdPartyExcelFile (const juce::File& target, const juce::String& folderName);

    /** The rows added since the last preparation. */
    static int XgetRowCount() noexcept { return C_sheet.count; }

    static const char* const C_sheetDimension;     ///< the text `<dimension ref="A1:O`

    static constexpr int C_numColumns = 15;
    static constexpr int C_firstDataRow = 8;

private:
    static XMSExcelDocWriter::Sheet C_sheet;

    XMSExcel3rdPartyDocWriter() = delete;
};
