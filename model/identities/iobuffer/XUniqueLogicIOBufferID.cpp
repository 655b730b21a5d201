#include "model/identities/iobuffer/XUniqueLogicIOBufferID.h"

XUniqueLogicIOBufferID::XUniqueLogicIOBufferID (int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput)
    : XIOBufferIDAllocator ("XUniqueLogicIOBufferID", firstFreeID, emptyInput, emptyOutput)
{
}
