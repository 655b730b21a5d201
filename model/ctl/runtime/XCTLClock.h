#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    The monotonic millisecond clock the blocks read their times from, once per processing step.
    By default the system's high-resolution counter; tests put in their own source so block
    timelines are exact.

    XnowMs may be called from any thread; XsetSource only while no block is being processed.
*/
class XCTLClock
{
public:
    using Source = std::function<juce::int64()>;

    static juce::int64 XnowMs();

    /** Replaces the clock's source; an empty source restores the system clock. */
    static void XsetSource (Source source);

private:
    static Source& xsource();
};
