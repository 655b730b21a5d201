#include "model/controls/panel/XControlCANControlComponent.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"

const juce::String XControlCANControlComponent::C_canControlIDTag (" CONTROL_ID=\"");

void XControlCANControlComponent::XobjectClone (XBaseObject* target, bool flag)
{
    XControlBaseComponent::XobjectClone (target, flag);
    auto* can = dynamic_cast<XControlCANControlComponent*> (target);

    if (can == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XControlCANControlComponent::XobjectClone: Invalid object type!");
        return;
    }

    can->canControlID = canControlID;
}

bool XControlCANControlComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlBaseComponent::XloadXMLAttribute (element))
        return false;

    if (element != nullptr)
        canControlID = (juce::uint8) XUtility::XparseInt (element->getStringAttribute (XtagName (C_canControlIDTag)));

    return true;
}

bool XControlCANControlComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XControlBaseComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && (canControlID == 0 || xwriteTag (stream, C_canControlIDTag, juce::String ((int) canControlID)));
}

bool XControlCANControlComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlBaseComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    list.XremovePropertyData ((QueltaPropertyID) 95);
    return true;
}
