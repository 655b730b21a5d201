#include "model/controls/panel/XControlMiniButtonComponent.h"
#include "model/core/XPropertyDataList.h"
#include "model/definitions/XParameterDefinition.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "foundation/text/XLabelText.h"

// The panel files carry these two after two blanks; the tags keep that form.
const juce::String XControlMiniButtonComponent::C_miniInvertTag ("  REVERSE=\"");
const juce::String XControlMiniButtonComponent::C_miniAsActionTag ("  AS_ACTION=\"");

bool XControlMiniButtonComponent::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlMiniControlComponent::XloadXMLAttribute (element))
        return false;

    if (element == nullptr)
        return true;

    reverse = (juce::uint8) XUtility::XparseInt (element->getStringAttribute (XtagName (C_miniInvertTag)));
    actAsAction = xreadFlag (*element, C_miniAsActionTag);
    return true;
}

bool XControlMiniButtonComponent::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    return XControlMiniControlComponent::XupdateXMLAttribute (stream, flag1, flag2)
        && (reverse == 0 || xwriteTag (stream, C_miniInvertTag, juce::String ((int) reverse)))
        && (! actAsAction || xwriteTag (stream, C_miniAsActionTag, "TRUE"));
}

bool XControlMiniButtonComponent::XloadPropertyAttributes (XPropertyDataList& list, bool editing, bool dragAndDrop)
{
    XControlMiniControlComponent::XloadPropertyAttributes (list, editing, dragAndDrop);
    const bool readOnly = ! (editing && dragAndDrop);

    list.XaddPropertyData ((QueltaPropertyID) 32, readOnly, reverse == 1);
    list.XaddPropertyData ((QueltaPropertyID) 28, readOnly, XLabelText::XgetText (actAsAction ? 780 : 781));

    if (actAsAction)
        xaddActionValueRow (list, readOnly);

    for (int row : { 23, 24, 25 })
        list.XremovePropertyData ((QueltaPropertyID) row);

    return true;
}

bool XControlMiniButtonComponent::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    if (XControlMiniControlComponent::XupdatePropertyAttributes (id, value))
        return true;

    auto changed = [this]
    {
        XpropagateParentModifiedState (true);
        return true;
    };

    switch ((int) id)
    {
        case 26: return xapplyActionValueText (value) && changed();
        case 27: return xapplyActionValueChoice (value) && changed();

        case 28:
        {
            const bool action = value.toString() == XLabelText::XgetText (780);

            if (action == actAsAction)
                return false;

            actAsAction = action;
            targetValue = action ? (parameterDefinition != nullptr ? juce::jmax (uiMin, parameterDefinition->minimum) : uiMin)
                                 : -1;

            // The behaviour and the action value are saved with the panel: the change must
            // reach the panel's modified state like every other edit.
            return changed();
        }

        case 32:
            reverse = (bool) value ? 1 : 0;
            return changed();

        default:
            return false;
    }
}
