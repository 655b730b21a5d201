#pragma once

#include "gui/networkview/tiles/XNVVirentolDeviceGUIComponent.h"

/**
    The network-view tile of a Virentol DSP processor: the Virentol tile plus an "Open Device
    Panel" button (enabled while the device is online, ready, of a supported firmware and logged
    in to), the export of the device's design, and the answers to mute and unmute.
    Message thread only.
*/
class XNVVirentolDSPDeviceGUIComponent : public XNVVirentolDeviceGUIComponent
{
public:
    explicit XNVVirentolDSPDeviceGUIComponent (XComponent* model);

    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void xupdateUIButtonState() override;

    /** "Export Device Design to File ...": the design and presets the processor read back,
        saved to a file the user chooses; true when the file was written. */
    bool XexportDesign();

protected:
    void xpanelButtonClicked() override;
    const char* xclassName() const override     { return "XNVVirentolDSPDeviceGUIComponent"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVVirentolDSPDeviceGUIComponent)
};
