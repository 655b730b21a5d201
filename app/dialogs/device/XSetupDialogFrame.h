#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The frame of the tabbed setup dialogs: tabs at the top over "Done", a grey border, and each
    page in a scroll window that keeps it at least 480 pixels wide. "Done" and closing the
    window both end the setup, so no page keeps polling a device once the dialog is gone;
    "Done" then ends the dialog with 0. When the device being set up is destroyed the dialog
    stays open: a notice above the page says that the device has left the network, and every
    page is disabled, since nothing on it reaches the device any more.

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

    /** True while the dialog says that its device is gone. */
    bool XisShowingDeviceGone() const noexcept             { return goneNotice.isVisible(); }

    /** The background of the notice (scripts find the notice on the screen by it). */
    static const juce::Colour C_goneNoticeColour;

    juce::TextButton doneButton;
    juce::Label goneNotice;

protected:
    /** Tabs at the top, "Done", 600 x 460. */
    XSetupDialogFrame();

    /** True while a device is being set up: only then does closing the window end the setup. */
    virtual bool xisSettingUp() const = 0;

    /** Deactivates the shown page and forgets the device, without ending the modal state. */
    virtual void xendSetup() = 0;

    /** Sizes a page's scroll window to the dialog (below the notice while it shows) and the
        page to the scroll window's width. */
    void xlayoutPage (juce::Component& scroll, juce::Component& page) const;

    /** Shows (true) or takes away the notice that the device is gone, disabling or enabling
        every page with it; the notice is logged as shown. */
    void xshowDeviceGone (bool gone);

private:
    void buttonClicked (juce::Button* button) override;

    /** The notice's height for the current width: as many lines as its text needs. */
    int xgetNoticeHeight() const;

    bool wasInWindow = false;

    JUCE_DECLARE_NON_COPYABLE (XSetupDialogFrame)
};
