#pragma once

#include <juce_core/juce_core.h>

/**
    The one set of rules by which our files' attributes are read: names match exactly and the
    first attribute of a name counts, a number is read as atoi reads it (XUtility::XparseInt),
    and a flag is set only by the exact text "TRUE", the way every writer spells it.

    Lenient by design: a missing or damaged attribute gives the caller's fallback (a number),
    false (a flag) or the empty text, never an error.

    Stateless; any thread may call it.

    @see XUtility::XparseInt, XXMLUtility::XwriteAttribute
*/
class XAttributeReader
{
public:
    /** The attribute's text, or the empty text when it is absent. */
    static juce::String XreadText (const juce::XmlElement& element, const juce::String& attribute);

    /** The attribute read as a decimal integer (atoi rules), or fallback when it is absent. */
    static int XreadInt (const juce::XmlElement& element, const juce::String& attribute, int fallback = 0);

    /** True only for the exact text "TRUE"; false when the attribute is absent. */
    static bool XreadFlag (const juce::XmlElement& element, const juce::String& attribute);

    /** Finds several attributes in one walk over the element, by the same rules: found[i] points
        to the value of the first attribute named names[i], or is null when there is none. The
        pointers stay valid while the element and its attributes do. For readers of many
        attributes per element, where one look-up per name would walk the list again each time. */
    static void XfindTexts (const juce::XmlElement& element, const char* const* names, int count,
                            const juce::String** found);

    /** The text a XfindTexts result stands for: the value, or the empty text when absent. */
    static const juce::String& XtextOf (const juce::String* found) noexcept;

    /** The number a XfindTexts result stands for (atoi rules), or fallback when absent. */
    static int XintOf (const juce::String* found, int fallback = 0);

    /** True only when a XfindTexts result is the exact text "TRUE". */
    static bool XflagOf (const juce::String* found);

private:
    XAttributeReader() = delete;
};
