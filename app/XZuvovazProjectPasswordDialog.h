#pragma once

#include "app/XZuvovazProjectPasswordScreen.h"

#include "foundation/dialogs/XBaseDialog.h"
#include "foundation/widgets/window/XScrollWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    "Project Password Setup": the password screen of the open project in a scrolling window
    above an "Ok" button. One instance, created on first use and deleted at shutdown; the
    console binds it to the open project each time it shows it (dialog type 7).

    Message thread only.
*/
class XZuvovazProjectPasswordDialog : public XBaseDialog,
                                      public juce::Component,
                                      private juce::Button::Listener
{
public:
    static XZuvovazProjectPasswordDialog* XgetInstance();
    static void XdeleteInstance();

    /** Binds the dialog and its screen to the project (null: none). */
    void XsetupDialog (XProjectContainer* project);

    juce::Component* XgetDialogComponent() override { return this; }
    void resized() override;
    void paint (juce::Graphics&) override;

    static XZuvovazProjectPasswordDialog* C_Singleton;
    static XZuvovazProjectPasswordScreen* C_passwordScreen;
    static XScrollWindow* C_passwordScroll;

private:
    XZuvovazProjectPasswordDialog();
    ~XZuvovazProjectPasswordDialog() override;
    void buttonClicked (juce::Button*) override;

    XProjectContainer* project = nullptr;
    juce::TextButton okButton;
    std::unique_ptr<XScrollWindow> scroll;
    std::unique_ptr<XZuvovazProjectPasswordScreen> screen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazProjectPasswordDialog)
};
