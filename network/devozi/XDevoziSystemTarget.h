#pragma once

#include <juce_core/juce_core.h>

/** Row of the system target table; equal to XDevoziSystemTarget::XgetNumTargets() for a path that
    is not a system target. Rows are internal to the program: code names a target by its path
    (XDevoziSystemTarget::XfindByPath) and never by a literal row number. */
enum QueltaSystemTargetID : int
{
    QueltaSystemTargetFirst = 0
};

/**
    The fixed targets that Devozi devices define for their own settings, status and transfers
    ("/Dev/Name", "/CPU/Logic/Input/3", ...), with the 64-bit path hash by which a received path
    is recognised, the recognition of internal ("/Int/...") targets and the file target form
    ("path[start end total]") of file transfers.

    Every other path is a dynamic parameter target, recognised by its hash alone.

    Threads: the table is built once, on first use, behind a thread-safe static; afterwards it is
    only read, from any thread, without a lock.

    @see XDevoziMessage
*/
class XDevoziSystemTarget
{
public:
    /** Number of rows; also the ID that means "not a system target". */
    static int XgetNumTargets();

    /** The path of a row (empty for an ID outside the table). */
    static const juce::String& XgetPath (QueltaSystemTargetID id);

    /** The row of an exact path, or XgetNumTargets() when the path is not in the table. */
    static QueltaSystemTargetID XfindByPath (const juce::String& path);

    /** The 64-bit path hash: h = h * 101 + c over the bytes up to the first 0x00 or the length,
        bytes taken as characters 0 to 255, in wrapping arithmetic (the same value as
        juce::String::hashCode64 of the path). */
    static juce::int64 XhashPath (const juce::uint8* path, juce::uint32 length) noexcept;

    /** The row of a received path and its hash. A null path or a length outside 1 to 200 logs
        "XDevoziMessage::XdetermineTargetID: Invalid Target Parsing" and answers "not a system
        target" with hash 0. */
    static QueltaSystemTargetID XdetermineTargetID (const juce::uint8* path, juce::uint32 length, juce::int64& hash);

    /** True for a target the service handles itself: it starts with "/Int/" and is longer. */
    static bool XisInternalTarget (const juce::uint8* path, juce::uint32 length) noexcept;

    /** Reads a file target "path[start end total]": prefixLength gets the length before the "["
        and values receives start, end and total. True when start < end, end - start is at most
        1,048,576 and end is at most total. */
    static bool XinterpretFileTargetInfo (const juce::uint8* target, juce::uint32 length,
                                          juce::uint32& prefixLength, juce::Array<juce::uint32>& values);

    /** The destination MAC text that addresses every device ("00-00-00-00-00-00"). */
    static const char* const C_systemBroadcastMacString;

    static constexpr juce::uint32 C_maxLookupLength = 200;
    static constexpr juce::uint32 C_maxFileChunk = 0x100000;
    static constexpr int C_internalTargetPrefixLength = 1;
};
