#pragma once

#include "app/dialogs/project/XZuvovazPreferenceDebugScreen.h"
#include "app/dialogs/project/XZuvovazPreferenceEditingScreen.h"
#include "app/dialogs/project/XZuvovazPreferenceGeneralScreen.h"
#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    "System Preference": the "General", "Look & Feel" and "Debug Info" tabs over "Done", which
    saves "Settings.xml" when a tab changed a setting. There is no Cancel: every change is in the
    settings at once. One instance, created on first use and deleted at shutdown.

    Message thread only.
*/
class XZuvovazPreferenceDialog : public XBaseDialog,
                                 public juce::TabbedComponent,
                                 private juce::Button::Listener
{
public:
    static XZuvovazPreferenceDialog* XgetInstance();
    static void XdeleteInstance();

    /** Loads the screen of the current tab (what the shell does before showing the dialog). */
    void XactivateCurrentScreen();

    juce::Component* XgetDialogComponent() override { return this; }
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** "Done": saves when modified, then ends with 0. */
    void XpressDone();

    int currentTab = 0;
    juce::TextButton doneButton;

    static XZuvovazPreferenceDialog* C_Singleton;
    static XZuvovazPreferenceGeneralScreen* C_generalScreen;
    static XScrollWindow* C_generalScroll;
    static XZuvovazPreferenceEditingScreen* C_editingScreen;
    static XScrollWindow* C_editingScroll;
    static XZuvovazPreferenceDebugScreen* C_debugScreen;
    static XScrollWindow* C_debugScroll;

private:
    XZuvovazPreferenceDialog();
    ~XZuvovazPreferenceDialog() override;
    void buttonClicked (juce::Button*) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazPreferenceDialog)
};
