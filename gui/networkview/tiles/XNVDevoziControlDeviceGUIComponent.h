#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"

/**
    The network-view tile of Devozi control devices and Tactra touch panels: the base tile with
    the family's menu (login and logout, setup, mute, flashing, clearing user data, firmware
    update, recovery boot, WAN reconnection, reboot). Clearing user data, firmware and reboot
    of a password-protected device are enabled only once the user has logged in to it.

    Message thread only.
*/
class XNVDevoziControlDeviceGUIComponent : public XNVDeviceGUIComponent,
                                           public XModalDialogResultListener
{
public:
    explicit XNVDevoziControlDeviceGUIComponent (XComponent* model) : XNVDeviceGUIComponent (model) {}
    ~XNVDevoziControlDeviceGUIComponent() override;

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    /** The firmware-file step of the firmware update (dialog type 3, called by the tile itself). */
    void XmodalDialogResultCallback (int dialogType, int result) override;

protected:
    const char* xclassName() const override     { return "XNVDevoziControlDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVDevoziControlDeviceGUIComponent)
};
