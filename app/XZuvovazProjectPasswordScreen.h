#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class XProjectContainer;

/**
    The content of the project password dialog: a "Device Security" group with the project's
    password state and the buttons that clear it and add or change it. Every change asks for the
    current password first when the project has one; prompts and answers go through XMessageBox.

    The project keeps only a salted hash of its password (XProjectContainer::XsetProjectPassword);
    an entered password is never logged and lives no longer than the button press.

    Message thread only.
*/
class XZuvovazProjectPasswordScreen : public juce::Component,
                                      private juce::Button::Listener
{
public:
    XZuvovazProjectPasswordScreen();
    ~XZuvovazProjectPasswordScreen() override;

    /** Binds the screen to a project (null: no project, no buttons) and lays it out. */
    void XsetupScreen (XProjectContainer* project);

    /** The two buttons (tests press them). */
    juce::TextButton& XgetClearButton() noexcept    { return clearButton; }
    juce::TextButton& XgetChangeButton() noexcept   { return changeButton; }

    /** The status line as painted. */
    juce::String XgetStatusText() const;

    /** The width of the status line: from its left edge to the buttons. */
    int XgetStatusWidth() const;

    /** The width the status line and the buttons need in the current language, at least 500. */
    int XgetNeededWidth();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void xclearPassword();
    void xchangePassword();
    bool xverifyCurrentPassword();
    void xshowState();

    XProjectContainer* project = nullptr;
    bool hasProject = false;
    int y0 = 10;
    juce::TextButton clearButton;
    juce::TextButton changeButton;
    bool hasPassword = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazProjectPasswordScreen)
};
