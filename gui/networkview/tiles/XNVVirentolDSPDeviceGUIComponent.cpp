#include "gui/networkview/tiles/XNVVirentolDSPDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/physical/XVirentolDSPPhysicalDevice.h"

namespace
{
    constexpr int C_virentolDSPTile = 410002;
}

XNVVirentolDSPDeviceGUIComponent::XNVVirentolDSPDeviceGUIComponent (XComponent* modelToShow)
    : XNVVirentolDeviceGUIComponent (modelToShow)
{
    xshowPanelButton();
}

bool XNVVirentolDSPDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    const auto facts = XgetFacts();

    if (menu != nullptr && facts.XisTileOf (C_virentolDSPTile))
    {
        menu->addItem (C_itemExportDesign, XLabelText::XgetText (250), facts.proxy != nullptr && facts.online && facts.readyStatus == 1);
        menu->addSeparator();
    }

    return XNVVirentolDeviceGUIComponent::XpreparePopup (menu);
}

void XNVVirentolDSPDeviceGUIComponent::XperformPopupAction (int id)
{
    if ((id == C_itemMute || id == C_itemUnmute) && XgetFacts().virentolProxy != nullptr)
    {
        xmuteDevice (id == C_itemMute);
        return;
    }

    if (id == C_itemExportDesign && XgetFacts().XisTileOf (C_virentolDSPTile))
    {
        XexportDesign();
        return;
    }

    XNVVirentolDeviceGUIComponent::XperformPopupAction (id);
}

bool XNVVirentolDSPDeviceGUIComponent::XexportDesign()
{
    auto* device = dynamic_cast<XVirentolDSPPhysicalDevice*> (XgetPhysicalDevice());
    juce::File file;

    if (device == nullptr)
        return false;

    XLogger::Xlog (XLogLevelInfo, "XNVVirentolDSPDeviceGUIComponent: asking where to save the design of " + XgetFacts().deviceName);

    if (! XFileChooser::XbrowseForFileToSave (XLiteral::XgetText (135), "*.sxml", file))
        return false;

    // The chosen path is taken as it is: the chooser's pattern names the usual extension, but
    // the user may keep another.
    if (device->XexportDeviceSchamaticAndPresetToFile (file))
    {
        XLogger::Xlog (XLogLevelInfo, "XNVVirentolDSPDeviceGUIComponent: the device design was saved to " + file.getFullPathName());
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (137));
        return true;
    }

    XMessageBox::XshowWarningMessage (XLiteral::XgetText (136));
    return false;
}

void XNVVirentolDSPDeviceGUIComponent::xupdateUIButtonState()
{
    XNVVirentolDeviceGUIComponent::xupdateUIButtonState();
    const auto facts = XgetFacts();

    if (! facts.XisTileOf (C_virentolDSPTile))
        return;

    xsetPanelButtonState (facts.online, facts.readyStatus == 1,
                          facts.virentolProxy != nullptr && ! facts.XhasIncompatibleFirmware(), facts.passwordValid);

    xapplyFullPanelAvailability (facts);
}

void XNVVirentolDSPDeviceGUIComponent::xpanelButtonClicked()
{
    const auto facts = XgetFacts();

    if (facts.XisTileOf (C_virentolDSPTile) && XhasProcessorPanel (facts))
        xrequestPanel (false);
}
