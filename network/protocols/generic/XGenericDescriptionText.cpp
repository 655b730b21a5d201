#include "network/protocols/generic/XGenericDescriptionText.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XAttributeReader.h"
#include "foundation/XUtility.h"

int XGenericDescriptionText::XreadInt (const juce::XmlElement& element, const juce::String& attribute, int fallback)
{
    return XAttributeReader::XreadInt (element, attribute, fallback);
}

bool XGenericDescriptionText::XreadFlag (const juce::XmlElement& element, const juce::String& attribute)
{
    return XAttributeReader::XreadFlag (element, attribute);
}

juce::StringArray XGenericDescriptionText::XsplitPieces (const juce::String& text, bool keepEmpty)
{
    juce::StringArray pieces;

    if (text.isEmpty())
        return pieces;

    auto isSeparator = [] (juce::juce_wchar c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };

    juce::String current;
    auto p = text.getCharPointer();

    for (;;)
    {
        const auto c = p.getAndAdvance();

        if (c == 0 || isSeparator (c))
        {
            if (keepEmpty || current.isNotEmpty())
                pieces.add (current);

            current.clear();

            if (c == 0)
                break;
        }
        else
        {
            current += c;
        }
    }

    return pieces;
}

juce::uint32 XGenericDescriptionText::XreadHex (const juce::String& text, bool& aboveByte)
{
    juce::uint32 value = 0;
    aboveByte = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());

        if (digit < 0)
            continue;

        value = (value << 4) | (juce::uint32) digit;

        // Each digit only makes the true value grow, so once above one byte it stays above,
        // whatever the 32-bit value does when it wraps later.
        if (value > 0xFFu)
            aboveByte = true;
    }

    return value;
}

juce::uint8 XGenericDescriptionText::XreadHexByte (const juce::String& text)
{
    bool aboveByte = false;
    return (juce::uint8) (XreadHex (text, aboveByte) & 0xFFu);
}

juce::MemoryBlock XGenericDescriptionText::XreadHexBytes (const juce::String& text, bool keepEmpty)
{
    juce::MemoryBlock bytes;

    for (auto& piece : XsplitPieces (text, keepEmpty))
    {
        const auto byte = XreadHexByte (piece);
        bytes.append (&byte, 1);
    }

    return bytes;
}

juce::String XGenericDescriptionText::XformatHexBytes (const juce::MemoryBlock& bytes)
{
    return XUtility::XformatHexStringData (static_cast<const juce::uint8*> (bytes.getData()), (unsigned int) bytes.getSize());
}

juce::MemoryBlock XGenericDescriptionText::XtextBytes (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String XGenericDescriptionText::XtextOfBytes (const juce::MemoryBlock& bytes)
{
    return XParameterIDText::XstringFromBytes (bytes.getData(), bytes.getSize());
}
