#pragma once

#include "gui/networkview/tiles/XNVDevoziDSPDeviceGUIComponent.h"

/**
    The network-view tile of a KPL I/O panel: the Devozi DSP tile whose panel button opens the
    simple control panel, or, while the device reports settings that differ from this software
    version, becomes "Reload Device Settings", which clears the device's user data after a
    question that says so. Message thread only.
*/
class XNVDevoziKPLIODeviceGUIComponent : public XNVDevoziDSPDeviceGUIComponent
{
public:
    explicit XNVDevoziKPLIODeviceGUIComponent (XComponent* model) : XNVDevoziDSPDeviceGUIComponent (model) {}

    void XperformPopupAction (int id) override;
    void xupdateUIButtonState() override;

protected:
    void xpanelButtonClicked() override;
    void xupdateDeviceLocalStatusFlag (unsigned int flags) override;
    const char* xclassName() const override     { return "XNVDevoziKPLIODeviceGUIComponent"; }

private:
    bool xsettingsDiffer() const noexcept       { return localStatusFlags != 0xffffffffu && (localStatusFlags & 0x80) != 0; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNVDevoziKPLIODeviceGUIComponent)
};
