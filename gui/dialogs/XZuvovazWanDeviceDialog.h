#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class XZuvovazWanDeviceScreen;

/**
    "Search for Remote Device": adds a Devozi device of another network segment by its IP
    address (see XZuvovazWanDeviceScreen). Connect ends it with 0, Cancel and closing the window
    with -1. One instance, created on first use, 600 x 280.

    Message thread only.
*/
class XZuvovazWanDeviceDialog : public XBaseDialog,
                                public juce::Component
{
public:
    static XZuvovazWanDeviceDialog* XgetInstance();

    /** Deletes the instance with its screen (at shutdown). */
    static void XdeleteInstance();

    static XZuvovazWanDeviceScreen* C_wanScreen;

    juce::Component* XgetDialogComponent() override { return this; }
    int XgetCloseResult() const override { return -1; }

    void XdialogScreenActionHandler (QueltaDialogScreenAction action) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    XZuvovazWanDeviceDialog();
    friend struct std::default_delete<XZuvovazWanDeviceDialog>;
    ~XZuvovazWanDeviceDialog() override;

    static std::unique_ptr<XZuvovazWanDeviceDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazWanDeviceDialog)
};
