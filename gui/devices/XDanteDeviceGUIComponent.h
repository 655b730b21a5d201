#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"
#include "gui/devices/XDeviceGUIComponent.h"

/**
    The block of a Dante device on a project's system canvas. Besides everything of the device
    block, its popup maps the project device to one of the Dante devices found on the network
    whose channel counts match (choosing the ticked one again unmaps it), and offers the
    device's control IP setting.

    The mapping candidate list is rebuilt whenever the popup is prepared and
    read when an entry comes back; an entry's item ID is 1000001 plus its index in that list.

    Message thread only; the physical device registry is read under its lock.

    @see XDeviceGUIComponent, XPhysicalDeviceManager
*/
class XDanteDeviceGUIComponent : public XDeviceGUIComponent,
                                 public XModalDialogResultListener
{
public:
    explicit XDanteDeviceGUIComponent (XComponent* model);
    ~XDanteDeviceGUIComponent() override;

    /** "Map Physical Device ..." with the Dante mapping and control IP submenus the device
        supports (not in control mode), then the common device entries. Always true. */
    bool XpreparePopup (juce::PopupMenu* menu) override;

    /** 999 control IP setting, 1000 "no device available", 1000001 + i the i-th candidate;
        anything else goes to the device block. */
    void XperformPopupAction (int id) override;

    /** The end of the control IP dialog (dialog type 100); the registration lasts for one
        dialog. */
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** Gives the device the control address the user entered: an empty text clears it, the
        current address only marks the project modified, any other must be a valid IPv4
        address that no other device of the project uses. A refused address changes nothing,
        tells the user why and offers the dialog again; the answer is false then. */
    bool XapplyControlAddress (const juce::String& address);

    static constexpr int C_controlIPItemID = 999;
    static constexpr int C_ipMappingDialogType = 100;

private:
    void xaddDanteMappingEntries (juce::PopupMenu& menu, XBaseDevice& device);
    void xopenIPMappingDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteDeviceGUIComponent)
};
