#include "network/virentol/XVirentolCPUPresetInfoMultiRequestMessage.h"

void XVirentolCPUPresetInfoMultiRequestMessage::XloadMultiCommand (juce::uint16 command, juce::uint16 first)
{
    for (int k = 0; k < C_numPayloads && first + k < C_numPresets; ++k)
    {
        auto* header = XgetPayloadAt (k);
        header->XsetCommand (command);
        header->XsetNumber ((juce::uint16) (first + k));
        header->XsetSequence (0);
    }
}
