#pragma once

#include "foundation/text/XTextTable.h"

/**
    The message table: 521 rows (ids 0 to 520; 497 on are the program's own rows) of seven
    language columns, read in C_CurrentLanguage with English where a cell is empty; an id above
    the last row reads "*** Unknown Message ***" and a negative id the empty text.

    Any thread may read; the current language is set on the message thread at start-up only.
*/
class XLiteral
{
public:
    static constexpr int C_numRows = 530;

    /** The text of row id in the current language (English where that cell is empty). The
        reference stays valid until exit; a caller that keeps the text copies the String. */
    static const juce::String& XgetText (int id) noexcept
    {
        return XTextTable::XlookUp (C_Literal, C_numRows, C_CurrentLanguage, id, d_LiteralUnknownMessage);
    }

    static juce::String C_Literal[C_numRows][XTextTable::C_numLanguages];
    static int C_CurrentLanguage;
    static const juce::String d_LiteralUnknownMessage;

private:
    XLiteral() = delete;
};
