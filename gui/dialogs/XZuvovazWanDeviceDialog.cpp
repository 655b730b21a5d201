#include "gui/dialogs/XZuvovazWanDeviceDialog.h"

#include "gui/base/XGUIConstant.h"
#include "gui/dialogs/XZuvovazWanDeviceScreen.h"

std::unique_ptr<XZuvovazWanDeviceDialog> XZuvovazWanDeviceDialog::C_Singleton;
XZuvovazWanDeviceScreen* XZuvovazWanDeviceDialog::C_wanScreen = nullptr;

XZuvovazWanDeviceDialog* XZuvovazWanDeviceDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazWanDeviceDialog());

    return C_Singleton.get();
}

void XZuvovazWanDeviceDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

XZuvovazWanDeviceDialog::XZuvovazWanDeviceDialog()
{
    C_wanScreen = new XZuvovazWanDeviceScreen();
    C_wanScreen->screenListeners.add (this);
    addAndMakeVisible (C_wanScreen);
    setSize (600, 280);
}

XZuvovazWanDeviceDialog::~XZuvovazWanDeviceDialog()
{
    C_wanScreen->screenListeners.removeAllInstancesOf (this);
    delete C_wanScreen;
    C_wanScreen = nullptr;
}

void XZuvovazWanDeviceDialog::XdialogScreenActionHandler (QueltaDialogScreenAction action)
{
    if (action == QueltaDialogScreenAction::confirm)
        XendDialog (0);
    else if (action == QueltaDialogScreenAction::cancel)
        XendDialog (-1);
}

void XZuvovazWanDeviceDialog::paint (juce::Graphics& g)
{
    g.fillAll (XGUIConstant::C_dialogScreenBackgroundColour);
}

void XZuvovazWanDeviceDialog::resized()
{
    if (C_wanScreen != nullptr)
        C_wanScreen->setSize (getWidth() - 4, getHeight() - 4);
}
