#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "model/physical/XPhysicalDeviceWatch.h"

class XDevoziDevice;
class XDevoziPhysicalDevice;

/**
    The content of "Device I/O Config Conflict Warning": slot by slot, the card a discovered
    device reports beside the card of the project device mapped to it, each pair that does not
    match in pink, and the same for the Dante option card. It follows the discovered device
    and forgets it when the device is destroyed; what it shows stays.

    Message thread only.
*/
class XDeviceCardConfigWarningScreen : public juce::Component
{
public:
    XDeviceCardConfigWarningScreen();
    ~XDeviceCardConfigWarningScreen() override;

    /** Fills both columns from the two devices (not owned; both needed) and sizes the screen. */
    virtual void XactivateScreen (XDevoziDevice* projectDevice, XDevoziPhysicalDevice* physicalDevice);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Whether a reported card (definition ID; 0 or 9999999: none) matches the designed one
        (card object type; 0: none): the same card, or a reported card whose definition lists
        the designed one as compatible. */
    static bool XcardMatches (int reported, int designed);

    /** Where the reported cards' fields start: right of a caption column that holds the
        longest caption. */
    static int XgetFieldLeft();

    /** The discovered device shown; null before the first activation and once it is gone. */
    XDevoziPhysicalDevice* XgetPhysicalDevice() const noexcept;

    static constexpr int C_numSlots = 24;

    juce::TextEditor physicalFields[C_numSlots], designFields[C_numSlots], physicalDante, designDante;
    bool matches[C_numSlots + 1] {};
    bool slotsShown = false, danteShown = false;
    int slotCount = 0, slotTop = 0, slotHeight = 0, danteTop = 0, danteHeight = 0;

private:
    void xfillPair (juce::TextEditor& physical, juce::TextEditor& design, int reported, int designed,
                    bool match, bool shown);

    XPhysicalDeviceWatch physicalDevice;
    XDevoziDevice* projectDevice = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceCardConfigWarningScreen)
};

/**
    "Device I/O Config Conflict Warning" (dialog type 0, nobody hears its result): shown when a
    project device was mapped to a discovered Devozi device whose cards differ from the design.
    "Ok" ends it with 0.

    Message thread only.
*/
class XDeviceCardConfigWarningDialog : public XBaseDialog,
                                       public juce::Component,
                                       public juce::Button::Listener
{
public:
    static XDeviceCardConfigWarningDialog* XgetInstance();
    static void XdeleteInstance();

    /** Fills the screen for the two devices and shows the dialog (resizable, Escape closes,
        dialog type 0). */
    static void XshowForDevices (XDevoziDevice* projectDevice, XDevoziPhysicalDevice* physicalDevice);

    juce::Component* XgetDialogComponent() override     { return this; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    juce::Label warningText;
    juce::TextButton okButton;

    static XDeviceCardConfigWarningDialog* C_Singleton;
    static XDeviceCardConfigWarningScreen* C_warningScreen;
    static XScrollWindow* C_warningScroll;

private:
    XDeviceCardConfigWarningDialog();
    ~XDeviceCardConfigWarningDialog() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceCardConfigWarningDialog)
};
