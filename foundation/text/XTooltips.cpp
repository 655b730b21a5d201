#include "foundation/text/XTooltips.h"

// The rows of the table, filled below before main.
extern const XTextTableCell C_XTooltipsCells[];
extern const size_t C_XTooltipsCellCount;

juce::String XTooltips::C_Tooltips[XTooltips::C_numRows][XTextTable::C_numLanguages];
int XTooltips::C_CurrentLanguage = 0;
const juce::String XTooltips::d_TooltipsUnknownMessage { "*** Unknown Message ***" };

namespace
{
    struct XTooltipsFiller
    {
        XTooltipsFiller() { XTextTable::XfillTable (XTooltips::C_Tooltips, XTooltips::C_numRows, C_XTooltipsCells, C_XTooltipsCellCount); }
    };

    const XTooltipsFiller filler;
}
