#include "model/controls/display/XControlMeterComponent.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XControlMeterComponent::C_numLEDTag (" NUM_LED=\"");
const juce::String XControlMeterComponent::C_meterTypeTag (" METER_TYPE=\"");
const juce::String XControlMeterComponent::C_ledColorTag (" LED_COLOR=\"");
const juce::String XControlMeterComponent::C_ledOffColorTag (" LED_OFF_COLOR=\"");
const juce::String XControlMeterComponent::C_maxLabelTag (" MAX_LABEL=\"");
const juce::String XControlMeterComponent::C_minLabelTag (" MIN_LABEL=\"");
const juce::String XControlMeterComponent::C_virentolConsoleMeterTypeTag (" DEF_NAME=\"");

namespace
{
    const char* const C_meterDefNames[] = { "VerticalMeter", "HorizontalMeter", "VerticalPeakMeter", "HorizontalPeakMeter" };
}

void XControlMeterComponent::XobjectInitialize()
{
    numOfLEDs = 16;
    ledColour.clear();
    ledOffColour.clear();
    maxLabel.clear();
    minLabel.clear();
    meterType = 1;
    XControlBaseComponent::XobjectInitialize();
    onlineAvailable = false;
    width = 50;
    height = 100;
}

void XControlMeterComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);

    auto* meter = dynamic_cast<XControlMeterComponent*> (target);

    if (meter == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlMeterComponent::XobjectClone: Invalid object type!");
        return;
    }

    meter->meterType = meterType;
    meter->ledColour = ledColour;
    meter->ledOffColour = ledOffColour;
    meter->numOfLEDs = numOfLEDs;
    meter->maxLabel = maxLabel;
    meter->minLabel = minLabel;
}

bool XControlMeterComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    auto text = [element] (const juce::String& tag) { return element->getStringAttribute (XtagName (tag)); };

    numOfLEDs = element->hasAttribute (XtagName (C_numLEDTag)) ? XUtility::XparseInt (text (C_numLEDTag)) : 16;
    ledColour = text (C_ledColorTag);
    ledOffColour = text (C_ledOffColorTag);
    meterType = XUtility::XparseInt (text (C_meterTypeTag));
    maxLabel = text (C_maxLabelTag);
    minLabel = text (C_minLabelTag);
    meterDefinitionName = text (C_virentolConsoleMeterTypeTag);

    if (numOfLEDs > C_maxNumOfLEDs)
        numOfLEDs = C_maxNumOfLEDs;

    if (meterType == 0 && meterDefinitionName.isNotEmpty())
        for (int i = 0; i < 4; ++i)
            if (meterDefinitionName == C_meterDefNames[i])
                meterType = i + 1;

    return true;
}

bool XControlMeterComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    auto escaped = [] (const juce::String& t) { return XXMLUtility::XconvertTextForXML (t); };

    return (numOfLEDs == 16 || xwriteTag (stream, C_numLEDTag, juce::String (numOfLEDs)))
        && (meterType == 0 || xwriteTag (stream, C_meterTypeTag, juce::String (meterType)))
        && (ledColour.isEmpty() || xwriteTag (stream, C_ledColorTag, escaped (ledColour)))
        && (ledOffColour.isEmpty() || xwriteTag (stream, C_ledOffColorTag, escaped (ledOffColour)))
        && (maxLabel.isEmpty() || xwriteTag (stream, C_maxLabelTag, escaped (maxLabel)))
        && (minLabel.isEmpty() || xwriteTag (stream, C_minLabelTag, escaped (minLabel)))
        && (! flag2 || meterDefinitionName.isEmpty() || xwriteTag (stream, C_virentolConsoleMeterTypeTag, escaped (meterDefinitionName)));
}

bool XControlMeterComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    const bool locked = ! (editing && dragAndDrop) || nonEditable;
    list.XaddPropertyData ((QueltaPropertyID) 87, locked, meterType);
    list.XaddPropertyData ((QueltaPropertyID) 75, locked, numOfLEDs);
    list.XaddPropertyData ((QueltaPropertyID) 76, locked, ledColour);
    list.XaddPropertyData ((QueltaPropertyID) 77, locked, ledOffColour);
    list.XaddPropertyData ((QueltaPropertyID) 90, locked, maxLabel);
    list.XaddPropertyData ((QueltaPropertyID) 91, locked, minLabel);
    return true;
}

bool XControlMeterComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XControlBaseComponent::XupdatePropertyAttributes (id, value))
        return true;

    auto colour = [&value] { return value.toString() == XUtility::C_defaultColourName ? juce::String() : value.toString(); };

    switch ((int) id)
    {
        case 75: numOfLEDs = (int) value; break;
        case 76: ledColour = colour(); break;
        case 77: ledOffColour = colour(); break;

        case 87:
            if ((int) value == meterType)
                return false;

            meterType = (int) value;
            break;

        case 90:
            if (value.toString() == maxLabel)
                return false;

            maxLabel = value.toString();
            break;

        case 91:
            if (value.toString() == minLabel)
                return false;

            minLabel = value.toString();
            break;

        default:
            return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}
