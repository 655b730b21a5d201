#include "model/ctl/runtime/XCTLByteQueue.h"
#include "foundation/XLogger.h"

void XCTLByteQueue::XpushBack (juce::int64 due, const juce::MemoryBlock& bytes, const juce::String& owner)
{
    if (bytes.getSize() > C_maxBytes)
    {
        XLogger::Xlog (XLogLevelWarning, "XCTLByteQueue::XpushBack: a stream of " + juce::String ((juce::int64) bytes.getSize())
                                             + " bytes for block " + owner + " is larger than the queue; dropped");
        return;
    }

    size_t dropped = 0;

    while (! entries.empty() && (entries.size() >= C_maxEntries || bytesHeld + bytes.getSize() > C_maxBytes))
    {
        bytesHeld -= entries.front().bytes.getSize();
        entries.pop_front();
        ++dropped;
    }

    if (dropped > 0)
        XLogger::Xlog (XLogLevelWarning, "XCTLByteQueue::XpushBack: queue of block " + owner + " full; "
                                             + juce::String ((juce::int64) dropped) + " oldest stream(s) dropped");

    entries.push_back ({ due, bytes });
    bytesHeld += bytes.getSize();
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
