#include "model/panels/XControlPanelLuaContainer.h"
#include "model/core/XPropertyDataList.h"

const juce::String XControlPanelLuaContainer::C_elementName { "LUA_PANEL" };
const juce::String XControlPanelLuaContainer::C_sizeNames[10] { "Tactra50 Landscape", "Tactra80 Landscape", "Tactra50 Portrait", "Tactra80 Portrait", "360 x 640", "800 x 480", "1024 x 620", "1024 x 768", "1920 x 1080", "1366 x 768" };
const int XControlPanelLuaContainer::C_sizeWidths[10] { 656, 963, 369, 601, 360, 800, 1024, 1024, 1920, 1366 };
const int XControlPanelLuaContainer::C_sizeHeights[10] { 369, 601, 656, 963, 640, 480, 620, 768, 1080, 768 };

XControlPanelLuaContainer::XControlPanelLuaContainer()
{
    containerKind = 6;
    numSizeChoices = 10;
    sizeChoiceNames = C_sizeNames;
    sizeChoiceWidths = C_sizeWidths;
    sizeChoiceHeights = C_sizeHeights;
    containerWidth = 656;
    containerHeight = 369;
    customSizeAllowed = false;   // the screens' own sizes only
}

bool XControlPanelLuaContainer::XallowComponentPaste (unsigned int pasteTargets)
{
    return (pasteTargets & C_pasteBit) != 0;
}

bool XControlPanelLuaContainer::XupdateXML (juce::OutputStream* stream, bool flag1, bool flag2, bool flag3)
{
    return xupdatePanelElement (stream, C_elementName, flag1, flag2, flag3);
}

bool XControlPanelLuaContainer::XloadPropertyAttributes (XPropertyDataList& list, bool flag1, bool flag2)
{
    XControlPanelContainer::XloadPropertyAttributes (list, flag1, flag2);
    xaddBackgroundProperties (list, flag1, flag2);

    // A driver page has no log-in of its own.
    for (int id : { 70, 152, 153, 201 })
        list.XremovePropertyData ((QueltaPropertyID) id);
    return true;
}

bool XControlPanelLuaContainer::XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value)
{
    return XControlPanelContainer::XupdatePropertyAttributes (id, value) || xupdateBackgroundProperty (id, value);
}
