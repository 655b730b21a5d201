#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Shows the modal alert boxes that model code raises (rename refused, link refused...).
    Implemented by the presenter installed in XMessageBox; the default presenter shows the
    toolkit's alert windows, and tests install one that answers from a script. The default
    presenter logs every box it puts on screen (INFO, "XMessageBox: shown" with the title in
    quotes and the text on one line; never what the user types into a prompt).
*/
class XMessageBoxPresenter
{
public:
    virtual ~XMessageBoxPresenter() = default;

    /** Shows a modal box with two buttons and returns when the user answered: true when the
        first button was pressed. */
    virtual bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                      const juce::String& message, const juce::String& button1Text,
                                      const juce::String& button2Text) = 0;

    /** Shows a notice with one button and returns at once. The default shows it through
        XpresentOkCancelBox's window kind without waiting; presenters for tests record it. */
    virtual void XpresentInfoBox (const juce::String& title, const juce::String& message, const juce::String& buttonText);

    /** Shows a modal box with three buttons and returns when the user answered: 1 for the
        first button, 2 for the second, 0 for the third (and when the box could not be shown).
        The default shows the toolkit's alert window. */
    virtual int XpresentYesNoCancelBox (juce::MessageBoxIconType icon, const juce::String& title,
                                        const juce::String& message, const juce::String& button1Text,
                                        const juce::String& button2Text, const juce::String& button3Text);

    /** Asks for one line of text; true with value replaced when the first button was pressed,
        false with value untouched otherwise. The default answers false (no text to give). */
    virtual bool XpresentTextInput (const juce::String& title, const juce::String& message, juce::String& value,
                                    bool password, const juce::String& button1Text, const juce::String& button2Text);
};

/**
    The alert boxes of the model: a warning with "Ok"/"Cancel" and a question with "Yes"/"No",
    titles and buttons from the label table in the current language.

    Model code calls the static operations; what actually shows the box is the installed
    presenter, so the model needs no window and tests can answer boxes without a display.

    Message thread only (the default presenter runs a modal loop; called from elsewhere it shows
    nothing, logs and answers false).
*/
class XMessageBox
{
public:
    /** Warning icon, title "Warning Detected.", buttons "Ok" and "Cancel". The answer (true for
        "Ok") is returned but no caller relies on it. */
    static bool XshowWarningMessage (const juce::String& message);

    /** Question icon, title "Please Select", buttons "Yes" and "No"; true for "Yes". */
    static bool XshowYesNoMessage (const juce::String& message);

    /** Information icon, title "Application Information", button "Ok"; returns at once. */
    static void XshowInfoMessage (const juce::String& message);

    /** Question icon, title "Please Select", buttons "Ok" and "Cancel"; true for "Ok". */
    static bool XshowOkCancelMessage (const juce::String& message);

    /** Question icon, title "Please Select", buttons "Yes", "No" and "Cancel": 1 for "Yes",
        2 for "No", 0 for "Cancel". */
    static int XshowYesNoCancelMessage (const juce::String& message);

    /** Question icon, title "Please Select", buttons "Yes" and "Cancel"; true for "Yes". */
    static bool XshowYesCancelMessage (const juce::String& message);

    /** One text field ("Ok" with Return, "Cancel" with Escape); with password set every
        character shows as a bullet. True and value replaced on "Ok" (also by an empty text);
        false and value untouched on "Cancel". */
    static bool XgetUserStringInput (const juce::String& title, const juce::String& message, juce::String& value, bool password);

    /** Installs the presenter (not owned) and returns the previous one; null restores the
        default toolkit presenter. */
    static XMessageBoxPresenter* XsetPresenter (XMessageBoxPresenter* presenter);

    /** The presenter in use. */
    static XMessageBoxPresenter& XgetPresenter();

    /** Label text numbers of the titles and buttons. */
    static constexpr int C_warningTitleLabel = 341;
    static constexpr int C_questionTitleLabel = 85;
    static constexpr int C_okLabel = 79;
    static constexpr int C_cancelLabel = 80;
    static constexpr int C_yesLabel = 81;
    static constexpr int C_noLabel = 82;
    static constexpr int C_infoTitleLabel = 83;

private:
    XMessageBox() = delete;
};
