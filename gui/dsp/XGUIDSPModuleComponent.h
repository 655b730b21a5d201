#pragma once

#include "foundation/dialogs/XModalDialogResultListener.h"
#include "gui/blocks/XGUIModuleConnectivityComponent.h"

class XDSPModuleComponent;

/**
    The block of one module of a device's DSP schematic: a connectivity block whose body is grey
    while the module is valid and darker when the device cannot run it, with a red marker while
    its 3rd-party control binding is highlighted. Its menu saves the module's values into a
    project preset (or a new one) and takes them out of the current one, removes the module's
    3rd-party control configuration (Devozi DSPs), copies, pastes and resets its parameters,
    exports and imports them as a module value file, and copies, deletes and arranges it. A
    change of the number of inputs, outputs or bands re-opens an open module editor; the "Load
    Coefficients" property reads an FIR filter's coefficients from a file.

    The hosting editor answers the preset and editor requests (XGUIComponentListener).

    Message thread only.

    @see XGUIConnectivityComponent, XDSPModuleComponent
*/
class XGUIDSPModuleComponent : public XGUIModuleConnectivityComponent,
                               public XModalDialogResultListener
{
public:
    explicit XGUIDSPModuleComponent (XComponent* model);
    ~XGUIDSPModuleComponent() override;

    void XobjectInitialize() override;
    void XobtainDataFromModel() override;
    bool XupdatePropertyAttributes (QueltaPropertyID id, juce::var& value) override;
    bool XpreparePopup (juce::PopupMenu* menu) override;
    void XperformPopupAction (int id) override;
    void paint (juce::Graphics& g) override;

    /** The new-preset dialog's end: its new preset (0 to 199) gets the module's values. Only
        the result of the dialog this block opened is taken. */
    void XmodalDialogResultCallback (int dialogType, int result) override;

    /** The module's value file written to / read from a file the user chooses. */
    void XexportModuleValues();
    void XimportModuleValues();

    /** Reads an FIR filter's coefficients from a file the user chooses, after asking. */
    void XloadCoefficients();

    /** Preset numbers offered: 70 for Virentol DSPs (device type 0), else 200. */
    int XgetPresetCount() const noexcept        { return dspDeviceType == 0 ? 70 : 200; }

    /** The dialog type of the new-preset dialog. */
    static constexpr int C_newPresetDialog = 1;
    /** The property that loads FIR coefficients. */
    static constexpr int C_loadCoefficientsProperty = 181;

    virtual bool XallowDelete()     { return true; }
    virtual bool XallowCopy()       { return true; }

    XDSPModuleComponent* XgetModuleModel() const noexcept;

    /** Set by blocks that choose their own colour (the IO card blocks). */
    bool fixedColour = false;
    int dspDeviceType = 0;
    /** True between opening the new-preset dialog and its result. */
    bool awaitingNewPreset = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGUIDSPModuleComponent)
};
