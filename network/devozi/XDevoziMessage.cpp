#include "network/devozi/XDevoziMessage.h"

#include "foundation/XLogger.h"

namespace
{
    constexpr juce::uint8 escByte = 0x1B;
    constexpr juce::uint8 crByte = 0x0D;

    struct XCommandRow
    {
        const char* keyword;
        QueltaDevoziMessageType type;
    };

    const XCommandRow C_protocolCommand[QueltaDevoziCommandCount] =
    {
        { "*", QueltaDevoziMessageTypeNumeric },
        { "Ok", QueltaDevoziMessageTypeNumeric },
        { "Error", QueltaDevoziMessageTypeNumeric },
        { "KeepAlive", QueltaDevoziMessageTypeNumeric },
        { "DevInfo", QueltaDevoziMessageTypeString },
        { "HeartBeat", QueltaDevoziMessageTypeString },
        { "ProjectGroup", QueltaDevoziMessageTypeBinary },
        { "Get", QueltaDevoziMessageTypeNumeric },
        { "GetStr", QueltaDevoziMessageTypeString },
        { "Set", QueltaDevoziMessageTypeNumeric },
        { "SetStr", QueltaDevoziMessageTypeString },
        { "Subscribe", QueltaDevoziMessageTypeNumeric },
        { "Unsubscribe", QueltaDevoziMessageTypeNumeric },
        { "Update", QueltaDevoziMessageTypeNumeric },
        { "UpdateStr", QueltaDevoziMessageTypeString },
        { "Upload", QueltaDevoziMessageTypeBinary },
        { "Download", QueltaDevoziMessageTypeBinary },
        { "GetFileInfo", QueltaDevoziMessageTypeString },
        { "UploadFile", QueltaDevoziMessageTypeBinary },
        { "DownloadFile", QueltaDevoziMessageTypeBinary },
        { "DeleteFile", QueltaDevoziMessageTypeString },
        { "Lock", QueltaDevoziMessageTypeNumeric },
        { "Unlock", QueltaDevoziMessageTypeNumeric },
        { "Run", QueltaDevoziMessageTypeString },
        { "Reset", QueltaDevoziMessageTypeString },
        { "SetEthernet", QueltaDevoziMessageTypeString },
    };
}

//==============================================================================
QueltaDevoziMessageType XDevoziMessage::XgetMessageTypeOfCommand (int commandID) noexcept
{
    return (commandID > 0 && commandID < QueltaDevoziCommandCount) ? C_protocolCommand[commandID].type
                                                                 : QueltaDevoziMessageTypeNumeric;
}

const char* XDevoziMessage::XgetCommandKeyword (int commandID) noexcept
{
    return (commandID >= 0 && commandID < QueltaDevoziCommandCount) ? C_protocolCommand[commandID].keyword : "";
}

bool XDevoziMessage::xvalidateCommandForType (QueltaDevoziCommandID commandID, QueltaDevoziMessageType type,
                                              const char* className)
{
    if (commandID <= QueltaDevoziCommandInvalid || commandID >= QueltaDevoziCommandCount)
    {
        if (commandID == QueltaDevoziCommandInvalid)
            XLogger::Xlog (XLogLevelError, juce::String (className) + "::XvalidateMessageCommandType: Invalid Command!");
        return false;
    }
    return commandID == QueltaDevoziCommandOk || C_protocolCommand[commandID].type == type;
}

//==============================================================================
bool XDevoziMessage::XinitializeMessage (QueltaDevoziCommandID newCommand, juce::uint32 newMessageID)
{
    if (! XvalidateMessageCommandType (newCommand))
        return false;

    command = newCommand;
    messageID = newMessageID;
    frame.reset();
    frame.setSize (C_bufferStep, true);
    segmentCount = 0;
    requestUnhandled = 1;
    xstartFrame();
    reuseCounter = -1;
    return true;
}

