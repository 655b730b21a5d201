#include "model/controls/display/XControlLedComponent.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XControlLedComponent::C_ledThresholdTag (" THRESHOLD=\"");
const juce::String XControlLedComponent::C_ledledColorTag (" LED_COLOR=\"");
const juce::String XControlLedComponent::C_ledReverseTag (" REVERSE=\"");

void XControlLedComponent::XobjectInitialize()
{
    threshold = 0;
    ledColour.clear();
    reverse = false;
    XControlBaseComponent::XobjectInitialize();
    onlineAvailable = false;
    width = 70;
    height = 30;
}

void XControlLedComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);

    auto* led = dynamic_cast<XControlLedComponent*> (target);

    if (led == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlLedComponent::XobjectClone: Invalid object type!");
        return;
    }

    led->threshold = threshold;
    led->ledColour = ledColour;
    led->reverse = reverse;
}

bool XControlLedComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    threshold = XUtility::XparseInt (element->getStringAttribute (XtagName (C_ledThresholdTag)));
    ledColour = element->getStringAttribute (XtagName (C_ledledColorTag));
    reverse = xreadFlag (*element, C_ledReverseTag);
    return true;
}

bool XControlLedComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    if (! XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2))
        return false;

    // Colour names are escaped like every other text: a name typed in the grid may hold a quote.
    return (threshold == 0 || xwriteTag (stream, C_ledThresholdTag, juce::String (threshold)))
        && (ledColour.isEmpty() || xwriteTag (stream, C_ledledColorTag, XXMLUtility::XconvertTextForXML (ledColour)))
        && (! reverse || xwriteTag (stream, C_ledReverseTag, "TRUE"));
}

bool XControlLedComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    const bool locked = ! (editing && dragAndDrop) || nonEditable;
    list.XaddPropertyData ((QueltaPropertyID) 29, locked, threshold);
    list.XaddPropertyData ((QueltaPropertyID) 30, locked, ledColour);
    list.XaddPropertyData ((QueltaPropertyID) 32, locked, reverse);
    return true;
}

bool XControlLedComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XControlBaseComponent::XupdatePropertyAttributes (id, value))
        return true;

    switch ((int) id)
    {
        case 29: threshold = (int) value; break;
        case 30: ledColour = value.toString() == XUtility::C_defaultColourName ? juce::String() : value.toString(); break;
        case 32: reverse = (bool) value; break;
        default: return false;
    }

    XpropagateParentModifiedState (true);
    return true;
}
