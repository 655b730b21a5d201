#include "network/protocols/generic/XGenericStringToValueTable.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XGenericStringToValueTable::C_emptyString;

XGenericStringToValueTable::XGenericStringToValueTable() = default;
XGenericStringToValueTable::~XGenericStringToValueTable() = default;

void XGenericStringToValueTable::XloadXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    tableID = element->hasAttribute ("TABLE_ID") ? XUtility::XparseInt (element->getStringAttribute ("TABLE_ID")) : -1;

    for (auto* entry : element->getChildIterator())
    {
        if (! entry->getTagName().equalsIgnoreCase ("ENTRY"))
            continue;

        const auto text = entry->getStringAttribute ("DSP_STR");
        const int value = XUtility::XparseInt (entry->getStringAttribute ("DSP_INT"));

        if (text.isEmpty())
            continue;

        const int hash = text.hashCode();

        if (textToValue.contains (hash) || valueToText.contains (value))
        {
            XLogger::Xlog (XLogLevelError, "XGenericStringToValueTable::XloadXML: Duplicate table entry:"
                                           + text + " : " + juce::String (value));
            continue;
        }

        textToValue.set (hash, value);
        valueToText.set (value, text);
    }
}

bool XGenericStringToValueTable::XupdateXML (juce::OutputStream* stream) const
{
    if (! XXMLUtility::XappendText (stream, "\n<STRING_TO_INT_TABLE")
        || ! XXMLUtility::XwriteAttribute (stream, "TABLE_ID", juce::String (tableID))
        || ! XXMLUtility::XappendText (stream, ">"))
        return false;

    juce::Array<int> values;

    for (juce::HashMap<int, juce::String>::Iterator i (valueToText); i.next();)
        values.add (i.getKey());

    values.sort();

    for (auto value : values)
    {
        if (! XXMLUtility::XappendText (stream, "\n<ENTRY")
            || ! XXMLUtility::XwriteAttribute (stream, "DSP_STR", XXMLUtility::XconvertTextForXML (valueToText[value]))
            || ! XXMLUtility::XwriteAttribute (stream, "DSP_INT", juce::String (value))
            || ! XXMLUtility::XappendText (stream, "></ENTRY>"))
            return false;
    }

    return XXMLUtility::XappendText (stream, "\n</STRING_TO_INT_TABLE>");
}

void XGenericStringToValueTable::XcopyFrom (const XGenericStringToValueTable& other)
{
    if (&other == this)
        return;

    tableID = other.tableID;
    textToValue.clear();
    valueToText.clear();

    for (juce::HashMap<int, int>::Iterator i (other.textToValue); i.next();)
        textToValue.set (i.getKey(), i.getValue());

    for (juce::HashMap<int, juce::String>::Iterator i (other.valueToText); i.next();)
        valueToText.set (i.getKey(), i.getValue());
}

bool XGenericStringToValueTable::XgetValueFromText (const juce::String& text, int& value) const
{
    const int hash = text.hashCode();

    if (! textToValue.contains (hash))
        return false;

    value = textToValue[hash];
    return true;
}

juce::String XGenericStringToValueTable::XgetTextFromValue (int value) const
{
    return valueToText.contains (value) ? valueToText[value] : C_emptyString;
}
