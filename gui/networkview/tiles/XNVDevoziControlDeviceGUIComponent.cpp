#include "gui/networkview/tiles/XNVDevoziControlDeviceGUIComponent.h"
#include "gui/networkview/XDeviceSetupOpener.h"

#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "gui/dialogs/XAsyncUserSelectionDialog.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XVirentolDeviceProxy.h"

XNVDevoziControlDeviceGUIComponent::~XNVDevoziControlDeviceGUIComponent()
{
    XModalDialog::XremoveDialogResultListener (this);
}

bool XNVDevoziControlDeviceGUIComponent::XpreparePopup (juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;

    const auto facts = XgetFacts();
    const auto* definition = facts.virentolProxy != nullptr ? facts.definition : nullptr;

    if (facts.virentolProxy == nullptr)
    {
        menu->addItem (C_itemSetup, XLabelText::XgetText (29));
        menu->addSeparator();
        xaddRemoveEntry (*menu, facts);
        return true;
    }

    const auto online = facts.online;
    const auto destructive = online && facts.XdestructiveActionsAllowed();

    if (facts.hasPassword)
    {
        menu->addItem (C_itemLogin, XLabelText::XgetText (27), online && ! facts.passwordValid);
        menu->addItem (C_itemLogout, XLabelText::XgetText (28), online && facts.passwordValid);
        menu->addSeparator();
    }

    menu->addItem (C_itemSetup, XLabelText::XgetText (29));
    menu->addSeparator();

    if (definition != nullptr && definition->mute)
    {
        menu->addItem (C_itemMute, XLabelText::XgetText (31), online && ! facts.XisMuted());
        menu->addItem (C_itemUnmute, XLabelText::XgetText (32), online && facts.XisMuted());
        menu->addSeparator();
    }

    if (definition != nullptr && definition->flash)
    {
        menu->addItem (C_itemFlash, XLabelText::XgetText (33), online && ! facts.XisFlashing());
        menu->addItem (C_itemStopFlash, XLabelText::XgetText (34), online && facts.XisFlashing());
        menu->addSeparator();
    }

    if (definition != nullptr && definition->clearData)
        menu->addItem (C_itemClearUserData, XLabelText::XgetText (36), destructive);

    if (definition != nullptr && definition->firmwareUpgrade)
        menu->addItem (C_itemFirmwareUpdate, XLabelText::XgetText (30), destructive);

    if (definition != nullptr && definition->networkRecovery && facts.recoveryModulePresent
        && XSystemSetting::C_Singleton.advancedManagement)
    {
        menu->addSeparator();
        menu->addItem (C_itemBootRecovery, XLabelText::XgetText (765), destructive);
    }

    if (definition != nullptr && (definition->clearData || definition->firmwareUpgrade))
        menu->addSeparator();

    if (facts.wan)
    {
        menu->addItem (C_itemReconnectWan, XLabelText::XgetText (931), ! online);
        menu->addSeparator();
    }

    if (definition != nullptr && definition->remoteReset)
    {
        menu->addItem (C_itemReboot, XLabelText::XgetText (37), destructive);
        menu->addSeparator();
    }

    xaddRemoveEntry (*menu, facts);
    return true;
}

void XNVDevoziControlDeviceGUIComponent::XperformPopupAction (int id)
{
    if (id == C_itemRemove)
    {
        xrequestRemoval();
        return;
    }

    const auto facts = XgetFacts();

    if (facts.virentolProxy == nullptr)
        return;

    switch (id)
    {
        case C_itemLogin:       xloginToDevice(); repaint(); return;
        case C_itemLogout:      xlogoutFromDevice(); repaint(); return;
        case C_itemSetup:
            XDeviceSetupOpener::XopenSetup (XgetPhysicalDevice(), XDeviceSetupOpener::XKind::device, xclassName());
            return;

        case C_itemFirmwareUpdate:
            if (! facts.XdestructiveActionsAllowed() || ! xconfirm (XLiteral::XgetText (207)))
                return;

            // Only the file system offers firmware: the version list is filled, never shown.
            XAsyncUserSelectionDialog::XgetInstance()->XsetOptionList (XLabelText::XgetText (750),
                                                                       juce::StringArray (XLabelText::XgetText (747)), 0);
            XmodalDialogResultCallback (C_dialogFirmwareVersion, 0);
            return;

        case C_itemMute:
        case C_itemUnmute:      xmuteDevice (id == C_itemMute); return;
        case C_itemFlash:
        case C_itemStopFlash:   xsendCommand (XProxyCommandFlashDevice, id == C_itemFlash); return;

        case C_itemClearUserData:
            if (! facts.XdestructiveActionsAllowed())
                return;

            if (xconfirm (XLiteral::XgetText (73) + facts.deviceName + XLiteral::XgetText (36)))
                xsendCommand (XProxyCommandClearAllUserData);

            return;

        case C_itemReboot:
            XLogger::Xlog (XLogLevelDebug, "XNVDevoziControlDeviceGUIComponent->XperformPopupAction ID pressed : 14");
            xrebootDevice();
            return;

        case C_itemBootRecovery:
            if (facts.XdestructiveActionsAllowed() && xconfirmEntry (C_labelBootRecovery))
                xrequestRecoveryBoot();

            return;

        case C_itemReconnectWan:
            if (auto* device = dynamic_cast<XVirentolPhysicalDevice*> (facts.device))
                device->XreconnectWanDevice();

            return;

        default:
            XGUIComponent::XperformPopupAction (id);
            return;
    }
}

void XNVDevoziControlDeviceGUIComponent::XmodalDialogResultCallback (int dialogType, int result)
{
    static const juce::String C_logPrefix ("XNVDevoziControlDeviceGUIComponent->XmodalDialogResultCallback ");
    XModalDialog::XremoveDialogResultListener (this);

    if (dialogType != C_dialogFirmwareVersion || result == 1 || dynamic_cast<XVirentolPhysicalDevice*> (XgetFacts().device) == nullptr)
        return;

    const auto facts = XgetFacts();
    const auto type = (facts.virentolProxy != nullptr && facts.definition != nullptr) ? facts.firmwareType : 0;

    if (type == QueltaFirmwareTypeNone)
    {
        XLogger::Xlog (XLogLevelDebug, C_logPrefix + "FW Type NONE. Skip operation");
        return;
    }

    if (type > QueltaFirmwareTypeDevoziXfw || type < 0)
    {
        XLogger::Xlog (XLogLevelDebug, C_logPrefix + "Unknow fw type : " + juce::String (type));
        return;
    }

    xrunFirmwareFileStep (C_logPrefix, type, QueltaDevoziFWUpgradeTypeCPU, type == QueltaFirmwareTypeVirentolImg ? "*.img" : "*.zip");
}
