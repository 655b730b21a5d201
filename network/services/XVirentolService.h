#pragma once

#include "network/proxy/XVirentolDeviceProxyManager.h"
#include "network/services/XHeardDeviceAddresses.h"
#include "network/services/XNetworkService.h"
#include "network/services/XServiceInstance.h"
#include "network/services/XVirentolDSPServiceListener.h"
#include "network/services/XVirentolDeviceServiceListener.h"
#include "network/transport/XMessageFilterListener.h"
#include "network/transport/XServerListener.h"
#include "network/virentol/XVirentolCPUCommand.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/virentol/XVirentolCPUDeviceInfoMessage.h"
#include "network/virentol/XVirentolCommandSequenceType.h"

#include <map>
#include <mutex>
#include <set>

class XDeviceID;
class XTCPClient;
class XUDPClient;
class XVirentolCPUDataLoadMessage;
class XDSPQueltaParameterID;
class XVirentolDeviceID;
class XVirentolTCPDeviceMode;
class XQueltaNetworkConfig;

/**
    The hub of the Virentol-family devices. Every request the console makes of one device goes
    over TCP to port 10001 of the device and waits for the device's reply frame: the request is
    addressed to the device's MAC from the computer's own (or zeros before the system device is
    known), stamped, handed to the TCP client, and the reply's length, checksum and result code
    are checked. A device that answers busy is asked once more after busyRetryDelayMs.

    The clients belong to the console, which creates, starts, stops and deletes them and hands
    them in here; before that every request fails with a log line.

    XudpMessageHandler takes what devices send on UDP: heartbeats, device information,
    parameter broadcasts and notices (a device's later datagrams only from the address its
    device information came from). The computer never acts
    as a Virentol device: requests that peers send to a Virentol TCP server here get no reply.

    Threads: the request operations on any worker thread, several at once (each call works on its
    own messages; the TCP client serialises each connection); XcheckMessageFilter on the UDP
    server thread; the client setters on the console's thread before the service starts.
*/
class XVirentolService : public XNetworkService,
                         public XServerListener,
                         public XVirentolDeviceProxyManager::Link,
                         public XMessageFilterListener,
                         public XServiceInstance<XVirentolService>
{
public:
    XVirentolService();
    ~XVirentolService() override;

    void run() override;

    //==============================================================================
    /** The clients every send goes through (not owned; null before start-up and after stop). */
    void XsetTCPClient (XTCPClient* client) noexcept   { tcpClient = client; }
    void XsetUDPClient (XUDPClient* client) noexcept   { udpClient = client; }
    XTCPClient* XgetTCPClient() const noexcept        { return tcpClient; }
    bool XhasUDPClient() const noexcept               { return udpClient.load() != nullptr; }

    /** Prepares the service for the computer's own identity: it becomes the source of every
        frame (XVirentolMessage::C_systemDevice), the heartbeat and the device information record
        sent on its behalf are laid out (the record with its password field left zero: peers
        never learn it), and device information requests heard on UDP are answered. Call on the
        console's thread before the servers and the thread start. */
    void XprepareSystemDevice (XVirentolDeviceID* systemDevice);

    /** When set (device mode only), the run loop announces the system device and sends a
        heartbeat every second. */
    std::atomic<bool> announce { false };

    /** Device mode: peers' TCP requests go to XVirentolTCPDeviceMode. Nothing in the program
        sets it (the computer does not act as a device). */
    std::atomic<bool> deviceMode { false };

    //==============================================================================
    /** Sends request to the device and waits for the reply into reply's buffer, whose size is
        the number of bytes waited for. True when a whole reply with a right checksum and result
        code 0 arrived. */
    bool xtcpSendCommandAndGetReply (XDeviceID* device, XVirentolMessage* request, XVirentolMessage* reply);

    /** The same with a reply of its own that carries no body (26 bytes at most). */
    bool xtcpSendCommand (XDeviceID* device, XVirentolMessage* request);

    /** The same as xtcpSendCommandAndGetReply for a request that is an extended frame. */
    bool xtcpSendExtendedMessageCommandAndGetReply (XDeviceID* device, XVirentolMessage* request, XVirentolMessage* reply);

    /** Writes the stamped request once and reads no reply (a device that restarts on it never
        answers). */
    bool xtcpSendCommandNoReply (XDeviceID* device, XVirentolMessage* request);

    /** A request of only a command word (number and sequence 0) and its bare reply. */
    bool xtcpSendSimpleCPUCommandMessage (XDeviceID* device, XVirentolCPUCommand command);

    /** A request of a command word and its one-byte argument, and its bare reply. */
    bool xtcpSendSimpleCPUActionCommandMessage (XDeviceID* device, XVirentolCPUCommand command, unsigned char argument);

    //==============================================================================
    /** Runs a chunked transfer: the begin command, one data exchange per segment of
        segmentSize bytes (sequence word = segment index), the end command, each acknowledged.
        A load sends length bytes of data through dataMessage; a read asks for each segment and
        copies the device's chunk into data. exactReplySize sizes each read reply exactly (else
        the reply buffer holds the largest chunk). Progress goes to the device listeners with
        the label progressText. Only one firmware transfer per device runs at a time. */
    bool xtcpSendCommandSequenceAndGetReply (XDeviceID* device, XVirentolCommandSequenceType kind,
                                             XVirentolCPUCommand beginCommand, XVirentolCPUCommand endCommand,
                                             XVirentolDataLoadType dataType, unsigned short segmentSize,
                                             XVirentolCPUDataLoadMessage* dataMessage, unsigned char* data,
                                             unsigned int length, bool exactReplySize, int progressText);

    bool XreadNetlistFromDevice (XDeviceID* device, unsigned char* data, unsigned int length);
    bool XloadNetlistToDevice (XDeviceID* device, unsigned char* data, unsigned int length);
    bool XreadSchematicFromDevice (XDeviceID* device, unsigned char* data, unsigned int length);
    bool XloadSchematicToDevice (XDeviceID* device, unsigned char* data, unsigned int length);
    bool Xread3rdPartyConfigFromDevice (XDeviceID* device, unsigned char* data, unsigned int length);
    bool Xload3rdPartyConfigToDevice (XDeviceID* device, unsigned char* data, unsigned int length);
    bool XreadMiniPanelConfigFromDevice (XDeviceID* device, unsigned char* data, unsigned int length);
    bool XreadPresetDataFromDevice (XDeviceID* device, unsigned short preset, unsigned char* data, unsigned int length);
    /** Loads a CPU firmware image: segments of 512 bytes, or 4096 for a zipped image (0x22,
        0x24, 0x25). */
    bool XloadFirmwareToDevice (XDeviceID* device, unsigned char* data, unsigned int length, bool zipped);
    bool XreadFirmwareFromDevice (XDeviceID* device, unsigned char* data, unsigned int length, unsigned int segmentSize);
    bool XreadZipFirmwareFromDevice (XDeviceID* device, unsigned char* data, unsigned int length, unsigned int segmentSize);

    /** Loads a named file in segments of 4096 bytes after a begin that carries its name (at
        most 120 characters), size and hash (32 characters). One file or firmware transfer per
        device at a time. */
    bool XloadFileToDevice (XDeviceID* device, juce::String& fileName, juce::String& hash, unsigned char* data, unsigned int length);

    //==============================================================================
    /** Device operations: each sends one request (or a few) to port 10001 of the device and
        answers true when the device acknowledged; out-parameters are written only then. A reply
        shorter than its kind's body counts as a failure. */
    bool XsendNetlistInfoRequest (XDeviceID* device, unsigned int* size, juce::String& hash);
    bool XsendSchematicInfoRequest (XDeviceID* device, unsigned int* size, juce::String& hash);
    bool XreadFileInfoFromDevice (XDeviceID* device, juce::String& name, juce::String& hash, unsigned int* size);
    bool XreadDeviceRTClock (XDeviceID* device, juce::String& time);
    bool XreadDeviceHubraInfo (XDeviceID* device, bool& ntp, juce::String& timeZone, juce::uint8* dns);
    /** States, names and hashes of presets 0 to 69 (arrays of 70) in seven exchanges. */
    bool XsendPresetInfoRequest (XDeviceID* device, unsigned char* states, juce::String* names, juce::String* hashes);

    bool XloadNetlistInfoToDevice (XDeviceID* device, unsigned int size, const juce::String& hash);
    bool XloadSchematicInfoToDevice (XDeviceID* device, unsigned int size, const juce::String& hash);
    bool XsendDeviceNameChangeRequest (XDeviceID* device, const juce::String& name);
    bool XsendDeviceNetlistRunRequest (XDeviceID* device);
    bool XsendDevicePasswordChangeRequest (XDeviceID* device, const juce::String& password);
    /** Sends the IP, gateway, subnet mask and DHCP flag of settings. */
    bool XsendDeviceEthernetSetupRequest (XDeviceID* device, const XDeviceID& settings);
    /** Sends the three interface blocks of the record: the device's own interface, then Dante
        interfaces 1 and 2 (address, gateway, mask, DHCP each). The DNS server is not part of it. */
    bool XsendDeviceEthernetSetupRequest (XDeviceID* device, const XQueltaNetworkConfig& settings);
    bool XloadDNSIPToDevice (XDeviceID* device, const juce::uint8* dns);
    bool XloadTimeZoneToDevice (XDeviceID* device, bool ntp, const juce::String& zoneName);
    bool XloadRTClockToDevice (XDeviceID* device, const juce::String& time);
    bool XsendDevicePresetRecallRequest (XDeviceID* device, juce::uint16 preset);
    /** mask: the 70-byte preset enable mask. */
    bool XloadPresetMaskToDevice (XDeviceID* device, const juce::uint8* mask);
    bool XsendDeviceSiteManagerClearConfigRequest (XDeviceID* device);
    bool XsendDeviceSiteManagerConfigReloadRequest (XDeviceID* device);

    bool XsendDSPWriteCommand (XDeviceID* device, XDSPQueltaParameterID* parameter, int value);
    /** Reads the parameter's value; the identity is read back from the reply. */
    bool XsendDSPReadCommand (XDeviceID* device, XDSPQueltaParameterID* parameter, int* value);

    /** The frame XsendDSPWriteCommand or XsendDSPReadCommand would send, addressed and stamped,
        as two lowercase hex digits per byte without separators (length field + 2 bytes), for
        showing the native command to the user; empty without a device or a parameter. Any
        thread; sends nothing. */
    static juce::String XgetDSPWriteFrameText (XDeviceID* device, XDSPQueltaParameterID* parameter, int value);
    static juce::String XgetDSPReadFrameText (XDeviceID* device, XDSPQueltaParameterID* parameter);

    /** PC data in one extended frame (name, size, data). One Android firmware load per device at a time. */
    bool XloadPCPanelConfigToDevice (XDeviceID* device, const juce::String& name, unsigned char* data, unsigned int size);
    bool XloadPCImageFileToDevice (XDeviceID* device, const juce::String& name, unsigned char* data, unsigned int size);
    bool XloadAndroidFirmwareToDevice (XDeviceID* device, const juce::String& name, unsigned char* data, unsigned int size);

    /** Resets the device over TCP and, when alsoOverUDP, over UDP too (whatever TCP did). */
    bool XsendRemoteResetRequest (XDeviceID* device, bool alsoOverUDP, bool unused);
    /** Starts the loaded firmware; the device restarts and sends no reply. */
    bool XsendDeviceFirmwareUpgradeRunRequest (XDeviceID* device);
    /** Broadcasts a device-information request on every interface (UDP port 10002). Every device that hears it answers, so one
        request covers all the devices that are missing: a request within infoRequestIntervalMs
        of the last one sent is not sent again and answers true. */
    bool XsendDeviceInfoRequest() override;
    /** Asks the device of that ID (its MAC) at one address for its information, as a frame
        from a former address is answered: one request per address and interval. */
    bool XaskDeviceInfoAt (juce::uint64 deviceID, const juce::String& address) override;

    /** The shortest time between two broadcast device-information requests. */
    std::atomic<int> infoRequestIntervalMs { C_infoRequestIntervalMs };
    static constexpr int C_infoRequestIntervalMs = 1000;
    /** Asks the device for a UDP test answer (0x8037, reported to the device listeners). */
    bool XperformUdpTest (XDeviceID* device);

    /** Sends message to port 10002 of the device (or as a broadcast) through the UDP client's
        default connection. */
    bool xudpSendCommand (XDeviceID* device, XVirentolMessage* message);

    /** Stamps message for UDP (transport 2, broadcast addressee, the system device's MAC as
        sender) and sends it to destination (a device's address, or the broadcast address) on
        UDP port udpPort through the local interface whose address text is interfaceAddress;
        an address that is not one of the computer's interfaces sends through the default one.
        False (logged with the interface) when the frame could not be written. */
    bool xudpSendBroadcastCommandToSpecificInterfaces (XVirentolMessage* message, const juce::String& interfaceAddress,
                                                       const juce::String& destination);

    /** Answers a UDP test with 0x8037 (a broadcast without device); true when a UDP client exists. */
    bool XsendDeviceUDPTestResponse (XDeviceID* device);

    /** Result bytes of XudpMessageHandler. */
    enum XUDPResult : unsigned char
    {
        XUDPResultHandled = 0,
        XUDPResultErrorCode = 128,
        XUDPResultInvalidDeviceInfo = 129,
        XUDPResultUnknownPayload = 130,
        XUDPResultUnknownCommand = 131,
        XUDPResultWrongSender = 132      // from another address than the device's known one
    };

    /** Stamps message for UDP (transport 2, the device's MAC or broadcast as destination) and
        sends it to the device, or to every device on the computer's networks without one. */
    bool xudpSendCommandToAllInterfaces (XDeviceID* device, XVirentolMessage* message);

    //==============================================================================
    /** Listeners of device events and transfer progress (not owned; called last added first). */
    void XaddDeviceServiceListener (XVirentolDeviceServiceListener* listener)      { deviceListeners.add (listener); }
    void XremoveDeviceServiceListener (XVirentolDeviceServiceListener* listener)   { deviceListeners.remove (listener); }
    void XaddDSPServiceListener (XVirentolDSPServiceListener* listener)            { dspListeners.add (listener); }
    void XremoveDSPServiceListener (XVirentolDSPServiceListener* listener)         { dspListeners.remove (listener); }

    /** Hands a parameter value read from a device to the DSP listeners, as a broadcast value
        would be (the parameter proxies' reads report theirs through here). */
    void XreportDSPValue (juce::uint64 deviceID, XDSPQueltaParameterID* parameter, int value)
    {
        dspListeners.call ([&] (XVirentolDSPServiceListener& l) { l.XDSPVirentolDataUpdated (deviceID, parameter, value); });
    }

    //==============================================================================
    /** Devices whose DSP broadcasts (UDP port 10006) are let through the filter. */
    void XaddInterestedDSPBroadcastDeviceID (juce::uint64 deviceID);
    void XremoveInterestedDSPBroadcastDeviceID (juce::uint64 deviceID);

    /** Drops every frame on port 10006 that is not a Virentol frame of an interested device. */
    void XcheckMessageFilter (XNetworkProtocol protocol, void* frame, unsigned int length, bool* drop) override;

    //==============================================================================
    void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
    void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock& message, unsigned int length, unsigned char* scratch) override;

    //==============================================================================
    /** Wait before asking a busy device again (tests shorten it). */
    std::atomic<int> busyRetryDelayMs { C_busyRetryDelayMs };
    std::atomic<juce::int64> lastInfoRequestMs { std::numeric_limits<juce::int64>::min() / 2 };

    /** Where each heard device lives: its datagrams are taken only from there, and it moves
        only after going silent there for the offline tolerance (set from the settings by
        XprepareSystemDevice; tests set their own); then its frames from elsewhere get its
        information asked for there. */
    XHeardDeviceAddresses heardDevices;

    /** The devices' UDP request port (tests use the free port their simulated device got). */
    std::atomic<int> udpPort { 10002 };

    /** The devices' request port (tests use the free port their simulated device got). */
    std::atomic<int> tcpPort { C_tcpPort };

    static constexpr int C_tcpPort = 10001;
    static constexpr int C_busyRetryDelayMs = 2000;
    static constexpr int C_numBulkLoadKinds = 6;

    /** Names of the receive buffers of incoming transfers, by bulk-load kind. */
    static const char* const C_receivingBulkLoadFileName[C_numBulkLoadKinds];

