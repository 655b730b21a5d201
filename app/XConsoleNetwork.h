#pragma once

#include "network/proxy/XProxyTickSource.h"
#include "network/transport/XNetworkTimerListener.h"

#include <juce_core/juce_core.h>

#include <memory>

class XTCPClient;
class XTCPGenericClient;
class XUDPClient;
class XTCPDevoziClient;
class XUDPServer;
class XVirentolDeviceID;
class XDeviceListReadAhead;

/**
    The console's network side: starts the family services with their clients, UDP servers and
    threads, hangs the proxy managers and the physical device registry together, replays the
    device list, and takes all of it down again in the fixed shutdown order.

    The console owns one; it owns the clients and servers it creates (the services only hold
    them). Ports are members so tests can start on free ports.

    Threads: the message thread only (the threads it starts run on their own).
*/
class XConsoleNetwork : private XNetworkTimerListener
{
public:
    XConsoleNetwork();
    ~XConsoleNetwork() override;

    /** Starts services, managers, the registry and the replay of what deviceList read, then asks
        every Virentol device for its information (one broadcast). Answers the ports that could
        not be bound (each reported to the user once per service, as a warning). */
    juce::Array<int> XstartNetwork (XVirentolDeviceID* systemDevice, XDeviceListReadAhead& deviceList);

    /** Ends the network's workers (XNetworkStop::XstopWorkers), unhooks the listeners, stops the
        services (servers, threads, clients) and deletes the registry, the processor pool and the
        managers, in the shutdown order. Safe to call more than once and when XstartNetwork never
        ran. */
    void XstopNetwork();

    /** True between XstartNetwork and XstopNetwork. */
    bool XisRunning() const noexcept { return running; }

    /** How many records the device-list replay handed to the managers. */
    int XgetReplayedDevices() const noexcept { return replayed; }

    /** The ports each server binds (0 in tests: any free port). */
    int virentolPorts[3] { 10002, 10006, 10003 };

    /** The Virentol port of the DSP value broadcasts (10006): its server asks the Virentol
        service's message filter about every frame. */
    static constexpr int C_dspBroadcastPortIndex = 1;
    int devoziPort = 19153;
    int zu232Port = 1500;

    /** When false, failed ports are only logged (tests). */
    bool reportFailedPorts = true;

    /** The text of the failed-ports warning. */
    static juce::String XbuildPortFailureText (const juce::Array<int>& ports);

private:
    void XtimerCallback() override;

    void xstartVirentol (XVirentolDeviceID* systemDevice, juce::Array<int>& failed);
    void xstartDevozi (XVirentolDeviceID* systemDevice, juce::Array<int>& failed);
    void xstartZU232();
    void xstartOtherServices();
    void xconnectManagersToServices();
    void xstartRegistry (XDeviceListReadAhead& deviceList);
    void xaskVirentolDevicesForInformation();
    void xreportFailedPorts (const juce::Array<int>& ports);

    XProxyTickSource tick;
    std::unique_ptr<XTCPClient> virentolTCP;
    std::unique_ptr<XUDPClient> virentolUDP;
    std::unique_ptr<XTCPDevoziClient> devoziClients[3];
    std::unique_ptr<XUDPClient> devoziUDP;
    std::unique_ptr<XUDPClient> zu232UDP;
    std::unique_ptr<XTCPClient> thirdPartyTCP;
    std::unique_ptr<XUDPClient> thirdPartyUDP;
    std::unique_ptr<XTCPGenericClient> genericTCP;
    std::unique_ptr<XUDPClient> genericUDP;
    juce::OwnedArray<XUDPServer> virentolServers;
    std::unique_ptr<XUDPServer> devoziServer;
    std::unique_ptr<XUDPServer> zu232Server;
    bool running = false;
    bool tickRegistered = false;
    int replayed = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XConsoleNetwork)
};
