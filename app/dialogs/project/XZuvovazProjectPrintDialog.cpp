#include "app/dialogs/project/XZuvovazProjectPrintDialog.h"

#include "app/dialogs/project/XZuvovazProjectPrintScreen.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XZuvovazProjectPrintDialog* XZuvovazProjectPrintDialog::C_Singleton = nullptr;
XZuvovazProjectPrintScreen* XZuvovazProjectPrintDialog::C_PrintScreen = nullptr;
XScrollWindow* XZuvovazProjectPrintDialog::C_PrintScroll = nullptr;

XZuvovazProjectPrintDialog* XZuvovazProjectPrintDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazProjectPrintDialog();

    return C_Singleton;
}

void XZuvovazProjectPrintDialog::XdeleteInstance()
{
    if (C_PrintScreen != nullptr)
        C_PrintScreen->XdeActivateScreen();

    delete C_Singleton;
    C_Singleton = nullptr;
}

void XZuvovazProjectPrintDialog::XsetupDialog (XProjectContainer* project)
{
    if (C_PrintScreen != nullptr)
        C_PrintScreen->XsetupScreen (project);
}

XZuvovazProjectPrintDialog::XZuvovazProjectPrintDialog()
{
    C_PrintScreen = new XZuvovazProjectPrintScreen();
    C_PrintScroll = new XScrollWindow();
    C_PrintScroll->setViewedComponent (C_PrintScreen, false);
    addAndMakeVisible (C_PrintScroll);

    okButton.setButtonText (XLabelText::XgetText (79));
    okButton.addListener (this);
    addAndMakeVisible (okButton);
    setSize (700, 580);
}

XZuvovazProjectPrintDialog::~XZuvovazProjectPrintDialog()
{
    C_PrintScroll->setViewedComponent (nullptr, false);
    delete C_PrintScreen;
    delete C_PrintScroll;
    C_PrintScreen = nullptr;
    C_PrintScroll = nullptr;
}

void XZuvovazProjectPrintDialog::buttonClicked (juce::Button* button)
{
    if (button != &okButton)
        return;

    if (C_PrintScreen != nullptr)
        C_PrintScreen->XdeActivateScreen();

    XendDialog (1);
}

void XZuvovazProjectPrintDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazProjectPrintDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    C_PrintScroll->setBounds (C_PrintScroll->getX(), C_PrintScroll->getY(), w - 4, h - 54);
    C_PrintScreen->setSize (w < 504 ? 480 : w - 24, C_PrintScreen->getHeight());
    okButton.setBounds ((w - 74) / 2, h - 39, 70, 30);
}
