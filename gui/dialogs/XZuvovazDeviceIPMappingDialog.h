#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XDeviceGenericParameterID;
class XGenericParameterIDDescription;
class XScrollWindow;
class XZuvovazDeviceIPMappingScreen;

/**
    "Device Control IP Setup": the control IP address of a project device and the values of the
    device-specific parameters of its protocol. "Ok" copies the edited values into the device's
    attributes and ends with 0; "Cancel" and closing the window end with 1 and leave them as they
    were. The opener reads the address from the screen afterwards. One instance, created on
    first use.

    Message thread only.
*/
class XZuvovazDeviceIPMappingDialog : public XBaseDialog,
                                      public juce::Component,
                                      public juce::Button::Listener
{
public:
    static XZuvovazDeviceIPMappingDialog* XgetInstance();

    /** Deletes the instance with its screen (at shutdown). */
    static void XdeleteInstance();

    /** Loads one device into the screen (see XZuvovazDeviceIPMappingScreen::XsetupScreen). */
    void XsetupDialog (const juce::String& ip, XDeviceGenericParameterID* deviceAttributes,
                       juce::Array<XGenericParameterIDDescription*>* descriptions);

    /** The size its opener gives it: 640 x 130, or 640 x (180 + 25 per parameter). */
    static juce::Rectangle<int> XgetDialogSize (int numParameters);

    static XZuvovazDeviceIPMappingScreen* C_genericScreen;
    static XScrollWindow* C_genericScroll;

    juce::TextButton okButton, cancelButton;

    juce::Component* XgetDialogComponent() override { return this; }
    int XgetCloseResult() const override { return 1; }

    void buttonClicked (juce::Button*) override;
    void focusGained (juce::Component::FocusChangeType) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    XZuvovazDeviceIPMappingDialog();
    friend struct std::default_delete<XZuvovazDeviceIPMappingDialog>;
    ~XZuvovazDeviceIPMappingDialog() override;

    static std::unique_ptr<XZuvovazDeviceIPMappingDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazDeviceIPMappingDialog)
};
