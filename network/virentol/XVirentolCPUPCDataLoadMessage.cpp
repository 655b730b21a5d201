#include "network/virentol/XVirentolCPUPCDataLoadMessage.h"

#include "foundation/XLogger.h"

XVirentolCPUPCDataLoadMessage::XVirentolCPUPCDataLoadMessage()
    : XVirentolCPUMessage (std::make_unique<XVirentolCPUPCDataLoadPayload>())
{
    payloadType = PayloadTypePCData;
}

bool XVirentolCPUPCDataLoadMessage::XloadData (const juce::String& name, juce::uint32 size, const void* data)
{
    auto* pc = XgetCPUPayload();
    if (pc == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUPCDataLoadMessage->XloadData: Null payload. Command aborted!");
        return false;
    }
    auto dataStart = (juce::uint64) C_headerSize + XVirentolCPUPCDataLoadPayload::C_DataOffset;
    if (buffer == nullptr || dataStart + size + 1 > bufferSize)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUPCDataLoadMessage->XloadData: Data of " + juce::String (size)
                                       + " bytes does not fit the buffer");
        return false;
    }
    pc->XwriteText (XVirentolCPUPCDataLoadPayload::C_NameOffset, XVirentolCPUPCDataLoadPayload::C_NameWidth, name);
    pc->XwriteU32 (XVirentolCPUPCDataLoadPayload::C_SizeOffset, size);
    if (size > 0)
        std::memcpy (buffer + dataStart, data, size);
    return true;
}

bool XVirentolCPUPCDataLoadMessage::XgetDataSizeAndBufferFromMessage (juce::uint32& size, const juce::uint8*& data) const
{
    size = 0;
    data = nullptr;
    auto* pc = XgetCPUPayload();
    if (pc == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUPCDataLoadMessage->XgetDataSizeAndBufferFromMessage: Null payload. Command aborted!");
        return false;
    }
    auto frameSize = XgetAnnouncedFrameSize (buffer, bufferSize);
    auto dataStart = (juce::uint64) C_headerSize + XVirentolCPUPCDataLoadPayload::C_DataOffset;
    auto announced = (juce::uint64) pc->XreadU32 (XVirentolCPUPCDataLoadPayload::C_SizeOffset);
    if (frameSize == 0 || frameSize > bufferSize || dataStart + announced + 1 > frameSize)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolCPUPCDataLoadMessage->XgetDataSizeAndBufferFromMessage: Data size "
                                       + juce::String ((juce::int64) announced) + " exceeds the frame");
        return false;
    }
    size = (juce::uint32) announced;
    data = buffer + dataStart;
    return true;
}
