#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <vector>

/**
    A device driven by a user-described protocol, for tests: it listens on a TCP port and a UDP
    port of its address, records what arrives (the TCP stream as one byte string per
    connection, each datagram on its own), answers each TCP read with the reply the test set,
    and sends frames of its own: pushed on the open TCP connection, or as datagrams from its UDP
    port. It stops by itself after lifetimeMs.

    Threads: configure, then XstartPeer and XstopPeer on one thread; the peer's own thread reads,
    answers and pushes.
*/
class XSimulatedUserProtocolPeer : public juce::Thread
{
public:
    explicit XSimulatedUserProtocolPeer (juce::String address = "127.0.0.1", int lifetimeMs = 30000);
    ~XSimulatedUserProtocolPeer() override;

    bool XstartPeer();
    void XstopPeer();

    int XgetTCPPort() const noexcept    { return tcpPort; }
    int XgetUDPPort() const noexcept    { return udpPort; }

    /** The answer to every TCP read from now on (none when empty). */
    void XsetReply (const juce::MemoryBlock& reply);

    /** Sends bytes on the open TCP connection (queued until one is open). */
    void XpushTCP (const juce::MemoryBlock& bytes);

    /** Sends one datagram from the peer's UDP port. */
    bool XsendUDP (const juce::String& toAddress, int toPort, const juce::MemoryBlock& bytes);

    /** Everything received over TCP, all connections in order. */
    juce::MemoryBlock XgetTCPBytes() const;
    std::vector<juce::MemoryBlock> XgetDatagrams() const;
    int XgetConnectionCount() const;
    bool XisConnected() const;

    void run() override;

private:
    const juce::String address;
    const int lifetimeMs;
    juce::StreamingSocket listener;
    juce::DatagramSocket datagrams { false };
    int tcpPort = 0, udpPort = 0;

    mutable std::mutex mutex;                 // guards everything below
    juce::MemoryBlock reply, tcpBytes, pending;
    std::vector<juce::MemoryBlock> received;
    int connections = 0;
    bool connected = false;
};
