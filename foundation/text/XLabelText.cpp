#include "foundation/text/XLabelText.h"

// The rows of the table, filled below before main.
extern const XTextTableCell C_XLabelTextCells[];
extern const size_t C_XLabelTextCellCount;

juce::String XLabelText::C_LabelText[XLabelText::C_numRows][XTextTable::C_numLanguages];
int XLabelText::C_CurrentLanguage = 0;
const juce::String XLabelText::d_UnknownLabel { "*** Unknown ***" };

namespace
{
    struct XLabelTextFiller
    {
        XLabelTextFiller() { XTextTable::XfillTable (XLabelText::C_LabelText, XLabelText::C_numRows, C_XLabelTextCells, C_XLabelTextCellCount); }
    };

    const XLabelTextFiller filler;
}
