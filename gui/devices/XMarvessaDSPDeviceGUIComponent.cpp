#include "gui/devices/XMarvessaDSPDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/text/XLabelText.h"
#include "model/devices/XBaseDevice.h"

bool XMarvessaDSPDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* device = XgetDeviceModel();

    if (menu != nullptr && operatingMode != QueltaGUIOperatingModeControl && device != nullptr && device->XisSupportConfigMapping())
    {
        const auto mapped = XisMapped (*device);
        juce::PopupMenu mapMenu;

        if (! XcollectMappingCandidates (juce::StringArray (device->XgetDevicePhysicalModelName())))
        {
            mapMenu.addItem (C_noDeviceItemID, XLabelText::XgetText (255), false, false);
        }
        else
        {
            for (int k = 0; k < mappingCandidates.size(); ++k)
            {
                const auto candidate = mappingCandidates.getUnchecked (k);
                const auto summary = XdescribePhysicalDevice (candidate);
                cardMatchFlags.add (summary.registered);

                if (summary.registered)
                    mapMenu.addItem (C_firstCandidateItemID + k, summary.name + " <" + summary.mac + ">" + (summary.online ? "" : " [OFF]"),
                                     true, mapped && candidate == device->mappedDeviceID);
            }
        }

        menu->addSubMenu (XLabelText::XgetText (246), mapMenu);
        menu->addSeparator();
    }

    return XDeviceGUIComponent::XpreparePopup (menu);
}

void XMarvessaDSPDeviceGUIComponent::XperformPopupAction (int id)
{
    if (id < C_noDeviceItemID)
    {
        XDeviceGUIComponent::XperformPopupAction (id);
        return;
    }

    if (id == C_noDeviceItemID)
    {
        XLogger::Xlog (XLogLevelDebug, "XMarvessaDSPDeviceGUIComponent->XperformPopupAction ID pressed : 1000");
        return;
    }

    auto* device = XgetDeviceModel();

    if (device == nullptr)
        return;

    const auto k = id - C_firstCandidateItemID;

    if (id < C_firstCandidateItemID || k >= mappingCandidates.size() || k >= cardMatchFlags.size())
    {
        XLogger::Xlog (XLogLevelDebug, "XMarvessaDSPDeviceGUIComponent->XperformPopupAction Unable to map device : " + juce::String (id));
        return;
    }

    const auto candidate = mappingCandidates.getUnchecked (k);

    if (XisMapped (*device) && candidate == device->mappedDeviceID)
        device->XunMapPhysicalDevice();
    else
        device->XmapPhysicalDevice (candidate);

    repaint();
}
