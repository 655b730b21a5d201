#pragma once

#include "foundation/text/XTextTable.h"

/** A label row id passed as an argument (for example the caption of a transfer's progress). */
using XLabelTextID = juce::int32;

/**
    The label table: 994 rows (ids 0 to 993; 991 on are the program's own rows) of seven
    language columns, read in C_CurrentLanguage with English where a cell is empty; an id above
    the last row reads "*** Unknown ***" and a negative id the empty text.

    Any thread may read; the current language is set on the message thread at start-up only.
*/
class XLabelText
{
public:
    static constexpr int C_numRows = 994;

    /** The text of row id in the current language (English where that cell is empty). The
        reference stays valid until exit; a caller that keeps the text copies the String. */
    static const juce::String& XgetText (XLabelTextID id) noexcept
    {
        return XTextTable::XlookUp (C_LabelText, C_numRows, C_CurrentLanguage, id, d_UnknownLabel);
    }

    static juce::String C_LabelText[C_numRows][XTextTable::C_numLanguages];
    static int C_CurrentLanguage;
    static const juce::String d_UnknownLabel;

private:
    XLabelText() = delete;
};