void XDevoziMessage::xstartFrame()
{
    frameLength = 0;
    xappendByte (escByte);
    const char* keyword = C_protocolCommand[command].keyword;
    xappend (keyword, (juce::uint32) std::strlen (keyword));
    xappendByte (' ');
    if (messageID != 0)
    {
        auto idText = "<" + juce::String (messageID) + ">";
        xappend (idText.toRawUTF8(), (juce::uint32) idText.getNumBytesAsUTF8());
    }
    xappendByte (crByte);
}

void XDevoziMessage::XresetMessage (QueltaDevoziCommandID resetCommand)
{
    if (resetCommand != command)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziMessage::XresetMessage: reset a message to a different command is invalid");
        return;
    }
    if (reuseCounter == 0 || frame.getSize() == 0)
    {
        XinitializeMessage (resetCommand, 0);
        return;
    }
    reuseCounter = (reuseCounter == -1) ? C_reuseLimit : reuseCounter - 1;
    segmentCount = 0;
    requestUnhandled = 1;
    messageID = 0;
    xstartFrame();
}

void XDevoziMessage::xappend (const void* data, juce::uint32 length)
{
    if (length == 0)
        return;
    auto needed = (size_t) frameLength + length;
    if (needed > frame.getSize())
        frame.setSize ((needed + C_bufferStep - 1) / C_bufferStep * C_bufferStep, false);
    std::memcpy (static_cast<juce::uint8*> (frame.getData()) + frameLength, data, length);
    frameLength += length;
}

bool XDevoziMessage::xacceptsTarget (const juce::uint8* target, juce::uint32 length)
{
    for (juce::uint32 i = 0; i < length; ++i)
    {
        auto b = target[i];
        if (b == ':' || b == ';' || b == crByte || b == escByte || b == 0)
        {
            XLogger::Xlog (XLogLevelError, "XDevoziMessage::XaddSegment: Target holds a separator or control byte ("
                                           + juce::String::toHexString ((int) b) + "). Segment refused");
            return false;
        }
    }
    return true;
}

juce::uint8 XDevoziMessage::XaddSegment (QueltaDevoziCommandID segmentCommand, const juce::uint8* target,
                                         juce::uint32 targetLength, const juce::uint8* value, juce::uint32 valueLength)
{
    if (frame.getSize() == 0 || frameLength == 0 || ! XvalidateMessageCommandType (segmentCommand))
        return 0;
    if (target == nullptr && targetLength > 0)
        return 0;
    if (value == nullptr)
        valueLength = 0;
    if (! xacceptsTarget (target, targetLength) || ! xacceptsValue (value, valueLength))
        return 0;
    if (segmentCount == 255)
    {
        XLogger::Xlog (XLogLevelError, "XDevoziMessage::XaddSegment: A frame carries at most 255 segments. Segment refused");
        return 0;
    }

    auto* bytes = static_cast<juce::uint8*> (frame.getData());
    if (segmentCount > 0)
        bytes[frameLength - 1] = ';';
    else
        --frameLength;

    xappend (target, targetLength);
    xappendByte (':');
    if (! xwriteData (value, valueLength))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziMessage::XaddSegment: error writing data value");
        return segmentCount;
    }
    return ++segmentCount;
}

juce::uint8 XDevoziMessage::XaddSegment (QueltaDevoziCommandID segmentCommand, const juce::String& target, const juce::String& value)
{
    return XaddSegment (segmentCommand, reinterpret_cast<const juce::uint8*> (target.toRawUTF8()),
                        (juce::uint32) target.getNumBytesAsUTF8(),
                        reinterpret_cast<const juce::uint8*> (value.toRawUTF8()), (juce::uint32) value.getNumBytesAsUTF8());
}

