#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <vector>

/**
    A hostile host of the private namespace, for tests and scripts/simulate-devices: from its own
    address it sends, to the console's address and ports,
    - forged records: for each MAC it is given, a Virentol device-information record and a Devozi
      heartbeat that name that MAC with the forger's own address (and a model and name of its
      choosing), as one would to take a real device over; either family may be left out, and the
      Devozi heartbeats may name a control port (where a device answering as that MAC may wait);
    - a flood of made-up devices: heartbeats and device-information records of ever new IDs,
      idsPerSecond of them, up to fakeIDs different IDs (then the same IDs again); the Virentol
      family may be left out, and fakeMacTag keeps the IDs of several such hosts apart;
    - with silentPorts, control and update ports that accept every connection and never answer
      (a host that holds every information read for the whole reply time); the made-up Devozi
      heartbeats name them.
    Everything is bounded: it stops after lifetimeMs or maxFrames datagrams, whichever comes
    first, and sends only to the destination it is given (a namespace address).

    Threads: the forger's own; start and stop from any one thread.
*/
class XSimulatedForger : private juce::Thread
{
public:
    struct XConfig
    {
        juce::String address { "10.77.0.66" };      // the forger's own address (on lan0)
        juce::String destination { "10.77.0.1" };   // the console
        int virentolPort = 10002;
        int devoziPort = 19153;
        std::vector<std::array<juce::uint8, 6>> forgedMacs;
        juce::String forgedModel { "VIRENTOL-A0808" };
        juce::String forgedDevoziModel { "DEVOZI-TL1616" };
        juce::String forgedName { "Forged" };
        bool forgeVirentol = true;                  // Virentol records and heartbeats of the forged MACs
        bool forgeDevozi = true;                    // Devozi heartbeats of the forged MACs
        int forgedControlPort = -1;                 // the port those heartbeats name (-1: none, a frame the console drops)
        int forgeIntervalMs = 100;
        int fakeIDs = 0;
        int idsPerSecond = 1000;
        bool fakeVirentol = true;                   // made-up Virentol devices beside the Devozi ones
        juce::uint8 fakeMacTag = 0;                 // third byte of the made-up MACs
        bool silentPorts = false;                   // control and update ports that accept and never answer
        int silentControlPort = 0;                  // 0: any free port (then the update port is too)
        int lifetimeMs = 30000;
        int maxFrames = 500000;
    };

    /** A host at address that heartbeats C_maxDevicesPerAddress (32) made-up Devozi IDs of its
        own (host: their tag) to the console's devoziPort every second, with silent ports. */
    static XConfig XsilentFloodConfig (const juce::String& address, int devoziPort, int host);

    explicit XSimulatedForger (const XConfig& config);
    ~XSimulatedForger() override;

    /** Binds to the forger's address and starts sending; false when the address cannot be used
        or the destination is not a private namespace address. */
    bool XstartForger();
    void XstopForger();

    int XgetFramesSent() const noexcept        { return framesSent.load(); }
    /** Connections the silent ports accepted (and hold). */
    int XgetConnectionsHeld() const;
    int XgetSilentControlPort() const noexcept { return silentControlPort; }
    int XgetFakeIDsSent() const noexcept       { return fakeIDsSent.load(); }

private:
    void run() override;
    void xsend (const juce::MemoryBlock& frame, int port);
    void xsendForgeries();
    void xsendFakes (int count);

    class XSilentPorts;

    XConfig config;
    std::unique_ptr<XSilentPorts> silent;
    int silentControlPort = 0, silentUpdatePort = 0;
    juce::DatagramSocket socket { true };
    std::atomic<int> framesSent { 0 };
    std::atomic<int> fakeIDsSent { 0 };
    int nextFake = 0;
};
