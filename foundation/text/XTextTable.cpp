#include "foundation/text/XTextTable.h"

const juce::String& XTextTable::XemptyText() noexcept
{
    static const juce::String empty;
    return empty;
}

void XTextTable::XfillTable (juce::String (*table)[C_numLanguages], int numRows,
                             const XTextTableCell* const (&columns)[C_numLanguages])
{
    for (int language = 0; language < C_numLanguages; ++language)
    {
        for (auto* cell = columns[language]; cell != nullptr && cell->text != nullptr; ++cell)
        {
            jassert (cell->id >= 0 && cell->id < numRows);

            if (cell->id >= 0 && cell->id < numRows)
                table[cell->id][language] = juce::String::fromUTF8 (cell->text);
        }
    }
}
