#include "gui/devices/XDanteDeviceGUIComponent.h"

#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/XUtility.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingDialog.h"
#include "gui/dialogs/XZuvovazDeviceIPMappingScreen.h"
#include "model/devices/XDevoziBaseDevice.h"
#include "model/identities/device/XDeviceID.h"
#include "model/physical/XDantePhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/proxy/XDeviceProxy.h"

XDanteDeviceGUIComponent::XDanteDeviceGUIComponent (XComponent* modelToShow)
    : XDeviceGUIComponent (modelToShow)
{
}

XDanteDeviceGUIComponent::~XDanteDeviceGUIComponent()
{
    XModalDialog::XremoveDialogResultListener (this);
}

//==============================================================================
void XDanteDeviceGUIComponent::xaddDanteMappingEntries (juce::PopupMenu& menu, XBaseDevice& device)
{
    auto& candidates = mappingCandidates;
    candidates.clear();

    const auto inputs = device.XgetNumIOPoints (QueltaIOTypeNetworkAudio, QueltaIOBehaviorInput);
    const auto outputs = device.XgetNumIOPoints (QueltaIOTypeNetworkAudio, QueltaIOBehaviorOutput);
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    registry.XvisitDevices ([&] (juce::int64, XPhysicalDevice& physical)
    {
        if (dynamic_cast<XDantePhysicalDevice*> (&physical) != nullptr
            && physical.XgetDanteNumOfInput() == inputs && physical.XgetDanteNumOfOutput() == outputs)
            candidates.add (physical.XgetProxyDeviceID());
    });

    if (candidates.isEmpty())
    {
        menu.addItem (C_noDeviceItemID, XLabelText::XgetText (255), false, false);
        return;
    }

    for (int i = 0; i < candidates.size(); ++i)
    {
        // A device that left the registry since the search keeps its index but gets no entry,
        // so the item IDs of the others still match their places in the list.
        auto* physical = registry.XgetDevice (candidates.getUnchecked (i));

        if (physical == nullptr)
            continue;

        auto* proxy = physical->XgetDeviceProxy();
        const auto name = physical->proxyIdentity != nullptr ? physical->proxyIdentity->name : juce::String();
        const auto mac = proxy != nullptr ? XUtility::XconvertMacAddressToString (proxy->XgetDeviceMacAddress()) : juce::String();
        const auto online = proxy != nullptr ? proxy->XisProxyOnline() : physical->proxyOnline;

        menu.addItem (C_firstCandidateItemID + i, name + " <" + mac + ">" + (online ? "" : " [OFF]"), true,
                      candidates.getUnchecked (i) == device.mappedDeviceID);
    }
}

bool XDanteDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;

    auto* device = XgetDeviceModel();

    if (operatingMode != QueltaGUIOperatingModeControl && device != nullptr)
    {
        const auto configMapping = device->XisSupportConfigMapping();
        const auto controlMapping = device->XisSupportControlMapping();

        if (configMapping || controlMapping)
        {
            juce::PopupMenu mapMenu;

            if (configMapping)
            {
                juce::PopupMenu danteMenu;
                xaddDanteMappingEntries (danteMenu, *device);
                mapMenu.addSubMenu (XLabelText::XgetText (637), danteMenu);
            }

            if (controlMapping)
            {
                juce::PopupMenu ipMenu;

                if (device->controlIP.isNotEmpty())
                    ipMenu.addItem (C_controlIPItemID, "(" + device->controlIP + ") - Change IP setting ...", true, true);
                else
                    ipMenu.addItem (C_controlIPItemID, XLabelText::XgetText (639), true, false);

                mapMenu.addSubMenu (XLabelText::XgetText (638), ipMenu);
            }

            menu->addSubMenu (XLabelText::XgetText (246), mapMenu);
            menu->addSeparator();
        }
    }

    return XDeviceGUIComponent::XpreparePopup (menu);
}

void XDanteDeviceGUIComponent::XperformPopupAction (int id)
{
    const auto& candidates = mappingCandidates;
    const auto candidate = id - C_firstCandidateItemID;

    if (id == C_noDeviceItemID)
    {
        XLogger::Xlog (XLogLevelDebug, "XDanteDeviceGUIComponent->XperformPopupAction ID pressed : 1000");
        return;
    }

    if (id == C_controlIPItemID)
    {
        if (XgetDeviceModel() != nullptr)
            xopenIPMappingDialog();

        return;
    }

    if (id >= C_firstCandidateItemID && candidate < candidates.size())
    {
        if (auto* device = XgetDeviceModel())
        {
            const auto chosen = candidates.getUnchecked (candidate);

            if (chosen == device->mappedDeviceID)
                device->XunMapPhysicalDevice();
            else
                device->XmapPhysicalDevice (chosen);

            repaint();
        }

        return;
    }

    if (id > C_noDeviceItemID)
    {
        XLogger::Xlog (XLogLevelDebug, "XDanteDeviceGUIComponent->XperformPopupAction Unable to map device : " + juce::String (id));
        return;
    }

    XDeviceGUIComponent::XperformPopupAction (id);
}

//==============================================================================
void XDanteDeviceGUIComponent::xopenIPMappingDialog()
{
    auto* device = XgetDeviceModel();

    if (device == nullptr)
        return;

    auto* descriptions = device->XgetGenericControlDeviceParamDescription();
    XModalDialog::XaddDialogResultListener (this);

    auto* dialog = XZuvovazDeviceIPMappingDialog::XgetInstance();
    dialog->XsetupDialog (device->controlIP, device->XgetGenericControlDeviceParameter(), descriptions);
    const auto size = XZuvovazDeviceIPMappingDialog::XgetDialogSize (descriptions != nullptr ? descriptions->size() : 0);
    dialog->setSize (size.getWidth(), size.getHeight());
    XModalDialog::XdisplayModalDialog (dialog, XLabelText::XgetText (640), true, true, C_ipMappingDialogType);
}

void XDanteDeviceGUIComponent::XmodalDialogResultCallback (int dialogType, int result)
{
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType != C_ipMappingDialogType || result == 1)
        return;

    if (auto* screen = XZuvovazDeviceIPMappingDialog::C_genericScreen)
        XapplyControlAddress (screen->XgetIPText());
}

bool XDanteDeviceGUIComponent::XapplyControlAddress (const juce::String& address)
{
    auto* device = dynamic_cast<XDevoziBaseDevice*> (model);

    if (device == nullptr)
    {
        xlogNullModel ("XDanteDeviceGUIComponent", "XapplyControlAddress");
        return false;
    }

    auto accepted = true;

    if (address.isEmpty())
    {
        device->XclearControlDeviceID();
        device->XpropagateParentModifiedState (true);
    }
    else if (address == device->controlIP)
    {
        device->XpropagateParentModifiedState (true);
    }
    else
    {
        juce::uint8 octets[4] = {};
        juce::String checked (address), message;

        if (! XUtility::XconvertStringToIPAddress (address, octets))
        {
            constexpr int C_badAddressMessage = 53;
            message = XLiteral::XgetText (C_badAddressMessage);
            accepted = false;
        }
        else if (device->XpropagateParentCheckConfigIPUsedRequest (checked, message))
        {
            accepted = false;
        }
        else
        {
            device->XsetControlDeviceID (address);
            device->XpropagateParentModifiedState (true);
        }

        if (! accepted)
        {
            XMessageBox::XshowWarningMessage (message);
            xopenIPMappingDialog();
        }
    }

    repaint();
    return accepted;
}
