#include "editors/panel/XPanelControlModes.h"

#include "gui/controls/XGUIControlComponent.h"
#include "model/controls/XControlBaseComponent.h"
#include "model/controls/XControlComponentListener.h"

void XPanelControlModes::XnotifyOnlineStatus (XControlBaseComponent& control, bool online)
{
    // The list walks from the last listener down and survives removals during the call.
    control.controlListeners.call ([&] (XControlComponentListener& listener)
    {
        listener.XcontrolComponentOnlineStatusChangedHandler (&control, online);
    });
}

void XPanelControlModes::XshowDesignValue (XControlBaseComponent& control)
{
    control.xdetachAllDSPProxy();

    // A control on one of the maker's own parameters shows what its module holds, as on the
    // module's page, so that a panel designed offline says what the device will get.
    if (control.controlType == 1)
    {
        control.valueMode = 0;
        control.xattachOfflineDSPModule (nullptr);

        if (control.offlineModule != nullptr)
        {
            control.XcurrentValueUpdatedHandler (0, true);
            return;
        }
    }

    control.xdetachOfflineDSPModule();
    control.xupdateObjectDSPValue (juce::var (0));
}

void XPanelControlModes::XgoOnline (XControlBaseComponent& control, XGUIControlComponent& view)
{
    control.xdetachOfflineDSPModule();
    control.xdetachAllDSPProxy();
    control.valueMode = 1;
    control.xremapAllDSPProxy();
    control.xupdateToolTips();
    XnotifyOnlineStatus (control, control.onlineAvailable && ! control.onlineDisabled);
    view.setTooltip (control.toolTip);
}

void XPanelControlModes::XbindToDevice (XControlBaseComponent& control, XGUIControlComponent& view, juce::int64 deviceID,
                                        XDeviceGenericParameterID* deviceParameter)
{
    if (deviceID != 0)
    {
        control.xdetachOfflineDSPModule();
        control.valueMode = 1;
        control.xremapAllDSPProxyToNewDevice (deviceID, deviceParameter);
        control.xupdateToolTips();
        XnotifyOnlineStatus (control, control.onlineAvailable && ! control.onlineDisabled);
    }
    else
    {
        control.xdetachAllDSPProxy();
        control.valueMode = 0;
        control.xattachOfflineDSPModule (nullptr);
        control.XcurrentValueUpdatedHandler (0, true);
        control.xupdateToolTips();
        XnotifyOnlineStatus (control, true);
    }

    view.setTooltip (control.toolTip);
}

void XPanelControlModes::XsubscribeOnlineControls (const juce::OwnedArray<XBaseObject>& twins, bool subscribe)
{
    for (auto* twin : twins)
    {
        auto* view = dynamic_cast<XGUIControlComponent*> (twin);

        if (view == nullptr || view->operatingMode != QueltaGUIOperatingModeControl)
            continue;

        if (auto* control = view->XgetControlModel())
            control->XsubscribeDevoziDSPValueUpdate (subscribe);
    }
}
