#include "network/devozi/XDevoziBinaryMessage.h"

#include "foundation/XLogger.h"

namespace
{
    constexpr juce::uint8 stuffXor = 0x0D;
}

bool XDevoziBinaryMessage::XvalidateMessageCommandType (QueltaDevoziCommandID commandID)
{
    return xvalidateCommandForType (commandID, QueltaDevoziMessageTypeBinary, "XDevoziBinaryMessage");
}

void XDevoziBinaryMessage::XencodeBuffer (const juce::uint8* data, juce::uint32 length, juce::MemoryBlock& output)
{
    if (data == nullptr || length == 0)
        return;

    auto start = output.getSize();
    output.setSize (start + XgetMaxEncodedSize (length), false);
    auto* out = static_cast<juce::uint8*> (output.getData()) + start;

    size_t write = 1;
    size_t codePosition = 0;
    juce::uint8 code = 1;
    for (juce::uint32 i = 0; i < length; ++i)
    {
        if (data[i] == 0)
        {
            out[codePosition] = (juce::uint8) (code ^ stuffXor);
            codePosition = write++;
            code = 1;
            continue;
        }
        out[write++] = (juce::uint8) (data[i] ^ stuffXor);
        if (++code == 255)
        {
            out[codePosition] = (juce::uint8) (255 ^ stuffXor);
            codePosition = write++;
            code = 1;
        }
    }
    out[codePosition] = (juce::uint8) (code ^ stuffXor);
    output.setSize (start + write, false);
}

bool XDevoziBinaryMessage::XdecodeBuffer (const juce::uint8* data, juce::uint32 length, juce::MemoryBlock& output)
{
    output.setSize (length, false);
    auto* out = static_cast<juce::uint8*> (output.getData());
    juce::uint32 count = 0;
    juce::uint32 read = 0;
    bool chopped = false;

    while (read < length)
    {
        juce::uint32 code = (juce::uint32) (data[read++] ^ stuffXor);
        if (code == 1)
        {
            out[count++] = 0;
            continue;
        }
        // A code of 0 comes only from a stuffed CR, which no writer produces.
        auto blockData = code - 1;
        auto produced = (code == 255) ? 254u : code;
        if (code == 0 || count + produced > length || read + blockData > length)
        {
            chopped = true;
            break;
        }
        for (juce::uint32 k = 0; k < blockData; ++k)
            out[count++] = (juce::uint8) (data[read++] ^ stuffXor);
        if (code != 255)
            out[count++] = 0;
    }

    if (chopped)
        XLogger::Xlog (XLogLevelError, "XDevoziBinaryMessage::xdecodeBuffer: Got unexpected encoded message! message chopped");
    else if (count >= 2)
        --count;   // the zero implied by the final code byte

    output.setSize (count, false);
    return ! chopped;
}

bool XDevoziBinaryMessage::xreadData (const juce::uint8*& value, juce::uint32& length)
{
    value = nullptr;
    length = 0;
    if (received == nullptr || receivedLength == 0 || received[receivedLength - 1] != 0x0D)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziBinaryMessage::xreadData: Cannot find message Stop byte! Abort read");
        return false;
    }
    auto end = receivedLength - 1;
    if (readPosition >= end)
        return true;

    stuffedData.replaceAll (received + readPosition, end - readPosition);
    readPosition = end;
    XdecodeBuffer (static_cast<const juce::uint8*> (stuffedData.getData()), (juce::uint32) stuffedData.getSize(), plainData);
    value = static_cast<const juce::uint8*> (plainData.getData());
    length = (juce::uint32) plainData.getSize();
    return true;
}

bool XDevoziBinaryMessage::xwriteData (const juce::String&)
{
    XLogger::Xlog (XLogLevelError, "XDevoziBinaryMessage::xwriteData: Binary message does not support string data");
    return false;
}

bool XDevoziBinaryMessage::xwriteData (const juce::uint8* value, juce::uint32 length)
{
    stuffedData.reset();
    XencodeBuffer (value, length, stuffedData);
    xappend (stuffedData.getData(), (juce::uint32) stuffedData.getSize());
    xappendByte (0x0D);
    return true;
}
