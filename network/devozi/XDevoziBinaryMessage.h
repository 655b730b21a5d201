#pragma once

#include "network/devozi/XDevoziMessage.h"

/**
    A Devozi frame that carries one segment of raw bytes ("Upload", "Download", "UploadFile",
    "DownloadFile", "ProjectGroup"). The bytes are byte-stuffed (COBS with every output byte
    XORed with 0x0D), so the stuffed value never holds the frame's CR.

    Threads: as XDevoziMessage.
*/
class XDevoziBinaryMessage : public XDevoziMessage
{
public:
    XDevoziBinaryMessage() = default;

    bool XvalidateMessageCommandType (QueltaDevoziCommandID command) override;

    /** Stuffs length bytes and appends the result to output (nothing for an empty input). */
    static void XencodeBuffer (const juce::uint8* data, juce::uint32 length, juce::MemoryBlock& output);

    /** Unstuffs length bytes into output. False (with the "message chopped" log line) when a
        code byte claims more bytes than there are; output then holds what was decoded. */
    static bool XdecodeBuffer (const juce::uint8* data, juce::uint32 length, juce::MemoryBlock& output);

    /** The most bytes that stuffing length bytes can produce. */
    static juce::uint32 XgetMaxEncodedSize (juce::uint32 length) noexcept  { return length + length / 254 + 1; }

protected:
    bool xreadData (const juce::uint8*& value, juce::uint32& length) override;
    bool xwriteData (const juce::String& value) override;
    bool xwriteData (const juce::uint8* value, juce::uint32 length) override;
    bool xacceptsValue (const juce::uint8*, juce::uint32) const override   { return true; }

private:
    juce::MemoryBlock plainData;
    juce::MemoryBlock stuffedData;
};
