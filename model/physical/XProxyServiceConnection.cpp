#include "model/physical/XProxyServiceConnection.h"
#include "foundation/XLogger.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "network/dante/XDanteSimulation.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/proxy/XDanteDeviceProxyManager.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XDevoziDeviceProxyManager.h"
#include "network/proxy/XIP232DeviceProxyManager.h"
#include "network/proxy/XMarvessaDeviceProxyManager.h"
#include "network/proxy/XListenerGate.h"
#include "network/proxy/XProxyNetworkTick.h"
#include "network/proxy/XProxyProcessorPool.h"
#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/services/XDevoziService.h"
#include "network/services/XGenericDSPService.h"
#include "network/services/XIP232Service.h"
#include "network/services/XMarvessaService.h"
#include "network/services/XVirentolService.h"
#include "network/services/XNetworkServices.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XNetworkThreadCleanupManager.h"
#include "network/transport/XNetworkTimerManager.h"

namespace
{
    // What the connection set up, for the disconnect; touched on the message thread only.
    struct XConnectionState
    {
        bool connected = false;
        std::unique_ptr<XProxyNetworkTick> networkTick;   // null when the caller gave a tick
        XVirentolService* virentolService = nullptr;
        XDevoziService* devoziService = nullptr;
        XIP232Service* zu232Service = nullptr;
        XMarvessaService* marvessaService = nullptr;
        XGenericDSPService* genericService = nullptr;
        std::unique_ptr<XDanteSimulation> danteSimulation;   // only when the environment asks for one
    };

    XConnectionState C_state;
}

void XconnectProxyManagersToServices (XProxyTickSource* tick)
{
    if (C_state.connected)
        return;

    if (tick == nullptr)
    {
        auto* timer = XNetworkTimerManager::XgetInstance();

        if (timer == nullptr)
        {
            XLogger::Xlog (XLogLevelError, "XconnectProxyManagersToServices: the network tick is gone; proxies not connected");
            return;
        }

        C_state.networkTick = std::make_unique<XProxyNetworkTick>();
        timer->XaddTimerListener (C_state.networkTick.get());
        tick = &C_state.networkTick->XgetTickSource();
    }

    XProxyTickSource::XsetDefault (tick);
    XListenerGate::XgetDefault().XsetClosed (false);

    auto& registry = XPhysicalDeviceManager::XgetInstance();
    auto& virentol = XVirentolDeviceProxyManager::XgetInstance();
    auto& devozi = XDevoziDeviceProxyManager::XgetInstance();
    XDevoziDeviceProxy::C_devoziDeviceProxyMode = 1;
    auto& dante = XDanteDeviceProxyManager::XgetInstance();
    auto& zu232 = XIP232DeviceProxyManager::XgetInstance();
    auto& marvessa = XMarvessaDeviceProxyManager::XgetInstance();

    for (XDeviceProxyManagerBase* manager : { (XDeviceProxyManagerBase*) &virentol, (XDeviceProxyManagerBase*) &devozi,
                                              (XDeviceProxyManagerBase*) &dante, (XDeviceProxyManagerBase*) &zu232,
                                              (XDeviceProxyManagerBase*) &marvessa })
    {
        manager->XaddProxyAddedListener (&registry);
        manager->XaddProxyRemovedListener (&registry);
    }

    registry.XsetOfflineProxyRemovers ({ &virentol, &devozi, &dante, &zu232, &marvessa });

    if ((C_state.virentolService = XVirentolService::XgetInstance()) != nullptr)
    {
        C_state.virentolService->XaddDeviceServiceListener (&virentol);
        virentol.XsetServiceLink (C_state.virentolService);
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XconnectProxyManagersToServices: no Virentol service; its devices are not discovered");
    }

    if ((C_state.devoziService = XDevoziService::XgetInstance()) != nullptr)
        C_state.devoziService->XaddDeviceServiceListener (&devozi);
    else
        XLogger::Xlog (XLogLevelError, "XconnectProxyManagersToServices: no Devozi service; its devices are not discovered");

    if ((C_state.zu232Service = XIP232Service::XgetInstance()) != nullptr)
    {
        C_state.zu232Service->XaddDeviceServiceListener (&zu232);
        zu232.XsetServiceLink (C_state.zu232Service);
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XconnectProxyManagersToServices: no ZU232 service; its adapters are not discovered");
    }

    // A Marvessa processor is announced by the service when the answer it awaited from the
    // device's address comes; its proxy then reads the device's control list.
    if ((C_state.marvessaService = XMarvessaService::XgetExistingInstance()) != nullptr)
        C_state.marvessaService->XaddDeviceServiceListener (&marvessa);

    // The parameter proxies: values pushed by the Devozi and Virentol devices reach them, the
    // controls find them and subscribe through them.
    auto& parameters = XDSPProxyManager::XgetInstance();
    parameters.XsetTickSource (tick);
    parameters.XsetDeviceManagers (&virentol, &devozi, &marvessa);
    parameters.XsetVirentolService (C_state.virentolService);
    parameters.XsetDevoziService (C_state.devoziService);
    parameters.XsetPeriodicRead (false);
    parameters.XconstructParamDataTypeCache();

    if (C_state.virentolService != nullptr)
        C_state.virentolService->XaddDSPServiceListener (&parameters);

    if (C_state.devoziService != nullptr)
        C_state.devoziService->XaddDSPServiceListener (&parameters);

    // Values reported by user-protocol devices.
    C_state.genericService = XGenericDSPService::XgetExistingInstance();

    if (C_state.genericService != nullptr)
        C_state.genericService->XaddDSPServiceListener (&parameters);

    // Values Lua device drivers report, and the values they ask for.
    if (auto* luaDrivers = XLuaDeviceDriverManager::XgetInstance())
        luaDrivers->XaddListener (&parameters);

    XControlDSPProxyRegistry::XsetInstance (&parameters);
    XControlDevoziSubscriptionSender::XsetInstance (&parameters);

    // No Dante control source exists but the simulation the end-to-end tests name.
    C_state.danteSimulation = XDanteSimulation::XcreateFromEnvironment (dante);

    C_state.connected = true;
}

