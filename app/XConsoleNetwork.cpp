#include "app/XConsoleNetwork.h"
#include "model/physical/XProxyServiceConnection.h"
#include "app/XConsoleDeviceRegistry.h"
#include "foundation/XLogger.h"
#include "foundation/XMessageBox.h"
#include "foundation/text/XLiteral.h"
#include "model/identities/device/XDeviceListReadAhead.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/proxy/XListenerGate.h"
#include "network/services/X3rdPartyService.h"
#include "network/services/XDevoziService.h"
#include "network/services/XGenericDSPService.h"
#include "network/services/XIP232Service.h"
#include "network/services/XNetworkServices.h"
#include "network/services/XVirentolService.h"
#include "network/transport/XNetworkTimerManager.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XTCPDevoziClient.h"
#include "network/transport/XTCPGenericClient.h"
#include "network/transport/XUDPClient.h"
#include "network/transport/XUDPDevoziServer.h"
#include "network/transport/XUDPIP232Server.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XUDPVirentolServer.h"
#include "foundation/XThreadStop.h"

namespace
{
    constexpr int C_serviceStopLimitMs = XThreadStop::C_limitMs;
    constexpr int C_serverStopLimitMs = XThreadStop::C_limitMs;

    void xstopServer (XUDPServer* server)
    {
        if (server == nullptr)
            return;

        server->XstopServer();
        server->stopThread (C_serverStopLimitMs);
    }

    void xstopServiceThread (juce::Thread* service)
    {
        if (service != nullptr)
            service->stopThread (C_serviceStopLimitMs);
    }

    template <typename ClientType>
    void xregister (ClientType& client)
    {
        if (auto* timer = XNetworkTimerManager::XgetInstance())
            timer->XaddTimerListener (&client);
    }

    void xunregister (XNetworkTimerListener* listener)
    {
        if (auto* timer = XNetworkTimerManager::XgetExistingInstance())
            timer->XremoveTimerListener (listener);
    }
}

XConsoleNetwork::XConsoleNetwork() = default;

XConsoleNetwork::~XConsoleNetwork()
{
    XstopNetwork();
}

//==============================================================================
juce::Array<int> XConsoleNetwork::XstartNetwork (XVirentolDeviceID* systemDevice, XDeviceListReadAhead& deviceList)
{
    juce::Array<int> failed;

    if (running)
        return failed;

    XNetworkStop::XclearStop();

    running = true;
    XListenerGate::XgetDefault().XsetClosed (false);
    XNetworkServices::XcreateServices();

    // The proxies count their heartbeats on the real network tick from now on.
    XProxyTickSource::XsetDefault (&tick);

    if (auto* timer = XNetworkTimerManager::XgetInstance())
    {
        timer->XaddTimerListener (this);
        tickRegistered = true;
    }

    juce::Array<int> virentolFailed, devoziFailed;
    xstartVirentol (systemDevice, virentolFailed);
    xreportFailedPorts (virentolFailed);
    xstartDevozi (systemDevice, devoziFailed);
    xreportFailedPorts (devoziFailed);
    xstartZU232();
    xstartOtherServices();

    xconnectManagersToServices();
    xstartRegistry (deviceList);
    xaskVirentolDevicesForInformation();

    failed.addArray (virentolFailed);
    failed.addArray (devoziFailed);
    return failed;
}

void XConsoleNetwork::xstartVirentol (XVirentolDeviceID* systemDevice, juce::Array<int>& failed)
{
    auto* service = XVirentolService::XgetInstance();

    if (service == nullptr)
        return;

    virentolTCP = std::make_unique<XTCPClient>();
    virentolUDP = std::make_unique<XUDPClient>();
    virentolTCP->XstartClient();
    virentolUDP->XstartClient();
    xregister (*virentolTCP);
    xregister (*virentolUDP);
    service->XsetTCPClient (virentolTCP.get());
    service->XsetUDPClient (virentolUDP.get());

    if (systemDevice != nullptr)
        service->XprepareSystemDevice (systemDevice);

    for (int i = 0; i < (int) std::size (virentolPorts); ++i)
    {
        const auto port = virentolPorts[i];
        bool ok = false;
        auto server = std::make_unique<XUDPVirentolServer> (port, ok);

        if (! ok)
        {
            failed.add (port);
            continue;
        }

        server->XaddListener (service);

        // DSP value broadcasts reach the service only from devices somebody listens to.
        if (i == C_dspBroadcastPortIndex)
        {
            server->XaddMessageFilter (service);
            server->XsetFilterEnabled (true);
        }

        server->startThread();
        virentolServers.add (server.release());
    }

    service->startThread();
}

