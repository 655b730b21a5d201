#pragma once

#include "network/virentol/XVirentolCPUCommand.h"
#include "network/virentol/XVirentolCPUPayload.h"
#include "network/virentol/XVirentolMessage.h"

/**
    A frame addressed to the control processor of a Virentol device (payload type 1): a CPU
    payload whose header names the command. The subclasses only choose the payload layout.

    Threads: as XVirentolMessage.

    @see XVirentolCPUCommand
*/
class XVirentolCPUMessage : public XVirentolMessage
{
public:
    explicit XVirentolCPUMessage (std::unique_ptr<XVirentolCPUPayload> payload = std::make_unique<XVirentolCPUPayload>());

    bool XinitializeMessage (juce::uint16* offset, void* buffer, juce::uint32 size) override;

    /** Writes the command, number and sequence words. */
    void XloadCommand (juce::uint16 command, juce::uint16 number, juce::uint16 sequence);

    /** Writes the sequence word (the chunk index of a chunked transfer). */
    void XloadPayloadNubmer (juce::uint16 sequence);

    /** The command word of the frame this message is laid over (0xFFFF without payload). */
    juce::uint16 XreadCommand() const;

    XVirentolCPUPayload* XgetCPUPayload() const noexcept;

    /** Readers of a received frame of n bytes; each checks that its word lies inside. */
    static juce::uint16 XgetCPUCommand (const juce::uint8* frame, juce::uint32 n);
    static juce::uint16 XgetCPUPresetNumber (const juce::uint8* frame, juce::uint32 n);
    static juce::uint16 XgetCPUPayloadSequence (const juce::uint8* frame, juce::uint32 n);

protected:
    juce::uint8 payloadType = PayloadTypeCPU;
};
