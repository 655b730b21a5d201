#pragma once

#include <juce_core/juce_core.h>
#include "foundation/XThreadStop.h"

/**
    What every family service thread shares: its name, the stop of its thread and the answer of
    an operation whose work is not built into this program yet (a log line and a failure, never
    a pretended success).

    Threads: XstopService on the console's thread; the rest on any thread.
*/
class XNetworkService : public juce::Thread
{
public:
    explicit XNetworkService (const juce::String& threadName);
    ~XNetworkService() override;

    /** Asks the thread to leave its loop and waits up to timeoutMs for it; true when it ended. */
    bool XstopService (int timeoutMs = C_stopLimitMs);

    /** Logs "<service>-><operation>: not available in this version" (rate-limited) and answers
        false, so callers treat the step as failed. */
    static bool XnotAvailable (const char* service, const char* operation);

    static constexpr int C_stopLimitMs = XThreadStop::C_limitMs;

protected:
    std::atomic<bool> stopRequested { false };
};
