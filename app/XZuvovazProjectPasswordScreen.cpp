#include "app/XZuvovazProjectPasswordScreen.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/XMessageBox.h"
#include "gui/base/XGUIConstant.h"
#include "model/project/XProjectContainer.h"
#include "model/project/XProjectPassword.h"

namespace
{
    constexpr int C_securityLabel = 217;
    constexpr int C_clearLabel = 222;
    constexpr int C_changeLabel = 223;
    constexpr int C_addLabel = 224;

    constexpr int C_mismatchMessage = 46;
    constexpr int C_wrongPasswordMessage = 47;
    constexpr int C_confirmClearMessage = 48;
    constexpr int C_noPasswordMessage = 128;
    constexpr int C_hasPasswordMessage = 129;
    constexpr int C_enterPasswordMessage = 130;
    constexpr int C_newPasswordMessage = 131;
    constexpr int C_confirmPasswordMessage = 132;
    constexpr int C_passwordSetMessage = 133;
    constexpr int C_passwordClearedMessage = 134;
    constexpr int C_emptyPasswordMessage = 497;

    /** Asks for one masked text under the "Change Password" title; false when cancelled. */
    bool xprompt (int message, juce::String& entered)
    {
        entered = juce::String();
        return XMessageBox::XgetUserStringInput (XLabelText::XgetText (C_changeLabel), XLiteral::XgetText (message), entered, true);
    }
}


XZuvovazProjectPasswordScreen::XZuvovazProjectPasswordScreen()
{
    clearButton.setButtonText (XLabelText::XgetText (C_clearLabel));
    changeButton.setButtonText (XLabelText::XgetText (C_changeLabel));
    clearButton.addListener (this);
    changeButton.addListener (this);
    addAndMakeVisible (clearButton);
    addAndMakeVisible (changeButton);
    setSize (500, 60);
}

XZuvovazProjectPasswordScreen::~XZuvovazProjectPasswordScreen() = default;

void XZuvovazProjectPasswordScreen::XsetupScreen (XProjectContainer* newProject)
{
    project = newProject;
    hasProject = project != nullptr;
    int height = 10;

    if (hasProject)
    {
        y0 = 10;
        addAndMakeVisible (clearButton);
        addAndMakeVisible (changeButton);
        xshowState();
        height = 75;
    }
    else
    {
        removeChildComponent (&clearButton);
        removeChildComponent (&changeButton);
    }

    setSize (getWidth(), height);
    resized();
    repaint();
}

void XZuvovazProjectPasswordScreen::xshowState()
{
    hasPassword = project != nullptr && project->XisPasswordProtected();
    changeButton.setButtonText (XLabelText::XgetText (hasPassword ? C_changeLabel : C_addLabel));
    clearButton.setEnabled (hasPassword);
    resized();
    repaint();
}

juce::String XZuvovazProjectPasswordScreen::XgetStatusText() const
{
    return XLiteral::XgetText (hasPassword ? C_hasPasswordMessage : C_noPasswordMessage);
}

void XZuvovazProjectPasswordScreen::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);

    if (! hasProject)
        return;

    const auto w = getWidth();
    g.setColour (XGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle (50.0f, (float) y0, (float) (w - 100), 55.0f, 5.0f, 1.0f);

    g.setColour (XGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont (XLookAndFeel::C_fontSizeMedium);
    g.drawText (XLabelText::XgetText (C_securityLabel), 55, y0 + 2, 400, 15, juce::Justification::centredLeft);
    g.setFont (XLookAndFeel::C_fontSizeLarge);
    g.drawText (XgetStatusText(), 75, y0 + 20, XgetStatusWidth(), 20, juce::Justification::centredLeft);
}

int XZuvovazProjectPasswordScreen::XgetStatusWidth() const
{
    // Up to the buttons, which widen leftwards for longer texts.
    return (hasProject ? clearButton.getX() : getWidth() - 250) - 75;
}

int XZuvovazProjectPasswordScreen::XgetNeededWidth()
{
    // The status line, then both buttons and the 70 the group leaves on the right.
    const juce::Font font (XLookAndFeel::C_fontSizeLarge);
    const auto status = juce::jmax (font.getStringWidth (XLiteral::XgetText (C_noPasswordMessage)),
                                    font.getStringWidth (XLiteral::XgetText (C_hasPasswordMessage)));
    return juce::jmax (500, 75 + status + 10 + XLookAndFeel::XtextButtonWidth (clearButton, 25, 90)
                                + XLookAndFeel::XtextButtonWidth (changeButton, 25, 90) + 70);
}

void XZuvovazProjectPasswordScreen::resized()
{
    if (! hasProject)
        return;

    // Right-aligned, each as wide as its text needs (at least 90).
    const auto w = getWidth();
    const auto changeWidth = XLookAndFeel::XtextButtonWidth (changeButton, 25, 90);
    const auto clearWidth = XLookAndFeel::XtextButtonWidth (clearButton, 25, 90);
    changeButton.setBounds (w - 70 - changeWidth, y0 + 20, changeWidth, 25);
    clearButton.setBounds (w - 70 - changeWidth - clearWidth, y0 + 20, clearWidth, 25);
}

void XZuvovazProjectPasswordScreen::buttonClicked (juce::Button* button)
{
    if (project == nullptr)
        return;

    if (button == &clearButton)
        xclearPassword();
    else if (button == &changeButton)
        xchangePassword();
}

bool XZuvovazProjectPasswordScreen::xverifyCurrentPassword()
{
    juce::String entered;

    if (! xprompt (C_enterPasswordMessage, entered))
        return false;

    // An empty entry never opens a protected project's settings.
    const bool accepted = entered.isNotEmpty() && project->XverifyProjectPassword (entered);
    entered = juce::String();

    if (! accepted)
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_wrongPasswordMessage));

    return accepted;
}

void XZuvovazProjectPasswordScreen::xclearPassword()
{
    if (hasPassword && ! xverifyCurrentPassword())
        return;

    if (! XMessageBox::XshowYesNoMessage (XLiteral::XgetText (C_confirmClearMessage)))
        return;

    project->XsetProjectPassword ({});
    xshowState();
    XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_passwordClearedMessage));
}

void XZuvovazProjectPasswordScreen::xchangePassword()
{
    if (hasPassword && ! xverifyCurrentPassword())
        return;

    juce::String first, second;

    if (! xprompt (C_newPasswordMessage, first) || ! xprompt (C_confirmPasswordMessage, second))
        return;

    // Compared in full whatever the texts, so the time taken tells nothing about them.
    const bool same = XProjectPassword::XconstantTimeEquals (first, second);
    second = juce::String();

    if (! same)
    {
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_mismatchMessage));
        return;
    }

    // An empty password would leave the project unprotected while the user believes it is set.
    if (first.isEmpty())
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_emptyPasswordMessage));
        return;
    }

    const bool stored = project->XsetProjectPassword (first);
    first = juce::String();
    xshowState();

    if (stored)
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (C_passwordSetMessage));
    else
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (C_mismatchMessage));
}
