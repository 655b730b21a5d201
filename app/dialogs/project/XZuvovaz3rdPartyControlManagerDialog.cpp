#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerDialog.h"

#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerScreen.h"
#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XZuvovaz3rdPartyControlManagerDialog* XZuvovaz3rdPartyControlManagerDialog::C_Singleton = nullptr;
XZuvovaz3rdPartyControlManagerScreen* XZuvovaz3rdPartyControlManagerDialog::C_3rdPartyScreen = nullptr;
XScrollWindow* XZuvovaz3rdPartyControlManagerDialog::C_3rdPartyScroll = nullptr;

XZuvovaz3rdPartyControlManagerDialog* XZuvovaz3rdPartyControlManagerDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovaz3rdPartyControlManagerDialog();

    return C_Singleton;
}

void XZuvovaz3rdPartyControlManagerDialog::XdeleteInstance()
{
    // The rows point into the project: they go first.
    if (C_Singleton != nullptr)
        XsetupDialog (nullptr);

    delete C_Singleton;
    C_Singleton = nullptr;
}

void XZuvovaz3rdPartyControlManagerDialog::XsetupDialog (XProjectContainer* project)
{
    if (C_3rdPartyScreen != nullptr)
        C_3rdPartyScreen->XsetupScreen (project);
}

XZuvovaz3rdPartyControlManagerDialog::XZuvovaz3rdPartyControlManagerDialog()
{
    C_3rdPartyScreen = new XZuvovaz3rdPartyControlManagerScreen();
    C_3rdPartyScroll = new XScrollWindow();
    C_3rdPartyScroll->setViewedComponent (C_3rdPartyScreen, false);
    addAndMakeVisible (C_3rdPartyScroll);

    okButton.setButtonText (XLabelText::XgetText (79));
    okButton.addListener (this);
    addAndMakeVisible (okButton);
    setSize (940, 580);
}

XZuvovaz3rdPartyControlManagerDialog::~XZuvovaz3rdPartyControlManagerDialog()
{
    C_3rdPartyScroll->setViewedComponent (nullptr, false);
    delete C_3rdPartyScreen;
    delete C_3rdPartyScroll;
    C_3rdPartyScreen = nullptr;
    C_3rdPartyScroll = nullptr;
}

void XZuvovaz3rdPartyControlManagerDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        XLogger::Xlog (XLogLevelInfo, "XZuvovaz3rdPartyControlManagerDialog: closed");
        XendDialog (1);
    }
}

void XZuvovaz3rdPartyControlManagerDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovaz3rdPartyControlManagerDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    C_3rdPartyScroll->setBounds (C_3rdPartyScroll->getX(), C_3rdPartyScroll->getY(), w - 4, h - 54);
    C_3rdPartyScreen->setSize (w < 944 ? 920 : w - 24, C_3rdPartyScreen->getHeight());
    okButton.setBounds ((w - 74) / 2, h - 39, 70, 30);
}
