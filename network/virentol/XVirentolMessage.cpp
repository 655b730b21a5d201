#include "network/virentol/XVirentolMessage.h"

#include "foundation/XLogger.h"

std::atomic<XVirentolDeviceID*> XVirentolMessage::C_systemDevice { nullptr };

XVirentolMessage::XVirentolMessage (std::unique_ptr<XVirentolPayload> newPayload)
    : payload (std::move (newPayload))
{
}

XVirentolMessage::~XVirentolMessage() = default;

bool XVirentolMessage::XinitializeMessage (juce::uint16* offset, void* newBuffer, juce::uint32 size)
{
    ownBuffer.free();
    ownsBuffer = false;
    buffer = nullptr;
    bufferSize = 0;

    if (newBuffer != nullptr)
    {
        buffer = static_cast<juce::uint8*> (newBuffer);
        bufferSize = size;
    }
    else
    {
        auto needed = XcalculateMaxMessageLength();
        if (needed >= C_extendedLengthMark)
        {
            XLogger::Xlog (XLogLevelError, "XVirentolMessage->XinitializeMessage: Message cannot create buffer for Extended "
                                           "message. Need to provie buffer to this message.");
            return false;
        }
        ownBuffer.calloc (needed);
        ownsBuffer = true;
        buffer = ownBuffer.get();
        bufferSize = needed;
    }

    juce::uint16 running = (juce::uint16) C_headerSize;
    XsetResultCode (0);
    if (payload != nullptr)
        payload->XinitializeMessage (buffer, bufferSize, &running);
    if (offset != nullptr)
        *offset = running;
    return true;
}

juce::uint32 XVirentolMessage::XcalculateMessageLength() const
{
    return 18 + (payload != nullptr ? payload->XcalculateMessageLength() : 0);
}

juce::uint32 XVirentolMessage::XcalculateMaxMessageLength() const
{
    return 20 + (payload != nullptr ? payload->XcalculateMaxMessageLength() : 0);
}

juce::uint32 XVirentolMessage::XcalculateExtendedMessageLength() const
{
    return 18 + (payload != nullptr ? payload->XcalculateExtendedMessageLength() : 0);
}

juce::uint8 XVirentolMessage::XcalculateChecksum (const juce::uint8* frame, juce::uint32 lastOffset) noexcept
{
    juce::uint32 sum = 0;
    for (juce::uint32 i = 1; i <= lastOffset; ++i)
        if (i != 3)
            sum += frame[i];
    return (juce::uint8) sum;
}

void XVirentolMessage::XupdateMessageLengthAndCRC()
{
    if (buffer == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XupdateMessageLengthAndCRC: Invalid Buffer");
        return;
    }
    auto length = XcalculateMessageLength();
    if (bufferSize < 2 || length > bufferSize - 2 || length >= C_extendedLengthMark)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XupdateMessageLengthAndCRC: Message length larger than buffer");
        return;
    }
    buffer[1] = (juce::uint8) (length >> 8);
    buffer[2] = (juce::uint8) length;
    buffer[0] = C_startByte;
    buffer[length + 1] = C_endByte;
    buffer[3] = XcalculateChecksum (buffer, length);
}

void XVirentolMessage::XupdateExtendedMessageLengthAndCRC()
{
    if (buffer == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XupdateExtendedMessageLengthAndCRC: Invalid Buffer");
        return;
    }
    auto length = XcalculateExtendedMessageLength();
    if (bufferSize < 25 || length > bufferSize - 2)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XupdateExtendedMessageLengthAndCRC: Message length larger than buffer");
        return;
    }
    buffer[1] = 0xFF;
    buffer[2] = 0xFF;
    buffer[21] = (juce::uint8) (length >> 24);
    buffer[22] = (juce::uint8) (length >> 16);
    buffer[23] = (juce::uint8) (length >> 8);
    buffer[24] = (juce::uint8) length;
    buffer[0] = C_startByte;
    buffer[length + 1] = C_endByte;
    buffer[3] = XcalculateChecksum (buffer, length);
}

