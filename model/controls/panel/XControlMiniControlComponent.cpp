#include "model/controls/panel/XControlMiniControlComponent.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XControlMiniControlComponent::C_miniControlIDTag (" CONTROLLER_ID=\"");
const juce::String XControlMiniControlComponent::C_miniLabelTag (" MINI_LABEL=\"");

void XControlMiniControlComponent::XobjectInitialize()
{
    reverse = 0;
    XControlBaseComponent::XobjectInitialize();
}

void XControlMiniControlComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);
    auto* mini = dynamic_cast<XControlMiniControlComponent*> (target);

    if (mini == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlMiniControlComponent::XobjectClone: Invalid object type!");
        return;
    }

    mini->reverse = reverse;
    mini->controllerID = controllerID;
    mini->miniLabel = miniLabel;
}

bool XControlMiniControlComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    // The panel keeps one byte per controller number: larger numbers keep their low 8 bits.
    controllerID = (juce::uint8) XUtility::XparseInt (element->getStringAttribute (XtagName (C_miniControlIDTag)));
    miniLabel = element->getStringAttribute (XtagName (C_miniLabelTag));
    return true;
}

bool XControlMiniControlComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && (controllerID == 0 || xwriteTag (stream, C_miniControlIDTag, juce::String ((int) controllerID)))
        && (miniLabel.isEmpty() || xwriteTag (stream, C_miniLabelTag, XXMLUtility::XconvertTextForXML (miniLabel)));
}

bool XControlMiniControlComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    list.XaddPropertyData ((QueltaPropertyID) 33, ! (editing && dragAndDrop), miniLabel);
    list.XremovePropertyData ((QueltaPropertyID) 95);
    return true;
}

bool XControlMiniControlComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XControlBaseComponent::XupdatePropertyAttributes (id, value))
        return true;

    if ((int) id != 33)
        return false;

    miniLabel = value.toString();
    XpropagateParentModifiedState (true);
    return true;
}
