#include "network/virentol/XVirentolCPUPresetInfoMultiResponseMessage.h"

XVirentolCPUPresetInfoMultiResponseMessage::XVirentolCPUPresetInfoMultiResponseMessage()
    : XVirentolCPUMessage (std::make_unique<XVirentolCPUPresetInfoPayload>())
{
    for (auto& payloadK : extra)
        payloadK = std::make_unique<XVirentolCPUPresetInfoPayload>();
}

bool XVirentolCPUPresetInfoMultiResponseMessage::XinitializeMessage (juce::uint16* offset, void* newBuffer, juce::uint32 size)
{
    juce::uint16 running = 0;
    if (! XVirentolCPUMessage::XinitializeMessage (&running, newBuffer, size))
        return false;
    for (auto& payloadK : extra)
        payloadK->XinitializeMessage (buffer, bufferSize, &running);
    if (offset != nullptr)
        *offset = running;
    return true;
}

juce::uint32 XVirentolCPUPresetInfoMultiResponseMessage::XcalculateMessageLength() const
{
    return XVirentolCPUMessage::XcalculateMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateMessageLength();
}

juce::uint32 XVirentolCPUPresetInfoMultiResponseMessage::XcalculateMaxMessageLength() const
{
    return XVirentolCPUMessage::XcalculateMaxMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateMaxMessageLength();
}

juce::uint32 XVirentolCPUPresetInfoMultiResponseMessage::XcalculateExtendedMessageLength() const
{
    return XVirentolCPUMessage::XcalculateExtendedMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateExtendedMessageLength();
}

XVirentolCPUPresetInfoPayload* XVirentolCPUPresetInfoMultiResponseMessage::XgetPresetInfo (int k) const
{
    if (k == 0)
        return static_cast<XVirentolCPUPresetInfoPayload*> (XgetCPUPayload());
    return (k > 0 && k < C_numPayloads) ? extra[(size_t) k - 1].get() : nullptr;
}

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
