#include "network/virentol/XVirentolCPUDataLoadPayload.h"

bool XVirentolCPUDataLoadPayload::XsetCurrentChunk (juce::uint16 size) noexcept
{
    if (size > largestChunk)
        return false;
    currentChunk = size;
    return true;
}
