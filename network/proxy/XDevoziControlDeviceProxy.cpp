#include "network/proxy/XDevoziControlDeviceProxy.h"

#include "foundation/XLogger.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/services/XVirentolService.h"

const char* const XDevoziControlDeviceProxy::C_panelConfigFileName = "ControlPanelConfig.xml";

XDevoziControlDeviceProxy::XDevoziControlDeviceProxy (XDeviceID* newIdentity) : XVirentolDeviceProxy (newIdentity)
{
}

XDevoziControlDeviceProxy::~XDevoziControlDeviceProxy() = default;

bool XDevoziControlDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
{
    switch (command)
    {
        case XProxyCommandOnlineAction:
            XsetReadyStatus (QueltaDeviceReady);
            return true;

        case XProxyCommandOfflineAction:
            return true;

        default:
            return XVirentolDeviceProxy::XperformRemoteCommand (command);
    }
}

bool XDevoziControlDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2)
{
    if (command != XProxyCommandLoadControlDeviceConfig)
        return XVirentolDeviceProxy::XperformRemoteCommand (command, a1, a2);

    auto* configuration = dynamic_cast<XVirentolPanelConfig*> (a1.getObject());

    if (configuration == nullptr)
        return false;

    const bool loaded = xloadDevicePanelConfig (*configuration, a2.toString());
    XsetReadyStatus (loaded ? QueltaDeviceReady : QueltaDeviceReadyCommunicationError);
    return loaded;
}

bool XDevoziControlDeviceProxy::xloadDevicePanelConfig (XVirentolPanelConfig& configuration, const juce::String& deviceName)
{
    const auto fail = [] (const char* text)
    {
        XLogger::Xlog (XLogLevelError, text);
        return false;
    };

    auto* service = XVirentolService::XgetInstance();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
        return fail ("XDevoziControlDeviceProxy::xloadDevicePanelConfig: Invalid Device ID object");

    if (! service->XloadPCPanelConfigToDevice (device.get(), C_panelConfigFileName, const_cast<juce::uint8*> (configuration.XgetPanelConfigBuffer()),
                                               configuration.XgetPanelConfigLength()))
        return fail ("XDevoziControlDeviceProxy::xloadDevicePanelConfig: error updating device Panel Config!");

    if (! configuration.XwriteToCacheFile())
        return fail ("XDevoziControlDeviceProxy->xloadDevicePanelConfig: error writing panel config to cache file!");

    if (! service->XsendDeviceNameChangeRequest (device.get(), deviceName))
        return fail ("XDevoziControlDeviceProxy::xloadDevicePanelConfig: error setting device name!");

    // Over TCP only: the device restarts to run its new configuration.
    if (! service->XsendRemoteResetRequest (device.get(), false, false))
        return fail ("XDevoziControlDeviceProxy::xloadDevicePanelConfig: error remote reset device!");

    return true;
}
