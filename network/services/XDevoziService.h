#pragma once

#include "network/devozi/XDevoziNumericMessage.h"
#include "network/devozi/XDevoziStringMessage.h"
#include "network/services/XDevoziDSPServiceListener.h"
#include "network/services/XDevoziDeviceServiceListener.h"
#include "network/services/XDevoziResetProcessor.h"
#include "network/services/XFairReadQueue.h"
#include "network/services/XHeardDeviceAddresses.h"
#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "foundation/XWorkerThreads.h"
#include "network/transport/XDevoziProtocolListener.h"
#include "network/transport/XMessageFilterListener.h"
#include "network/transport/XServerListener.h"

#include <mutex>
#include <set>

class XDeviceID;
class XDevoziDeviceID;
class XTCPDevoziClient;
class XUDPClient;

/**
    The hub of the Devozi-family devices: heartbeats on UDP port 19153, the control and update
    connections, and the requests the proxies make of one device. The prepared messages exist
    from construction and are filled when the service starts (XprepareSystemDevice). The clients
    and the UDP server belong to the console, which hands them in.

    The computer never acts as a Devozi device: no TCP server of its own answers peers, the run
    loop announces nothing unless announce is set, and reset or Ethernet-setup requests heard on
    UDP change nothing here (they are checked and logged).

    Threads: started and stopped by the console; the run loop on the service thread;
    XudpMessageHandler on UDP processor threads; XdevoziMessageHandler on connection reader
    threads; the device-information fetches that heartbeats ask for on the service's own pool of
    C_fetchThreads threads, so that a slow device never holds up the heartbeats of the others,
    taking turns by address (XFairReadQueue) so that hosts that never answer hold few of them;
    XcheckMessageFilter on the server thread.
*/
class XDevoziService : public XNetworkService,
                       public XServerListener,
                       public XDevoziProtocolListener,
                       public XMessageFilterListener,
                       public XServiceInstance<XDevoziService>
{
public:
    XDevoziService();
    ~XDevoziService() override;

    void run() override;

    /** At shutdown: an announcing service broadcasts its heartbeat one last time and stops
        announcing, then the thread is asked to leave its loop and waited for up to timeoutMs. */
    bool XstopService (int timeoutMs = C_stopLimitMs);

    void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
    void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;
    void XdevoziMessageHandler (juce::uint64 deviceID, juce::String& address, int port,
                                juce::MemoryBlock& frame, juce::uint32 length) override;

    /** Devozi datagrams are never filtered: leaves *drop as it is. */
    void XcheckMessageFilter (XNetworkProtocol, void*, unsigned int, bool*) override {}

    //==============================================================================
    /** The computer's own MAC: frames from it are its own coming back; frames addressed to
        another computer are not ours. Call before the servers start. */
    void XsetSystemMac (const juce::uint8* mac);

    /** When set, a heartbeat whose device is due for a refresh, or waits for its information
        before it counts as online (XDevoziDeviceServiceListener::XDeviceAwaitsInfo), makes the
        service fetch the device's information over the control client. */
    std::atomic<bool> fetchDeviceInfo { false };

    /** The computer's own identity (not owned; null: none): its MAC becomes the source of every
        frame, and the heartbeat, keep-alive reply, device-information request and the record
        that speaks for the computer are built from it. Call on the console's thread before the
        servers and the thread start. */
    void XprepareSystemDevice (XDeviceID* systemDevice);

    /** The client every UDP send goes through (not owned; null before start-up and after stop). */
    void XsetUDPClient (XUDPClient* client) noexcept   { udpClient = client; }
    XUDPClient* XgetUDPClient() const noexcept          { return udpClient.load(); }

    /** The computer's MAC as the frames carry it ("00-00-00-00-00-00" before XsetSystemMac). */
    juce::String XgetOwnMacText() const                 { return ownMacText; }

    /** When set, the run loop broadcasts the computer's heartbeat every second. The console
        leaves it off: the computer is not a device of the family. */
    std::atomic<bool> announce { false };

    /** The port every broadcast goes to (tests use a free one). */
    std::atomic<int> udpPort { C_heartbeatPort };

    /** Rebuilds the heartbeat and the keep-alive reply when the system device's status flags
        changed since the last build; false (and a log line) without a system device. */
    bool xupdateSystemHeartBeatAndKeepAliveMessage();

    /** The heartbeat as last built (empty before XprepareSystemDevice). */
    juce::MemoryBlock XgetHeartBeatFrame() const;

    /** Sends the frame to the system device's broadcast address and, when that is a directed
        one, to 255.255.255.255 too; true when every send succeeded. */
    bool xudpSendBroadcastCommand (XDevoziMessage* message, bool unused);

    /** Broadcasts the frame through each of the computer's interfaces (or the default one when
        none is listed); false for an empty frame, or a failed send on the default interface. */
    bool xudpSendBroadcastCommandToAllInterfaces (XDevoziMessage* message);

    /** The project group: a heard device in the group gets its counter re-armed to the offline
        tolerance and its address refreshed; a device outside the group is not added. */
    void xupdateGroupDeviceOnlineStatus (juce::uint64 deviceID, const juce::String& address);
    void XclearAllGroupDevices();

    /** True once a reset request from a peer was accepted; later ones are ignored. */
    bool XresetRequested() const noexcept   { return resetRequested; }

    static constexpr int C_heartbeatPort = 19153;
    static constexpr int C_fetchThreads = 8;
    /** Of those, the most that reads at busy addresses, or at addresses whose last read went
        unanswered, may hold at once (XFairReadQueue). */
    static constexpr int C_sharedFetchThreads = 2;
    static constexpr int C_maxPendingFetches = 2048;
    static constexpr int C_controlPort = 19150;
    static constexpr int C_updatePort = 19151;

    /** The remote port whose keep-alives count as a device's sign of life (its control port);
        keep-alives from any other connection are ignored. A member so tests can use free ports. */
    std::atomic<int> keepAlivePort { C_controlPort };

    /** Where each heard device lives: a heartbeat names the device's address and must come
        from there, and a device moves only after going silent at its old address for the
        offline tolerance (set from the settings by XprepareSystemDevice; tests set their own). */
    XHeardDeviceAddresses heardDevices;

    void XaddDeviceServiceListener (XDevoziDeviceServiceListener* listener)   { deviceListeners.add (listener); }
    void XremoveDeviceServiceListener (XDevoziDeviceServiceListener* listener){ deviceListeners.remove (listener); }
    void XaddDSPServiceListener (XDevoziDSPServiceListener* listener)         { dspListeners.add (listener); }
    void XremoveDSPServiceListener (XDevoziDSPServiceListener* listener)      { dspListeners.remove (listener); }

    /** Reads a parsed device-information reply into an identity and announces it; false when
        the reply was not announced (not for us, or without ID, address or ports). */
    bool xhandleDeviceInfoReplyMessage (XDevoziMessage* reply);

    /** Walks a device-information reply into identity (the sender's MAC becomes its device ID);
        false when it came from this computer or was addressed to another one. */
    bool xreadDeviceInfoReply (XDevoziMessage& reply, XDevoziDeviceID& identity);

    /** Asks a device added by address for its information over TCP port 19150 and applies the
        reply to identity. When the reply comes from the device whose ID identity held, the device
        listeners hear it as a WAN device and its update connection is made. False (logged) when
        no readable reply came. */
    bool XsendWanDeviceInfoQueryRequest (XDevoziDeviceID& identity);
    /** The device-information targets beyond addressing and naming (Dante MACs, time zone, NTP,
        DNS, password, options, cards and their versions, recovery flag); false for a target it
        does not know or a slot number outside 1 to 24. */
    static bool xreadDeviceInfoDetail (XDevoziDeviceID& identity, const juce::String& target, const juce::String& value);

    /** The control client every request goes through (not owned; the console creates, starts,
        stops and deletes it); the service makes itself the client's listener, so that the
        device's answers to the keep-alives reach it. */
    void XsetControlClient (XTCPDevoziClient* client);

    /** The bare "KeepAlive" frame both clients are started with: every connection sends it
        every 5 s, and a device answers it on a control connection with its status. */
    static juce::MemoryBlock XbuildKeepAliveFrame();

    /** The update client (not owned); the service makes itself the client's listener. */
    void XsetUpdateClient (XTCPDevoziClient* client);

    /** At shutdown: stops both clients' connections and forgets the clients (the console deletes them). */
    void XstopClient();

    //==============================================================================
    // The update connection: subscriptions, asynchronous frames, dropping a device.

    /** One "Subscribe" ("Unsubscribe") frame with every target of the list; nothing for an empty list. */
    void XsendDSPSubscriptionMessage (XDeviceID* device, const juce::Array<const juce::String*>& targets);
    void XsendDSPUnsubscriptionMessage (XDeviceID* device, const juce::Array<const juce::String*>& targets);

    /** Sends a frame on the device's update connection, opening it (and subscribing) first. */
    bool xtcpSendUpdateAysncCommand (XDeviceID* device, XDevoziMessage* message);

    /** Unsubscribes everything the listeners subscribed for the device and lets its update (and,
        with releaseControl, control) connection go. */
    bool XdisconnectRemoteDevice (XDeviceID* device, bool releaseControl);
    void XreconnectRemoteDeviceUpdateConnection (XDeviceID* device);

    /** Makes sure the update client has a connection to the device; a fresh one is first given a
        "Subscribe" frame with the targets the listeners want pushed. */
    bool xcheckAndCreateUpdateTCPConnection (juce::uint64 deviceID, const juce::String& address, int updatePort);

    //==============================================================================
    // Requests to one device over its control connection. They run on the caller's thread and
    // block it; a request counts only when the device answers "Ok" (busy devices are asked again
    // inside the client). A device identity that is not a Devozi one counts as none.

    /** Sends the message and reads the reply into reply; true on "Ok". */
    static bool xtcpSendControlCommandAndGetReply (XDeviceID* device, XDevoziMessage* message, juce::MemoryBlock& reply, juce::uint32& replyLength);
    static bool xtcpSendControlCommandNoReply (XDeviceID* device, XDevoziMessage* message);

    /** One segment "target:value" in a numeric (string) frame of the command. */
    static bool XsendTCPCommand (XDeviceID* device, QueltaDevoziCommandID command, const juce::String& target, const juce::String& value);
    static bool XsendTCPStringCommand (XDeviceID* device, QueltaDevoziCommandID command, const juce::String& target, const juce::String& value);
    /** A string frame of the command without segments ("Reset"). */
    static bool XsendSimpleTCPStringCommand (XDeviceID* device, QueltaDevoziCommandID command);
    static bool XsendTCPStringCommandNoReply (XDeviceID* device, QueltaDevoziCommandID command, const juce::String& target, const juce::String& value);

    /** Asks the device for its information over the control connection and announces it to the
        device listeners (as a heartbeat's refresh would). */
    static bool XsendDeviceInfoRequest (XDeviceID* device);

    static bool XsendDevicePowerOnPresetRequest (XDeviceID* device, juce::uint16 preset);
    /** type 0 to 8; anything else sends nothing. No reply: the device restarts. */
    static bool XsendDeviceFirmwareUpgradeSetRequest (XDeviceID* device, int type);
    static bool XsendDeviceFirmwareUpgradeRunRequest (XDeviceID* device);

    static bool XsetDeviceConfigInfo (XDeviceID* device, const juce::String& projectID, const juce::String& netlistHash,
                                      juce::uint32 netlistSize, const juce::String& schematicHash, juce::uint32 schematicSize);
    /** Outputs are cleared first; a target missing from the reply leaves its output cleared. */
    static bool XreadDeviceConfigInfo (XDeviceID* device, juce::String& projectID, juce::String& netlistHash,
                                       juce::uint32& netlistSize, juce::String& schematicHash, juce::uint32& schematicSize);
    static bool XremoveDevicePreset (XDeviceID* device, const juce::Array<juce::uint16>& presets);
    static bool XreadDeviceRTClock (XDeviceID* device, juce::String& clock);

    static bool XsendDSPWrite (XDeviceID* device, const juce::String& target, juce::int32 value);
    /** targetHash: the hash of target (XdetermineTargetID); a reply naming another target fails. */
    static bool XsendDSPRead (XDeviceID* device, const juce::String& target, juce::int64 targetHash, juce::int32& value);
    static bool XsendCTLRead (XDeviceID* device, const juce::String& target, juce::int64 targetHash, juce::String& value);
    static bool XsendDSPBinaryWrite (XDeviceID* device, const juce::String& target, const juce::MemoryBlock& data);
    static bool XsendTCPBinaryCommand (XDeviceID* device, QueltaDevoziCommandID command, const juce::String& target,
                                       const juce::uint8* data, juce::uint32 length);

    //==============================================================================
    // Images and files over the control connection, with progress to the device listeners.
    // Only one file transfer per device runs at a time.
    static bool XloadDeviceNetlist (XDeviceID* device, const juce::uint8* image, juce::uint32 length);
    static bool XloadDeviceSchematic (XDeviceID* device, const juce::uint8* image, juce::uint32 length);
    static bool XloadDeviceCardConfigInfo (XDeviceID* device, const juce::uint8* image, juce::uint32 length);
    /** Sends the file in chunks of at most 1 MiB, each named by its byte range. */
    static bool XloadDeviceFile (XDeviceID* device, const juce::String& path, const juce::uint8* data, juce::uint32 length);
    static bool XdeleteDeviceFile (XDeviceID* device, const juce::String& path);
    static bool XreadDeviceFileInfo (XDeviceID* device, const juce::String& path, juce::uint32& size, juce::String& hash);
    /** Reads length bytes of the device file into buffer, chunk by chunk; each chunk must come whole. */
    static bool XreadDeviceFile (XDeviceID* device, const juce::String& path, juce::uint8* buffer, juce::uint32 length);
    static bool XreadDeviceNetlist (XDeviceID* device, juce::uint8* buffer, juce::uint32 capacity);
    /** Reads the schematic of size bytes; a reply longer or shorter than size fails, so a cut
        read never passes for the whole schematic. got: the bytes read (0 on failure). */
    static bool XreadDeviceSchematic (XDeviceID* device, juce::uint8* buffer, juce::uint32 size, juce::uint32& got);
    static bool XreadDevicePresetData (XDeviceID* device, juce::uint16 index, juce::uint8* buffer, juce::uint32 capacity);
    static bool XreadDevice3rdPartyConfig (XDeviceID* device, juce::uint8* buffer, juce::uint32 capacity);
    /** length: in, the capacity; out, the bytes read (0 on failure). */
    static bool XreadDeviceCurrentDSPValue (XDeviceID* device, juce::uint8* buffer, juce::uint32& length);
    /** Arrays of 200: present (0) or not (255), size, name, hash. */
    static bool XreadDevicePresetInfo (XDeviceID* device, juce::uint8* present, juce::int32* sizes, juce::String* names, juce::String* hashes);
    /** Reads the 80-byte preset records of a "/Dev/PresetInfo" reply into the arrays of 200
        (numbers 200 and above and records of size 0 are skipped; a cut record ends the walk). */
    static void XparsePresetInfo (const juce::uint8* records, juce::uint32 length, juce::uint8* present, juce::int32* sizes,
                                  juce::String* names, juce::String* hashes);

    /** A step of a transfer the caller runs itself, reported to the device listeners as the
        service's own steps are: start (fraction 0) or done (fraction 1), text from the label table. */
    static void XreportLocalProgress (XDeviceID* device, bool start, bool done, int label, double fraction)
    {
        xreportProgress (device, start, done, label, fraction);
    }

    static const juce::String C_broadcastAddress;

private:
    static XDevoziDeviceID* xdevozi (XDeviceID* device);
    /** The control port a request to the device goes to; 0, logged, while the device's
        information has not named it yet (a device known from its heartbeat alone). */
    static int xcontrolPortFor (const XDevoziDeviceID& device, const char* operation);
    static XTCPDevoziClient* xcontrolClient();
    static bool xsendOneSegment (const char* operation, XDeviceID* device, XDevoziMessage& message, QueltaDevoziCommandID command,
                                 const juce::String& target, const juce::String& value, bool waitForReply);
    static bool xexchange (const char* operation, XDeviceID* device, XDevoziMessage& message, juce::MemoryBlock& reply,
                           juce::uint32& replyLength);
    /** Sends a message whose building succeeded (built) and waits for the device's reply, which
        it drops; logs failure when it was not built or not answered. */
    static bool xsendBuiltAndWait (XDeviceID* device, XDevoziMessage& message, bool built, const juce::String& failure);

    static void xreportProgress (XDeviceID* device, bool start, bool done, int label, double fraction);
    static bool xloadImage (const char* operation, XDeviceID* device, const juce::String& target, const juce::uint8* image,
                            juce::uint32 length, int label);
    static bool xreadImage (const char* operation, const char* readBackFailure, XDeviceID* device, const juce::String& target,
                            juce::uint8* buffer, juce::uint32 capacity, bool growToCapacity, bool needsData, int label,
                            juce::uint32* lengthRead);
    static bool xclaimFileTransfer (XDeviceID* device);
    static void xreleaseFileTransfer (XDeviceID* device);

    struct XSegments;
    void xhandleHeartBeat (const juce::uint8* frame, juce::uint32 length);
    /** Reads the rest of a heartbeat, announces a new device and queues the fetch of the
        information of one due for a refresh or waiting for it; true when the online count was
        left to the fetch. */
    bool xfetchDeviceInfoOnHeartBeat (XSegments& segments, juce::uint64 deviceID, const juce::String& ip, int controlPort,
                                      juce::uint32 status, bool newDevice, bool refreshDue);
    struct XDeviceInfoFetch
    {
        juce::uint64 deviceID;
        juce::String ip;
        int controlPort;
        juce::String gateway, subnet;
        bool dhcp;
        juce::uint32 status;
        bool returning = false;     // heard at the address it lived at before its last move: check it is back
        bool countsOnline = false;  // the heartbeat's online count follows this fetch (or its failure)
        juce::String model {};      // the model the heartbeat names
    };
    /** Queues the fetch in its address's turn (XFairReadQueue). */
    void xqueueDeviceInfoFetch (const XDeviceInfoFetch& fetch);
    /** A pool thread's turn: runs the queued fetch whose turn it is, if one may run now. */
    void xrunNextFetch();
    /** True when the device answered at all (whatever the reply held). */
    bool xfetchDeviceInfo (const XDeviceInfoFetch& fetch);
    /** Lets the queued fetches finish (at most 30 s) and forgets the pool. */
    void xwaitForDeviceInfoFetches();
    void xhandleUDPTest (const juce::uint8* frame, juce::uint32 length);
    void xhandleDeviceRequest (QueltaDevoziCommandID command, const juce::uint8* frame, juce::uint32 length);
    /** At a heartbeat: the clients' refusals of a device back where it lives end once per
        return (XDevoziDeviceServiceListener::XDeviceReturns). */
    void xendRefusalsOnReturn (juce::uint64 deviceID, const juce::String& address);
    /** True when any device listener answers true to the question asked of it. */
    bool xanyDeviceListener (const std::function<bool (XDevoziDeviceServiceListener&)>& says);
    void xsendSystemHeartBeat();
    void xcountDownGroupDevices();
    bool xcheckUDPSourceMac (const juce::String& macText, juce::uint64& deviceID) const;
    bool xisForUs (const juce::String& destinationText) const;

    void xsendSubscriptionFrame (const char* operation, XDeviceID* device, const juce::Array<const juce::String*>& targets,
                                 QueltaDevoziCommandID command);

    /** Makes the service the client's listener and its connect gate, and undoes both. */
    void xtakeClient (XTCPDevoziClient& client);
    void xletGoOfClient (XTCPDevoziClient& client);

    std::atomic<XTCPDevoziClient*> controlClient { nullptr };
    std::atomic<XTCPDevoziClient*> updateClient { nullptr };
    std::atomic<XUDPClient*> udpClient { nullptr };
    std::atomic<XDeviceID*> systemDevice { nullptr };
    std::atomic<bool> resetRequested { false };

    std::mutex transferLock;                         // guards devicesTransferring
    std::set<juce::uint64> devicesTransferring;
    juce::String ownMacText { "00-00-00-00-00-00" };   // set before the servers start, then only read

    juce::ListenerList<XDevoziDeviceServiceListener, juce::Array<XDevoziDeviceServiceListener*, juce::CriticalSection>> deviceListeners;
    juce::ListenerList<XDevoziDSPServiceListener, juce::Array<XDevoziDSPServiceListener*, juce::CriticalSection>> dspListeners;

    // Prepared at construction, filled by the service start; the heartbeat and keep-alive reply
    // are rebuilt when the status changes, under systemMessagesLock.
    juce::CriticalSection systemMessagesLock;
    juce::int64 rememberedStatus = 0;
    XDevoziNumericMessage keepAliveProbe;
    XDevoziNumericMessage keepAliveReply;
    XDevoziStringMessage deviceInfoRequest;
    XDevoziStringMessage systemDeviceInfo;
    XDevoziStringMessage heartBeat;

    XDevoziResetProcessor resetProcessor;

    juce::CriticalSection serviceLock;                       // guards the listener lists and connections
    juce::HashMap<juce::uint32, XTCPProcessor*> updateConnections { 101 };

    juce::CriticalSection groupLock;                         // guards both group tables
    juce::HashMap<juce::uint64, juce::String> groupDevices { 101 };
    juce::HashMap<juce::uint64, juce::int32> groupCounters { 101 };   // -1: run out

    std::mutex fetchLock;                                    // guards the pool, the queue and the pending devices
    std::set<juce::uint64> fetchesPending;                   // waiting or running
    XFairReadQueue fetchQueue { C_sharedFetchThreads };
    int fetchTurnsDeferred = 0;                              // pool turns that found no fetch that may run yet
    std::unique_ptr<XWorkerThreads> fetchPool;               // device-information fetches of heard devices
};
