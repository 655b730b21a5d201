#include "app/XZuvovazProjectPasswordDialog.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

namespace
{
    constexpr int C_okLabel = 79;
}

XZuvovazProjectPasswordDialog* XZuvovazProjectPasswordDialog::C_Singleton = nullptr;
XZuvovazProjectPasswordScreen* XZuvovazProjectPasswordDialog::C_passwordScreen = nullptr;
XScrollWindow* XZuvovazProjectPasswordDialog::C_passwordScroll = nullptr;

XZuvovazProjectPasswordDialog* XZuvovazProjectPasswordDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazProjectPasswordDialog();

    return C_Singleton;
}

void XZuvovazProjectPasswordDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XZuvovazProjectPasswordDialog::XZuvovazProjectPasswordDialog()
{
    screen = std::make_unique<XZuvovazProjectPasswordScreen>();
    scroll = std::make_unique<XScrollWindow>();
    scroll->setViewedComponent (screen.get(), false);
    addAndMakeVisible (*scroll);
    C_passwordScreen = screen.get();
    C_passwordScroll = scroll.get();

    okButton.setButtonText (XLabelText::XgetText (C_okLabel));
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    setSize (550, 150);
}

XZuvovazProjectPasswordDialog::~XZuvovazProjectPasswordDialog()
{
    scroll->setViewedComponent (nullptr, false);
    screen.reset();
    scroll.reset();
    C_passwordScreen = nullptr;
    C_passwordScroll = nullptr;
}

void XZuvovazProjectPasswordDialog::XsetupDialog (XProjectContainer* newProject)
{
    project = newProject;
    screen->XsetupScreen (newProject);
    // Wider than 550 only where the language's status line and buttons need it.
    setSize (juce::jmax (550, screen->XgetNeededWidth() + 24), getHeight());
}

void XZuvovazProjectPasswordDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    scroll->setBounds (scroll->getX(), scroll->getY(), w - 4, h - 54);
    screen->setBounds (screen->getX(), screen->getY(), w < 504 ? 480 : w - 24, screen->getHeight());
    okButton.setBounds ((w - 74) / 2, h - 39, 70, 30);
}

void XZuvovazProjectPasswordDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazProjectPasswordDialog::buttonClicked (juce::Button*)
{
    XendDialog (0);
}
