#include "network/protocols/generic/XGenericProxyParamDescription.h"
#include "network/protocols/generic/XGenericDescriptionText.h"
#include "network/protocols/generic/XGenericFieldDescription.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

void XGenericProxyParamDescription::XloadXML (const juce::XmlElement* element, int position)
{
    if (element == nullptr)
        return;

    using T = XGenericDescriptionText;

    // The attribute is read, but the position decides: no operation relies on the written ID.
    proxyID = (juce::uint8) T::XreadInt (*element, "ID", -1);

    keyFields.clearQuick();

    for (auto& piece : T::XsplitPieces (element->getStringAttribute ("KEY_FIELDS"), true))
        keyFields.add (XUtility::XparseInt (piece));

    valueField = T::XreadInt (*element, "VALUE_FIELD", -1);
    createProxyIfNeeded = T::XreadFlag (*element, "CREATE_PROXY_IF_NEEDED");
    valueBitMask = T::XreadHexByte (element->getStringAttribute ("VALUE_BIT_MASK"));
    valueBitShift = (juce::uint8) T::XreadInt (*element, "VALUE_BIT_SHIFT", 0);

    for (auto* entry : element->getChildIterator())
    {
        if (! entry->getTagName().equalsIgnoreCase ("HARDCODE_PARAM_ID"))
            continue;

        const int keyPosition = T::XreadInt (*entry, "PARAM_KEY_NUM", -1);
        const int type = T::XreadInt (*entry, "FIELD_D_TYPE", X_FIELD_UNKNOW_TYPE);
        const auto text = entry->getStringAttribute ("HARDCODED_VALUE");

        // The width always follows from the value; VALUE_WIDTH is only written for readers.
        const auto bytes = XGenericFieldDescription::XisStringType (type) ? T::XtextBytes (text)
                                                                          : T::XreadHexBytes (text, true);

        if (keyPosition < 0 || bytes.getSize() < 1)
            continue;

        hardcodedKeyPositions.add (keyPosition);
        hardcodedValues.add (bytes);
        hardcodedWidths.add ((int) bytes.getSize());
        hardcodedDataTypes.add (type);
    }

    proxyID = (juce::uint8) (position & 0xFF);
}

bool XGenericProxyParamDescription::XupdateXML (juce::OutputStream* stream) const
{
    juce::StringArray keyFieldTexts;

    for (auto field : keyFields)
        keyFieldTexts.add (juce::String (field));

    if (! XXMLUtility::XappendText (stream, "\n<PROCESS_PROXY")
        || ! XXMLUtility::XwriteAttribute (stream, "ID", juce::String ((unsigned int) proxyID))
        || ! XXMLUtility::XwriteAttribute (stream, "KEY_FIELDS", keyFieldTexts.joinIntoString (" "))
        || ! XXMLUtility::XwriteAttribute (stream, "VALUE_FIELD", juce::String (valueField))
        || (valueBitMask != 0 && ! XXMLUtility::XwriteAttribute (stream, "VALUE_BIT_MASK",
                                                                   "0x" + XUtility::XformatHexStringData (&valueBitMask, 1)))
        || (valueBitShift != 0 && ! XXMLUtility::XwriteAttribute (stream, "VALUE_BIT_SHIFT", juce::String ((unsigned int) valueBitShift)))
        || (createProxyIfNeeded && ! XXMLUtility::XwriteAttribute (stream, "CREATE_PROXY_IF_NEEDED", XXMLUtility::C_strue))
        || ! XXMLUtility::XappendText (stream, ">"))
        return false;

    for (int i = 0; i < hardcodedKeyPositions.size(); ++i)
    {
        const auto& value = hardcodedValues.getReference (i);
        const auto valueText = XGenericFieldDescription::XisStringType (hardcodedDataTypes[i])
                                   ? XGenericDescriptionText::XtextOfBytes (value)
                                   : XGenericDescriptionText::XformatHexBytes (value);

        if (! XXMLUtility::XappendText (stream, "\n<HARDCODE_PARAM_ID")
            || ! XXMLUtility::XwriteAttribute (stream, "PARAM_KEY_NUM", juce::String (hardcodedKeyPositions[i]))
            || ! XXMLUtility::XwriteAttribute (stream, "FIELD_D_TYPE", juce::String (hardcodedDataTypes[i]))
            || ! XXMLUtility::XwriteAttribute (stream, "HARDCODED_VALUE", XXMLUtility::XconvertTextForXML (valueText))
            || ! XXMLUtility::XwriteAttribute (stream, "VALUE_WIDTH", juce::String (hardcodedWidths[i]))
            || ! XXMLUtility::XappendText (stream, "></HARDCODE_PARAM_ID>"))
            return false;
    }

    if (hardcodedKeyPositions.size() > 0 && ! XXMLUtility::XappendText (stream, "\n"))
        return false;

    return XXMLUtility::XappendText (stream, "</PROCESS_PROXY>");
}