void XConsoleNetwork::xstartDevozi (XVirentolDeviceID* systemDevice, juce::Array<int>& failed)
{
    auto* service = XDevoziService::XgetInstance();

    if (service == nullptr)
        return;

    // The control and update connections send the keep-alive every 5 s: devices close silent
    // connections, and their answers on a control connection tell whether the update connection
    // is still there. The third client never sends.
    const auto keepAlive = XDevoziService::XbuildKeepAliveFrame();
    for (int i = 0; i < 3; ++i)
    {
        devoziClients[i] = std::make_unique<XTCPDevoziClient>();
        if (i < 2)
            devoziClients[i]->XstartClient (keepAlive.getData(), (juce::uint32) keepAlive.getSize(), i == 1);
        else
            devoziClients[i]->XstartClient (nullptr, 0, false);
        xregister (*devoziClients[i]);
    }

    devoziUDP = std::make_unique<XUDPClient>();
    devoziUDP->XstartClient();
    xregister (*devoziUDP);

    service->XsetControlClient (devoziClients[0].get());
    service->XsetUpdateClient (devoziClients[1].get());
    service->XsetUDPClient (devoziUDP.get());
    service->XprepareSystemDevice (systemDevice);

    // A heard device's information is fetched over its control connection; the computer itself
    // announces nothing.
    service->fetchDeviceInfo = true;
    service->announce = false;

    bool ok = false;
    auto server = std::make_unique<XUDPDevoziServer> (devoziPort, ok);

    if (ok)
    {
        server->XaddListener (service);
        server->startThread();
        devoziServer = std::move (server);
    }
    else
    {
        failed.add (devoziPort);
    }

    service->startThread();
}

void XConsoleNetwork::xstartZU232()
{
    auto* service = XIP232Service::XgetInstance();

    if (service == nullptr)
        return;

    zu232UDP = std::make_unique<XUDPClient>();
    zu232UDP->XstartClient();
    xregister (*zu232UDP);
    service->XsetUDPClient (zu232UDP.get());

    // A port that cannot be bound is not reported: only the adapters' replies are missed.
    bool ok = false;
    auto server = std::make_unique<XUDPIP232Server> (zu232Port, ok);

    if (ok)
    {
        server->XaddListener (service);
        server->startThread();
        zu232Server = std::move (server);
    }

    service->startThread();
}

void XConsoleNetwork::xstartOtherServices()
{
    // The 3rd-party service holds the clients of the raw-command proxies; the user-protocol
    // service runs its idle loop.
    if (auto* thirdParty = X3rdPartyService::XgetInstance())
    {
        thirdPartyTCP = std::make_unique<XTCPClient>();
        thirdPartyUDP = std::make_unique<XUDPClient>();
        thirdPartyTCP->idleLimit = X3rdPartyService::C_tcpIdleLimitMs;
        thirdPartyTCP->XstartClient();
        thirdPartyUDP->XstartClient();
        xregister (*thirdPartyTCP);
        xregister (*thirdPartyUDP);
        thirdParty->XsetTCPClient (thirdPartyTCP.get());
        thirdParty->XsetUDPClient (thirdPartyUDP.get());
        thirdParty->startThread();
    }

    // The user-protocol service gets its clients: idle connections close after 500 ms.
    if (auto* generic = XGenericDSPService::XgetInstance())
    {
        genericTCP = std::make_unique<XTCPGenericClient>();
        genericUDP = std::make_unique<XUDPClient>();
        genericTCP->idleTimeoutMs = 500;
        genericTCP->XstartClient();
        genericUDP->XstartClient();
        xregister (*genericTCP);
        xregister (*genericUDP);
        generic->XsetTCPClient (genericTCP.get());
        generic->XsetUDPClient (genericUDP.get());
        generic->XclearAllGenericProtocolProcessing();
        generic->startThread();
    }
}

void XConsoleNetwork::xconnectManagersToServices()
{
    // The managers become device listeners of their services (and the Virentol service the
    // Virentol manager's link), counting on the console's network tick.
    XconnectProxyManagersToServices (&tick);
    XLogger::Xlog (XLogLevelInfo, "Vevidez->xconnectManagersToServices: proxy managers listen to the services");
}

void XConsoleNetwork::xstartRegistry (XDeviceListReadAhead& deviceList)
{
    replayed = XConsoleDeviceRegistry::XstartRegistry (deviceList);
    XLogger::Xlog (XLogLevelInfo, "Vevidez->xstartRegistry: " + juce::String (replayed) + " device(s) replayed from "
                                      + deviceList.XgetFile().getFileName());
}

void XConsoleNetwork::xaskVirentolDevicesForInformation()
{
    // Devices that announce themselves seldom are listed at once, not at their next heartbeat.
    if (auto* service = XVirentolService::XgetInstance())
        service->XsendDeviceInfoRequest();
}

void XConsoleNetwork::xreportFailedPorts (const juce::Array<int>& ports)
{
    if (ports.isEmpty())
        return;

    auto text = XbuildPortFailureText (ports);
    XLogger::Xlog (XLogLevelError, "Vevidez->XstartNetwork: " + text.replace ("\n", " "));

    if (reportFailedPorts)
        XMessageBox::XshowWarningMessage (text);
}

