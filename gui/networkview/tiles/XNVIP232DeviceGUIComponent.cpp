#include "gui/networkview/tiles/XNVIP232DeviceGUIComponent.h"
#include "gui/networkview/XDeviceSetupOpener.h"

#include "foundation/text/XLabelText.h"

bool XNVIP232DeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;

    menu->addItem (C_itemSetup, XLabelText::XgetText (29));
    menu->addSeparator();
    return XNVDeviceGUIComponent::XpreparePopup (menu);
}

void XNVIP232DeviceGUIComponent::XperformPopupAction (int id)
{
    if (id == C_itemSetup)
    {
        XDeviceSetupOpener::XopenSetup (XgetPhysicalDevice(), XDeviceSetupOpener::XKind::serialAdapter, xclassName());
        return;
    }

    XNVDeviceGUIComponent::XperformPopupAction (id);
}
