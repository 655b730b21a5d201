#include "model/panels/XControlPanelTouchContainer.h"
#include "model/core/XPropertyDataList.h"

const juce::String XControlPanelTouchContainer::C_elementName { "TOUCH_PANEL" };
const juce::String XControlPanelTouchContainer::C_sizeNames[1] { "800 x 430" };
const int XControlPanelTouchContainer::C_sizeWidths[1] { 800 };
const int XControlPanelTouchContainer::C_sizeHeights[1] { 430 };

XControlPanelTouchContainer::XControlPanelTouchContainer()
{
    numSizeChoices = 1;
    sizeChoiceNames = C_sizeNames;
    sizeChoiceWidths = C_sizeWidths;
    sizeChoiceHeights = C_sizeHeights;
    containerWidth = 800;
    containerHeight = 430;
    customSizeAllowed = false;   // the screens' own sizes only
}

bool XControlPanelTouchContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool XControlPanelTouchContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}
