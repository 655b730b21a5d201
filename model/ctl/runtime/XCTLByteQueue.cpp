#include "model/ctl/runtime/XCTLByteQueue.h"
#include "foundation/XLogger.h"
#include "network/transport/XLogRateLimiter.h"

XCTLByteQueue::XCTLByteQueue (XCTLByteQueue&&) noexcept = default;
XCTLByteQueue& XCTLByteQueue::operator= (XCTLByteQueue&&) noexcept = default;
XCTLByteQueue::~XCTLByteQueue() = default;

void XCTLByteQueue::xlogDrop (const juce::String& text)
{
    if (dropLog == nullptr)
        dropLog = std::make_unique<XLogRateLimiter>();

    dropLog->Xlog (XLogLevelWarning, text);
}

size_t XCTLByteQueue::XpushBack (juce::int64 due, const juce::MemoryBlock& bytes, const juce::String& owner)
{
    if (bytes.getSize() > byteCap)
    {
        xlogDrop ("XCTLByteQueue::XpushBack: a stream of " + juce::String ((juce::int64) bytes.getSize())
                                             + " bytes for block " + owner + " is larger than the queue; dropped");
        return 0;
    }

    size_t dropped = 0;

    while (! entries.empty() && (entries.size() >= entryCap || bytesHeld + bytes.getSize() > byteCap))
    {
        bytesHeld -= entries.front().bytes.getSize();
        entries.pop_front();
        ++dropped;
    }

    if (dropped > 0)
        xlogDrop ("XCTLByteQueue::XpushBack: queue of block " + owner + " full; "
                                             + juce::String ((juce::int64) dropped) + " oldest stream(s) dropped");

    entries.push_back ({ due, bytes });
    bytesHeld += bytes.getSize();
    return dropped;
}

bool XCTLByteQueue::XtakeFirstDue (juce::int64 now, juce::MemoryBlock& bytes)
{
    for (auto it = entries.begin(); it != entries.end(); ++it)
    {
        if (it->due > now)
            continue;

        bytes = std::move (it->bytes);
        bytesHeld -= bytes.getSize();
        entries.erase (it);
        return true;
    }

    return false;
}
