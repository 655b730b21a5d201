#include "foundation/text/XTextTable.h"

// Rows of the message table: { id, language column, text }.
extern const XTextTableCell C_XLiteralCells[];
extern const size_t C_XLiteralCellCount;

const XTextTableCell C_XLiteralCells[] =
{
    { 20, 0, "Starting Application.\n\nPlease Wait... " },
    { 351, 0, "IP or gateway or subnet mask address cannot be 0.0.0.0. Please fix the issue and try again." },
    { 352, 0, "IP and gateway need to be on the same network segment. Please fix the issue and try again." },
    { 401, 0, "Cannot open file : " },
    { 402, 0, "No coefficient data available in file! Please select the correct file and retry." },
    { 403, 0, "Number of coefficient data is : " },
    { 404, 0, " which is larger than the max number of Tap defined in FIR filter. Either increase the number of Tap or decrease the number of coefficients in file." },
};

const size_t C_XLiteralCellCount = sizeof (C_XLiteralCells) / sizeof (C_XLiteralCells[0]);
