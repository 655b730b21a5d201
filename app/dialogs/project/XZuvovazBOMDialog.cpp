#include "app/dialogs/project/XZuvovazBOMDialog.h"

#include "app/dialogs/project/XZuvovazBOMScreen.h"

XZuvovazBOMDialog* XZuvovazBOMDialog::C_Singleton = nullptr;
XZuvovazBOMScreen* XZuvovazBOMDialog::C_BOMScreen = nullptr;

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
    : XScrolledScreenDialog (std::make_unique<XZuvovazBOMScreen>(), 880, 900, 580)
{
    C_BOMScreen = xgetScreen<XZuvovazBOMScreen>();
}

XZuvovazBOMDialog::~XZuvovazBOMDialog()
{
    C_BOMScreen = nullptr;
}
