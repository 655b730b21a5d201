#pragma once

#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/transport/XGenericProtocolListener.h"

#include <atomic>
#include <map>
#include <memory>
#include "foundation/XThreadStop.h"

class XDSPGenericParameterID;
class XDeviceGenericParameterID;
class XGenericMessageProcessingList;
class XTCPGenericClient;
class XUDPClient;
class XUDPGenericServer;

/** Receives the parameter values that user-protocol devices report (the parameter registry). */
class XGenericDSPServiceListener
{
public:
    virtual ~XGenericDSPServiceListener() = default;

    /** A value of the parameter the identity names; createIfMissing asks for a proxy to be made
        when none exists. Called on reader, server and processor threads. */
    virtual void XDSPGenericDataUpdated (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing) = 0;
};

/**
    The run-time side of user-described protocols. For every device registered with a protocol
    it keeps the protocol, the messages sent when a TCP connection opens, the messages repeated
    periodically (TCP or UDP), the messages received frames are matched against, a protocol UDP
    server when the protocol asks for one, and running sequence numbers. Its thread sends the
    periodic messages in 200 ms steps; received frames become parameter values for the
    listeners; parameter proxies send their write and read messages through it.

    Registrations are keyed by the "address:port" text of each device (the TCP remote port, or
    the UDP server port; the remote port for a UDP protocol without a server of its own).

    Threads: registration and clearing on the message thread; frames on the TCP client's reader
    threads and the UDP servers' threads; commands on proxy processor threads; the loop on the
    service thread. Lock order: the UDP-server lock, then the registration lock. Neither is
    held while a TCP connection is opened, a frame is matched or a TCP frame is sent: a list
    taken for work carries its busy flag instead.
*/
class XGenericDSPService : public XGenericProtocolListener,
                           public XNetworkService,
                           public XServiceInstance<XGenericDSPService>
{
public:
    XGenericDSPService();
    ~XGenericDSPService() override;

    /** The clients (not owned; the console makes, starts and stops them). The service becomes
        the TCP client's listener. */
    void XsetTCPClient (XTCPGenericClient* client);
    void XsetUDPClient (XUDPClient* client) noexcept     { udpClient = client; }
    XTCPGenericClient* XgetTCPClient() const noexcept    { return tcpClient.load(); }

    /** Registers a protocol for a device address with the project device's attributes (may be
        null). On failure error holds a text for the user. */
    bool XregisterGenericProtocolProcessing (const juce::String& address, XGenericProtocolDescription* protocol,
                                             XDeviceGenericParameterID* deviceParameters, juce::String& error);

    /** Removes every registration, stops the protocol UDP servers, lets the TCP connections go. */
    void XclearAllGenericProtocolProcessing();

    /** Sends a parameter's message over TCP; with a reply description, waits for the reply and
        hands its values to the listeners. */
    bool XsendDSPTCPCommand (XGenericProtocolDescription* protocol, XGenericMessageDescription* message,
                             XGenericMessageDescription* reply, XDSPGenericParameterID* parameter,
                             juce::Array<juce::var*>* proxyValues, juce::var& value);

    /** Sends a parameter's message over UDP. */
    bool XsendDSPUDPCommand (XGenericProtocolDescription* protocol, XGenericMessageDescription* message,
                             XDSPGenericParameterID* parameter, juce::Array<juce::var*>* proxyValues, juce::var& value);

    void XgenericMessageHandler (QueltaControlTransportType transport, juce::String& address, int port,
                                 void* data, unsigned int length) override;

    void XaddDSPServiceListener (XGenericDSPServiceListener* listener);
    void XremoveDSPServiceListener (XGenericDSPServiceListener* listener);

    void run() override;

    /** One pass of the loop: sends the due periodic messages; every 300th pass cleans up. */
    void XprocessPeriodicMessages();

    /** Deletes the lists marked for removal that no one works on. */
    void xcheckAndCleanupProcessingList();

    //==============================================================================
    // Looks for tests and the console.
    bool XisEnabled() const noexcept                     { return enabled; }
    int XgetUDPServerPort (const juce::String& address, int udpServerPort) const;
    int XgetNumLists() const;

    static juce::String XmakeKey (const juce::String& address, int port)   { return address + ":" + juce::String (port); }

    static constexpr int C_stepMs = 200;
    static constexpr int C_cleanupPasses = 300;
    static constexpr int C_replyWaitMs = 10000;
    static constexpr int C_busyWaitLimitMs = 1000;   // a frame waits this long for its list
    static constexpr int C_serverStopLimitMs = XThreadStop::C_limitMs;

private:
    using ListMap = std::map<juce::String, XGenericMessageProcessingList*>;

    XGenericMessageProcessingList* xregisterProcessingMessage (QueltaControlTransportType transport, const juce::String& address,
                                                               int port, const juce::String& key, XGenericProtocolDescription* protocol,
                                                               XDeviceGenericParameterID* deviceParameters);
    void xregisterPeriodicMessage (QueltaControlTransportType transport, const juce::String& address, int port,
                                   const juce::String& key, XGenericProtocolDescription* protocol,
                                   XDeviceGenericParameterID* deviceParameters, const juce::var& dynamicPort);
    XDSPGenericParameterID* xmakeWorkingIdentity (XGenericProtocolDescription* protocol, XDeviceGenericParameterID* deviceParameters) const;
    bool xsendStartList (XGenericMessageProcessingList* list, XGenericProtocolDescription* protocol);
    void xmatchFrame (XGenericMessageProcessingList& list, XGenericProtocolDescription& protocol, const juce::String& address,
                      const juce::uint8* data, int length);
    void xdeliver (XDSPGenericParameterID* parameter, juce::var& value, bool createIfMissing);
    void xsendPeriodicLists (QueltaControlTransportType transport);
    bool xsendUDP (int localPort, const juce::String& address, int port, const void* data, unsigned length);
    void xstopUDPServers();

    std::atomic<bool> enabled { false };
    std::atomic<XTCPGenericClient*> tcpClient { nullptr };
    std::atomic<XUDPClient*> udpClient { nullptr };
    int passes = 0;

    // Guarded by registrationLock.
    std::map<juce::String, XGenericProtocolDescription*> tcpDescriptions, udpDescriptions;
    std::map<juce::String, int> tcpSequence, udpSequence;
    ListMap tcpReceiveLists, tcpStartLists, tcpPeriodicLists, udpReceiveLists, udpPeriodicLists;
    juce::OwnedArray<XGenericMessageProcessingList> allLists;
    mutable juce::CriticalSection registrationLock;

    // Guarded by udpServerLock (taken before registrationLock).
    std::map<juce::String, std::unique_ptr<XUDPGenericServer>> udpServers;
    std::map<juce::String, int> udpServerPorts;
    std::map<int, XUDPGenericServer*> udpServersByPort;
    mutable juce::CriticalSection udpServerLock;

    juce::CriticalSection listenerLock;
    juce::Array<XGenericDSPServiceListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XGenericDSPService)
};
