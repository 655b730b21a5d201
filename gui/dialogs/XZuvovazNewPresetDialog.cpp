#include "gui/dialogs/XZuvovazNewPresetDialog.h"

std::unique_ptr<XZuvovazNewPresetDialog> XZuvovazNewPresetDialog::C_Singleton;

XZuvovazNewPresetDialog::XZuvovazNewPresetDialog() : XControlDialogStandIn ("XZuvovazNewPresetDialog", -1) {}

XZuvovazNewPresetDialog* XZuvovazNewPresetDialog::XgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset (new XZuvovazNewPresetDialog());

    return C_Singleton.get();
}

void XZuvovazNewPresetDialog::XdeleteInstance()
{
    C_Singleton.reset();
}

void XZuvovazNewPresetDialog::XsetupDialog (XProjectPresetContainer* container, unsigned int count, const juce::String& heading)
{
    presetContainer = container;
    presetCount = count;
    headingText = heading;
    xlogNotAvailable();
}
