#include "network/proxy/XIP232DeviceProxyManager.h"
#include "model/identities/device/XIP232DeviceID.h"

namespace
{
    constexpr int C_actionIdentityChanged = 0;
}

XIP232DeviceProxyManager::XIP232DeviceProxyManager()
    : XDeviceProxyManagerBase ("XIP232DeviceProxyManager", "ZU232")
{
}

XIP232DeviceProxyManager::~XIP232DeviceProxyManager() = default;

std::unique_ptr<XDeviceID> XIP232DeviceProxyManager::xcreateIdentityCopy (const XDeviceID& received,
                                                                          const XDevoziDeviceDefinition*)
{
    auto copy = std::make_unique<XIP232DeviceID>();
    copy->XcopyFromIDObject (&received, false);
    return copy;
}

void XIP232DeviceProxyManager::XIP232DeviceInfoReceived (juce::uint64 deviceID, XIP232DeviceID* info, bool online)
{
    if (info == nullptr || ! xvalidateIdentity (deviceID, *info))
        return;

    XDeviceProxy::Ptr proxy;
    bool isNew = false;

    {
        const juce::ScopedLock scope (tableLock);
        auto found = deviceTable.find (deviceID);

        if (found != deviceTable.end())
        {
            proxy = found->second;
        }
        else if ((int) deviceTable.size() < C_maxDevices)
        {
            // ZU232 adapters have no device definition: every answering adapter gets its proxy.
            auto* created = new XIP232DeviceProxy (xcreateIdentityCopy (*info, nullptr).release());
            created->objectID = (QueltaObjectID) C_proxyObjectID;
            created->parent = nullptr;
            created->XobjectInitialize();
            created->XsetTickSource (xgetTick());
            created->XsetServiceLink (serviceLink);
            proxy = created;
            xenterProxy (deviceID, proxy, info->name);
            isNew = true;
        }
        else
        {
            return;
        }
    }

    // An adapter's answer carries its whole configuration: a changed one is news for whoever
    // shows it (the identity's own check only announces a new ID or name).
    if (isNew)
        xtellAdded (deviceID, proxy.get());
    else if (proxy->XcheckAndUpdateDeviceID (info))
        proxy->XpostActionText (C_actionIdentityChanged);

    proxy->XsetDeviceOnlineStatus (online);
    proxy->XsetReadyStatus (online ? QueltaDeviceReady : QueltaDeviceReadyUnknown);
}
