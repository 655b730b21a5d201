#pragma once

#include <juce_core/juce_core.h>

/** One filled cell of a text table's language column, as the generated data files list them:
    the row id and the cell's text (UTF-8). Each column ends with { -1, nullptr }; rows a column
    does not list stay empty in that language. */
struct XTextTableCell
{
    int id;
    const char* text;
};

/**
    The look-up rule shared by the three UI text tables: a table of rows by seven language
    columns (0 English, 1 Simplified Chinese, 2 Traditional Chinese, 3 German, 4 Italian,
    5 French, 6 Spanish), read in the table's current language with the row's English cell
    where that cell is empty.

    An id above the last row reads the table's fallback text. A negative id reads the empty text
    and a language outside 0 to 6 reads English, so a damaged id or setting never indexes outside
    the table.

    Reads are lock-free from any thread: the tables are complete before main and never change.

    @see XLabelText, XLiteral, XTooltips
*/
namespace XTextTable
{
    constexpr int C_numLanguages = 7;

    /** The empty text that a negative id reads. */
    const juce::String& XemptyText() noexcept;

    inline const juce::String& XlookUp (const juce::String (*table)[C_numLanguages], int numRows,
                                        int language, int id, const juce::String& fallback) noexcept
    {
        if (id >= numRows)
            return fallback;

        if (id < 0)
            return XemptyText();

        if (language < 0 || language >= C_numLanguages)
            language = 0;

        auto& cell = table[id][language];
        return cell.isNotEmpty() ? cell : table[id][0];
    }

    /** Fills a table from its seven generated columns, in language order. A cell outside the
        table is a fault of the generated data: it asserts and is skipped. */
    void XfillTable (juce::String (*table)[C_numLanguages], int numRows,
                     const XTextTableCell* const (&columns)[C_numLanguages]);
}
