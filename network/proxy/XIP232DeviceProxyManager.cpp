#include "network/proxy/XIP232DeviceProxyManager.h"
#include "model/identities/device/XIP232DeviceID.h"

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

    if (isNew)
        xtellAdded (deviceID, proxy.get());
    else
        proxy->XcheckAndUpdateDeviceID (info);

    proxy->XsetDeviceOnlineStatus (online);
    proxy->XsetReadyStatus (online ? QueltaDeviceReady : QueltaDeviceReadyUnknown);
}
