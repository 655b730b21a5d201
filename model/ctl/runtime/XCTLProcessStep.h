#pragma once

#include <juce_core/juce_core.h>

/**
    The arguments of one block processing step, with bounds-checked access: the value table and
    the present and updated flags, all indexed by IO-buffer ID, and the two report lists.

    An engine sizes its tables to bufferCount entries (65536 when it passes 0 or less, the whole
    16-bit ID range). A buffer ID outside the table, or a missing value entry, reads as absent and
    is never written, so a damaged compile result cannot make a block write outside the tables.

    Used on the thread that runs the step, under the block's lock.
*/
class XCTLProcessStep
{
public:
    XCTLProcessStep (juce::var** values, bool* present, bool* updated, int bufferCount,
                     juce::Array<juce::String*>& reportTargets, juce::StringArray& reportTexts) noexcept;

    bool XisValid (int bufferID) const noexcept;
    bool XisPresent (int bufferID) const noexcept;
    bool XisUpdated (int bufferID) const noexcept;

    /** The buffer's value; void when the buffer is outside the table or holds none. */
    juce::var XgetValue (int bufferID) const;

    /** Replaces the buffer's value and sets its present and updated flags. */
    void Xwrite (int bufferID, const juce::var& value);

    /** Replaces the buffer's value and sets its present flag only: an unchanged value that
        readers must not take as news. */
    void XwriteUnchanged (int bufferID, const juce::var& value);

    /** Appends one report: a block's target text and the value's text. */
    void Xreport (juce::String* target, const juce::String& text);

    /** The text of a reported value: doubles as the toolkit writes them, booleans "0" or "1". */
    static juce::String XvalueText (const juce::var& value);

    static constexpr int C_fullTableSize = 65536;

private:
    juce::var** values;
    bool* present;
    bool* updated;
    int size;
    juce::Array<juce::String*>& targets;
    juce::StringArray& texts;
};
