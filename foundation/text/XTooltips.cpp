#include "foundation/text/XTooltips.h"

// The seven language columns, generated into foundation/text/data/ by scripts/gen_text_tables.py.
extern const XTextTableCell C_XTooltipsCells_en[];
extern const XTextTableCell C_XTooltipsCells_zhs[];
extern const XTextTableCell C_XTooltipsCells_zht[];
extern const XTextTableCell C_XTooltipsCells_de[];
extern const XTextTableCell C_XTooltipsCells_it[];
extern const XTextTableCell C_XTooltipsCells_fr[];
extern const XTextTableCell C_XTooltipsCells_es[];

// Built before main in this order: the table, then its fallback text (destroyed in reverse).
juce::String XTooltips::C_Tooltips[XTooltips::C_numRows][XTextTable::C_numLanguages];
int XTooltips::C_CurrentLanguage = 0;

namespace
{
    struct XTooltipsFiller
    {
        XTooltipsFiller()
        {
            static const XTextTableCell* const columns[XTextTable::C_numLanguages] =
                {
                    C_XTooltipsCells_en,
                    C_XTooltipsCells_zhs,
                    C_XTooltipsCells_zht,
                    C_XTooltipsCells_de,
                    C_XTooltipsCells_it,
                    C_XTooltipsCells_fr,
                    C_XTooltipsCells_es
                };

            XTextTable::XfillTable (XTooltips::C_Tooltips, XTooltips::C_numRows, columns);
        }
    };

    const XTooltipsFiller filler;
}

const juce::String XTooltips::d_TooltipsUnknownMessage { "*** Unknown Message ***" };
