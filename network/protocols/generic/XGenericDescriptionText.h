#pragma once

#include <juce_core/juce_core.h>

/**
    The reading rules shared by the elements of a user-described protocol: attribute names are
    matched exactly (the first attribute of a name counts), numbers are read as atoi reads them,
    a flag is set only by the exact text "TRUE", and hexadecimal byte texts take every hex digit
    of a piece in order and skip any other character.

    Stateless; any thread may call it.

    @see XGenericProtocolDescription
*/
class XGenericDescriptionText
{
public:
    /** The attribute as a decimal integer (atoi rules), or fallback when it is absent
        (XAttributeReader, like every file of ours). */
    static int XreadInt (const juce::XmlElement& element, const juce::String& attribute, int fallback);

    /** True only for the exact text "TRUE". */
    static bool XreadFlag (const juce::XmlElement& element, const juce::String& attribute);

    /** Splits at every blank, line feed, carriage return and tab. With keepEmpty each separator
        ends a piece, so separators in a row (or at either end) give empty pieces; without it
        empty pieces are dropped. No quoting. The empty text gives no pieces. */
    static juce::StringArray XsplitPieces (const juce::String& text, bool keepEmpty);

    /** The value of every hex digit of the text in order (other characters skipped; 0 without
        digits), wrapped to its low 32 bits. aboveByte tells whether the value ever exceeded 0xFF
        on the way, which is what a byte list must refuse. */
    static juce::uint32 XreadHex (const juce::String& text, bool& aboveByte);

    /** The low 8 bits of XreadHex. */
    static juce::uint8 XreadHexByte (const juce::String& text);

    /** One byte per piece (low 8 bits of its hex value; an empty piece gives 0). */
    static juce::MemoryBlock XreadHexBytes (const juce::String& text, bool keepEmpty);

    /** Bytes as two lower-case hex digits each, separated by single blanks; empty for none. */
    static juce::String XformatHexBytes (const juce::MemoryBlock& bytes);

    /** The UTF-8 bytes of a text, without terminator. */
    static juce::MemoryBlock XtextBytes (const juce::String& text);

    /** The text of stored bytes: up to the first zero byte, as UTF-8 when valid, otherwise one
        character per byte, so no byte is lost. */
    static juce::String XtextOfBytes (const juce::MemoryBlock& bytes);

private:
    XGenericDescriptionText() = delete;
};
