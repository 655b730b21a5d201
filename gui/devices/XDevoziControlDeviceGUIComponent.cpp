#include "gui/devices/XDevoziControlDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XFileChooser.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/devices/XDevoziControlDevice.h"
#include "model/devices/XDevoziDSPDevice.h"
#include "model/project/XProjectContainer.h"

XDevoziDSPDevice* XDevoziControlDeviceGUIComponent::xfindDSPDevice (unsigned short componentID)
{
    if (auto* project = XfindProject (model))
        for (auto* child : project->XgetChildren())
            if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child); dsp != nullptr && dsp->componentID == componentID)
                return dsp;

    return nullptr;
}

bool XDevoziControlDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    auto* device = XgetDeviceModel();

    if (menu != nullptr && operatingMode != QueltaGUIOperatingModeControl)
    {
        if (device != nullptr && device->XisSupportConfigMapping())
        {
            const auto physicalFound = XcollectMappingCandidates (XgetMappingModelNames (*device));
            associableDSPDevices.clear();
            juce::Array<XDevoziDSPDevice*> dspDevices;

            if (auto* project = XfindProject (model))
                for (auto* child : project->XgetChildren())
                    if (auto* dsp = dynamic_cast<XDevoziDSPDevice*> (child))
                    {
                        associableDSPDevices.add (dsp->componentID);
                        dspDevices.add (dsp);
                    }

            juce::PopupMenu physicalMenu, associationMenu;

            if (physicalFound)
                for (int k = 0; k < mappingCandidates.size(); ++k)
                {
                    const auto summary = XdescribePhysicalDevice (mappingCandidates.getUnchecked (k));

                    if (summary.registered)
                        physicalMenu.addItem (C_firstCandidateItemID + k,
                                              summary.name + " (" + summary.modelName + ") <" + summary.mac + ">" + (summary.online ? "" : " [OFF]"),
                                              true, mappingCandidates.getUnchecked (k) == device->mappedDeviceID);
                }

            for (int i = 0; i < dspDevices.size(); ++i)
            {
                auto* dsp = dspDevices.getUnchecked (i);
                auto* definition = dsp->XgetDeviceDefinition();
                associationMenu.addItem (C_firstAssociationItemID + i,
                                         dsp->name + " (" + (definition != nullptr ? definition->description : juce::String()) + ")", true,
                                         dsp->XgetAssociatedControlDeviceList().contains (device));
            }

            const auto associable = ! dspDevices.isEmpty();

            if (physicalFound && associable)
            {
                juce::PopupMenu mapMenu;
                mapMenu.addSubMenu (XLabelText::XgetText (827), physicalMenu);
                mapMenu.addSubMenu (XLabelText::XgetText (828), associationMenu);
                menu->addSubMenu (XLabelText::XgetText (246), mapMenu);
            }
            else if (physicalFound)
            {
                menu->addSubMenu (XLabelText::XgetText (246), physicalMenu);
            }
            else if (associable)
            {
                menu->addSubMenu (XLabelText::XgetText (828), associationMenu);
            }
            else
            {
                juce::PopupMenu none;
                none.addItem (C_noDeviceItemID, XLabelText::XgetText (255), false, false);
                menu->addSubMenu (XLabelText::XgetText (246), none);
            }

            menu->addSeparator();
        }

        if (XSystemSetting::C_Singleton.SUPER_USER)
        {
            menu->addItem (C_exportItemID, "Export Universal Control Panel", true, false);
            menu->addSeparator();
        }
    }

    return XDeviceGUIComponent::XpreparePopup (menu);
}

void XDevoziControlDeviceGUIComponent::XperformPopupAction (int id)
{
    auto* device = XgetDeviceModel();
    auto unableToMap = [id]
    {
        XLogger::Xlog (XLogLevelDebug, "XDevoziControlDeviceGUIComponent->XperformPopupAction Unable to map device : " + juce::String (id));
    };

    if (id == C_noDeviceItemID)
    {
        XLogger::Xlog (XLogLevelDebug, "XDevoziControlDeviceGUIComponent->XperformPopupAction ID pressed : 1000");
        return;
    }

    if (id == C_exportItemID)
    {
        if (auto* control = dynamic_cast<XDevoziControlDevice*> (device))
            xexportUniversalControlPanel (*control);

        return;
    }

    if (id >= C_firstCandidateItemID && id < C_firstAssociationItemID)
    {
        if (device == nullptr)
            return;

        const auto k = id - C_firstCandidateItemID;

        if (k >= mappingCandidates.size())
            return unableToMap();

        if (mappingCandidates.getUnchecked (k) == device->mappedDeviceID)
            device->XunMapPhysicalDevice();
        else
            device->XmapPhysicalDevice (mappingCandidates.getUnchecked (k));

        repaint();
        return;
    }

    if (id >= C_firstAssociationItemID)
    {
        if (device == nullptr)
            return;

        const auto i = id - C_firstAssociationItemID;
        auto* dsp = i < associableDSPDevices.size() ? xfindDSPDevice (associableDSPDevices.getUnchecked (i)) : nullptr;

        if (dsp == nullptr)
            return unableToMap();

        if (dsp->XgetAssociatedControlDeviceList().contains (device))
            dsp->XremoveAssoicatedControlDevice (device);
        else
            dsp->XaddAssociatedControlDevice (device);

        repaint();
        return;
    }

    XDeviceGUIComponent::XperformPopupAction (id);
}

void XDevoziControlDeviceGUIComponent::xexportUniversalControlPanel (XDevoziControlDevice& device)
{
    juce::File file;
    XLogger::Xlog (XLogLevelInfo, "XDevoziControlDeviceGUIComponent: asking where to save the universal control panel of " + device.name);

    if (! XFileChooser::XbrowseForFileToSave (XLiteral::XgetText (135), "*.xml", file))
        return;

    if (device.XexportUniversalControlDesign (file))
    {
        XLogger::Xlog (XLogLevelInfo, "XDevoziControlDeviceGUIComponent: the universal control panel was saved to " + file.getFullPathName());
        XMessageBox::XshowInfoMessage (XLiteral::XgetText (137));
    }
    else
    {
        XMessageBox::XshowWarningMessage (XLiteral::XgetText (136));
    }
}
