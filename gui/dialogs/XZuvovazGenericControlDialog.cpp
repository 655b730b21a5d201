#include "gui/dialogs/XZuvovazGenericControlDialog.h"

std::unique_ptr<XZuvovazGenericControlDialog> XZuvovazGenericControlDialog::C_Singleton;

XZuvovazGenericControlDialog::XZuvovazGenericControlDialog() : XControlDialogStandIn ("XZuvovazGenericControlDialog", 1) {}

XZuvovazGenericControlDialog* XZuvovazGenericControlDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazGenericControlDialog());

    return C_Singleton.get();
}

void XZuvovazGenericControlDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

void XZuvovazGenericControlDialog::XsetupDialog (XControlBaseComponent* control, XDSPGenericParameterID* parameter)
{
    controlObject = control;
    parameterObject = parameter;
    xlogNotAvailable();
}
