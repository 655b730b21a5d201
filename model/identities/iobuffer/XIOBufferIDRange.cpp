#include "model/identities/iobuffer/XIOBufferIDRange.h"
#include "foundation/XLogger.h"

XIOBufferIDRange::XIOBufferIDRange (int firstID, int count) noexcept
    : first (firstID),
      last (count > 0 ? juce::jmin (C_lastID, firstID + count - 1) : firstID - 1),
      lowestCandidate (firstID)
{
}

bool XIOBufferIDRange::XisInUse (juce::uint16 id) const noexcept
{
    const auto offset = (size_t) ((int) id - first);
    return (int) id >= first && offset / 64 < used.size() && (used[offset / 64] >> (offset % 64) & 1) != 0;
}

juce::uint16 XIOBufferIDRange::XfindLowestFreeID() const
{
    if (XisEmpty())
        return C_noID;

    // The first clear bit from the candidate on: every ID below the candidate is in use.
    auto offset = (size_t) (lowestCandidate - first);

    for (auto word = offset / 64; word < used.size(); ++word)
    {
        const auto free = ~used[word] & (word == offset / 64 ? ~juce::uint64 {} << (offset % 64) : ~juce::uint64 {});

        if (free != 0)
        {
            offset = word * 64 + (size_t) __builtin_ctzll (free);
            break;
        }

        offset = (word + 1) * 64;
    }

    const auto candidate = first + (int) offset;
    return candidate <= last ? (juce::uint16) candidate : C_noID;
}

void XIOBufferIDRange::XreleaseID (juce::uint16 id)
{
    if (! XisInUse (id))
        return;

    const auto offset = (size_t) ((int) id - first);
    used[offset / 64] &= ~(juce::uint64 { 1 } << (offset % 64));
    --inUse;

    if (id < lowestCandidate)
        lowestCandidate = id;
}

juce::uint16 XIOBufferIDRange::XtakeLowestFreeID()
{
    const auto id = XfindLowestFreeID();

    if (id != C_noID)
    {
        const auto offset = (size_t) ((int) id - first);

        if (offset / 64 >= used.size())
            used.resize (offset / 64 + 1, 0);

        used[offset / 64] |= juce::uint64 { 1 } << (offset % 64);
        ++inUse;
        lowestCandidate = id + 1;
    }

    return id;
}

juce::uint16 XIOBufferIDRange::XtakeLogged (XIOBufferIDRange& range, const char* className, const char* operation)
{
    const auto id = range.XtakeLowestFreeID();

    if (id == C_noID)
        XLogger::Xlog (XLogLevelError, juce::String (className) + "::" + operation + ": Object ID exceed maximum count");

    return id;
}

juce::uint16 XIOBufferIDRange::XrefuseLogged (const char* className, const char* operation)
{
    XLogger::Xlog (XLogLevelError, juce::String (className) + "::" + operation + ": Should not be called. Error");
    return C_noID;
}
