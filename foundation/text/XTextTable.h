#pragma once

#include <juce_core/juce_core.h>

/** One row of a text table as written in the data files: a row id, a language column and the
    cell's text (UTF-8). Rows not listed stay empty. */
struct XTextTableCell
{
    int id;
    int language;
    const char* text;
};

/**
    The look-up rule shared by the three UI text tables: a table of rows by seven language
    columns, read in the table's current language with the English cell where that is empty.
    An id above the last row reads the fallback text; a negative id or a language outside 0 to 6
    never indexes outside the table (they read the fallback and English respectively).

    Reads are lock-free: tables are complete before main and never change.
*/
namespace XTextTable
{
    constexpr int C_numLanguages = 7;

    inline const juce::String& XlookUp (const juce::String (*table)[C_numLanguages], int numRows,
                                        int language, int id, const juce::String& fallback) noexcept
    {
        if (id < 0 || id >= numRows)
            return fallback;

        if (language < 0 || language >= C_numLanguages)
            language = 0;

        auto& cell = table[id][language];
        return cell.isNotEmpty() ? cell : table[id][0];
    }

    /** Fills a table from its cell list; a cell outside the table is a programming error. */
    void XfillTable (juce::String (*table)[C_numLanguages], int numRows,
                     const XTextTableCell* cells, size_t numCells);
}
