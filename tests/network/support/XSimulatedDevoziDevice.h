#pragma once

#include "network/devozi/XDevoziMessage.h"
#include "network/transport/XServerListener.h"
#include "network/transport/XTCPServer.h"
#include "network/transport/XUDPClient.h"
#include "XSimulatedDevoziStore.h"

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

/**
    A Devozi device for tests and for watching discovery by hand: it broadcasts "HeartBeat"
    frames to the Devozi port, answers "DevInfo", "Get", "GetStr", "Set", "SetStr" and
    "KeepAlive" on its control port (the keep-alive answer carries its status: bit 5 set while a
    peer holds an update connection to it) and takes "Subscribe" on its update port, where it pushes
    "Update" and "UpdateStr" frames when a value changes. Its store (XgetStore) keeps the project,
    the project's configuration targets, "/CPU/" and the files, and answers the image,
    file, group and run requests with the faults a test sets there; "/Dev/CurrentValue" is read
    from the live values (a device without any reports the parameter records of the netlist it
    holds, as a panel running its model's netlist does). Anything else is answered with "Error" and "/Int/Error" 1. Tests
    extend it through requestHandler, asked first.

    It stops by itself after lifetimeMs and never sends anywhere but announceTo (the namespace's
    broadcast address or a test's loopback port) and the peers that connect to it.

    Threads: configure, then XstartDevice and XstopDevice on one thread; requests are answered on
    the TCP processor threads; the heartbeat on the device's own thread.
*/
class XSimulatedDevoziDevice : public juce::Thread,
                               public XServerListener
{
public:
    struct XConfig
    {
        juce::String address { "127.0.0.1" };       // TCP servers and UDP sends bind here
        juce::String announceTo { "10.77.0.255" };
        int announcePort = 19153;
        int controlPort = 19150;                    // 0: any free port
        int updatePort = 19151;
        int heartbeatMs = 1000;
        int lifetimeMs = 60000;
        juce::uint8 mac[6] = { 0x02, 0x00, 0xDE, 0x00, 0x00, 0x01 };
        juce::String model { "DEVOZI-TL1616" };
        juce::String name { "Simulated Devozi" };
        juce::String version { "1.0.0-sim" };
        juce::String gateway { "10.77.0.1" };
        juce::String subnet { "255.255.255.0" };
        int status = 0;
        juce::String mainBoardVersion;              // "/Dev/MainBoardVersion"; empty: not reported
        bool holdSubscribers = false;               // update connections stay open however quiet (a processor
                                                    // keeps its subscribers' connections to push on them)
        juce::String dante1Mac;                     // "/Sys/Dante1/Mac" (its Dante module); empty: not reported
        std::vector<std::pair<juce::String, int>> cardIDs;  // reported card type codes: "Dante" or the slot number
                                                            // ("/Dev/CardID/<slot>"); none: no card reported
        bool silent = false;                        // takes connections and requests and never answers any
                                                    // (a device whose control software hangs)
    };

    /** A device at address on free ports whose heartbeats (one a minute) go nowhere: to its own
        address, port 9. It stops by itself after lifetimeMs. */
    static XConfig XquietConfig (const juce::String& address, int lifetimeMs);

    /** A device of that MAC at address on free ports, heartbeating every heartbeatMs to the
        console at 10.77.0.1, announcePort. It stops by itself after lifetimeMs. */
    static XConfig XannouncingConfig (const juce::String& address, const juce::uint8* mac, int announcePort,
                                      int heartbeatMs, int lifetimeMs);

    explicit XSimulatedDevoziDevice (const XConfig& config);
    ~XSimulatedDevoziDevice() override;

    /** Opens the control and update ports and starts heartbeating; false when a port cannot be opened. */
    bool XstartDevice();
    void XstopDevice();

    int XgetControlPort() const;
    int XgetUpdatePort() const;
    int XgetHeartbeatsSent() const      { return heartbeatsSent; }
    juce::String XgetMacText() const;

    /** Sets a value as the device itself would (pushing it to subscribers). */
    void XsetValue (const juce::String& target, const juce::String& value, bool isText = false);
    juce::String XgetValue (const juce::String& target) const;

    XSimulatedDevoziStore& XgetStore() noexcept     { return store; }

    /** The "/Dev/CurrentValue" buffer of the live values: "target:value" records with ";"
        between them ("/CTL" and "/D_B" values end with a zero byte before the ";"), CR after the
        last. */
    juce::MemoryBlock XbuildCurrentValues() const;

    /** The keep-alive frames received on control (update) connections so far. */
    int XgetKeepAlivesOnControl() const     { return keepAlivesOnControl; }
    int XgetKeepAlivesOnUpdate() const      { return keepAlivesOnUpdate; }

    /** Update connections accepted so far, and open now. */
    int XgetUpdateConnectionsAccepted() const   { return updateConnectionsAccepted; }
    int XgetUpdateConnectionsOpen() const;

    /** Closes every update connection, as a device does that restarts its update server. */
    void XdropUpdateConnections();

    /** The status the device reports: the configured one, with bit 5 while an update connection is open. */
    int XgetStatus() const;

    /** While paused the device sends no heartbeat (it still answers on its ports). */
    std::atomic<bool> paused { false };

    /** Every frame received on the control and update ports, in order. */
    std::vector<std::string> XgetRequests() const;

    /** The frame the device broadcasts as heartbeat. */
    juce::MemoryBlock XbuildHeartbeat() const;

    /** The same frame naming another control port (a forger's claim, made without the port open). */
    juce::MemoryBlock XbuildHeartbeatNaming (int controlPort) const;

    /** Extension point: given a parsed request (command and segments), fill reply and answer
        true to take over the request. */
    std::function<bool (QueltaDevoziCommandID, const std::vector<std::pair<juce::String, juce::MemoryBlock>>&,
                        juce::MemoryBlock& reply)> requestHandler;

    void run() override;

    void XtcpConnectionCreatedHandler (XTCPProcessor* processor, int port) override;
    void XtcpConnectionRemovedHandler (XTCPProcessor* processor, int port) override;
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}

