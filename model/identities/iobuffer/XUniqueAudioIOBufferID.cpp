#include "model/identities/iobuffer/XUniqueAudioIOBufferID.h"
#include "foundation/XLogger.h"

XUniqueAudioIOBufferID::XUniqueAudioIOBufferID (int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput)
    : emptyInputID (emptyInput),
      emptyOutputID (emptyOutput),
      freeIDs (firstFreeID, XIOBufferIDRange::C_lastID - firstFreeID + 1)
{
}

XUniqueAudioIOBufferID::~XUniqueAudioIOBufferID()
{
    analogInputIDs.XclearAll();
    analogOutputIDs.XclearAll();
    networkInputIDs.XclearAll();
    networkOutputIDs.XclearAll();
    freeIDs.XclearAll();
}

juce::uint16 XUniqueAudioIOBufferID::XgetNextIOBufferID()
{
    const auto id = freeIDs.XtakeLowestFreeID();

    if (id == C_noID)
        XLogger::Xlog (XLogLevelError, "XUniqueAudioIOBufferID::XgetNextIOBufferID: Object ID exceed maximum count");

    return id;
}

juce::uint16 XUniqueAudioIOBufferID::XgetLargestIOBufferID()
{
    const auto id = freeIDs.XfindLowestFreeID();

    if (id == C_noID)
    {
        XLogger::Xlog (XLogLevelError, "XUniqueAudioIOBufferID::XgetLargestIOBufferID: Object ID exceed maximum count");
        return 0;
    }

    return id;
}
