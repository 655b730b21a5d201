#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/property/XPropertyInputBoxListener.h"
#include "foundation/widgets/property/XStringComboBox.h"
#include "foundation/widgets/window/XScrollWindow.h"

class XCardConnectivityComponent;
class XDevoziDeviceDefinition;
class XModalDialogResultListener;

/** Where the sections of the card configuration screen go for a dropped Devozi device: the
    card slots, the Dante option card and the scheduler and controller, each on or off with its
    top and height, and the screen's height. A pure function of the definition's flags. */
struct XCardDialogLayout
{
    struct Flags
    {
        bool hasDefinition = true;
        bool slotsConfigurable = false;
        int maximumCards = 0;
        bool danteOption = false;
        bool isDevoziProcessor = false;
        bool scheduler = false;
        bool controller = false;
    };

    struct Section
    {
        bool on = false;
        int top = 0;
        int height = 0;
    };

    int slotCount = 0;
    Section cards, dante, scheduler;
    int totalHeight = 80;
    int screenHeight = 45;

    static XCardDialogLayout XlayOut (const Flags& flags);

    static constexpr int C_maxSlots = 24;
};

/**
    The content of "Device Option Configuration": for a Devozi device just dropped into the
    project, one choice list per card slot, the Dante option card and, for a Devozi processor
    whose model can take them, the project scheduler and controller roles. Every choice goes to
    the device at once through its properties; a slot choice the device's analog channel limits
    refuse shows the device's reason and the list snaps back to the device's card.

    Message thread only.
*/
class XDeviceCardConfigScreen : public XPropertyInputBoxListener,
                                public juce::Component
{
public:
    XDeviceCardConfigScreen();
    ~XDeviceCardConfigScreen() override;

    /** Prepares the screen for device (not owned; null shows the "no options" text): the
        lists, their options and property IDs by the definition and the device's rate, the
        visible sections, the current choices and the screen's height. */
    void XprepareForDevice (XCardConnectivityComponent* device);

    /** Shows the device's current card, Dante card and roles in every list. */
    void XupdateCardSelection();

    /** A choice of one list: the slot lists (114 to 137) pass the device's slot check first. */
    void XpropertyDataChangedHandler (int propertyID, juce::var& value) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Lets go of the device when the dialog ends (the project may delete it later). */
    void XforgetDevice() noexcept       { device = nullptr; definition = nullptr; }

    /** The device being configured (not owned); null when none. */
    XCardConnectivityComponent* XgetDevice() const noexcept     { return device; }

    /** True when a section shows (else the screen says there is nothing to configure). */
    bool XhasOptions() const noexcept   { return layout.cards.on || layout.dante.on || layout.scheduler.on; }

    /** Where the lists start: right of a caption column that holds the longest caption. */
    static int XgetFieldLeft();

    static constexpr int C_numSlots = 24;

    juce::Label introduction, schedulerText, controllerText;
    XStringComboBox slotLists[C_numSlots], danteList, schedulerList, controllerList;

    XCardDialogLayout layout;

private:
    void xshowList (XStringComboBox& list, bool on);

    XCardConnectivityComponent* device = nullptr;
    XDevoziDeviceDefinition* definition = nullptr;
    bool devoziDevice = false;
    bool processor = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceCardConfigScreen)
};

/**
    "Device Option Configuration" (dialog type 2): shown by the project editor when a
    card-configurable Devozi device was dropped. Its one "Ok" ends it with 0; every choice was
    already applied.

    Message thread only.
*/
class XDeviceCardConfigDialog : public XBaseDialog,
                                public juce::Component,
                                public juce::Button::Listener
{
public:
    static XDeviceCardConfigDialog* XgetInstance();
    static void XdeleteInstance();

    /** Prepares the screen for device, registers listener (may be null) for the result and
        shows the dialog: title "Device Option Configuration", resizable, not closed by Escape,
        dialog type 2. */
    static void XshowForDevice (XCardConnectivityComponent* device, XModalDialogResultListener* listener);

    juce::Component* XgetDialogComponent() override     { return this; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    /** Leaving its window (Ok or the close button) ends the screen's hold on the device. */
    void parentHierarchyChanged() override;

    juce::TextButton okButton;

    static XDeviceCardConfigDialog* C_Singleton;
    static XDeviceCardConfigScreen* C_configScreen;
    static XScrollWindow* C_configScroll;

    static constexpr int C_dialogType = 2;

private:
    XDeviceCardConfigDialog();
    ~XDeviceCardConfigDialog() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDeviceCardConfigDialog)
};
