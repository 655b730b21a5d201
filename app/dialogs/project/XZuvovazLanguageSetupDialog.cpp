#include "app/dialogs/project/XZuvovazLanguageSetupDialog.h"

#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "gui/dialogs/XDialogRules.h"

std::unique_ptr<XZuvovazLanguageSetupDialog> XZuvovazLanguageSetupDialog::C_Singleton;

XZuvovazLanguageSetupDialog* XZuvovazLanguageSetupDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazLanguageSetupDialog());

    return C_Singleton.get();
}

void XZuvovazLanguageSetupDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

XZuvovazLanguageSetupDialog::XZuvovazLanguageSetupDialog()
    : XZuvovazSetupChoiceDialog (XLabelText::XgetText (715))
{
}

void XZuvovazLanguageSetupDialog::XloadDialogData()
{
    choiceBox.clear (juce::dontSendNotification);

    for (auto language : XDialogRules::XofferedLanguages ((int) XOem::C_CurrentOEM))
        choiceBox.addItem (XSystemSetting::C_languageName[language], language + 1);

    if (choiceBox.getNumItems() > 0)
        choiceBox.setSelectedItemIndex (0, juce::sendNotificationAsync);
}
