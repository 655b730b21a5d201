#include "network/devozi/XDevoziNumericMessage.h"

#include "foundation/XLogger.h"

bool XDevoziNumericMessage::XvalidateMessageCommandType (QueltaDevoziCommandID commandID)
{
    return xvalidateCommandForType (commandID, QueltaDevoziMessageTypeNumeric, "XDevoziNumericMessage");
}

juce::uint8 XDevoziNumericMessage::XaddNumericSystemSegment (QueltaDevoziCommandID commandID, QueltaSystemTargetID target,
                                                             juce::int32 value)
{
    const auto& path = XDevoziSystemTarget::XgetPath (target);
    if (path.isEmpty())
    {
        XLogger::Xlog (XLogLevelError, "XDevoziNumericMessage::XaddNumericSystemSegment: Not a system target");
        return 0;
    }
    return XaddSegment (commandID, path, juce::String (value));
}

juce::uint8 XDevoziNumericMessage::XaddNumericSystemSegment (QueltaDevoziCommandID commandID, const juce::String& targetPath,
                                                             juce::int32 value)
{
    return XaddNumericSystemSegment (commandID, XDevoziSystemTarget::XfindByPath (targetPath), value);
}

bool XDevoziNumericMessage::xacceptsValue (const juce::uint8* value, juce::uint32 length) const
{
    if (length == 0)
        return true;
    juce::uint32 first = (value[0] == '-' || value[0] == '+') ? 1u : 0u;
    bool valid = first < length;
    for (auto i = first; valid && i < length; ++i)
        valid = value[i] >= '0' && value[i] <= '9';
    if (! valid)
        XLogger::Xlog (XLogLevelError, "XDevoziNumericMessage::XaddSegment: Numeric value is not a sign and digits. Segment refused");
    return valid;
}

bool XDevoziNumericMessage::xreadData (const juce::uint8*& value, juce::uint32& length)
{
    value = nullptr;
    length = 0;
    for (auto i = readPosition; i < receivedLength; ++i)
    {
        if (received[i] == ';' || received[i] == 0x0D)
        {
            value = received + readPosition;
            length = i - readPosition;
            readPosition = i + 1;
            return true;
        }
    }
    readPosition = receivedLength;
    return true;
}

bool XDevoziNumericMessage::xwriteData (const juce::String& value)
{
    return xwriteData (reinterpret_cast<const juce::uint8*> (value.toRawUTF8()), (juce::uint32) value.getNumBytesAsUTF8());
}

bool XDevoziNumericMessage::xwriteData (const juce::uint8* value, juce::uint32 length)
{
    if (value != nullptr)
        xappend (value, length);
    xappendByte (0x0D);
    return true;
}
