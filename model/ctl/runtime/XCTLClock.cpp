#include "model/ctl/runtime/XCTLClock.h"

XCTLClock::Source& XCTLClock::xsource()
{
    static Source source;
    return source;
}

juce::int64 XCTLClock::XnowMs()
{
    if (auto& source = xsource())
        return source();

    return (juce::int64) juce::Time::getMillisecondCounterHiRes();
}

void XCTLClock::XsetSource (Source source)
{
    xsource() = std::move (source);
}
