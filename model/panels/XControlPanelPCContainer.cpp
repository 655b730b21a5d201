#include "model/panels/XControlPanelPCContainer.h"
#include "model/core/XPropertyDataList.h"

const juce::String XControlPanelPCContainer::C_elementName { "PC_PANEL" };

XControlPanelPCContainer::XControlPanelPCContainer()
{
}

bool XControlPanelPCContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool XControlPanelPCContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}
