#include "model/panels/XControlPanelCANContainer.h"
#include "model/core/XPropertyDataList.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"

const juce::String XControlPanelCANContainer::C_elementName { "CAN_PANEL" };
const juce::String XControlPanelCANContainer::C_busIDTag { " BUS_ID=\"" };
const juce::String XControlPanelCANContainer::C_resourceTag { " RESOURCE=\"" };

XControlPanelCANContainer::XControlPanelCANContainer() = default;

bool XControlPanelCANContainer::XloadContainerXMLFromResource (const char* name)
{
    return xloadFromTemplateResource (name, C_elementName, "XControlPanelCANContainer",
                                      "->XloadContainerXMLFromResource: Cannot Parse XML from resource:");
}

bool XControlPanelCANContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool XControlPanelCANContainer::XloadXMLAttribute (juce::XmlElement* element)
{
    if (! XControlPanelContainer::XloadXMLAttribute (element))
        return false;

    // The bus field is one byte wide: larger numbers keep their low 8 bits, as the devices do.
    canBusID = (juce::uint8) (XUtility::XparseInt (element->getStringAttribute ("BUS_ID")) & 0xFF);
    resourceName = element->getStringAttribute ("RESOURCE");
    return true;
}

bool XControlPanelCANContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}

bool XControlPanelCANContainer::XupdateXMLAttribute (juce::OutputStream* stream, bool flag1, bool flag2)
{
    // The resource name comes from the file as well: escaped, so a hand-edited name cannot
    // break the element it is written into.
    return XControlPanelContainer::XupdateXMLAttribute (stream, flag1, flag2)
        && XXMLUtility::XappendText (stream, C_busIDTag + juce::String ((int) canBusID) + C_endQuote)
        && XXMLUtility::XappendText (stream, C_resourceTag + XXMLUtility::XconvertTextForXML (resourceName) + C_endQuote);
}

bool XControlPanelCANContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XControlPanelContainer::XloadPropertyAttributes (list, flag1, flag2);
    list.XremovePropertyData ((QueltaPropertyID) 70);
    return true;
}

bool XControlPanelCANContainer::XcompileCANPanel (const juce::HashMap<int, juce::int64>&, const juce::HashMap<int, juce::int64>&,
                                                  const juce::HashMap<int, XDeviceGenericParameterID*>&,
                                                  const juce::HashMap<int, int>&, QueltaResultStatus&, juce::String&)
{
    return true;
}

void XControlPanelCANContainer::XsetCANBusID (juce::uint8 id)
{
    canBusID = id;
    idSuffix = " (ID:" + juce::String ((int) id) + ")";
    XsetName (name.replace (idSuffix, {}) + idSuffix);
}
