#include "foundation/text/XLiteral.h"

// The rows of the table, filled below before main.
extern const XTextTableCell C_XLiteralCells[];
extern const size_t C_XLiteralCellCount;

juce::String XLiteral::C_Literal[XLiteral::C_numRows][XTextTable::C_numLanguages];
int XLiteral::C_CurrentLanguage = 0;
const juce::String XLiteral::d_LiteralUnknownMessage { "*** Unknown Message ***" };

namespace
{
    struct XLiteralFiller
    {
        XLiteralFiller() { XTextTable::XfillTable (XLiteral::C_Literal, XLiteral::C_numRows, C_XLiteralCells, C_XLiteralCellCount); }
    };

    const XLiteralFiller filler;
}
