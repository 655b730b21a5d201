#pragma once

#include "network/virentol/XVirentolMessage.h"

/**
    A frame addressed to the audio program of a Virentol device (payload type 0). Without payload
    it is the bare 20-byte reply to a parameter write.

    Threads: as XVirentolMessage.
*/
class XVirentolDSPMessage : public XVirentolMessage
{
public:
    explicit XVirentolDSPMessage (std::unique_ptr<XVirentolPayload> payload = {}, juce::uint8 payloadType = PayloadTypeDSP)
        : XVirentolMessage (std::move (payload)), payloadType (payloadType) {}

    bool XinitializeMessage (juce::uint16* offset, void* buffer, juce::uint32 size) override
    {
        if (! XVirentolMessage::XinitializeMessage (offset, buffer, size))
            return false;
        XsetPayloadType (payloadType);
        return true;
    }

private:
    juce::uint8 payloadType;
};
