#include "network/virentol/XVirentolCPUMessage.h"

#include "foundation/XLogger.h"

XVirentolCPUMessage::XVirentolCPUMessage (std::unique_ptr<XVirentolCPUPayload> cpuPayload)
    : XVirentolMessage (std::move (cpuPayload))
{
}

bool XVirentolCPUMessage::XinitializeMessage (juce::uint16* offset, void* newBuffer, juce::uint32 size)
{
    if (! XVirentolMessage::XinitializeMessage (offset, newBuffer, size))
        return false;
    XsetPayloadType (payloadType);
    return true;
}

XVirentolCPUPayload* XVirentolCPUMessage::XgetCPUPayload() const noexcept
{
    return static_cast<XVirentolCPUPayload*> (payload.get());
}

void XVirentolCPUMessage::XloadCommand (juce::uint16 command, juce::uint16 number, juce::uint16 sequence)
{
    auto* cpu = XgetCPUPayload();
    if (cpu == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUMessage->XloadCommand: Null payload. Command aborted!");
        return;
    }
    cpu->XsetCommand (command);
    cpu->XsetNumber (number);
    cpu->XsetSequence (sequence);
}

void XVirentolCPUMessage::XloadPayloadNubmer (juce::uint16 sequence)
{
    auto* cpu = XgetCPUPayload();
    if (cpu == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUMessage->XloadPayloadNubmer: Null payload. Command aborted!");
        return;
    }
    cpu->XsetSequence (sequence);
}

juce::uint16 XVirentolCPUMessage::XreadCommand() const
{
    auto* cpu = XgetCPUPayload();
    if (cpu == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUMessage->XreadCommand: Null payload. Command aborted!");
        return 0xFFFF;
    }
    return cpu->XgetCommand();
}

namespace
{
    juce::uint16 xreadWord (const juce::uint8* frame, juce::uint32 n, juce::uint32 at, juce::uint16 tooShort, const char* text)
    {
        if (frame == nullptr || n < at + 2)
        {
            XLogger::Xlog (XLogLevelError, juce::String (text) + juce::String (n));
            return tooShort;
        }
        return (juce::uint16) ((frame[at] << 8) | frame[at + 1]);
    }
}

juce::uint16 XVirentolCPUMessage::XgetCPUCommand (const juce::uint8* frame, juce::uint32 n)
{
    return xreadWord (frame, n, 19, 0xFFFF, "XVirentolCPUMessage->XgetCPUCommand: Message length too short %");
}

juce::uint16 XVirentolCPUMessage::XgetCPUPresetNumber (const juce::uint8* frame, juce::uint32 n)
{
    return xreadWord (frame, n, 21, 0, "XVirentolCPUMessage->XgetCPUPresetNumber: Message length too short %");
}

juce::uint16 XVirentolCPUMessage::XgetCPUPayloadSequence (const juce::uint8* frame, juce::uint32 n)
{
    return xreadWord (frame, n, 23, 0, "XVirentolCPUMessage->XgetCPUPayloadSequence: Message length too short %");
}
