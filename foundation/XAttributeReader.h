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

private:
    XAttributeReader() = delete;
};
