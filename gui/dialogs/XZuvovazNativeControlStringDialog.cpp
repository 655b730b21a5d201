#include "gui/dialogs/XZuvovazNativeControlStringDialog.h"

std::unique_ptr<XZuvovazNativeControlStringDialog> XZuvovazNativeControlStringDialog::C_Singleton;

XZuvovazNativeControlStringDialog::XZuvovazNativeControlStringDialog() : XControlDialogStandIn ("XZuvovazNativeControlStringDialog", 1) {}

XZuvovazNativeControlStringDialog* XZuvovazNativeControlStringDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazNativeControlStringDialog());

    return C_Singleton.get();
}

void XZuvovazNativeControlStringDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

void XZuvovazNativeControlStringDialog::XsetupDialog (XControlBaseComponent* control)
{
    controlObject = control;
    xlogNotAvailable();
}
