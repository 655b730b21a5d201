#include "network/devozi/XDevoziStringMessage.h"

#include "foundation/XLogger.h"

bool XDevoziStringMessage::XvalidateMessageCommandType (QueltaDevoziCommandID commandID)
{
    return xvalidateCommandForType (commandID, QueltaDevoziMessageTypeString, "XDevoziStringMessage");
}

bool XDevoziStringMessage::xacceptsValue (const juce::uint8* value, juce::uint32 length) const
{
    for (juce::uint32 i = 0; i < length; ++i)
    {
        if (value[i] == 0x0D || value[i] == 0x1B || value[i] == 0)
        {
            XLogger::Xlog (XLogLevelError, "XDevoziStringMessage::XaddSegment: Text value holds CR, ESC or NUL. Segment refused");
            return false;
        }
    }
    return true;
}

bool XDevoziStringMessage::xreadData (const juce::uint8*& value, juce::uint32& length)
{
    value = nullptr;
    length = 0;
    for (auto i = readPosition; i < receivedLength; ++i)
    {
        if (received[i] == 0)
        {
            value = received + readPosition;
            length = i - readPosition;
            readPosition = i + 1;
            return true;
        }
    }
    return true;
}

bool XDevoziStringMessage::xwriteData (const juce::String& value)
{
    return xwriteData (reinterpret_cast<const juce::uint8*> (value.toRawUTF8()), (juce::uint32) value.getNumBytesAsUTF8());
}

bool XDevoziStringMessage::xwriteData (const juce::uint8* value, juce::uint32 length)
{
    if (value != nullptr)
        xappend (value, length);
    xappendByte (0);
    xappendByte (0x0D);
    return true;
}
