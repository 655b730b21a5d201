#include "model/identities/iobuffer/XIOBufferIDAllocator.h"
#include "foundation/XLogger.h"

XIOBufferIDAllocator::XIOBufferIDAllocator (const char* name, int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput)
    : emptyInputID (emptyInput),
      emptyOutputID (emptyOutput),
      freeIDs (firstFreeID, XIOBufferIDRange::C_lastID - firstFreeID + 1),
      className (name)
{
}

juce::uint16 XIOBufferIDAllocator::XgetNextIOBufferID()
{
    return XIOBufferIDRange::XtakeLogged (freeIDs, className, "XgetNextIOBufferID");
}

juce::uint16 XIOBufferIDAllocator::XgetLargestIOBufferID()
{
    const auto id = freeIDs.XfindLowestFreeID();

    if (id == C_noID)
    {
        XLogger::Xlog (XLogLevelError, juce::String (className) + "::XgetLargestIOBufferID: Object ID exceed maximum count");
        return 0;
    }

    return id;
}
