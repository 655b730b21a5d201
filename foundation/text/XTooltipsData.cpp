#include "foundation/text/XTextTable.h"

// Rows of the tooltip table: { id, language column, text }.
extern const XTextTableCell C_XTooltipsCells[];
extern const size_t C_XTooltipsCellCount;

const XTextTableCell C_XTooltipsCells[] =
{
    { 0, 0, "" },
};

const size_t C_XTooltipsCellCount = sizeof (C_XTooltipsCells) / sizeof (C_XTooltipsCells[0]);
