#include "foundation/text/XTextTable.h"

// Rows of the label table: { id, language column, text }.
extern const XTextTableCell C_XLabelTextCells[];
extern const size_t C_XLabelTextCellCount;

const XTextTableCell C_XLabelTextCells[] =
{
    { 79, 0, "Ok" },
    { 80, 0, "Cancel" },
    { 81, 0, "Yes" },
    { 82, 0, "No" },
};

const size_t C_XLabelTextCellCount = sizeof (C_XLabelTextCells) / sizeof (C_XLabelTextCells[0]);
