#include "foundation/XAttributeReader.h"
#include "foundation/XUtility.h"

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
