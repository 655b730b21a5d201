#include "gui/networkview/tiles/XNVDanteDeviceGUIComponent.h"

#include "foundation/text/XLabelText.h"
#include "gui/networkview/XDeviceSetupOpener.h"

bool XNVDanteDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;

    menu->addItem (C_itemSetup, XLabelText::XgetText (29));
    menu->addSeparator();
    return XNVDeviceGUIComponent::XpreparePopup (menu);
}

void XNVDanteDeviceGUIComponent::XperformPopupAction (int id)
{
    if (id == C_itemSetup)
    {
        XDeviceSetupOpener::XopenSetup (XgetPhysicalDevice(), XDeviceSetupOpener::XKind::dante, xclassName());
        return;
    }

    XNVDeviceGUIComponent::XperformPopupAction (id);
}