private:
    enum class XReplyKind { ordinary, bareOnly, extended };

    bool xexchange (const char* operation, XReplyKind kind, XDeviceID* device, XVirentolMessage* request, XVirentolMessage* reply);
    bool xcheckReply (const char* operation, const XVirentolMessage* reply, int received, bool checkBufferSize) const;
    static void xaddress (XDeviceID* device, XVirentolMessage* request);
    static juce::String xframeText (XDeviceID* device, XVirentolMessage& request);
    void xhandleCPUMessage (const juce::uint8* frame, juce::uint32 length, unsigned char* result);
    void xhandleDeviceInfo (const juce::uint8* frame, juce::uint32 length, unsigned char* result);
    void xsendSystemDeviceInfo();
    void xsendSystemHeartBeat();
    void xaskAddressForDeviceInfo (juce::uint64 deviceID, const juce::uint8* mac, const juce::String& address);
    bool xstampForUDP (XDeviceID* device, XVirentolMessage* message, juce::String& destination, juce::uint32& size) const;

    bool xrequest (XDeviceID* device, XVirentolCPUMessage& request, juce::uint16 command, juce::uint16 number,
                   XVirentolMessage* reply, const char* failure);
    bool xloadPCData (XDeviceID* device, juce::uint16 command, const juce::String& name,
                      const unsigned char* data, unsigned int size, const char* failure);
    void xreportProgress (XDeviceID* device, unsigned int segment, unsigned int segments, int progressText);
    bool xclaimTransfer (const char* operation, XDeviceID* device);
    void xreleaseTransfer (XDeviceID* device);
    bool xrunSequence (const char* operation, XDeviceID* device, XVirentolCommandSequenceType kind,
                       XVirentolCPUMessage& begin, XVirentolCPUCommand endCommand, unsigned short segmentSize,
                       XVirentolCPUDataLoadMessage* dataMessage, unsigned char* data, unsigned int length,
                       bool exactReplySize, int progressText);

    std::atomic<XTCPClient*> tcpClient { nullptr };
    std::atomic<XUDPClient*> udpClient { nullptr };

    // Prepared at construction; the heartbeat and device-information broadcasts fill them.
    XVirentolCPUCommandMessage cpuCommandMessage;
    XVirentolCPUDeviceInfoMessage deviceInfoMessage;

    juce::CriticalSection serviceLock;                         // guards the device tables and receive slots
    juce::MemoryBlock receiveSlots[C_numBulkLoadKinds];

    juce::ListenerList<XVirentolDeviceServiceListener,
                       juce::Array<XVirentolDeviceServiceListener*, juce::CriticalSection>> deviceListeners;
    juce::ListenerList<XVirentolDSPServiceListener,
                       juce::Array<XVirentolDSPServiceListener*, juce::CriticalSection>> dspListeners;

    std::atomic<XVirentolDeviceID*> systemDevice { nullptr };
    std::atomic<bool> answerDeviceInfoRequests { false };
    juce::CriticalSection systemMessagesLock;                  // guards the two prepared messages while they are stamped and sent
    juce::uint32 rememberedStatus = 0;                         // the run loop's only

    std::mutex transferLock;                                   // guards devicesTransferring
    std::set<juce::uint64> devicesTransferring;

    std::mutex deviceModeLock;                                 // guards deviceModeHandler
    std::unique_ptr<XVirentolTCPDeviceMode> deviceModeHandler;

    std::mutex interestedLock;                                 // guards interestedDSPBroadcastIDs
    std::set<juce::uint64> interestedDSPBroadcastIDs;

    std::mutex askLock;                                        // guards addressesAsked
    std::map<juce::String, juce::int64> addressesAsked;        // address asked directly -> when it was last asked
    static constexpr size_t C_maxAddressesAsked = 1024;
};
