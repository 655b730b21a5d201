#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerDialog.h"

#include "app/dialogs/project/XZuvovaz3rdPartyControlManagerScreen.h"
#include "foundation/XLogger.h"

XZuvovaz3rdPartyControlManagerDialog* XZuvovaz3rdPartyControlManagerDialog::C_Singleton = nullptr;
XZuvovaz3rdPartyControlManagerScreen* XZuvovaz3rdPartyControlManagerDialog::C_3rdPartyScreen = nullptr;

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
    : XScrolledScreenDialog (std::make_unique<XZuvovaz3rdPartyControlManagerScreen>(), 920, 940, 580)
{
    C_3rdPartyScreen = xgetScreen<XZuvovaz3rdPartyControlManagerScreen>();
}

XZuvovaz3rdPartyControlManagerDialog::~XZuvovaz3rdPartyControlManagerDialog()
{
    C_3rdPartyScreen = nullptr;
}

void XZuvovaz3rdPartyControlManagerDialog::xokPressed()
{
    XLogger::Xlog (XLogLevelInfo, "XZuvovaz3rdPartyControlManagerDialog: closed");
}
