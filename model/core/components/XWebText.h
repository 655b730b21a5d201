#pragma once

#include <juce_core/juce_core.h>

/**
    The text forms of the generated web site: texts inside the pages' object lists (script
    string literals), texts inside HTML and the identifiers the site writes. A name, label,
    unit or colour reaches a page only through these, so no text a user typed can end a string,
    a tag or a script early; a text without special characters keeps its bytes.

    Any thread; no state.
*/
class XWebText
{
public:
    /** The text as a double-quoted script string literal: backslash, double quote, line feed,
        carriage return, U+2028 and U+2029 escaped, and "</" written "<\/". */
    static juce::String XquoteForScript (const juce::String& text);

    /** The text with &, <, >, " and ' written as character references. */
    static juce::String XescapeForHTML (const juce::String& text);

    /** A device ID as the site writes it: "0x" and at least 12 upper-case hexadecimal digits. */
    static juce::String XformatDeviceID (juce::uint64 id);

    /** The text's UTF-8 bytes in one write; a null stream writes nothing. */
    static void Xwrite (juce::OutputStream* stream, const juce::String& text);

    /** The "x:.., y:.., width:.., height:..,\n" and "fontSize:.., objColor:.., ...,\n" lines of
        an object-list entry, y moved 30 down below the page header. */
    static juce::String XcommonObjectFields (int x, int y, int width, int height, int fontSize, const juce::String& objectColour,
                                             const juce::String& borderColour, const juce::String& textColour);

private:
    XWebText() = delete;
};
