#include "app/dialogs/project/XZuvovazRegionSetupDialog.h"

#include "foundation/text/XLabelText.h"

std::unique_ptr<XZuvovazRegionSetupDialog> XZuvovazRegionSetupDialog::C_Singleton;

XZuvovazRegionSetupDialog* XZuvovazRegionSetupDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazRegionSetupDialog());

    return C_Singleton.get();
}

void XZuvovazRegionSetupDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

XZuvovazRegionSetupDialog::XZuvovazRegionSetupDialog()
    : XZuvovazSetupChoiceDialog (XLabelText::XgetText (533))
{
}
