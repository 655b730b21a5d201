#include "network/proxy/XVirentolSMDeviceProxy.h"
#include "foundation/XLogger.h"
#include "model/identities/panel/XVirentolPanelImageConfig.h"
#include "model/identities/panel/XVirentolWebFileListConfig.h"

XVirentolSMDeviceProxy::XVirentolSMDeviceProxy (XDeviceID* newIdentity) : XVirentolDeviceProxy (newIdentity)
{
}

XVirentolSMDeviceProxy::~XVirentolSMDeviceProxy() = default;

bool XVirentolSMDeviceProxy::XperformRemoteCommand (XProxyCommandType command, juce::var a1, juce::var a2, juce::var a3)
{
    if (command != XProxyCommandLoadSiteManagerFiles)
        return XVirentolDeviceProxy::XperformRemoteCommand (command, a1, a2, a3);

    auto* files = dynamic_cast<XVirentolWebFileListConfig*> (a1.getObject());
    auto* images = dynamic_cast<XVirentolPanelImageConfig*> (a2.getObject());

    if (files == nullptr || images == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolSMDeviceProxy->XperformRemoteCommand: command 20 without its file and image lists");
        return false;
    }

    return xloadSiteManagerFiles (files, images, a3.toString());
}

bool XVirentolSMDeviceProxy::xloadSiteManagerFiles (XVirentolWebFileListConfig*, XVirentolPanelImageConfig*, const juce::String&)
{
    xnotAvailable ("xloadSiteManagerFiles");

    // Posted, not set here: the push that handed the upload over sets "no configuration" (3)
    // after the hand-over, and this failure must land after it, not before.
    juce::MessageManager::callAsync ([proxy = XBaseProxy::Ptr (this)]
    {
        if (auto* device = dynamic_cast<XDeviceProxy*> (proxy.get()))
            device->XsetReadyStatus (QueltaDeviceReadyCommunicationError);
    });

    return false;
}
