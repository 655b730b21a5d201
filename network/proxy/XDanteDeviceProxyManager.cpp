#include "network/proxy/XDanteDeviceProxyManager.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "network/proxy/XDanteDeviceProxy.h"

XDanteDeviceProxyManager::XDanteDeviceProxyManager()
    : XDeviceProxyManagerBase ("XDanteDeviceProxyManager", "Dante")
{
}

XDanteDeviceProxyManager::~XDanteDeviceProxyManager() = default;

std::unique_ptr<XDeviceID> XDanteDeviceProxyManager::xcreateIdentityCopy (const XDeviceID& received,
                                                                          const XDevoziDeviceDefinition*)
{
    auto copy = std::make_unique<XDanteDeviceID>();
    copy->XcopyFromIDObject (&received, false);
    return copy;
}

XDeviceProxy::Ptr XDanteDeviceProxyManager::XaddDanteDevice (const XDanteDeviceID& info, XDanteControl* control)
{
    const auto deviceID = info.deviceID;

    if (deviceID == 0 || ! xvalidateIdentity (deviceID, info))
        return nullptr;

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
            auto* created = new XDanteDeviceProxy (xcreateIdentityCopy (info, nullptr).release());
            created->objectID = (QueltaObjectID) C_proxyObjectID;
            created->parent = nullptr;
            created->XobjectInitialize();
            created->XsetTickSource (xgetTick());
            created->XsetDanteControl (control);
            proxy = created;
            xenterProxy (deviceID, proxy, info.name);
            isNew = true;
        }
        else
        {
            xlog (1, "XaddDanteDevice", "Device table full; device not added");
            return nullptr;
        }
    }

    if (auto* dante = dynamic_cast<XDanteDeviceProxy*> (proxy.get()))
        dante->XsetDanteControl (control);

    if (isNew)
        xtellAdded (deviceID, proxy.get());
    else
        proxy->XcheckAndUpdateDeviceID (const_cast<XDanteDeviceID*> (&info));

    return proxy;
}
