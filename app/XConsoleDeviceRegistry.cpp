#include "app/XConsoleDeviceRegistry.h"
#include "model/identities/device/XDeviceListReadAhead.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDanteDeviceProxyManager.h"
#include "network/proxy/XDeviceListReplay.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XIP232DeviceProxyManager.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"

namespace
{
    // The managers in the order the registry is hooked to them and unhooked from them.
    juce::Array<XDeviceProxyManagerBase*> xmanagers()
    {
        return { &XDanteDeviceProxyManager::XgetInstance(), &XVirentolDeviceProxyManager::XgetInstance(),
                 &XDevoziDeviceProxyManager::XgetInstance(), &XIP232DeviceProxyManager::XgetInstance() };
    }
}

int XConsoleDeviceRegistry::XstartRegistry (XDeviceListReadAhead& deviceList)
{
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    for (auto* manager : xmanagers())
    {
        manager->XaddProxyAddedListener (&registry);
        manager->XaddProxyRemovedListener (&registry);
    }

    registry.XsetOfflineProxyRemovers ({ &XVirentolDeviceProxyManager::XgetInstance(), &XDevoziDeviceProxyManager::XgetInstance(),
                                         &XDanteDeviceProxyManager::XgetInstance(), &XIP232DeviceProxyManager::XgetInstance() });
    registry.XsetWriteDeviceList (true);

    auto list = deviceList.Xtake();
    auto replayed = XDeviceListReplay::XreplayDeviceRecords (list.records, &XVirentolDeviceProxyManager::XgetInstance(),
                                                             &XDevoziDeviceProxyManager::XgetInstance(),
                                                             &XIP232DeviceProxyManager::XgetInstance());
    // Records the start-up did not read stay in the list when it is rewritten.
    registry.XkeepUnreadDeviceRecords (std::move (list.unread));
    XDSPProxyManager::XgetInstance();
    return replayed;
}

void XConsoleDeviceRegistry::XunhookRegistry()
{
    auto& registry = XPhysicalDeviceManager::XgetInstance();

    for (auto* manager : xmanagers())
    {
        manager->XremoveProxyAddedListener (&registry);
        manager->XremoveProxyRemovedListener (&registry);
    }

    registry.XsetOfflineProxyRemovers ({});
}

void XConsoleDeviceRegistry::XdeleteRegistry()
{
    XPhysicalDeviceManager::XdeleteInstance();
    XProxyProcessorPool::XdeleteInstance();
    XIP232DeviceProxyManager::XdeleteInstance();
    XDanteDeviceProxyManager::XdeleteInstance();
    XVirentolDeviceProxyManager::XdeleteInstance();
    XDevoziDeviceProxyManager::XdeleteInstance();
    XDSPProxyManager::XdeleteInstance();
}
