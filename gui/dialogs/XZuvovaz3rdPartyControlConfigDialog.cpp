#include "gui/dialogs/XZuvovaz3rdPartyControlConfigDialog.h"

std::unique_ptr<XZuvovaz3rdPartyControlConfigDialog> XZuvovaz3rdPartyControlConfigDialog::C_Singleton;

XZuvovaz3rdPartyControlConfigDialog::XZuvovaz3rdPartyControlConfigDialog() : XControlDialogStandIn ("XZuvovaz3rdPartyControlConfigDialog", 1) {}

XZuvovaz3rdPartyControlConfigDialog* XZuvovaz3rdPartyControlConfigDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovaz3rdPartyControlConfigDialog());

    return C_Singleton.get();
}

void XZuvovaz3rdPartyControlConfigDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

void XZuvovaz3rdPartyControlConfigDialog::XsetupDialog (XControlBaseComponent* control)
{
    controlObject = control;
    xlogNotAvailable();
}
