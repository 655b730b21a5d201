#pragma once

#include "network/virentol/XVirentolCPUMessage.h"

#include <array>

/**
    A CPU message that carries ten payloads of one layout back to back (the preset information
    exchanges): its own payload, then nine more laid out after it. Lengths are the own payload's
    plus nine times the extra payload's.

    Threads: as XVirentolMessage.
*/
template <typename PayloadClass>
class XVirentolCPUMultiPayloadMessage : public XVirentolCPUMessage
{
public:
    static constexpr int C_numPayloads = 10;

    XVirentolCPUMultiPayloadMessage() : XVirentolCPUMessage (std::make_unique<PayloadClass>())
    {
        for (auto& payloadK : extra)
            payloadK = std::make_unique<PayloadClass>();
    }

    bool XinitializeMessage (juce::uint16* offset, void* newBuffer, juce::uint32 size) override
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

    juce::uint32 XcalculateMessageLength() const override
    {
        return XVirentolCPUMessage::XcalculateMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateMessageLength();
    }

    juce::uint32 XcalculateMaxMessageLength() const override
    {
        return XVirentolCPUMessage::XcalculateMaxMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateMaxMessageLength();
    }

    juce::uint32 XcalculateExtendedMessageLength() const override
    {
        return XVirentolCPUMessage::XcalculateExtendedMessageLength() + (C_numPayloads - 1) * extra[0]->XcalculateExtendedMessageLength();
    }

    /** Payload k (0 to 9); null outside. */
    PayloadClass* XgetPayloadAt (int k) const
    {
        if (k == 0)
            return static_cast<PayloadClass*> (XgetCPUPayload());
        return (k > 0 && k < C_numPayloads) ? extra[(size_t) k - 1].get() : nullptr;
    }

private:
    std::array<std::unique_ptr<PayloadClass>, C_numPayloads - 1> extra;
};
