#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>

/**
    A simulated ZU232 serial adapter for the private network namespace. It hears broadcasts to
    UDP port 1500: the 40-byte discovery request makes it broadcast its 35-byte record to
    10.77.0.255:1500 from its own address (it also does so once at start); a 40-byte
    configuration datagram naming its MAC ("ZU232C" at offset 6) replaces its settings, which the
    next record reports. A new address in a configuration is held and reported only: the adapter
    keeps sending from the address it started on. It stops by itself after its lifetime.

    Threads: its own receive thread; XgetStateLine from any thread.
*/
class XSimulatedZU232Adapter : private juce::Thread
{
public:
    struct XSettings
    {
        juce::uint8 ip[4] {};
        juce::uint8 mask[4] { 255, 255, 255, 0 };
        juce::uint8 gateway[4] { 10, 77, 0, 1 };
        juce::uint8 targetIP[4] { 10, 77, 0, 1 };
        int devicePort = 4001;
        int targetPort = 4002;
        int mode = 3;
        int baudRate = 9600;
        int lineParameters = 3;         // 8 data bits, 1 stop bit, no parity
        int identifier = 0;
        int identifierType = 0;
    };

    XSimulatedZU232Adapter (const juce::String& address, const juce::uint8 (&mac)[6], int lifetimeMs);
    ~XSimulatedZU232Adapter() override;

    /** Binds the sockets and starts the thread; false when the address or port cannot be bound. */
    bool XstartAdapter();

    /** One line of the state file: "zu232", the MAC, mode, baud, line parameters, target, own
        address, mask and gateway, tab-separated "key=value" fields. */
    juce::String XgetStateLine() const;

    /** The 35-byte record of the settings as the adapter answers a discovery. */
    static juce::MemoryBlock XbuildRecord (const juce::uint8 (&mac)[6], const XSettings& settings);

    /** Takes a configuration datagram for the MAC into settings; false (settings untouched)
        for anything else. */
    static bool XreadConfiguration (const juce::uint8* data, int length, const juce::uint8 (&mac)[6], XSettings& settings);

    int XgetConfigurationsTaken() const     { return configurations.load(); }

private:
    void run() override;
    void xannounce();

    juce::String address;
    juce::uint8 mac[6] {};
    juce::uint32 endTime = 0;
    mutable std::mutex lock;
    XSettings settings;
    std::atomic<int> configurations { 0 };
    std::unique_ptr<juce::DatagramSocket> listenSocket, sendSocket;
};
