#include "foundation/text/XTextTable.h"

void XTextTable::XfillTable (juce::String (*table)[C_numLanguages], int numRows,
                             const XTextTableCell* cells, size_t numCells)
{
    for (size_t i = 0; i < numCells; ++i)
    {
        auto& cell = cells[i];
        jassert (cell.id >= 0 && cell.id < numRows && cell.language >= 0 && cell.language < C_numLanguages);

        if (cell.id >= 0 && cell.id < numRows && cell.language >= 0 && cell.language < C_numLanguages)
            table[cell.id][cell.language] = juce::String::fromUTF8 (cell.text);
    }
}
