#include "app/dialogs/project/XZuvovazProjectPrintDialog.h"

#include "app/dialogs/project/XZuvovazProjectPrintScreen.h"

XZuvovazProjectPrintDialog* XZuvovazProjectPrintDialog::C_Singleton = nullptr;
XZuvovazProjectPrintScreen* XZuvovazProjectPrintDialog::C_PrintScreen = nullptr;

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
    : XScrolledScreenDialog (std::make_unique<XZuvovazProjectPrintScreen>(), 480, 700, 580)
{
    C_PrintScreen = xgetScreen<XZuvovazProjectPrintScreen>();
}

XZuvovazProjectPrintDialog::~XZuvovazProjectPrintDialog()
{
    C_PrintScreen = nullptr;
}

void XZuvovazProjectPrintDialog::xokPressed()
{
    if (C_PrintScreen != nullptr)
        C_PrintScreen->XdeActivateScreen();
}
