#include "model/identities/iobuffer/XIOBufferIDRange.h"
#include "foundation/XLogger.h"

XIOBufferIDRange::XIOBufferIDRange (int firstID, int count) noexcept
    : first (firstID),
      last (count > 0 ? juce::jmin (C_lastID, firstID + count - 1) : firstID - 1),
      lowestCandidate (firstID)
{
}

juce::uint16 XIOBufferIDRange::XfindLowestFreeID() const
{
    if (XisEmpty())
        return C_noID;

    // The used IDs are sorted: walk the run of taken IDs that starts at the candidate.
    int candidate = lowestCandidate;

    for (auto i = used.lower_bound ((juce::uint16) candidate); i != used.end() && (int) *i == candidate; ++i)
        ++candidate;

    return candidate <= last ? (juce::uint16) candidate : C_noID;
}

void XIOBufferIDRange::XreleaseID (juce::uint16 id)
{
    if (used.erase (id) != 0 && id < lowestCandidate)
        lowestCandidate = id;
}

juce::uint16 XIOBufferIDRange::XtakeLowestFreeID()
{
    const auto id = XfindLowestFreeID();

    if (id != C_noID)
    {
        used.insert (id);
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