//==============================================================================
QueltaDevoziCommandID XDevoziMessage::XobtainValidateCommandID (const juce::uint8* bytes, juce::uint32 length)
{
    if (bytes == nullptr || length < 3 || bytes[0] != escByte || bytes[length - 1] != crByte)
        return QueltaDevoziCommandInvalid;

    for (juce::uint32 i = 1; i < length - 1 && i - 1 <= (juce::uint32) C_protocolCommandMaxSize; ++i)
    {
        if (bytes[i] != ' ')
            continue;
        auto candidateLength = (size_t) (i - 1);
        for (int row = 1; row < QueltaDevoziCommandCount; ++row)
        {
            const char* keyword = C_protocolCommand[row].keyword;
            if (std::strlen (keyword) == candidateLength && std::memcmp (keyword, bytes + 1, candidateLength) == 0)
                return (QueltaDevoziCommandID) row;
        }
    }
    return QueltaDevoziCommandInvalid;
}

bool XDevoziMessage::XinterpretMessageBuffer (const juce::uint8* bytes, juce::uint32 length)
{
    received = nullptr;
    receivedLength = 0;
    readPosition = 0;
    if (bytes == nullptr || length == 0)
        return false;

    auto recognised = XobtainValidateCommandID (bytes, length);
    if (recognised == QueltaDevoziCommandInvalid)
        return false;

    received = bytes;
    receivedLength = length;
    command = recognised;
    messageID = 0;
    readPosition = 1 + (juce::uint32) std::strlen (C_protocolCommand[recognised].keyword) + 1;

    if (readPosition < length && bytes[readPosition] == '<')
    {
        juce::uint32 id = 0;
        auto i = readPosition + 1;
        for (; i < length && bytes[i] != '>'; ++i)
        {
            if (bytes[i] == '/')
                break;
            if (bytes[i] >= '0' && bytes[i] <= '9')
                id = id * 10 + (juce::uint32) (bytes[i] - '0');
        }
        if (i >= length || bytes[i] != '>')
        {
            XLogger::Xlog (XLogLevelError, "XDevoziMessage::XinterpretMessageBuffer: cannot find message ID termination char");
            received = nullptr;
            receivedLength = 0;
            return false;
        }
        messageID = id;
        readPosition = i + 1;
    }
    return true;
}

bool XDevoziMessage::XinterpretNextSegment (const juce::uint8*& target, juce::uint32& targetLength,
                                            const juce::uint8*& value, juce::uint32& valueLength)
{
    target = nullptr;
    targetLength = 0;
    value = nullptr;
    valueLength = 0;
    if (received == nullptr || readPosition >= receivedLength || received[readPosition] != '/')
        return false;

    auto i = readPosition + 1;
    for (; i < receivedLength; ++i)
    {
        auto b = received[i];
        if (b == ':')
            break;
        if (b == ';')
        {
            readPosition = i + 1;
            return false;
        }
        if (b == crByte)
            return false;
    }
    if (i >= receivedLength)
        return false;

    const auto* segmentTarget = received + readPosition;
    auto segmentTargetLength = i - readPosition;
    readPosition = i + 1;

    if (! xreadData (value, valueLength))
    {
        XLogger::Xlog (XLogLevelError, "XDevoziMessage::XinterpretNextSegment: Found target, but cannot find data");
        value = nullptr;
        valueLength = 0;
        return false;
    }
    if (valueLength == 0)
        value = nullptr;
    if (readPosition < receivedLength && received[readPosition] == ';')
        ++readPosition;

    target = segmentTarget;
    targetLength = segmentTargetLength;
    return true;
}

//==============================================================================
QueltaSystemTargetID XDevoziMessage::XdetermineTargetID (const juce::uint8* path, juce::uint32 length)
{
    juce::int64 hash = 0;
    return XDevoziSystemTarget::XdetermineTargetID (path, length, hash);
}

QueltaSystemTargetID XDevoziMessage::XdetermineTargetID (const juce::uint8* path, juce::uint32 length, juce::int64& hash)
{
    return XDevoziSystemTarget::XdetermineTargetID (path, length, hash);
}

bool XDevoziMessage::XinterpretFileTargetInfo (const juce::uint8* target, juce::uint32 length,
                                               juce::uint32& prefixLength, juce::Array<juce::uint32>& values)
{
    return XDevoziSystemTarget::XinterpretFileTargetInfo (target, length, prefixLength, values);
}