private:
    /** The reply to a request; drop set when the connection is to be closed unanswered. */
    juce::MemoryBlock xanswer (const juce::uint8* request, unsigned int length, bool onUpdate, bool& drop);

    /** Marks the connections accepted on the update port (registered on that server only). */
    struct XUpdatePortTap : XServerListener
    {
        explicit XUpdatePortTap (XSimulatedDevoziDevice& d) : device (d) {}
        void XtcpConnectionCreatedHandler (XTCPProcessor* processor, int) override;
        void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
        void XtcpMessageHandler (int, juce::MemoryBlock&, unsigned int, juce::MemoryBlock&, unsigned int*, unsigned char*) override {}
        void XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}
        XSimulatedDevoziDevice& device;
    };
    XUpdatePortTap updateTap { *this };
    void xpush (const juce::String& target, const juce::String& value, bool isText);

    XConfig config;
    std::unique_ptr<XTCPServer> controlServer, updateServer;
    XUDPClient udp;
    std::atomic<int> heartbeatsSent { 0 };

    mutable juce::CriticalSection lock;                         // guards values and subscribers
    std::map<juce::String, std::pair<juce::String, bool>> values;
    juce::Array<int> subscribers;
    std::vector<std::string> requests;
    std::map<int, XTCPProcessor*> connections;                  // by connection ID, under lock
    std::set<int> updateConnections;                            // IDs of connections on the update port, under lock
    std::atomic<int> keepAlivesOnControl { 0 }, keepAlivesOnUpdate { 0 }, updateConnectionsAccepted { 0 };
    XSimulatedDevoziStore store;
    std::atomic<int> nextConnectionID { 1 };
};
