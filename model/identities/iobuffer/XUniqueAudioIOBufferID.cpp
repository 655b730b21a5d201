#include "model/identities/iobuffer/XUniqueAudioIOBufferID.h"

XUniqueAudioIOBufferID::XUniqueAudioIOBufferID (int firstFreeID, juce::uint16 emptyInput, juce::uint16 emptyOutput)
    : XIOBufferIDAllocator ("XUniqueAudioIOBufferID", firstFreeID, emptyInput, emptyOutput)
{
}
