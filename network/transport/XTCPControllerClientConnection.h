#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/**
    One outgoing connection of an XTCPControllerClient: a thread that, while reading is on,
    waits up to 10 ms at a time for data and hands every read (at most 1024 bytes) to its
    delivery function; while reading is off it idles in 50 ms waits. The socket is connected
    once; a connection whose peer has gone stops reading and is replaced by the client.

    Threads: run on its own thread; the other operations on the client's callers (engine or
    message thread). The delivery lock is held for a whole delivery and by XsetReading, so that
    once reading is switched off no delivery is running or will start.
*/
class XTCPControllerClientConnection : public juce::Thread
{
public:
    using Delivery = std::function<void (const juce::String& address, int port, const void* data, unsigned int length)>;

    XTCPControllerClientConnection (const juce::String& address, int port, bool closeWhenIdle, Delivery delivery);
    ~XTCPControllerClientConnection() override;

    /** Connects with a time-out and switches reading on; false when the peer cannot be reached. */
    bool XconnectConnection (int timeoutMs);

    /** Writes all bytes, up to three attempts; false when none succeeded. */
    bool XsendMessage (const void* data, unsigned int length);

    bool XisConnected() const;
    bool XisReading() const;
    void XsetReading (bool reading);

    int XgetUseCount() const;
    void XchangeUseCount (int delta);

    /** The tick's idle count: adds elapsed to the idle time of a reading connection that is not
        in use and was opened to close when idle; true when it has now idled past limitMs (its
        reading is then switched off). */
    bool XaddIdleTime (int elapsedMs, int limitMs);
    void XresetIdleTime();

    const juce::String& XgetAddress() const noexcept   { return address; }
    int XgetPort() const noexcept                      { return port; }

    void run() override;

    static constexpr int C_readSize = 1024;
    static constexpr int C_readWaitMs = 10;
    static constexpr int C_idleWaitMs = 50;
    static constexpr int C_writeWaitMs = 3000;

private:
    const juce::String address;
    const int port;
    const bool closeWhenIdle;
    const Delivery delivery;

    mutable juce::CriticalSection lock;          // guards the socket's writes, flags and counts
    std::unique_ptr<juce::StreamingSocket> socket;
    int useCount = 0;
    int idleTime = 0;

    juce::CriticalSection deliveryLock;          // held for a delivery and to switch reading
    std::atomic<bool> reading { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XTCPControllerClientConnection)
};
