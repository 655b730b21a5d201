#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/**
    The few stream-socket operations the transport needs beyond juce::StreamingSocket, done on
    the native handle: a read that tells "nothing yet" from "peer gone", and a write that never
    raises SIGPIPE (tests and tools do not ignore it as the application does).

    Threads: the caller holds the connection's lock.
*/
class XSocketIO
{
public:
    /** Waits up to waitMs until the native socket can be read (or written): 1 ready, 0 timed
        out, -1 failed. Unlike juce's waitUntilReady it takes no lock, so a thread may wait to
        write while another waits to read the same socket. */
    static int XwaitForHandle (int handle, bool forReading, int waitMs);

    /** Reads what is available without blocking: the byte count, 0 when nothing is there yet,
        -1 when the peer closed the connection or the socket failed. */
    static int XreadAvailable (juce::StreamingSocket& socket, void* buffer, int maxBytes);

    /** True when the peer has closed the connection (or the socket failed) and no byte is left
        to read: a look at the socket that takes nothing from it and never waits. */
    static bool XisClosedByPeer (juce::StreamingSocket& socket);

    /** Waits up to waitMs for data; then reads as XreadAvailable. */
    static int XwaitAndRead (juce::StreamingSocket& socket, void* buffer, int maxBytes, int waitMs);

    /** Writes all bytes, waiting up to waitMs for the socket to become writable before each
        send. lastResult gets the last send's result (0 when none was made). */
    static bool XwriteAll (juce::StreamingSocket& socket, const void* data, size_t length, int waitMs, int& lastResult);

    /** Opens a TCP connection to a dotted IPv4 address and closes it again: true when the
        connection was made within timeoutMs. Waits in steps of 50 ms and gives up (false) as
        soon as shouldStop answers true, so a thread that is asked to exit is never held for
        the whole time-out. */
    static bool XprobeConnection (const juce::String& ipv4, int port, int timeoutMs,
                                  const std::function<bool()>& shouldStop);

    /** Connects a new socket to host:port within timeoutMs, as juce::StreamingSocket::connect
        does, but returns false at once when the network starts closing (XNetworkStop): the
        toolkit's connect keeps its half-open handle to itself and cannot be cut short, so it
        runs on a thread of its own, which a closing caller leaves behind to end by itself
        within the time-out and delete its socket. On true, socket holds the connected socket;
        on false it is empty. */
    static bool XconnectUnlessClosing (std::unique_ptr<juce::StreamingSocket>& socket, const juce::String& host,
                                       int port, int timeoutMs);

    /** One attempt of XwriteAll's inner loop, for callers that count attempts themselves. */
    static bool XwriteAll (juce::StreamingSocket& socket, const void* data, size_t length, int waitMs)
    {
        int lastResult = 0;
        return XwriteAll (socket, data, length, waitMs, lastResult);
    }
};
