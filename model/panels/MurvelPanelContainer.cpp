#include "model/panels/MurvelPanelContainer.h"
#include "model/core/XPropertyDataList.h"

const juce::String MurvelPanelContainer::C_elementName { "MURVEL_PANEL" };

MurvelPanelContainer::MurvelPanelContainer()
{
    containerKind = 5;
}

bool MurvelPanelContainer::XloadContainerXMLFromResource (const char* resourceName)
{
    return xloadFromTemplateResource (resourceName, C_elementName, "MurvelPanelContainer");
}

bool MurvelPanelContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool MurvelPanelContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}

bool MurvelPanelContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XControlPanelContainer::XloadPropertyAttributes (list, flag1, flag2);

    for (int id : { 70, 152, 153 })
        list.XremovePropertyData ((QueltaPropertyID) id);
    return true;
}