juce::uint64 XVirentolMessage::XgetAnnouncedFrameSize (const juce::uint8* frame, juce::uint32 n) noexcept
{
    if (frame == nullptr || n < 3)
        return 0;
    juce::uint32 length = ((juce::uint32) frame[1] << 8) | frame[2];
    if (length != C_extendedLengthMark)
        return (juce::uint64) length + 2;
    if (n < 25)
        return 0;
    juce::uint32 extended = ((juce::uint32) frame[21] << 24) | ((juce::uint32) frame[22] << 16)
                          | ((juce::uint32) frame[23] << 8) | frame[24];
    return (juce::uint64) extended + 2;
}

bool XVirentolMessage::XvalidateMessageCRC() const
{
    return XvalidateFrameCRC (buffer, bufferSize);
}

bool XVirentolMessage::XvalidateFrameCRC (const juce::uint8* frame, juce::uint32 n)
{
    auto frameSize = XgetAnnouncedFrameSize (frame, n);
    if (frameSize < 20 || frameSize > n)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XvalidateMessageCRC: Frame length does not fit the buffer");
        return false;
    }
    auto lastOffset = (juce::uint32) frameSize - 2;
    auto expected = XcalculateChecksum (frame, lastOffset);
    if (frame[3] != expected)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XvalidateMessageCRC: Invalid CRC value " + juce::String (frame[3])
                                       + " expected " + juce::String (expected));
        return false;
    }
    return true;
}

juce::uint32 XVirentolMessage::XgetFrameSize() const noexcept
{
    auto frameSize = XgetAnnouncedFrameSize (buffer, bufferSize);
    return (juce::uint32) juce::jmin ((juce::uint64) bufferSize, frameSize);
}

void XVirentolMessage::XsetTransport (juce::uint8 transport) noexcept
{
    if (bufferSize > 4)
        buffer[4] = transport;
}

void XVirentolMessage::XsetSourceID (const juce::uint8* mac) noexcept
{
    if (bufferSize > 10 && mac != nullptr)
        std::memcpy (buffer + 5, mac, 6);
}

void XVirentolMessage::XsetDestinationID (const juce::uint8* mac) noexcept
{
    if (bufferSize > 16 && mac != nullptr)
        std::memcpy (buffer + 11, mac, 6);
}

void XVirentolMessage::XsetBroadcastDestination() noexcept
{
    if (bufferSize > 16)
        std::memset (buffer + 11, 0xFF, 6);
}

void XVirentolMessage::XsetPayloadType (juce::uint8 type) noexcept
{
    if (bufferSize > 17)
        buffer[17] = type;
}

void XVirentolMessage::XsetResultCode (juce::uint8 code) noexcept
{
    if (bufferSize > 18)
        buffer[18] = code;
}

//==============================================================================
juce::uint64 XVirentolMessage::XgetDeviceID (const juce::uint8* frame, juce::uint32 n)
{
    if (frame == nullptr || n <= 10)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XgetDeviceID: Message length too short %" + juce::String (n));
        return 0;
    }
    juce::uint64 id = 0;
    for (int i = 5; i <= 10; ++i)
        id = (id << 8) | frame[i];
    return id;
}

juce::uint8 XVirentolMessage::XgetPayloadType (const juce::uint8* frame, juce::uint32 n)
{
    if (frame == nullptr || n <= 17)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XgetPayloadType: Message length too short " + juce::String (n));
        return 99;
    }
    return frame[17];
}

juce::uint8 XVirentolMessage::XgetResultCode (const juce::uint8* frame, juce::uint32 n)
{
    if (frame == nullptr || n <= 18)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolMessage->XgetResultCode: Message length too short " + juce::String (n));
        return 0;
    }
    return frame[18];
}
