#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/**
    The IO-buffer IDs of one kind (analog inputs, control outputs, free IDs...) of an allocator:
    a fixed range of IDs and which of them are handed out (one bit per ID). Every ID is 16 bits;
    65535 means "no ID" and the highest ID ever handed out is C_lastID.

    Message thread only, like the allocators that hold it.

    @see XUniqueAudioIOBufferID, XUniqueLogicIOBufferID, XIOBufferIDAllocator
*/
class XIOBufferIDRange
{
public:
    XIOBufferIDRange() = default;

    /** A range of count IDs from first. A count of 0 or less gives an empty range; IDs above
        C_lastID are left out, so a layout that overflows the 16-bit space never wraps round. */
    XIOBufferIDRange (int first, int count) noexcept;

    /** The lowest ID of the range not handed out yet, now handed out; C_noID when none is left. */
    juce::uint16 XtakeLowestFreeID();

    /** The lowest ID of the range not handed out, without taking it; C_noID when none. */
    juce::uint16 XfindLowestFreeID() const;

    /** Gives an ID back; an ID not handed out is ignored. */
    void XreleaseID (juce::uint16 id);

    bool XisEmpty() const noexcept                    { return last < first; }
    bool XisInUse (juce::uint16 id) const noexcept;
    int XgetFirst() const noexcept                    { return first; }
    int XgetLast() const noexcept                     { return last; }
    int XgetNumInUse() const noexcept                 { return inUse; }
    void XclearAll()                                  { used.clear(); inUse = 0; lowestCandidate = first; }

    /** The per-kind operation of a laid-out kind: XtakeLowestFreeID, and when the range has
        nothing left, the log line "<class>::<operation>: Object ID exceed maximum count". */
    static juce::uint16 XtakeLogged (XIOBufferIDRange& range, const char* className, const char* operation);

    /** The per-kind operation of an allocator without fixed IDs: C_noID and the log line
        "<class>::<operation>: Should not be called. Error". */
    static juce::uint16 XrefuseLogged (const char* className, const char* operation);

    static constexpr juce::uint16 C_noID = 65535;
    static constexpr int C_lastID = 65523;

private:
    int first = 0;
    int last = -1;
    int inUse = 0;

    // Bit i of word i / 64 is set while ID first + i is handed out; the words grow as IDs are
    // taken. A compilation takes tens of thousands of IDs, and a tree node for each was most of
    // its allocations.
    std::vector<juce::uint64> used;

    // Every ID from first up to (not including) this one is in use, so searches start here:
    // a compilation takes tens of thousands of IDs one by one.
    int lowestCandidate = 0;
};
