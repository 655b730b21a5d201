#include "network/proxy/XVirentolPanelDeviceProxy.h"

#include "foundation/XLogger.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/panel/XVirentolPanelConfig.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "network/proxy/QueltaDeviceReadyStatus.h"
#include "network/services/XVirentolService.h"

XVirentolPanelDeviceProxy::XVirentolPanelDeviceProxy (XDeviceID* newIdentity, const char* name, const char* fileName,
                                                      const char* cacheFailure)
    : XVirentolDeviceProxy (newIdentity), className (name), configurationFileName (fileName), cacheFailureText (cacheFailure)
{
}

XVirentolPanelDeviceProxy::~XVirentolPanelDeviceProxy() = default;

bool XVirentolPanelDeviceProxy::XperformRemoteCommand (XProxyCommandType command)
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

bool XVirentolPanelDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3)
{
    if (command != XProxyCommandLoadPanelConfig)
        return XVirentolDeviceProxy::XperformRemoteCommand (command, a1, a2, a3);

    auto* configuration = dynamic_cast<XVirentolPanelConfig*> (a1.getObject());
    auto* images = dynamic_cast<XVirentolPanelImageConfig*> (a2.getObject());

    if (configuration == nullptr || images == nullptr)
        return false;

    const bool loaded = xloadDevicePanelConfig (*configuration, *images, a3.toString());
    XsetReadyStatus (loaded ? QueltaDeviceReady : QueltaDeviceReadyCommunicationError);
    return loaded;
}

bool XVirentolPanelDeviceProxy::xloadDevicePanelConfig (XVirentolPanelConfig& configuration, XVirentolPanelImageConfig& images,
                                                        const juce::String& deviceName)
{
    const auto fail = [this] (const juce::String& text)
    {
        XLogger::Xlog (XLogLevelError, text);
        transferInProgress = false;
        return false;
    };

    auto* service = XVirentolService::XgetInstance();
    auto device = xcopyIdentityForRequest();

    if (service == nullptr || device == nullptr || xgetVirentolID() == nullptr)
        return fail (className + "::xloadDevicePanelConfig: Invalid Device ID object");

    transferStepCount = images.XgetNumImages() + 1;
    transferStepsDone = 0;
    transferInProgress = true;

    if (! service->XloadPCPanelConfigToDevice (device.get(), configurationFileName, const_cast<juce::uint8*> (configuration.XgetPanelConfigBuffer()),
                                               configuration.XgetPanelConfigLength()))
        return fail (className + "::xloadDevicePanelConfig: error updating device Panel Config!");

    if (! configuration.XwriteToCacheFile())
        return fail (cacheFailureText);

    for (int p = 0; p < images.XgetNumImages(); ++p)
    {
        auto* image = images.XgetImage (p);

        if (image == nullptr || image->getSize() == 0)
            continue;

        const auto name = juce::String (XVirentolPanelImageConfig::C_imageNamePrefix) + juce::String (p + 1);

        if (! service->XloadPCImageFileToDevice (device.get(), name, static_cast<unsigned char*> (image->getData()),
                                                 (unsigned int) image->getSize()))
            return fail (className + "->xloadDevicePanelConfig: error loading image to device!");
    }

    transferInProgress = false;

    if (! service->XsendDeviceNameChangeRequest (device.get(), deviceName))
        return fail (className + "::xloadDevicePanelConfig: error setting device name!");

    if (! service->XsendRemoteResetRequest (device.get(), false, false))
        return fail (className + "::xloadDevicePanelConfig: error remote reset device!");

    return true;
}

//==============================================================================
XVirentolPCDeviceProxy::XVirentolPCDeviceProxy (XDeviceID* newIdentity)
    : XVirentolPanelDeviceProxy (newIdentity, "XVirentolPCDeviceProxy", "PCPanel.xml",
                                 "XVirentolPCDeviceProxy->xloadDevicePanelConfig: error writing Schematic to cache file!")
{
}

XVirentolPCDeviceProxy::~XVirentolPCDeviceProxy() = default;

XVirentolTouchDeviceProxy::XVirentolTouchDeviceProxy (XDeviceID* newIdentity)
    : XVirentolPanelDeviceProxy (newIdentity, "XVirentolTouchDeviceProxy", "TouchPanel.xml",
                                 "XVirentolTouchDeviceProxy->xloadDevicePanelConfig: error writing Panel Schematic to cache file!")
{
}

XVirentolTouchDeviceProxy::~XVirentolTouchDeviceProxy() = default;
