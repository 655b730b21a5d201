#include "model/panels/XControlPanelWebContainer.h"
#include "model/core/XPropertyDataList.h"

const juce::String XControlPanelWebContainer::C_elementName { "WEB_PANEL" };

XControlPanelWebContainer::XControlPanelWebContainer()
{
}

bool XControlPanelWebContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool XControlPanelWebContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}
