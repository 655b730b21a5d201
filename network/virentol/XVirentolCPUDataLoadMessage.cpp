#include "network/virentol/XVirentolCPUDataLoadMessage.h"

#include "foundation/XLogger.h"

XVirentolCPUDataLoadMessage::XVirentolCPUDataLoadMessage (std::unique_ptr<XVirentolCPUDataLoadPayload> dataPayload)
    : XVirentolCPUMessage (std::move (dataPayload))
{
}

XVirentolCPUDataLoadPayload* XVirentolCPUDataLoadMessage::XgetDataPayload() const noexcept
{
    return static_cast<XVirentolCPUDataLoadPayload*> (payload.get());
}

void XVirentolCPUDataLoadMessage::XsetupFullMessageSize (juce::uint32 size)
{
    if (auto* data = XgetDataPayload())
        data->XsetFullSize (size);
    else
        XLogger::Xlog (XLogLevelError, "XVirentolCPUDataLoadMessage->XsetupFullMessageSize: Null payload. Command aborted!");
}

bool XVirentolCPUDataLoadMessage::XsetupCurrentDataSize (juce::uint16 size)
{
    auto* data = XgetDataPayload();
    if (data == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUDataLoadMessage->XsetupCurrentDataSize: Null payload. Command aborted!");
        return false;
    }
    if ((juce::uint64) C_headerSize + XVirentolCPUPayload::C_headerLength + size + 1 > bufferSize || ! data->XsetCurrentChunk (size))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUDataLoadMessage->XsetupCurrentDataSize: Chunk of " + juce::String (size)
                                       + " bytes does not fit the message");
        return false;
    }
    return true;
}

bool XVirentolCPUDataLoadMessage::XloadDataSegment (const void* source, juce::uint16 size)
{
    if (! XsetupCurrentDataSize (size))
        return false;
    return size == 0 || XgetDataPayload()->XwriteBytes (XVirentolCPUDataLoadPayload::C_dataOffset, size,
                                                       static_cast<const juce::uint8*> (source));
}

bool XVirentolCPUDataLoadMessage::XgetDataSegmentSizeAndBufferFromMessage (juce::uint16& size, const juce::uint8*& data) const
{
    size = 0;
    data = nullptr;
    if (XgetDataPayload() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUDataLoadMessage->XgetDataSegmentSizeAndBufferFromMessage: Null payload. Command aborted!");
        return false;
    }
    const juce::uint32 dataStart = C_headerSize + XVirentolCPUPayload::C_headerLength;
    if (buffer == nullptr || bufferSize < dataStart + 1)
        return false;
    juce::uint32 length = ((juce::uint32) buffer[1] << 8) | buffer[2];
    if (length < dataStart - 1 || length == C_extendedLengthMark)
        return false;
    auto chunk = juce::jmin (length - (dataStart - 1), bufferSize - dataStart - 1,
                             (juce::uint32) XgetDataPayload()->XgetLargestChunk());
    size = (juce::uint16) chunk;
    data = buffer + dataStart;
    return true;
}

bool XVirentolCPUDataLoadMessage::XreadDataSegment (juce::MemoryBlock& target) const
{
    juce::uint16 size = 0;
    const juce::uint8* data = nullptr;
    if (! XgetDataSegmentSizeAndBufferFromMessage (size, data))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUDataLoadMessage->XreadDataSegment: No chunk in the message");
        return false;
    }
    target.append (data, size);
    return true;
}
