#include "gui/dialogs/XZuvovaz3rdPartyDialog.h"

std::unique_ptr<XZuvovaz3rdPartyDialog> XZuvovaz3rdPartyDialog::C_Singleton;
XZuvovaz3rdPartyScreen* XZuvovaz3rdPartyDialog::C_3rdPartyScreen = nullptr;

XZuvovaz3rdPartyDialog::XZuvovaz3rdPartyDialog()
    : XControlDialogStandIn ("XZuvovaz3rdPartyDialog", 1),
      screen (std::make_unique<XZuvovaz3rdPartyScreen>())
{
    C_3rdPartyScreen = screen.get();
}

XZuvovaz3rdPartyDialog::~XZuvovaz3rdPartyDialog()
{
    C_3rdPartyScreen = nullptr;
}

XZuvovaz3rdPartyDialog* XZuvovaz3rdPartyDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovaz3rdPartyDialog());

    return C_Singleton.get();
}

void XZuvovaz3rdPartyDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

void XZuvovaz3rdPartyDialog::XsetControlObject (XControlBaseComponent* control)
{
    controlObject = control;
    xlogNotAvailable();
}

void XZuvovaz3rdPartyDialog::XsetParameterObject (XDSP3rdPartyParameterID* parameter)
{
    parameterObject = parameter;
}
