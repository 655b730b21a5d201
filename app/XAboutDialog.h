#pragma once

#include "app/XAboutScreen.h"

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The about dialog: the about screen in a vertically scrolling window above an OK button.
    One instance, created on first use and deleted at shutdown. Message thread only.
*/
class XAboutDialog : public XBaseDialog,
                     public juce::Component,
                     private juce::Button::Listener
{
public:
    static XAboutDialog* XgetInstance();
    static void XdeleteInstance();

    /** The screen, while the dialog exists. */
    static XAboutScreen* C_aboutScreen;

    juce::Component* XgetDialogComponent() override { return this; }
    void resized() override;

    static XAboutDialog* C_Singleton;

private:
    XAboutDialog();
    ~XAboutDialog() override;
    void buttonClicked (juce::Button*) override;

    juce::TextButton okButton;
    std::unique_ptr<XScrollWindow> scroll;
    std::unique_ptr<XAboutScreen> screen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XAboutDialog)
};
