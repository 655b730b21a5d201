#pragma once

#include "model/identities/device/XVirentolDeviceID.h"
#include "network/support/XSimulatedVirentolStore.h"
#include "network/transport/XServerListener.h"
#include "network/transport/XTCPServer.h"
#include "network/transport/XUDPClient.h"

#include <map>
#include <memory>
#include <vector>

/**
    A Virentol device for tests and for watching discovery by hand: it announces its device
    information record (0x800E) at start, then sends a heartbeat (0x8000, status flags in the
    sequence word) every heartbeatMs to announceTo:announcePort, answers device information
    requests (0x000E) that reach its request port, and answers TCP requests on its TCP port:
    every CPU command with the command plus 0x8000 and no body, DSP reads with the stored value,
    DSP writes and multi-writes with a bare DSP frame. busyReplies makes the next requests answer
    "busy" (result code 20). Later request operations extend it through cpuHandler.

    It stops by itself after lifetimeMs and sends only to announceTo and to its peers.

    Threads: configure, then XstartDevice and XstopDevice on one thread; requests are answered on
    TCP processor threads and the device's own thread.
*/
class XSimulatedVirentolDevice : public juce::Thread,
                                 public XServerListener
{
public:
    struct XConfig
    {
        juce::String address { "127.0.0.1" };
        juce::String announceTo { "10.77.0.255" };
        int announcePort = 10002;
        int requestPort = 10002;     // where 0x000E requests reach the device; 0: any free port
        int tcpPort = 10001;         // 0: any free port
        int heartbeatMs = 1000;
        int lifetimeMs = 60000;
        juce::uint8 mac[6] = { 0x02, 0x00, 0xEE, 0x00, 0x00, 0x01 };
        juce::String model { "VIRENTOL-A1616" };
        juce::String name { "Simulated Virentol" };
        juce::String version { "2.0.0-sim" };
        juce::uint16 bootID = 0x2021;
        juce::uint16 status = 0;
        /** When set, the device says nothing (no record, no heartbeat, no answer) until it is
            signalled: devices sharing one speak together, as a site does when its power returns. */
        std::shared_ptr<juce::WaitableEvent> speakTogether;
        /** Takes TCP connections and requests and never answers any (a device whose control
            software hangs); it still announces itself over UDP. */
        bool silent = false;
    };

    /** A device at address on a free request port whose heartbeats (one a minute) go nowhere:
        to its own address, port 9; its TCP port stays the default. It stops by itself after
        lifetimeMs. */
    static XConfig XquietConfig (const juce::String& address, int lifetimeMs);

    /** A device of that MAC at address on free request and TCP ports, heartbeating every
        heartbeatMs to the console at 10.77.0.1, announcePort. It stops by itself after
        lifetimeMs. */
    static XConfig XannouncingConfig (const juce::String& address, const juce::uint8* mac, int announcePort,
                                      int heartbeatMs, int lifetimeMs);

    explicit XSimulatedVirentolDevice (const XConfig& config);
    ~XSimulatedVirentolDevice() override;

    bool XstartDevice();
    void XstopDevice();

    int XgetTCPPort() const;
    int XgetRequestPort() const;
    int XgetHeartbeatsSent() const         { return heartbeatsSent; }
    juce::uint64 XgetDeviceID() const      { return identity.deviceID; }
    const XVirentolDeviceID& XgetIdentity() const   { return identity; }

    /** Frames the device sends on its own. */
    juce::MemoryBlock XbuildHeartbeat() const;
    juce::MemoryBlock XbuildDeviceInfo() const;

    /** Sends the device information record to announceTo:announcePort from the device's address,
        as the device does at start and in answer to a broadcast request. */
    bool XannounceDeviceInfo();

    /** While paused the device sends no heartbeat (it still answers requests). */
    std::atomic<bool> paused { false };

    /** Device information requests sent to the device's own address and answered. */
    std::atomic<int> directInfoRequests { 0 };

    /** DSP values by their 14-byte address. */
    juce::int32 XgetDSPValue (const juce::MemoryBlock& address) const;

    /** Every TCP request frame received, in order. */
    std::vector<juce::MemoryBlock> XgetRequests() const;

    /** Answers the next this many TCP requests with result code 20. */
    std::atomic<int> busyReplies { 0 };

    /** What the device holds: images, presets, files and settings, answered for every request
        of the device operations, going online and uploads (after cpuHandler). */
    XSimulatedVirentolStore store;

    /** Told of every single DSP write the device takes (not multi-writes), on a TCP processor
        thread, as it takes it: its 14-byte address and the value. */
    std::function<void (const juce::MemoryBlock& address, juce::int32 value)> dspWriteObserver;

    /** Extension point for CPU requests: given the request frame, fill reply and answer true. */
    std::function<bool (const juce::uint8* frame, juce::uint32 size, juce::MemoryBlock& reply)> cpuHandler;

    void run() override;

    void XtcpConnectionCreatedHandler (XTCPProcessor*, int) override {}
    void XtcpConnectionRemovedHandler (XTCPProcessor*, int) override {}
    void XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                             juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* scratch) override;
    void XudpMessageHandler (juce::MemoryBlock&, unsigned int, unsigned char*) override {}

private:
    juce::MemoryBlock xanswer (const juce::uint8* frame, juce::uint32 size);
    void xstamp (juce::MemoryBlock& frame, const juce::uint8* destination, juce::uint8 transport, juce::uint8 resultCode) const;

    XConfig config;
    XVirentolDeviceID identity;
    std::unique_ptr<XTCPServer> tcpServer;
    std::unique_ptr<juce::DatagramSocket> requestSocket;
    XUDPClient udp;
    std::atomic<int> heartbeatsSent { 0 };

    mutable juce::CriticalSection lock;                 // guards dspValues and requests
    std::map<juce::MemoryBlock, juce::int32> dspValues;
    std::vector<juce::MemoryBlock> requests;
};
