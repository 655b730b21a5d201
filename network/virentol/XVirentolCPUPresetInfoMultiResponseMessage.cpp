#include "network/virentol/XVirentolCPUPresetInfoMultiResponseMessage.h"

void XVirentolCPUPresetInfoMultiResponseMessage::XreadPresetInfo (juce::uint16 base, juce::uint8* states, juce::String* names,
                                                                  juce::String* hashes) const
{
    for (int k = 0; k < C_numPayloads && base + k < C_numPresets; ++k)
    {
        auto* info = XgetPresetInfo (k);
        const auto index = (size_t) (base + k);
        if (states != nullptr)
            states[index] = info->XreadU8 (XVirentolCPUPresetInfoPayload::C_StateOffset);
        if (names != nullptr)
            names[index] = info->XreadText (XVirentolCPUPresetInfoPayload::C_NameOffset, XVirentolCPUPresetInfoPayload::C_NameWidth);
        if (hashes != nullptr)
            hashes[index] = info->XreadText (XVirentolCPUPresetInfoPayload::C_HashOffset, XVirentolCPUPresetInfoPayload::C_HashWidth);
    }
}
