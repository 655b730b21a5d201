#include "network/virentol/XVirentolCPUPresetInfoMultiRequestMessage.h"

XVirentolCPUPresetInfoMultiRequestMessage::XVirentolCPUPresetInfoMultiRequestMessage()
{
    for (auto& payloadK : extra)
        payloadK = std::make_unique<XVirentolCPUPayload>();
}

bool XVirentolCPUPresetInfoMultiRequestMessage::XinitializeMessage (juce::uint16* offset, void* newBuffer, juce::uint32 size)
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

juce::uint32 XVirentolCPUPresetInfoMultiRequestMessage::XcalculateMessageLength() const
{
    return XVirentolCPUMessage::XcalculateMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateMessageLength();
}

juce::uint32 XVirentolCPUPresetInfoMultiRequestMessage::XcalculateMaxMessageLength() const
{
    return XVirentolCPUMessage::XcalculateMaxMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateMaxMessageLength();
}

juce::uint32 XVirentolCPUPresetInfoMultiRequestMessage::XcalculateExtendedMessageLength() const
{
    return XVirentolCPUMessage::XcalculateExtendedMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateExtendedMessageLength();
}

void XVirentolCPUPresetInfoMultiRequestMessage::XloadMultiCommand (juce::uint16 command, juce::uint16 first)
{
    for (int k = 0; k < C_numPayloads && first + k < C_numPresets; ++k)
    {
        auto* header = k == 0 ? XgetCPUPayload() : extra[(size_t) k - 1].get();
        header->XsetCommand (command);
        header->XsetNumber ((juce::uint16) (first + k));
        header->XsetSequence (0);
    }
}
