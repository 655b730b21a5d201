#include "network/protocols/generic/XGenericValueTable.h"
#include "model/identities/parameter/XParameterIDText.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

XGenericValueTable::XGenericValueTable() = default;
XGenericValueTable::~XGenericValueTable() = default;

//==============================================================================
// XML
//==============================================================================

void XGenericValueTable::XloadXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    tableID = element->hasAttribute ("TABLE_ID") ? XUtility::XparseInt (element->getStringAttribute ("TABLE_ID")) : -1;
    numOfDecimal = juce::jmin (C_maxNumOfDecimal, XUtility::XparseInt (element->getStringAttribute ("NUM_DECIMAL")));

    for (auto* entry : element->getChildIterator())
    {
        if (! entry->getTagName().equalsIgnoreCase ("ENTRY"))
            continue;

        const int deviceValue = XUtility::XparseInt (entry->getStringAttribute ("DSP"));
        const int uiValue = XUtility::XparseInt (entry->getStringAttribute ("UI"));
        auto displayText = entry->getStringAttribute ("DS");

        if (displayText.isEmpty())
            displayText = juce::String (uiValue);

        if (deviceToUI.contains (deviceValue))
        {
            XLogger::Xlog (XLogLevelError, "XGenericValueTable::XloadXML: Duplicate table entry:" + juce::String (deviceValue));
        }
        else
        {
            deviceToUI.set (deviceValue, uiValue);
            deviceToText.set (deviceValue, displayText);
        }

        if (! uiToDevice.contains (uiValue))
            uiToDevice.set (uiValue, deviceValue);

        const double displayNumber = XUtility::XparseDouble (displayText);

        for (int k = 0; k <= juce::jmax (0, numOfDecimal); ++k)
        {
            int key = 0;

            // A display number too large for a 32-bit key simply has no key at that scale.
            if (XParameterIDText::XtruncateToInt32 (displayNumber * XParameterIDText::C_powerOfTen[k], key)
                && ! displayNumberToUI[k].contains (key))
                displayNumberToUI[k].set (key, uiValue);
        }
    }
}

bool XGenericValueTable::XupdateXML (juce::OutputStream* stream) const
{
    if (! XXMLUtility::XappendText (stream, "\n<VALUE_TABLE")
        || ! XXMLUtility::XwriteAttribute (stream, "TABLE_ID", juce::String (tableID)))
        return false;

    if (numOfDecimal > 0 && ! XXMLUtility::XwriteAttribute (stream, "NUM_DECIMAL", juce::String (numOfDecimal)))
        return false;

    if (! XXMLUtility::XappendText (stream, ">"))
        return false;

    // Ascending device values, so that a saved protocol does not change from save to save.
    juce::Array<int> deviceValues;

    for (juce::HashMap<int, int>::Iterator i (deviceToUI); i.next();)
        deviceValues.add (i.getKey());

    deviceValues.sort();

    for (auto deviceValue : deviceValues)
    {
        if (! XXMLUtility::XappendText (stream, "\n<ENTRY")
            || ! XXMLUtility::XwriteAttribute (stream, "DSP", juce::String (deviceValue))
            || ! XXMLUtility::XwriteAttribute (stream, "UI", juce::String (deviceToUI[deviceValue]))
            || ! XXMLUtility::XwriteAttribute (stream, "DS", XXMLUtility::XconvertTextForXML (deviceToText[deviceValue]))
            || ! XXMLUtility::XappendText (stream, "></ENTRY>"))
            return false;
    }

    return XXMLUtility::XappendText (stream, "\n</VALUE_TABLE>");
}

void XGenericValueTable::XcopyFrom (const XGenericValueTable& other)
{
    if (&other == this)
        return;

    tableID = other.tableID;
    numOfDecimal = other.numOfDecimal;

    auto copyMap = [] (auto& target, const auto& source)
    {
        target.clear();

        for (typename std::remove_reference_t<decltype (source)>::Iterator i (source); i.next();)
            target.set (i.getKey(), i.getValue());
    };

    copyMap (deviceToUI, other.deviceToUI);
    copyMap (deviceToText, other.deviceToText);
    copyMap (uiToDevice, other.uiToDevice);

    for (int k = 0; k <= C_maxNumOfDecimal; ++k)
        copyMap (displayNumberToUI[k], other.displayNumberToUI[k]);
}

//==============================================================================
// Look-ups
//==============================================================================

bool XGenericValueTable::XgetUIValueFromDeviceValue (int deviceValue, int& uiValue) const
{
    if (! deviceToUI.contains (deviceValue))
        return false;

    uiValue = deviceToUI[deviceValue];
    return true;
}

bool XGenericValueTable::XgetDisplayTextFromDeviceValue (int deviceValue, juce::String& text) const
{
    if (! deviceToText.contains (deviceValue))
        return false;

    text = deviceToText[deviceValue];
    return true;
}

bool XGenericValueTable::XgetDeviceValueFromUIValue (int uiValue, int& deviceValue) const
{
    if (! uiToDevice.contains (uiValue))
        return false;

    deviceValue = uiToDevice[uiValue];
    return true;
}

juce::String XGenericValueTable::XgetDisplayTextFromUIValue (int uiValue) const
{
    int deviceValue = 0;
    juce::String text;

    if (XgetDeviceValueFromUIValue (uiValue, deviceValue) && XgetDisplayTextFromDeviceValue (deviceValue, text))
        return text;

    return {};
}

bool XGenericValueTable::XgetUIValueFromDisplayNumber (double displayNumber, int& uiValue) const
{
    if (numOfDecimal < 0)
        return false;

    for (int k = juce::jmin (numOfDecimal, C_maxNumOfDecimal); k >= 0; --k)
    {
        int key = 0;

        if (XParameterIDText::XtruncateToInt32 (displayNumber * XParameterIDText::C_powerOfTen[k], key)
            && displayNumberToUI[k].contains (key))
        {
            uiValue = displayNumberToUI[k][key];
            return true;
        }
    }

    return false;
}
