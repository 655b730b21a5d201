#include "foundation/text/XLiteral.h"

// The seven language columns, generated into foundation/text/data/ by scripts/gen_text_tables.py.
extern const XTextTableCell C_XLiteralCells_en[];
extern const XTextTableCell C_XLiteralCells_zhs[];
extern const XTextTableCell C_XLiteralCells_zht[];
extern const XTextTableCell C_XLiteralCells_de[];
extern const XTextTableCell C_XLiteralCells_it[];
extern const XTextTableCell C_XLiteralCells_fr[];
extern const XTextTableCell C_XLiteralCells_es[];

// Built before main in this order: the table, then its fallback text (destroyed in reverse).
juce::String XLiteral::C_Literal[XLiteral::C_numRows][XTextTable::C_numLanguages];
int XLiteral::C_CurrentLanguage = 0;

namespace
{
    struct XLiteralFiller
    {
        XLiteralFiller()
        {
            static const XTextTableCell* const columns[XTextTable::C_numLanguages] =
                {
                    C_XLiteralCells_en,
                    C_XLiteralCells_zhs,
                    C_XLiteralCells_zht,
                    C_XLiteralCells_de,
                    C_XLiteralCells_it,
                    C_XLiteralCells_fr,
                    C_XLiteralCells_es
                };

            XTextTable::XfillTable (XLiteral::C_Literal, XLiteral::C_numRows, columns);
        }
    };

    const XLiteralFiller filler;
}

const juce::String XLiteral::d_LiteralUnknownMessage { "*** Unknown Message ***" };
