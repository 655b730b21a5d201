#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The frame of the tabbed setup dialogs: tabs at the top over "Done", a grey border, and each
    page in a scroll window that keeps it at least 480 pixels wide. "Done" and closing the
    window both end the setup, so no page keeps polling a device once the dialog is gone;
    "Done" then ends the dialog with 0.

    Message thread only.

    @see XDeviceSetupTabbedDialog, XDanteDeviceSetupDialog
*/
class XSetupDialogFrame : public XBaseDialog,
                          public juce::TabbedComponent,
                          private juce::Button::Listener
{
public:
    juce::Component* XgetDialogComponent() override     { return this; }

    /** "Done": ends the setup and the dialog with 0. */
    void XpressDone();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

    juce::TextButton doneButton;

protected:
    /** Tabs at the top, "Done", 600 x 460. */
    XSetupDialogFrame();

    /** True while a device is being set up: only then does closing the window end the setup. */
    virtual bool xisSettingUp() const = 0;

    /** Deactivates the shown page and forgets the device, without ending the modal state. */
    virtual void xendSetup() = 0;

    /** Sizes a page's scroll window to the dialog and the page to the scroll window's width. */
    void xlayoutPage (juce::Component& scroll, juce::Component& page) const;

private:
    void buttonClicked (juce::Button* button) override;

    bool wasInWindow = false;

    JUCE_DECLARE_NON_COPYABLE (XSetupDialogFrame)
};
