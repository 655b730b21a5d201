#pragma once

#include <juce_core/juce_core.h>

/**
    Hands out 32-bit IDs and remembers the owner of each: connections accepted by the
    services and TCP input blocks, Lua processors, servers, clients and URL connections.

    IDs go out in ascending order from 1; an ID given back is handed out again before any new
    one. 0 is never handed out and means "none left"; neither is 0xFFFFFFFF.

    No lock: a user that calls one instance from several threads serialises the calls.
*/
class XUnique32BitID
{
public:
    XUnique32BitID();
    ~XUnique32BitID();

    /** A free ID, now owned by owner; 0 when none is left. */
    juce::uint32 XnextID (void* owner);

    /** Gives an ID back; it becomes available again even if it was never handed out. */
    void XreleaseID (juce::uint32 id);

    /** The owner of an ID in use, or null. */
    void* XgetOwner (juce::uint32 id) const;

    /** The highest ID handed out so far (1 on a fresh allocator). */
    juce::uint32 XgetCounter() const noexcept { return counter; }

    static constexpr int C_numHashSlots = 101;
    static constexpr juce::uint32 C_lastID = 0xFFFFFFFFu;

private:
    juce::HashMap<juce::uint32, void*> owners { C_numHashSlots };
    juce::HashMap<juce::uint32, juce::uint32> released { C_numHashSlots };
    juce::uint32 counter = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XUnique32BitID)
};
