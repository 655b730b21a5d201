#include "model/panels/XControlPanelMiniContainer.h"
#include "model/core/XPropertyDataList.h"

const juce::String XControlPanelMiniContainer::C_elementName { "MINI_PANEL" };

XControlPanelMiniContainer::XControlPanelMiniContainer()
{
}

bool XControlPanelMiniContainer::XloadContainerXMLFromResource (const char* resourceName)
{
    return xloadFromTemplateResource (resourceName, C_elementName, "XControlPanelMiniContainer");
}

bool XControlPanelMiniContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool XControlPanelMiniContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}

bool XControlPanelMiniContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XControlPanelContainer::XloadPropertyAttributes (list, flag1, flag2);
    list.XremovePropertyData ((QueltaPropertyID) 70);
    return true;
}
