#pragma once

#include "gui/blocks/XGUIModuleConnectivityComponent.h"

class XDSPModuleComponent;

/**
    The block of one module of a device's DSP schematic: a connectivity block whose body is grey
    while the module is valid and darker when the device cannot run it, with a red marker while
    its 3rd-party control binding is highlighted. Its menu removes the module's 3rd-party
    control configuration (Devozi DSPs) and copies, deletes and arranges it; the preset,
    parameter and file entries come with the schematic editor.

    Message thread only.

    @see XGUIConnectivityComponent
*/
class XGUIDSPModuleComponent : public XGUIModuleConnectivityComponent
{
public:
    explicit XGUIDSPModuleComponent (XComponent* model);

    void XobjectInitialize() override;
    void XobtainDataFromModel() override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void paint (juce::Graphics& g) override;

    virtual bool XallowDelete()     { return true; }
    virtual bool XallowCopy()       { return true; }

    XDSPModuleComponent* XgetModuleModel() const noexcept;

    /** Set by blocks that choose their own colour (the IO card blocks). */
    bool fixedColour = false;
    int dspDeviceType = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDSPModuleComponent)
};
