#pragma once

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/window/XScrollWindow.h"
#include "foundation/widgets/window/XWorkAreaWindow.h"

/**
    The content of the network interface selection dialog: a centred prompt over a combo box of
    the computer's addresses. The two form a block 175 pixels high, centred vertically when the
    visible area is taller (contentOffset).

    Message thread only.
*/
class XNetworkInterfaceSelectionScreen : public XWorkAreaWindow
{
public:
    XNetworkInterfaceSelectionScreen();

    void resized() override;

    /** Top of the prompt-and-list block inside the screen. */
    int contentOffset = 0;

    juce::Label prompt;
    juce::ComboBox addressList;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNetworkInterfaceSelectionScreen)
};

/**
    "Network Interface Selection": picks one of the computer's addresses (the network page asks
    for it when the computer has more than one and the user starts the network statistic). One
    instance, created on first use; the caller fills it with XsetSelectionStringArray, registers
    itself as result listener and shows it with dialog type 1. The result is the chosen entry's
    ID (its position in the caller's list plus 1), or 0 for none; there is no Cancel, and
    closing the window gives 0.

    Message thread only.

    @see XDeviceSetupNetworkScreen
*/
class XNetworkInterfaceSelectionDialog : public XBaseDialog,
                                         public juce::Component,
                                         private juce::Button::Listener
{
public:
    static XNetworkInterfaceSelectionDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    /** Shows message over one entry per non-empty text of addresses, the entry's ID being its
        position plus 1 (an empty text leaves a gap), the first entry selected. Does nothing
        before the dialog exists. */
    static void XsetSelectionStringArray (const juce::String& message, const juce::StringArray& addresses);

    juce::Component* XgetDialogComponent() override     { return this; }

    /** The selected entry's ID, 0 when none: what "Ok" ends the dialog with. */
    int XgetSelectedID() const;

    void resized() override;

    juce::TextButton okButton;

    static XNetworkInterfaceSelectionDialog* C_Singleton;
    static XNetworkInterfaceSelectionScreen* C_networkScreen;
    static XScrollWindow* C_networkScroll;

    static constexpr int C_dialogType = 1;

private:
    XNetworkInterfaceSelectionDialog();
    ~XNetworkInterfaceSelectionDialog() override;

    void buttonClicked (juce::Button* button) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XNetworkInterfaceSelectionDialog)
};
