#pragma once

#include "gui/networkview/tiles/XNVDevoziDeviceGUIComponent.h"

/**
    The network-view tile of a Devozi DSP processor (and, through its subclass, of a KPL I/O
    panel). It keeps the Virentol menu and takes over the firmware entries (main firmware, I/O
    cards, front panel), network firmware recovery (the only entry while the device is in
    recovery mode), mute, the recovery-mode boot, the double-click and an "Open Device Panel"
    button that asks the network view for the device's control panel.

    Message thread only.
*/
class XNVDevoziDSPDeviceGUIComponent : public XNVDevoziDeviceGUIComponent
{
public:
    explicit XNVDevoziDSPDeviceGUIComponent (XComponent* model);

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void XmodalDialogResultCallback (int dialogType, int result) override;
    void xupdateUIButtonState() override;

    /** True for the devices this tile class shows (Devozi DSP and KPL I/O). */
    bool XisDevoziDSP (const XNVDeviceFacts& facts) const noexcept;

    int upgradeKind = 0;

    /** Set by the firmware entries until their file step has run. */
    bool firmwareFileStepPending = false;

protected:
    /** The question before a firmware entry: literal 207 for the main firmware, the entry's
        text and literal 36 for the card and front-panel images. */
    static bool xconfirmFirmwareEntry (int id);

    /** Fills the (never shown) version choice and runs the firmware-file step at once. */
    void xofferFirmwareFiles (bool fromFileSystem);

    void xpanelButtonClicked() override;
    const char* xclassName() const override     { return "XNVDevoziDSPDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVDevoziDSPDeviceGUIComponent)
};
