#pragma once

#include "foundation/XLogger.h"

#include <juce_core/juce_core.h>

#include <atomic>

/**
    Keeps a log line that a peer can provoke at will (malformed datagrams, a full processor
    pool) from flooding the log: at most C_linesPerWindow lines per window; the rest are counted
    and the count is reported with the next line that passes.

    Threads: any; lock-free.
*/
class XLogRateLimiter
{
public:
    explicit XLogRateLimiter (int windowMs = 1000, int linesPerWindow = 5) noexcept
        : windowMs (windowMs), linesPerWindow (linesPerWindow) {}

    /** True when a line may be written now; suppressed then receives the lines held back since
        the last one written. */
    bool XshouldLog (juce::int64& suppressed) noexcept
    {
        const auto now = (juce::int64) juce::Time::getMillisecondCounter();
        auto start = windowStart.load();
        if (now - start >= windowMs && windowStart.compare_exchange_strong (start, now))
            linesInWindow = 0;
        if (linesInWindow.fetch_add (1) < linesPerWindow)
        {
            suppressed = heldBack.exchange (0);
            return true;
        }
        ++heldBack;
        return false;
    }

    /** A line with the held-back count appended when there was one, or empty to write nothing. */
    juce::String XformatLine (const juce::String& text)
    {
        juce::int64 suppressed = 0;
        if (! XshouldLog (suppressed))
            return {};
        return suppressed > 0 ? text + " (" + juce::String (suppressed) + " similar lines suppressed)" : text;
    }

    /** Logs the text at the level as XformatLine lets it through, or nothing. */
    void Xlog (XLogLevel level, const juce::String& text)
    {
        if (const auto line = XformatLine (text); line.isNotEmpty())
            XLogger::Xlog (level, line);
    }

private:
    const int windowMs;
    const int linesPerWindow;
    std::atomic<juce::int64> windowStart { -1000000 };
    std::atomic<int> linesInWindow { 0 };
    std::atomic<juce::int64> heldBack { 0 };
};
