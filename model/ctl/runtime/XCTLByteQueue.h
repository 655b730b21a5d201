#pragma once

#include <juce_core/juce_core.h>

#include <deque>

/**
    A first-in first-out list of byte streams, each with a due time, capped by count and by bytes
    held: a stream that would pass a cap pushes out the oldest ones, with a log line naming the
    block. Used by the byte-stream delay and queue blocks.

    Not locked: used under the owning block's lock.
*/
class XCTLByteQueue
{
public:
    static constexpr size_t C_maxEntries = 4096;
    static constexpr size_t C_maxBytes = 4u * 1024u * 1024u;

    struct Entry
    {
        juce::int64 due = 0;
        juce::MemoryBlock bytes;
    };

    /** Appends a stream; a single stream larger than the byte cap is refused (logged). */
    void XpushBack (juce::int64 due, const juce::MemoryBlock& bytes, const juce::String& owner);

    /** Takes out the first stream due at or before now, if any. */
    bool XtakeFirstDue (juce::int64 now, juce::MemoryBlock& bytes);

    bool XisEmpty() const noexcept     { return entries.empty(); }
    size_t XgetSize() const noexcept   { return entries.size(); }
    size_t XgetBytes() const noexcept  { return bytesHeld; }
    void Xclear()                      { entries.clear(); bytesHeld = 0; }

private:
    std::deque<Entry> entries;
    size_t bytesHeld = 0;
};
