#pragma once

#include "network/transport/XLogRateLimiter.h"

#include <deque>
#include <memory>

/**
    A first-in first-out list of byte streams, each with a due time, capped by count and by bytes
    held: a stream that would pass a cap pushes out the oldest ones, with a log line naming the
    block (rate-limited: a network peer can fill a queue at will). Used by the byte-stream delay
    and queue blocks and the network blocks' received messages.

    Not locked: used under the owning block's lock.
*/
class XCTLByteQueue
{
public:
    static constexpr size_t C_maxEntries = 4096;
    static constexpr size_t C_maxBytes = 4u * 1024u * 1024u;

    XCTLByteQueue() = default;
    XCTLByteQueue (size_t maxEntries, size_t maxBytes) : entryCap (maxEntries), byteCap (maxBytes) {}
    XCTLByteQueue (XCTLByteQueue&&) noexcept;
    XCTLByteQueue& operator= (XCTLByteQueue&&) noexcept;
    ~XCTLByteQueue();

    struct Entry
    {
        juce::int64 due = 0;
        juce::MemoryBlock bytes;
    };

    /** Appends a stream; a single stream larger than the byte cap is refused (logged). Answers
        how many older streams were dropped to make room. */
    size_t XpushBack (juce::int64 due, const juce::MemoryBlock& bytes, const juce::String& owner);

    /** Takes out the first stream due at or before now, if any. */
    bool XtakeFirstDue (juce::int64 now, juce::MemoryBlock& bytes);

    bool XisEmpty() const noexcept     { return entries.empty(); }
    size_t XgetSize() const noexcept   { return entries.size(); }
    size_t XgetBytes() const noexcept  { return bytesHeld; }
    void Xclear()                      { entries.clear(); bytesHeld = 0; }

private:
    void xlogDrop (const juce::String& text);

    std::deque<Entry> entries;
    size_t bytesHeld = 0;
    size_t entryCap = C_maxEntries;
    size_t byteCap = C_maxBytes;
    std::unique_ptr<XLogRateLimiter> dropLog;   // made at the first drop
};
