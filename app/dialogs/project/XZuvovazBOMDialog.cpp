#include "app/dialogs/project/XZuvovazBOMDialog.h"

#include "app/dialogs/project/XZuvovazBOMScreen.h"
#include "foundation/text/XLabelText.h"
#include "gui/base/XGUIConstant.h"

XZuvovazBOMDialog* XZuvovazBOMDialog::C_Singleton = nullptr;
XZuvovazBOMScreen* XZuvovazBOMDialog::C_BOMScreen = nullptr;
XScrollWindow* XZuvovazBOMDialog::C_BOMScroll = nullptr;

XZuvovazBOMDialog* XZuvovazBOMDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = new XZuvovazBOMDialog();

    return C_Singleton;
}

void XZuvovazBOMDialog::XdeleteInstance()
{
    // The rows point into the project: they go first.
    if (C_Singleton != nullptr)
        XsetupDialog (nullptr);

    delete C_Singleton;
    C_Singleton = nullptr;
}

void XZuvovazBOMDialog::XsetupDialog (XProjectContainer* project)
{
    if (C_BOMScreen != nullptr)
        C_BOMScreen->XsetupScreen (project);
}

XZuvovazBOMDialog::XZuvovazBOMDialog()
{
    C_BOMScreen = new XZuvovazBOMScreen();
    C_BOMScroll = new XScrollWindow();
    C_BOMScroll->setViewedComponent (C_BOMScreen, false);
    addAndMakeVisible (C_BOMScroll);

    okButton.setButtonText (XLabelText::XgetText (79));
    okButton.addListener (this);
    addAndMakeVisible (okButton);
    setSize (900, 580);
}

XZuvovazBOMDialog::~XZuvovazBOMDialog()
{
    C_BOMScroll->setViewedComponent (nullptr, false);
    delete C_BOMScreen;
    delete C_BOMScroll;
    C_BOMScreen = nullptr;
    C_BOMScroll = nullptr;
}

void XZuvovazBOMDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        XendDialog (1);
}

void XZuvovazBOMDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazBOMDialog::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    C_BOMScroll->setBounds (C_BOMScroll->getX(), C_BOMScroll->getY(), w - 4, h - 54);
    C_BOMScreen->setSize (w < 904 ? 880 : w - 24, C_BOMScreen->getHeight());
    okButton.setBounds ((w - 74) / 2, h - 39, 70, 30);
}
