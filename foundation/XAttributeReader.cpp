#include "foundation/XAttributeReader.h"
#include "foundation/XUtility.h"

#include <algorithm>
#include <cstring>

juce::String XAttributeReader::XreadText (const juce::XmlElement& element, const juce::String& attribute)
{
    // juce::XmlElement walks its attributes in document order, so a repeated name yields its first value.
    return element.getStringAttribute (attribute);
}

int XAttributeReader::XreadInt (const juce::XmlElement& element, const juce::String& attribute, int fallback)
{
    if (! element.hasAttribute (attribute))
        return fallback;

    return XUtility::XparseInt (element.getStringAttribute (attribute));
}

bool XAttributeReader::XreadFlag (const juce::XmlElement& element, const juce::String& attribute)
{
    return element.getStringAttribute (attribute) == "TRUE";
}

void XAttributeReader::XfindTexts (const juce::XmlElement& element, const char* const* names, int count,
                                   const juce::String** found)
{
    std::fill (found, found + count, nullptr);

    int missing = count;
    const int numAttributes = element.getNumAttributes();

    for (int a = 0; a < numAttributes && missing > 0; ++a)
    {
        // Names are kept as UTF-8, so equal names are equal bytes.
        const char* name = element.getAttributeName (a).toRawUTF8();

        for (int i = 0; i < count; ++i)
        {
            if (found[i] == nullptr && names[i][0] == name[0] && std::strcmp (names[i], name) == 0)
            {
                found[i] = &element.getAttributeValue (a);
                --missing;
                break;
            }
        }
    }
}

const juce::String& XAttributeReader::XtextOf (const juce::String* found) noexcept
{
    static const juce::String empty;
    return found != nullptr ? *found : empty;
}

int XAttributeReader::XintOf (const juce::String* found, int fallback)
{
    return found != nullptr ? XUtility::XparseInt (*found) : fallback;
}

bool XAttributeReader::XflagOf (const juce::String* found)
{
    return found != nullptr && *found == "TRUE";
}
