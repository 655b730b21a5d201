#pragma once

class XProxyTickSource;

/**
    Connects the device proxy managers to the network services, and the physical device
    registry to the managers, in the order the console's network start-up needs:

    1. The proxies' tick: the given source, or (null) one hung on the program's 1000 ms network
       tick (XNetworkTimerManager) through XProxyNetworkTick; made the proxies' default.
    2. The Virentol, Devozi, Dante and ZU232 managers are created; the registry
       (XPhysicalDeviceManager) becomes each one's added- and removed-listener and gets them as
       its offline-proxy removers.
    3. The Virentol and Devozi managers become device listeners of their services, and the
       Virentol service the Virentol manager's service link.
    4. The parameter proxy registry (XDSPProxyManager) gets the tick, the managers and the
       services, and listens to the DSP values of the Virentol, Devozi and user-protocol
       services and to the Lua driver manager (created here when it is not yet).

    Call it after XNetworkServices has created the services and before their servers start, so
    that the first heartbeat already has a listener; then replay "Devices.xml"
    (XDeviceListReplay::XreplayDeviceList with the Virentol and Devozi managers).

    XdisconnectProxyManagersFromServices undoes it at shutdown, before the services and the
    managers go: it closes the listener gate, unhooks the managers from the services, deletes the
    registry (which writes a pending device list), the processor pool and the managers, and
    takes the tick off the network timer. The Lua driver manager itself stays (the console
    deletes it after the network). Calling it twice, or without a connect, does nothing.

    Threads: both on the message thread.
*/
void XconnectProxyManagersToServices (XProxyTickSource* tick = nullptr);

/** @see XconnectProxyManagersToServices */
void XdisconnectProxyManagersFromServices();

/** Deletes the device registry (which writes a pending device list), the processor pool (it
    waits for the parameter proxies' running writes and reads), the DSP parameter proxy manager
    and the device proxy managers, in that order. XdisconnectProxyManagersFromServices ends with
    it; a process that never connected calls it alone. Message thread. */
void XdeleteProxyManagers();

/** The network side's end at a program's exit, after whatever ran the services stopped their
    servers and clients (the console's network stop; nothing in the test programs and the
    benchmarks): the network's workers end (XNetworkStop::XstopWorkers), a connection still made
    is undone, the registry, the processor pool (it waits for every running command) and the
    managers go (XdeleteProxyManagers), then the Lua drivers, the network tick, the thread
    clean-up and the services. No thread of the network runs, or is about to start, when it
    returns. The program's teardown, the test programs' and the benchmarks' main end with it.
    Message thread. */
void XshutDownNetworkSide();
