#include "gui/system/XGUISystemComponent.h"

#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"
#include "model/system/XSystemComponent.h"

XGUISystemComponent::XGUISystemComponent (XComponent* modelToShow)
    : XGUIModuleConnectivityComponent (modelToShow)
{
    baseMinimumWidth = 80;
    baseMinimumHeight = 60;
    minimumWidth = 80;
    maximumWidth = 300;
    minimumHeight = 60;
    maximumHeight = 500;
    namePosition = 1;
    inputSide = 3;
    outputSide = 4;
    leftOffset = 3;
    topOffset = 35;
    pointStyle = 0;
}

void XGUISystemComponent::XobjectInitialize()
{
    XGUIConnectivityComponent::XobjectInitialize();
    labelColour = juce::Colours::white;

    // An unknown picture name leaves the block without a picture.
    if (auto* system = dynamic_cast<XSystemComponent*> (model); system != nullptr && showIcon)
        xloadIcon (system->XgetPictureName());

    borderColour = juce::Colours::black;
    baseColour = XGUIConstant::C_systemModuleDefualtBaseColour;
}

bool XGUISystemComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu == nullptr || operatingMode == QueltaGUIOperatingModeControl || ! dragAndDrop)
        return true;

    menu->addSeparator();
    menu->addItem (C_copyItemID, XLabelText::XgetText (87), true, false);
    menu->addItem (C_deleteItemID, XLabelText::XgetText (89), true, false);
    menu->addSeparator();
    menu->addItem (C_moveToTopItemID, XLabelText::XgetText (438), true, false);
    menu->addItem (C_moveToBackItemID, XLabelText::XgetText (439), true, false);
    return true;
}

void XGUISystemComponent::XperformPopupAction (int id)
{
    switch (id)
    {
        case C_deleteItemID:     XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentDeleteRequestHandler(); }); return;
        case C_copyItemID:       XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentCopyRequestHandler(); }); return;
        case C_moveToTopItemID:  XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToTopRequestHandler(); }); return;
        case C_moveToBackItemID: XnotifyListeners ([] (XGUIComponentListener& l) { l.XguiComponentMoveToBackRequestHandler(); }); return;
        default:                 XGUIComponent::XperformPopupAction (id); return;
    }
}
