#pragma once

#include "network/transport/XNetworkProtocol.h"

#include <juce_core/juce_core.h>

class XUDPServer;

/**
    One worker of a UDP server's pool ("UDP Processor Thread"): holds one message at a time and
    hands it, on its own thread, to its server's listeners; then takes the next queued message,
    if any. Between messages it sleeps until it is given one or stopped (no periodic wake-up).
    Retired by the server's tick after about 10 s without work.

    Threads: XassignMessage and XcheckIdle from the server thread and the tick (each under this
    processor's lock, taken after the server's lock); run on its own thread.
*/
class XUDPProcessor : public juce::Thread
{
public:
    explicit XUDPProcessor (XUDPServer& server);
    ~XUDPProcessor() override;

    /** Gives the processor a message when it is active and free; false otherwise. */
    bool XassignMessage (XNetworkProtocol protocol, const juce::uint8* data, juce::uint32 length, const juce::String& sender = {});

    /** The tick: counts idle time; true when the processor is to be retired (it is then marked
        inactive and stopped, and takes no further message). */
    bool XcheckIdle();

    /** Marks the processor inactive and stopped and wakes its thread. */
    void XstopProcessor();

    bool XisBusy() const;

    void run() override;

    static constexpr int C_idleLimitMs = 9000;

private:
    XUDPServer& server;
    juce::CriticalSection lock;   // guards the fields below
    bool active = true;
    bool stopRequested = false;
    bool busy = false;
    int idleTime = 0;
    XNetworkProtocol protocol = XNetworkProtocolVirentol;
    juce::uint32 length = 0;
    juce::MemoryBlock message { 2048 };
    juce::String sender;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUDPProcessor)
};
