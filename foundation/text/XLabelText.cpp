#include "foundation/text/XLabelText.h"

// The seven language columns, generated into foundation/text/data/ by scripts/gen_text_tables.py.
extern const XTextTableCell C_XLabelTextCells_en[];
extern const XTextTableCell C_XLabelTextCells_zhs[];
extern const XTextTableCell C_XLabelTextCells_zht[];
extern const XTextTableCell C_XLabelTextCells_de[];
extern const XTextTableCell C_XLabelTextCells_it[];
extern const XTextTableCell C_XLabelTextCells_fr[];
extern const XTextTableCell C_XLabelTextCells_es[];

// Built before main in this order: the table, then its fallback text (destroyed in reverse).
juce::String XLabelText::C_LabelText[XLabelText::C_numRows][XTextTable::C_numLanguages];
int XLabelText::C_CurrentLanguage = 0;

namespace
{
    struct XLabelTextFiller
    {
        XLabelTextFiller()
        {
            static const XTextTableCell* const columns[XTextTable::C_numLanguages] =
                {
                    C_XLabelTextCells_en,
                    C_XLabelTextCells_zhs,
                    C_XLabelTextCells_zht,
                    C_XLabelTextCells_de,
                    C_XLabelTextCells_it,
                    C_XLabelTextCells_fr,
                    C_XLabelTextCells_es
                };

            XTextTable::XfillTable (XLabelText::C_LabelText, XLabelText::C_numRows, columns);
        }
    };

    const XLabelTextFiller filler;
}

const juce::String XLabelText::d_UnknownLabel { "*** Unknown ***" };
