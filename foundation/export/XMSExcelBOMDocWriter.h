#pragma once

#include "foundation/export/XMSExcelDocWriter.h"

/**
    The bill-of-material workbook: two sheets, "Equipment List" (seven columns) and "Cable List"
    (five), each the template's sheet with its heading rows 1 to 7 kept and the data rows from
    row 8 on written in between.

    Use: XprepareBOMTempDocument, then one XaddBOMEquipmentRow per list row and one
    XaddBOMCableRow per cable, then XgenerateBOMExcelFile. The texts given are plain; the writer
    escapes them. The template's heading cells refer to the shared strings 0 to 19, which the
    preparation puts there in that order whatever the project's texts are.

    Message thread only (process-wide state, reset by each preparation).
*/
class XMSExcelBOMDocWriter
{
public:
    /** The project texts of the heading (project name, company, author). */
    struct Heading
    {
        juce::String projectName, companyName, author;
    };

    /** Unpacks the template into the working folder, cuts both sheets around their data area and
        fills the shared strings 0 to 19. False, with a log line, when the template or a sheet
        cannot be used. */
    static bool XprepareBOMTempDocument (const juce::String& templateName, const juce::String& folderName,
                                         const Heading& heading);

    /** One equipment row (columns A to G); the next row number. */
    static void XaddBOMEquipmentRow (const juce::String& a, const juce::String& b, const juce::String& c,
                                     const juce::String& d, const juce::String& e, const juce::String& f,
                                     const juce::String& g);

    /** One cable row: the cable number in A, then wire type, cable ID, length, description. */
    static void XaddBOMCableRow (int cableNumber, const juce::String& wireType, const juce::String& cableID,
                                 const juce::String& cableLength, const juce::String& description);

    /** Writes the shared strings and both sheets into the working folder and packs it into the
        target. False, with a log line, on any failure; the target is then unchanged. */
    static bool XgenerateBOMExcelFile (const juce::File& target, const juce::String& folderName);

    /** The rows added so far to each sheet. */
    static int XgetEquipmentRowCount() noexcept { return C_equipment.count; }
    static int XgetCableRowCount() noexcept { return C_cable.count; }

    static const char* const C_equipmentDimension;
    static const char* const C_cableDimension;

    /** The blank of an empty cell: one space, so that the cell exists and shows nothing. */
    static const char* const C_blank;

    /** First data row of both sheets (rows 1 to 7 are the heading). */
    static constexpr int C_firstDataRow = 8;

private:
    using Sheet = XMSExcelDocWriter::Sheet;

    static Sheet C_equipment, C_cable;

    XMSExcelBOMDocWriter() = delete;
};
