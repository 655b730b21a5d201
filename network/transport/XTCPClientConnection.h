#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    One outgoing TCP connection of an XTCPClient: no thread of its own; a caller waiting for a
    reply reads it. Lent to callers through a use count; the tick never reaps a connection in
    use.

    Threads: callers hold the socket lock for a whole write or a whole request and reply (the
    client's lock is never held while they do). The use lock guards the use count.
*/
class XTCPClientConnection
{
public:
    XTCPClientConnection (const juce::String& address, int port);
    ~XTCPClientConnection();

    /** Connects (under the socket lock) with a time-out; true when connected. */
    bool XconnectConnection (int timeoutMs);

    /** Writes a message with three attempts, reconnecting between them; after the third failure
        the connection is closed and inactive. */
    bool XsendMessage (const void* data, juce::uint32 length);

    /** Closes the socket; the connection becomes inactive. */
    void XcloseConnection();

    bool XisActive() const;

    /** Marks the connection as let go: no more reads or writes; the tick reaps it. */
    void XsetInactive() noexcept   { active = false; }
    bool XisConnecting() const;
    int XgetUseCount() const;
    void XchangeUseCount (int delta);

    const juce::String& XgetAddress() const noexcept   { return address; }
    int XgetPort() const noexcept                      { return port; }

    /** Held for a whole write or request and reply. */
    juce::CriticalSection socketLock;

    /** Guarded by socketLock. */
    std::unique_ptr<juce::StreamingSocket> socket;
    int idleTime = 0;
    bool idleClose = true;
    int connectTimeoutMs = 3000;

    /** The class named in the write's log lines (connections that hold this one name themselves). */
    const char* logName = "XTCPClientConnection";

    /** Put before "address:port" in the write's per-attempt lines (a Devozi connection names its
        device: "<device ID>@"); the closing "All retry failed" line has the address alone. */
    juce::String logTargetPrefix;

private:
    friend class XTCPClient;

    const juce::String address;
    const int port;
    std::atomic<bool> active { false };
    std::atomic<bool> connecting { false };

    mutable juce::CriticalSection useLock;   // guards useCount
    int useCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPClientConnection)
};