void XdisconnectProxyManagersFromServices()
{
    if (! C_state.connected)
        return;

    C_state.connected = false;

    // From here on no listener is called: the registry is about to go.
    XListenerGate::XgetDefault().XsetClosed (true);
    C_state.danteSimulation.reset();

    auto& virentol = XVirentolDeviceProxyManager::XgetInstance();
    auto& devozi = XDevoziDeviceProxyManager::XgetInstance();

    XControlDSPProxyRegistry::XsetInstance (nullptr);
    XControlDevoziSubscriptionSender::XsetInstance (nullptr);
    auto* parameters = XDSPProxyManager::XgetExistingInstance();

    // The services may already be gone; only the ones this connection saw are unhooked.
    if (C_state.virentolService != nullptr && XVirentolService::XgetExistingInstance() == C_state.virentolService)
    {
        C_state.virentolService->XremoveDeviceServiceListener (&virentol);

        if (parameters != nullptr)
            C_state.virentolService->XremoveDSPServiceListener (parameters);
    }

    if (C_state.devoziService != nullptr && XDevoziService::XgetExistingInstance() == C_state.devoziService)
    {
        C_state.devoziService->XremoveDeviceServiceListener (&devozi);

        if (parameters != nullptr)
            C_state.devoziService->XremoveDSPServiceListener (parameters);
    }

    if (C_state.genericService != nullptr && XGenericDSPService::XgetExistingInstance() == C_state.genericService
        && parameters != nullptr)
        C_state.genericService->XremoveDSPServiceListener (parameters);

    C_state.genericService = nullptr;

    if (auto* luaDrivers = XLuaDeviceDriverManager::C_Singleton; luaDrivers != nullptr && parameters != nullptr)
        luaDrivers->XremoveListener (parameters);

    auto& zu232 = XIP232DeviceProxyManager::XgetInstance();

    if (C_state.zu232Service != nullptr && XIP232Service::XgetExistingInstance() == C_state.zu232Service)
        C_state.zu232Service->XremoveDeviceServiceListener (&zu232);

    if (C_state.marvessaService != nullptr && XMarvessaService::XgetExistingInstance() == C_state.marvessaService)
        C_state.marvessaService->XremoveDeviceServiceListener (&XMarvessaDeviceProxyManager::XgetInstance());

    C_state.marvessaService = nullptr;

    virentol.XsetServiceLink (nullptr);
    zu232.XsetServiceLink (nullptr);
    C_state.virentolService = nullptr;
    C_state.devoziService = nullptr;
    C_state.zu232Service = nullptr;

    XPhysicalDeviceManager::XgetInstance().XsetOfflineProxyRemovers ({});
    XdeleteProxyManagers();

    XProxyTickSource::XsetDefault (nullptr);

    if (C_state.networkTick != nullptr)
    {
        if (auto* timer = XNetworkTimerManager::XgetExistingInstance())
            timer->XremoveTimerListener (C_state.networkTick.get());

        C_state.networkTick.reset();
    }
}

void XdeleteProxyManagers()
{
    XPhysicalDeviceManager::XdeleteInstance();

    // The pool first: it waits for the parameter proxies' running writes and reads, which use
    // the parameter registry and the device managers.
    XProxyProcessorPool::XdeleteInstance();
    XDSPProxyManager::XdeleteInstance();

    XVirentolDeviceProxyManager::XdeleteInstance();
    XDevoziDeviceProxyManager::XdeleteInstance();
    XDanteDeviceProxyManager::XdeleteInstance();
    XIP232DeviceProxyManager::XdeleteInstance();
    XMarvessaDeviceProxyManager::XdeleteInstance();
}

void XshutDownNetworkSide()
{
    XNetworkStop::XstopWorkers();
    XdisconnectProxyManagersFromServices();
    XdeleteProxyManagers();

    XLuaDeviceDriverManager::XdeleteInstance();     // its processors stop as it goes
    XNetworkTimerManager::XdeleteInstance();
    XNetworkThreadCleanupManager::XdeleteInstance();

    // No thread runs any more: the service objects go.
    XNetworkServices::XdeleteServices();
}
