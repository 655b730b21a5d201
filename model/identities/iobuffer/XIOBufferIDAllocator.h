#pragma once

#include "model/identities/iobuffer/XIOBufferIDRange.h"

/**
    What the audio and the logic IO-buffer ID allocators share: one shared ID for every
    unconnected input and one for every unconnected output, and the free IDs for internal
    connections, from a first free ID up to 65523. The fixed per-kind IDs are the subclasses'.

    Failures answer 65535 (C_noID) and log under the allocator's class name; the allocator then
    stays as it was. Free IDs are given back, and a released free ID is handed out again before
    higher ones.

    Message thread only.

    @see XUniqueAudioIOBufferID, XUniqueLogicIOBufferID
*/
class XIOBufferIDAllocator
{
public:
    virtual ~XIOBufferIDAllocator() = default;

    /** The lowest free ID not in use, now in use; 65535 when none is left. */
    juce::uint16 XgetNextIOBufferID();

    /** The lowest free ID not in use, without taking it; 0 when none is left. */
    juce::uint16 XgetLargestIOBufferID();

    juce::uint16 XgetEmptyInputIOBufferID() const noexcept   { return emptyInputID; }
    juce::uint16 XgetEmptyOutputIOBufferID() const noexcept  { return emptyOutputID; }

    /** Gives a free ID back; an ID not in use is ignored. */
    void XreleaseIOBufferID (juce::uint16 id)                { freeIDs.XreleaseID (id); }

    /** Where the free IDs start. */
    int XgetFirstFreeID() const noexcept                     { return freeIDs.XgetFirst(); }

    static constexpr juce::uint16 C_noID = XIOBufferIDRange::C_noID;

protected:
    /** className names the allocator in its log lines ("<className>::XgetNextIOBufferID: ..."). */
    XIOBufferIDAllocator (const char* className, int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput);

    /** An ID of a laid-out allocator, or 65535 where absurd counts push it past the 16-bit space. */
    static juce::uint16 xlayoutID (int id) noexcept
    {
        return (juce::uint16) juce::jmin (id, (int) C_noID);
    }

    juce::uint16 emptyInputID = 0;
    juce::uint16 emptyOutputID = 0;
    XIOBufferIDRange freeIDs;

private:
    const char* className;

    JUCE_DECLARE_NON_COPYABLE (XIOBufferIDAllocator)
};
