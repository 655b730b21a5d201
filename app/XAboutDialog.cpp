#include "app/XAboutDialog.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"

XAboutDialog* XAboutDialog::C_Singleton = nullptr;
XAboutScreen* XAboutDialog::C_aboutScreen = nullptr;

XAboutDialog* XAboutDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XAboutDialog();

    return C_Singleton;
}

void XAboutDialog::XdeleteInstance()
{
    delete C_Singleton;
    C_Singleton = nullptr;
}

XAboutDialog::XAboutDialog()
{
    screen = std::make_unique<XAboutScreen>();
    scroll = std::make_unique<XScrollWindow>();
    scroll->setScrollBarsShown (true, false, true, true);
    scroll->setViewedComponent (screen.get(), false);
    addAndMakeVisible (*scroll);
    C_aboutScreen = screen.get();

    okButton.setButtonText (XLabelText::XgetText (79));
    okButton.addListener (this);
    addAndMakeVisible (okButton);

    setSize (250, 300);
}

XAboutDialog::~XAboutDialog()
{
    scroll->setViewedComponent (nullptr, false);
    screen.reset();
    scroll.reset();
    C_aboutScreen = nullptr;
}

void XAboutDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    scroll->setBounds (scroll->getX(), scroll->getY(), w, h - 50);
    screen->XupdateContentSize (w, scroll->getMaximumVisibleHeight());
    okButton.setBounds ((w - 70) / 2, h - 40, 70, 30);
}

void XAboutDialog::buttonClicked (juce::Button*)
{
    XendDialog (0);
}
