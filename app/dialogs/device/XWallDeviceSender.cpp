#include "app/dialogs/device/XWallDeviceSender.h"

#include "model/identities/device/XDevoziDeviceID.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"

XDevoziKPLIODeviceProxy* XWallDeviceSender::XgetProxy (XPhysicalDevice* device)
{
    return device != nullptr ? dynamic_cast<XDevoziKPLIODeviceProxy*> (device->XgetDeviceProxy()) : nullptr;
}

XDevoziDeviceID* XWallDeviceSender::XgetIdentity (XPhysicalDevice* device)
{
    auto* proxy = XgetProxy (device);
    return proxy != nullptr ? dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()) : nullptr;
}

bool XWallDeviceSender::XqueueSets (XDeviceSetupWorker& worker, XPhysicalDevice* device, const XSettings& settings,
                                    XDeviceSetupWorker::XResult result)
{
    auto* wall = dynamic_cast<XDevoziKPLIOPhysicalDevice*> (device);
    auto send = wall != nullptr ? wall->XprepareSettingsSend (settings) : std::function<bool()>();

    if (! send)
        return false;

    // The send holds the proxy; the worker keeps it too, so it is released on the message thread.
    worker.XrunRequest (XBaseProxy::Ptr (XgetProxy (device)), std::move (send), std::move (result));
    return true;
}
