#pragma once

#include "foundation/dialogs/XBaseDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The start-up dialog: a new project, an existing project, the network view, the Dante view
    or leaving the application, and a tick box that switches the dialog off for later starts
    (DISPLAY_STARTUP). One instance, created on first use and deleted at shutdown.

    Results: 1 new project, 2 open a project, 3 network view, 4 Dante view, -1 exit (0 when the
    window's close button ends it). Message thread only.
*/
class XZuvovazStartUpDialog : public XBaseDialog,
                              public juce::Component,
                              private juce::Button::Listener
{
public:
    /** The one instance, built on first use. */
    static XZuvovazStartUpDialog* XgetInstance();

    /** Shutdown: deletes the instance when it exists. */
    static void XdeleteInstance();

    /** Sets the logo (an embedded image resource; empty clears it) and the caption. */
    void XloadDialogData (const juce::String& resourceName, const juce::String& caption);

    /** The logo's drawn size: fitted into 150 x 50 with its proportions kept. */
    static juce::Rectangle<int> XfitLogo (int width, int height);

    /** The buttons in result order 1 to 4, then "Exit" (-1), and the do-not-show toggle. */
    juce::Button* XgetChoiceButton (int index);
    juce::ToggleButton& XgetDoNotShowToggle() noexcept { return doNotShow; }

    /** The last result a button gave (also when no dialog window held the dialog). */
    int XgetLastResult() const noexcept { return lastResult; }

    juce::Component* XgetDialogComponent() override { return this; }
    void paint (juce::Graphics&) override;
    void resized() override;

    static XZuvovazStartUpDialog* C_Singleton;

private:
    XZuvovazStartUpDialog();
    void buttonClicked (juce::Button*) override;

    juce::Image logo;
    int logoWidth = 0, logoHeight = 0;
    juce::Label caption;
    juce::Label descriptions[4];
    juce::Label reminder;
    juce::TextButton choices[4];
    juce::ToggleButton doNotShow;
    juce::TextButton exitButton;
    int lastResult = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazStartUpDialog)
};
