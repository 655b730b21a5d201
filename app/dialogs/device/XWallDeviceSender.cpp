#include "app/dialogs/device/XWallDeviceSender.h"

#include "model/identities/device/XDevoziDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/devozi/QueltaDevoziCommandID.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/services/XDevoziService.h"

namespace
{
    std::mutex transportLock;

    XWallDeviceSender::XTransport& installedTransport()
    {
        static XWallDeviceSender::XTransport transport;
        return transport;
    }

    bool sendThroughService (XDevoziDeviceID* device, const XWallDeviceSender::XSet& set)
    {
        return set.asText ? XDevoziService::XsendTCPStringCommand (device, QueltaDevoziCommandSetStr, set.target, set.value)
                          : XDevoziService::XsendTCPCommand (device, QueltaDevoziCommandSet, set.target, set.value);
    }
}

XDevoziKPLIODeviceProxy* XWallDeviceSender::XgetProxy (XPhysicalDevice* device)
{
    return device != nullptr ? dynamic_cast<XDevoziKPLIODeviceProxy*> (device->XgetDeviceProxy()) : nullptr;
}

XDevoziDeviceID* XWallDeviceSender::XgetIdentity (XPhysicalDevice* device)
{
    auto* proxy = XgetProxy (device);
    return proxy != nullptr ? dynamic_cast<XDevoziDeviceID*> (proxy->XgetDeviceID()) : nullptr;
}

bool XWallDeviceSender::XqueueSets (XDeviceSetupWorker& worker, XPhysicalDevice* device, juce::Array<XSet> sets,
                                    XDeviceSetupWorker::XResult result)
{
    auto* proxy = XgetProxy (device);
    auto* identity = XgetIdentity (device);

    if (proxy == nullptr || identity == nullptr)
        return false;

    XTransport transport;

    {
        const std::lock_guard<std::mutex> guard (transportLock);
        transport = installedTransport();
    }

    if (! transport)
        transport = sendThroughService;

    // The proxy (which owns the identity) stays referenced until the batch has answered.
    XBaseProxy::Ptr keep (proxy);
    worker.XrunRequest (keep,
                        [identity, sets = std::move (sets), transport]
                        {
                            for (const auto& set : sets)
                                if (! transport (identity, set))
                                    return false;

                            return true;
                        },
                        std::move (result));
    return true;
}

void XWallDeviceSender::XsetTransport (XTransport transport)
{
    const std::lock_guard<std::mutex> guard (transportLock);
    installedTransport() = std::move (transport);
}
