#include "model/panels/XDevoziControlPanelContainer.h"
#include "model/core/XPropertyDataList.h"

const juce::String XDevoziControlPanelContainer::C_elementName { "DEVOZI_PANEL" };
const juce::String XDevoziControlPanelContainer::C_sizeNames[10] { "Tactra50 Landscape", "Tactra80 Landscape", "Tactra50 Portrait", "Tactra80 Portrait", "360 x 640", "800 x 480", "1024 x 620", "1024 x 768", "1920 x 1080", "1366 x 768" };
const int XDevoziControlPanelContainer::C_sizeWidths[10] { 699, 963, 395, 601, 360, 800, 1024, 1024, 1920, 1366 };
const int XDevoziControlPanelContainer::C_sizeHeights[10] { 395, 601, 699, 963, 640, 480, 620, 768, 1080, 768 };

XDevoziControlPanelContainer::XDevoziControlPanelContainer()
{
    numSizeChoices = 10;
    sizeChoiceNames = C_sizeNames;
    sizeChoiceWidths = C_sizeWidths;
    sizeChoiceHeights = C_sizeHeights;
    containerWidth = 699;
    containerHeight = 395;
    customSizeAllowed = false;   // the screens' own sizes only
}

bool XDevoziControlPanelContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool XDevoziControlPanelContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}

bool XDevoziControlPanelContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XControlPanelContainer::XloadPropertyAttributes (list, flag1, flag2);
    xaddBackgroundProperties (list, flag1, flag2);
    return true;
}

bool XDevoziControlPanelContainer::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    return XControlPanelContainer::XupdatePropertyAttributes (id, value) || xupdateBackgroundProperty (id, value);
}
