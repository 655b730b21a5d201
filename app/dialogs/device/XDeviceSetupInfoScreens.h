#pragma once

#include "app/dialogs/device/XDeviceSetupScreen.h"

/**
    The read-only pages of the setup dialogs: the device's option cards ("Device Option
    Configuration") and its resource figures ("Resource Usage"). Figures and card IDs from a
    device are shown as reported, bounded first (slot count at most 24, unknown cards as "Empty
    Slot").

    Message thread only.
*/

//==============================================================================
class XDeviceSetupCardConfigScreen : public XDeviceSetupScreen
{
public:
    XDeviceSetupCardConfigScreen();

    void XactivateScreen (XPhysicalDevice* device) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override     { xupdateCardDescription(); }
    /** The old-BIOS warning follows the device's local status at once; the card fields are
        only rebuilt when the device announces a change of its cards. */
    void XdeviceLocalStatusFlagChangedHandler (XComponent*) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int C_numSlots = 24;

    juce::TextEditor cardFields[C_numSlots], danteField;
    int slotCount = 0, slotTop = 10, danteTop = 10;
    bool slotsShown = false, danteShown = false, oldBios = false;

private:
    void xupdateCardDescription();

    /** Whether the device's identity reports the old main-board BIOS (read under its lock). */
    bool xreadOldBios();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupCardConfigScreen)
};

//==============================================================================
class XDeviceSetupResourceScreen : public XDeviceSetupScreen
{
public:
    XDeviceSetupResourceScreen();

    void XactivateScreen (XPhysicalDevice* device) override;
    void XdeviceStatusFlagChangedHandler (XComponent*) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Temperature, DSP error count, then data, program and external memory of core 1 and 2. */
    juce::Label values[8];
    bool devoziDSP = false;

private:
    void xupdateResourceUsage();

    /** The figures last logged ("the device reports ..."), empty after each activation, so
        that each showing logs the first answer of the device once. */
    juce::String lastReading;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceSetupResourceScreen)
};