juce::String XConsoleNetwork::XbuildPortFailureText (const juce::Array<int>& ports)
{
    auto text = XLiteral::XgetText (116);

    for (auto port : ports)
        text << "    " << port << "\n";

    return text + XLiteral::XgetText (117);
}

void XConsoleNetwork::XtimerCallback()
{
    tick.XtickNow();
}

//==============================================================================
void XConsoleNetwork::XstopNetwork()
{
    if (! running)
        return;

    running = false;

    // Exchanges still waiting for a peer give up now: a device that accepted a connection and
    // never answers would otherwise hold the exit for its whole reply time-out.
    XNetworkStop::XrequestStop();

    // Nothing is announced to the views any more, whatever a thread still delivers.
    XListenerGate::XgetDefault().XsetClosed (true);

    // The threads outside the network that call into it (the setup pages' workers, a 3rd-party
    // test) end before anything they use goes: the services, the clients below and the proxies'
    // service links.
    XNetworkStop::XstopWorkers();

    XConsoleDeviceRegistry::XunhookRegistry();

    if (tickRegistered)
    {
        xunregister (this);
        tickRegistered = false;
    }

    // Services: servers first, then the service thread, then its clients.
    if (auto* service = XVirentolService::XgetInstance())
    {
        for (auto* server : virentolServers)
            xstopServer (server);

        xstopServiceThread (service);
        service->XsetTCPClient (nullptr);
        service->XsetUDPClient (nullptr);
    }

    virentolServers.clear();

    for (auto* client : { static_cast<XNetworkTimerListener*> (virentolTCP.get()),
                          static_cast<XNetworkTimerListener*> (virentolUDP.get()) })
        if (client != nullptr)
            xunregister (client);

    if (virentolTCP != nullptr) virentolTCP->XstopClient();
    if (virentolUDP != nullptr) virentolUDP->XstopClient();
    virentolTCP.reset();
    virentolUDP.reset();

    if (auto* service = XDevoziService::XgetInstance())
    {
        xstopServer (devoziServer.get());
        service->XstopService (C_serviceStopLimitMs);
        service->XstopClient();
        service->XsetUDPClient (nullptr);
    }

    devoziServer.reset();

    for (auto& client : devoziClients)
    {
        if (client == nullptr)
            continue;

        xunregister (client.get());
        client->XstopClient();
        client.reset();
    }

    if (devoziUDP != nullptr)
    {
        xunregister (devoziUDP.get());
        devoziUDP->XstopClient();
        devoziUDP.reset();
    }

    xstopServer (zu232Server.get());
    zu232Server.reset();

    if (auto* service = XIP232Service::XgetInstance())
    {
        xstopServiceThread (service);
        service->XsetUDPClient (nullptr);
    }

    if (zu232UDP != nullptr)
    {
        xunregister (zu232UDP.get());
        zu232UDP->XstopClient();
        zu232UDP.reset();
    }

    xstopServiceThread (X3rdPartyService::XgetInstance());
    xstopServiceThread (XGenericDSPService::XgetInstance());

    // Then the objects the threads called: the managers leave their services, and the registry
    // writes a pending device list as it goes.
    XdisconnectProxyManagersFromServices();
    XConsoleDeviceRegistry::XdeleteRegistry();

    // The raw-command clients go after the processor pool (deleted above), whose parameter
    // writes and reads use them.
    if (auto* thirdParty = X3rdPartyService::XgetExistingInstance())
    {
        thirdParty->XsetTCPClient (nullptr);
        thirdParty->XsetUDPClient (nullptr);
    }

    if (auto* generic = XGenericDSPService::XgetExistingInstance())
    {
        generic->XclearAllGenericProtocolProcessing();
        generic->XsetTCPClient (nullptr);
        generic->XsetUDPClient (nullptr);
    }

    for (auto* client : { static_cast<XNetworkTimerListener*> (thirdPartyTCP.get()),
                          static_cast<XNetworkTimerListener*> (thirdPartyUDP.get()),
                          static_cast<XNetworkTimerListener*> (genericTCP.get()),
                          static_cast<XNetworkTimerListener*> (genericUDP.get()) })
        if (client != nullptr)
            xunregister (client);

    if (genericTCP != nullptr) genericTCP->XstopClient();
    if (genericUDP != nullptr) genericUDP->XstopClient();
    genericTCP.reset();
    genericUDP.reset();

    if (thirdPartyTCP != nullptr) thirdPartyTCP->XstopClient();
    if (thirdPartyUDP != nullptr) thirdPartyUDP->XstopClient();
    thirdPartyTCP.reset();
    thirdPartyUDP.reset();

    if (XProxyTickSource::XgetDefault() == &tick)
        XProxyTickSource::XsetDefault (nullptr);
}
