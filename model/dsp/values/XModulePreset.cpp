#include "model/dsp/values/XModulePreset.h"
#include "foundation/XLogger.h"
#include "foundation/XXMLUtility.h"

const juce::String XModulePreset::C_presetIDTag { " ID=\"" };
const juce::String XModulePreset::C_elementName { "PRESET" };
const juce::String XModulePreset::C_valueElementName { "DSP_V" };

namespace
{
    void xlogError (const juce::String& text)   { XLogger::Xlog (XLogLevelError, text); }

    juce::String xhexKey (int key)              { return juce::String::toHexString ((juce::uint32) key).paddedLeft ('0', 8); }
}

XModulePreset::~XModulePreset() = default;

void XModulePreset::XclearValues()
{
    values.clear();
    ownedValues.clear();
    keyOrder.clear();
}

juce::Array<int> XModulePreset::XgetKeys() const
{
    return keyOrder;
}

//==============================================================================
void XModulePreset::XobjectInitialize()
{
    XBaseObject::XobjectInitialize();
    presetID = 0;
}

void XModulePreset::XobjectClone (XBaseObject* target, bool flag)
{
    XBaseObject::XobjectClone (target, flag);

    auto* copy = dynamic_cast<XModulePreset*> (target);

    if (copy == nullptr)
    {
        xlogError ("XModulePreset::XobjectClone: Invalid object type!");
        return;
    }

    copy->presetID = presetID;

    for (auto key : keyOrder)
    {
        auto* source = values[key];

        if (source == nullptr)
        {
            xlogError ("XModulePreset::XobjectClone: Error cloning key: " + xhexKey (key));
            continue;
        }

        auto value = std::make_unique<XModuleValue>();
        value->valueType = source->valueType;
        value->value = XModuleValue::XcopyValue (source->value);
        value->description = source->description;
        copy->XaddValue (std::move (value));
    }
}

//==============================================================================
// Values

bool XModulePreset::XaddValue (std::unique_ptr<XModuleValue> value)
{
    if (value == nullptr)
        return false;

    const auto key = value->XgetKey();

    if (values.contains (key))
    {
        xlogError ("XModulePreset::XaddValue: Error adding DSP value to preset");
        return false;
    }

    values.set (key, value.get());
    ownedValues[key] = std::move (value);
    keyOrder.add (key);
    return true;
}

std::unique_ptr<XModuleValue> XModulePreset::xtakeValue (int key)
{
    const auto owned = ownedValues.find (key);

    if (! values.contains (key) || owned == ownedValues.end())
        return nullptr;

    auto value = std::move (owned->second);
    ownedValues.erase (owned);
    values.remove (key);
    keyOrder.removeFirstMatchingValue (key);
    return value;
}

bool XModulePreset::XsetValue (int key, const juce::var& value)
{
    if (auto* existing = values[key])
    {
        existing->XsetVarValue (value);
        return true;
    }

    auto added = std::make_unique<XModuleValue>();
    added->XsetKey (key);
    added->XsetVarValue (value);
    return XaddValue (std::move (added));
}

bool XModulePreset::XsetValue (juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                               const juce::var& value)
{
    return XsetValue (XModuleValue::XpackKey (moduleType, channel, aux, parameter), value);
}

bool XModulePreset::XremoveValue (int key)
{
    if (values[key] == nullptr)
    {
        xlogError ("XModulePreset::XremoveValue: Error removing DSP value from preset");
        return false;
    }

    values.remove (key);
    ownedValues.erase (key);
    keyOrder.removeFirstMatchingValue (key);
    return true;
}

void XModulePreset::XapplyPreset (XModulePreset* target)
{
    if (target == nullptr || target == this)
        return;

    for (auto key : keyOrder)
    {
        auto* value = values[key];

        if (value == nullptr)
            continue;

        if (target->XhasKey (key))
            target->XsetValue (key, value->value);
        else
            xlogError ("XModulePreset::XapplyPreset: Error applying preset value key:" + xhexKey (key));
    }
}

void XModulePreset::XcopyPreset (XModulePreset* source)
{
    if (source == nullptr || source == this)
        return;

    // Gather first: removing while walking would disturb the walk.
    juce::Array<int> surplus;

    for (auto key : keyOrder)
        if (! source->XhasKey (key))
            surplus.add (key);

    for (auto key : surplus)
        XremoveValue (key);

    for (auto key : source->keyOrder)
        if (auto* value = source->values[key])
            XsetValue (key, value->value);

    if (keyOrder.size() == source->keyOrder.size())
        keyOrder = source->keyOrder;
}

//==============================================================================
// XML

bool XModulePreset::XloadXMLAttribute (juce::XmlElement* element)
{
    if (element != nullptr)
        presetID = (juce::uint16) XUtility::XparseInt (element->getStringAttribute ("ID"));

    return true;
}

bool XModulePreset::XloadXML (juce::XmlElement* element)
{
    const auto result = XloadXMLAttribute (element);

    if (element == nullptr)
        return result;

    for (auto* child : element->getChildIterator())
    {
        if (child->getTagName() != C_valueElementName)
            continue;

        auto value = std::make_unique<XModuleValue>();
        value->valueType = XUtility::XparseInt (child->getStringAttribute ("VT"));

        if (juce::isPositiveAndNotGreaterThan (value->valueType, (int) QueltaValueDataTypeBinary))
            XUtility::XconvertStringToVarDataValue (value->value, (QueltaValueDataType) value->valueType,
                                                    child->getStringAttribute ("V"));
        else
            xlogError ("XModulePreset::XloadXML: Unknown value type " + juce::String (value->valueType)
                       + " in preset " + juce::String (presetID) + "; the value reads as 0");

        value->description.XloadDSPParamDescriptionXMLAttribute (child);
        XaddValue (std::move (value));
    }

    return result;
}

bool XModulePreset::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XBaseObject::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    return XXMLUtility::XappendText (stream, C_presetIDTag + juce::String ((int) presetID) + XModuleValue::C_endQuote);
}

bool XModulePreset::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    if (! XXMLUtility::XappendText (stream, "\n<" + C_elementName))
        return false;

    if (! XBaseObject::XupdateXML (stream, flag1, flag2, flag3))
        return false;

    for (auto key : keyOrder)
    {
        auto* value = values[key];

        if (value == nullptr)
            continue;

        if (! XXMLUtility::XappendText (stream, "\n<" + C_valueElementName))
            return false;

        if (! value->description.XupdateDSPParamDescriptionXMLAttribute (stream))
            return false;

        if (value->valueType != QueltaValueDataTypeInteger
            && ! XXMLUtility::XappendText (stream, XModuleValue::C_presetValueTypeTag + juce::String (value->valueType)
                                                       + XModuleValue::C_endQuote))
            return false;

        const auto text = XUtility::XconvertVarDataValueToString (value->value, (QueltaValueDataType) value->valueType);

        if (! XXMLUtility::XappendText (stream, XModuleValue::C_presetValueTag + XXMLUtility::XconvertTextForXML (text)
                                                    + XModuleValue::C_endQuote))
            return false;

        if (! XXMLUtility::XappendText (stream, "></" + C_valueElementName + ">"))
            return false;
    }

    return XXMLUtility::XappendText (stream, "\n</" + C_elementName + ">");
}
