#include "model/identities/iobuffer/XUniqueLogicIOBufferID.h"
#include "foundation/XLogger.h"

XUniqueLogicIOBufferID::XUniqueLogicIOBufferID (int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput)
    : emptyInputID (emptyInput),
      emptyOutputID (emptyOutput),
      freeIDs (firstFreeID, XIOBufferIDRange::C_lastID - firstFreeID + 1)
{
}

XUniqueLogicIOBufferID::~XUniqueLogicIOBufferID()
{
    logicInputIDs.XclearAll();
    logicOutputIDs.XclearAll();
    controlInputIDs.XclearAll();
    controlOutputIDs.XclearAll();
    triggerOutputIDs.XclearAll();
    freeIDs.XclearAll();
}

juce::uint16 XUniqueLogicIOBufferID::XgetNextIOBufferID()
{
    const auto id = freeIDs.XtakeLowestFreeID();

    if (id == C_noID)
        XLogger::Xlog (XLogLevelError, "XUniqueLogicIOBufferID::XgetNextIOBufferID: Object ID exceed maximum count");

    return id;
}

juce::uint16 XUniqueLogicIOBufferID::XgetLargestIOBufferID()
{
    const auto id = freeIDs.XfindLowestFreeID();

    if (id == C_noID)
    {
        XLogger::Xlog (XLogLevelError, "XUniqueLogicIOBufferID::XgetLargestIOBufferID: Object ID exceed maximum count");
        return 0;
    }

    return id;
}
