#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    One bound datagram socket of an XUDPClient, for one destination, local interface,
    destination port and local port; broadcasting is allowed.

    Threads: any thread sends (the send lock serialises sending and closing); the use count is
    guarded by the counter lock, taken after the client's lock.
*/
class XUDPClientConnection
{
public:
    /** Binds a socket to localPort on interfaceIP (empty: all interfaces); XisActive tells
        whether that worked. */
    XUDPClientConnection (const juce::String& destination, const juce::String& interfaceIP, int port, int localPort);
    ~XUDPClientConnection();

    /** Sends one datagram of at most 2048 bytes; a failed write closes the socket and makes the
        connection inactive. */
    bool XsendMessage (const void* data, unsigned int length);

    /** Closes the socket; the connection becomes inactive. */
    void XcloseConnection();

    bool XisActive() const;
    int XgetUseCount() const;
    void XchangeUseCount (int delta);

    /** The tick: raises the idle time of an unused connection; true when it is to be removed
        (inactive, or idle beyond idleLimit, in which case it is closed first). */
    bool XcheckIdle (int idleLimit);

    int XgetLocalPort() const;

    static const juce::String C_broadcastIP;
    static const juce::String C_emptyInterfaceIP;
    static constexpr unsigned int C_maxDatagramSize = 2048;

private:
    const juce::String destination;
    const juce::String interfaceIP;
    const int port;

    juce::CriticalSection sendLock;      // guards socket, active, idleTime
    std::unique_ptr<juce::DatagramSocket> socket;
    bool active = false;
    int idleTime = 0;

    juce::CriticalSection counterLock;   // guards useCount
    int useCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUDPClientConnection)
};
