#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <vector>

/**
    Another maker's device driven by raw command strings, for tests: it listens on a TCP port and
    a UDP port of its address, records every chunk of bytes it receives (TCP reads and datagrams,
    in arrival order) and answers each TCP chunk with the reply the test set (none when empty).

    It stops by itself after lifetimeMs and sends only to the peers that connect to it.

    Threads: configure, then XstartPeer and XstopPeer on one thread; the peer's own thread reads
    and answers.
*/
class XSimulatedRawPeer : public juce::Thread
{
public:
    explicit XSimulatedRawPeer (juce::String address = "127.0.0.1", int lifetimeMs = 20000, int tcpPort = 0);
    ~XSimulatedRawPeer() override;

    bool XstartPeer();
    void XstopPeer();

    int XgetTCPPort() const noexcept    { return tcpPort; }
    int XgetUDPPort() const noexcept    { return udpPort; }

    /** The answer to every TCP chunk from now on. */
    void XsetReply (const juce::MemoryBlock& reply);

    /** How the peer answers a TCP chunk: with the reply set (none when empty), with the chunk
        itself (echo), and whether it closes the connection after answering (a reply cut short
        when the reply is partial). Written in steps while the connection takes it, so a large
        reply that nobody reads never holds the peer past its stop. */
    void XsetEcho (bool echo);
    void XsetCloseAfterAnswer (bool close);

    struct XReceived
    {
        bool overUDP;
        juce::MemoryBlock bytes;
    };

    std::vector<XReceived> XgetReceived() const;

    void run() override;

private:
    void xserveConnection (juce::StreamingSocket& connection);
    bool xwriteAnswer (juce::StreamingSocket& connection, const juce::MemoryBlock& answer);

    const juce::String address;
    const int lifetimeMs;
    juce::StreamingSocket listener;
    juce::DatagramSocket datagrams { false };
    int tcpPort = 0, udpPort = 0;
    const int requestedTCPPort;

    mutable std::mutex mutex;                 // guards reply and received
    juce::MemoryBlock reply;
    bool echo = false, closeAfterAnswer = false;
    std::vector<XReceived> received;
};
