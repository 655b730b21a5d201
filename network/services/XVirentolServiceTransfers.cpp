// XVirentolService: the chunked transfers (netlists, schematics, presets, configurations,
// firmware and named files), kept apart from the single exchanges they are built on.

#include "network/services/XVirentolService.h"

#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "foundation/text/XLabelText.h"
#include "model/identities/device/XDeviceID.h"
#include "network/virentol/XVirentolCPU3rdPartyConfigLoadMessage.h"
#include "network/virentol/XVirentolCPUFileLoadBeginMessage.h"
#include "network/virentol/XVirentolCPUFileLoadMessage.h"
#include "network/virentol/XVirentolCPUFirmwareLoadMessage.h"
#include "network/virentol/XVirentolCPULoadBeginMessage.h"
#include "network/virentol/XVirentolCPUNetlistLoadMessage.h"
#include "network/virentol/XVirentolCPUPanelMiniLoadMessage.h"
#include "network/virentol/XVirentolCPUPresetLoadMessage.h"
#include "network/virentol/XVirentolCPUSchematicLoadMessage.h"
#include "network/virentol/XVirentolCPUZipFirmwareLoadMessage.h"

namespace
{
    // Progress labels of the label table.
    constexpr int C_labelLoadingNetlist = 257;
    constexpr int C_labelReadingNetlist = 258;
    constexpr int C_labelLoadingSchematic = 259;
    constexpr int C_labelReadingSchematic = 260;
    constexpr int C_labelReadingPreset = 262;
    constexpr int C_labelReadingMiniPanel = 280;
    constexpr int C_labelLoadingFile = 281;
    constexpr int C_labelReading3rdParty = 488;
    constexpr int C_labelLoading3rdParty = 489;
    constexpr int C_labelFirmware = 623;

    constexpr unsigned int C_fileSegmentSize = 4096;

    bool xisFirmware (XVirentolCPUCommand beginCommand)
    {
        return beginCommand == XVirentolCPUFirmwareReadBegin || beginCommand == XVirentolCPUFirmwareLoadBegin;
    }

    /** Runs a read or load wrapper: a data message of the kind, its command and number words. */
    template <class Message>
    bool xrunWrapper (XVirentolService& service, XDeviceID* device, XVirentolCommandSequenceType kind,
                      XVirentolCPUCommand begin, XVirentolCPUCommand dataCommand, XVirentolCPUCommand end,
                      XVirentolDataLoadType type, unsigned int segmentSize, unsigned short number,
                      unsigned char* data, unsigned int length, bool exact, int label)
    {
        Message message;
        if (! message.XinitializeMessage (nullptr, nullptr, 0))
            return false;
        message.XloadCommand ((juce::uint16) dataCommand, number, 0);
        return service.xtcpSendCommandSequenceAndGetReply (device, kind, begin, end, type, (unsigned short) juce::jmin (segmentSize, 65535u),
                                                           &message, data, length, exact, label);
    }
}

//==============================================================================
void XVirentolService::xreportProgress (XDeviceID* device, unsigned int segment, unsigned int segments, int progressText)
{
    // A transfer of one segment is complete after it: 1.0, not 0 / 0.
    const double fraction = segments <= 1 ? 1.0 : (double) segment / (double) (segments - 1);
    const auto& text = XLabelText::XgetText (progressText);
    const auto deviceID = device->deviceID;
    deviceListeners.call ([&] (XVirentolDeviceServiceListener& l)
                          { l.XDeviceLocalProgressUpdate (deviceID, segment == 0, segment + 1 == segments, text, fraction); });
}

bool XVirentolService::xclaimTransfer (const char* operation, XDeviceID* device)
{
    const std::lock_guard<std::mutex> guard (transferLock);
    if (devicesTransferring.insert (device->deviceID).second)
        return true;
    XLogger::Xlog (XLogLevelError, juce::String ("XVirentolService->") + operation
                                       + ": another firmware or file transfer to this device is running. Abort!");
    return false;
}

void XVirentolService::xreleaseTransfer (XDeviceID* device)
{
    const std::lock_guard<std::mutex> guard (transferLock);
    devicesTransferring.erase (device->deviceID);
}

bool XVirentolService::xtcpSendCommandSequenceAndGetReply (XDeviceID* device, XVirentolCommandSequenceType kind,
                                                           XVirentolCPUCommand beginCommand, XVirentolCPUCommand endCommand,
                                                           XVirentolDataLoadType, unsigned short segmentSize,
                                                           XVirentolCPUDataLoadMessage* dataMessage, unsigned char* data,
                                                           unsigned int length, bool exactReplySize, int progressText)
{
    static const char* const operation = "xtcpSendCommandSequenceAndGetReply";
    if (tcpClient.load() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xtcpSendCommandSequenceAndGetReply: cannot obtain TCP client! Message sending abort");
        return false;
    }
    if (device == nullptr || dataMessage == nullptr || dataMessage->XgetDataPayload() == nullptr || (data == nullptr && length > 0))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xtcpSendCommandSequenceAndGetReply: Null device, message or data. Abort!");
        return false;
    }
    const auto number = XVirentolCPUMessage::XgetCPUPresetNumber (dataMessage->XgetBuffer(), dataMessage->XgetBufferSize());
    XVirentolCPULoadBeginMessage begin;
    if (! begin.XinitializeMessage (nullptr, nullptr, 0))
        return false;
    begin.XloadCommand ((juce::uint16) beginCommand, number, 0);
    begin.XloadLoadType (0);

    const bool firmware = xisFirmware (beginCommand);
    if (firmware && ! xclaimTransfer (operation, device))
        return false;
    const bool done = xrunSequence (operation, device, kind, begin, endCommand, segmentSize, dataMessage, data, length,
                                    exactReplySize, progressText);
    if (firmware)
        xreleaseTransfer (device);
    return done;
}

bool XVirentolService::xrunSequence (const char* operation, XDeviceID* device, XVirentolCommandSequenceType kind,
                                     XVirentolCPUMessage& begin, XVirentolCPUCommand endCommand, unsigned short segmentSize,
                                     XVirentolCPUDataLoadMessage* dataMessage, unsigned char* data, unsigned int length,
                                     bool exactReplySize, int progressText)
{
    const juce::String prefix = juce::String ("XVirentolService->") + operation + ": ";
    const auto command = XVirentolCPUMessage::XgetCPUCommand (dataMessage->XgetBuffer(), dataMessage->XgetBufferSize());
    const auto number = XVirentolCPUMessage::XgetCPUPresetNumber (dataMessage->XgetBuffer(), dataMessage->XgetBufferSize());
    const auto largest = (juce::uint32) dataMessage->XgetDataPayload()->XgetLargestChunk();

    XVirentolCPUCommandMessage end, readRequest;
    if (! end.XinitializeMessage (nullptr, nullptr, 0) || ! readRequest.XinitializeMessage (nullptr, nullptr, 0))
        return false;
    end.XloadCommand ((juce::uint16) endCommand, number, 0);
    readRequest.XloadCommand (command, number, 0);
    dataMessage->XsetupFullMessageSize (length);

    if (segmentSize == 0 || length == 0)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Number of segment is less than or equal zero");
        return false;
    }
    const juce::uint32 segments = (length + segmentSize - 1u) / segmentSize;

    if (! xtcpSendCommand (device, &begin))
    {
        XLogger::Xlog (XTransportFailure::XlevelOfPassedOnFailure(), prefix + "Error sending begin message: " + juce::String ((int) begin.XreadCommand()));
        return false;
    }

    juce::HeapBlock<juce::uint8> exactBuffer;
    juce::uint32 exactSize = 0;
    for (juce::uint32 i = 0; i < segments; ++i)
    {
        // A processor asked to stop (the program is closing) ends the transfer between segments.
        if (juce::Thread::currentThreadShouldExit())
        {
            XLogger::Xlog (XLogLevelError, prefix + "stopped at segment: " + juce::String (i));
            return false;
        }

        const juce::uint32 offset = i * segmentSize;
        const auto size = (juce::uint16) juce::jmin ((juce::uint32) segmentSize, length - offset);
        if (kind == XVirentolCommandSequenceLoad)
        {
            dataMessage->XloadPayloadNubmer ((juce::uint16) i);
            if (! dataMessage->XloadDataSegment (data + offset, size) || ! xtcpSendCommand (device, dataMessage))
            {
                XLogger::Xlog (XTransportFailure::XlevelOfPassedOnFailure(), prefix + "Failed to send load command at segment: " + juce::String (i));
                return false;
            }
        }
        else
        {
            readRequest.XloadPayloadNubmer ((juce::uint16) i);
            if (exactReplySize && exactSize != 26u + size)
            {
                exactSize = 26u + size;
                exactBuffer.calloc (exactSize);
                dataMessage->XinitializeMessage (nullptr, exactBuffer.get(), exactSize);
                dataMessage->XsetupCurrentDataSize (size);
            }
            if (! xtcpSendCommandAndGetReply (device, &readRequest, dataMessage))
            {
                XLogger::Xlog (XTransportFailure::XlevelOfPassedOnFailure(), prefix + "Failed to send read command at segment: " + juce::String (i));
                return false;
            }
            // The device names the segment it answers; its chunk must be the one asked for and
            // must really hold the bytes its place in the data calls for.
            const auto answered = (juce::uint32) XVirentolCPUMessage::XgetCPUPayloadSequence (dataMessage->XgetBuffer(), dataMessage->XgetBufferSize());
            const auto expected = (juce::int64) length - (juce::int64) answered * largest;
            const auto chunk = (juce::uint32) juce::jlimit ((juce::int64) 0, (juce::int64) largest, expected);
            juce::uint16 present = 0;
            const juce::uint8* received = nullptr;
            if (answered != i || chunk != size || ! dataMessage->XgetDataSegmentSizeAndBufferFromMessage (present, received)
                || present < chunk)
            {
                XLogger::Xlog (XLogLevelError, prefix + "return buffer wrong at segment: " + juce::String (i));
                return false;
            }
            std::memcpy (data + offset, received, chunk);
        }
        xreportProgress (device, i, segments, progressText);
    }

    if (! xtcpSendCommand (device, &end))
    {
        XLogger::Xlog (XTransportFailure::XlevelOfPassedOnFailure(), prefix + "Error sending end message: " + juce::String ((int) endCommand));
        return false;
    }
    return true;
}

//==============================================================================
bool XVirentolService::XreadNetlistFromDevice (XDeviceID* device, unsigned char* data, unsigned int length)
{
    return xrunWrapper<XVirentolCPUNetlistLoadMessage> (*this, device, XVirentolCommandSequenceRead, XVirentolCPUNetlistReadBegin,
                                                        XVirentolCPUNetlistReadData, XVirentolCPUNetlistReadEnd, XVirentolDataLoadNetlist,
                                                        1024, 0, data, length, false, C_labelReadingNetlist);
}

bool XVirentolService::XloadNetlistToDevice (XDeviceID* device, unsigned char* data, unsigned int length)
{
    return xrunWrapper<XVirentolCPUNetlistLoadMessage> (*this, device, XVirentolCommandSequenceLoad, XVirentolCPUNetlistLoadBegin,
                                                        XVirentolCPUNetlistLoadData, XVirentolCPUNetlistLoadEnd, XVirentolDataLoadNetlist,
                                                        1024, 0, data, length, false, C_labelLoadingNetlist);
}

bool XVirentolService::XreadSchematicFromDevice (XDeviceID* device, unsigned char* data, unsigned int length)
{
    return xrunWrapper<XVirentolCPUSchematicLoadMessage> (*this, device, XVirentolCommandSequenceRead, XVirentolCPUSchematicReadBegin,
                                                          XVirentolCPUSchematicReadData, XVirentolCPUSchematicReadEnd, XVirentolDataLoadSchematic,
                                                          512, 0, data, length, false, C_labelReadingSchematic);
}

bool XVirentolService::XloadSchematicToDevice (XDeviceID* device, unsigned char* data, unsigned int length)
{
    return xrunWrapper<XVirentolCPUSchematicLoadMessage> (*this, device, XVirentolCommandSequenceLoad, XVirentolCPUSchematicLoadBegin,
                                                          XVirentolCPUSchematicLoadData, XVirentolCPUSchematicLoadEnd, XVirentolDataLoadSchematic,
                                                          512, 0, data, length, false, C_labelLoadingSchematic);
}

bool XVirentolService::Xread3rdPartyConfigFromDevice (XDeviceID* device, unsigned char* data, unsigned int length)
{
    return xrunWrapper<XVirentolCPU3rdPartyConfigLoadMessage> (*this, device, XVirentolCommandSequenceRead, XVirentolCPU3rdPartyReadBegin,
                                                               XVirentolCPU3rdPartyReadData, XVirentolCPU3rdPartyReadEnd,
                                                               XVirentolDataLoad3rdPartyConfig, 512, 0, data, length, false, C_labelReading3rdParty);
}

bool XVirentolService::Xload3rdPartyConfigToDevice (XDeviceID* device, unsigned char* data, unsigned int length)
{
    return xrunWrapper<XVirentolCPU3rdPartyConfigLoadMessage> (*this, device, XVirentolCommandSequenceLoad, XVirentolCPU3rdPartyLoadBegin,
                                                               XVirentolCPU3rdPartyLoadData, XVirentolCPU3rdPartyLoadEnd,
                                                               XVirentolDataLoad3rdPartyConfig, 512, 0, data, length, false, C_labelLoading3rdParty);
}

bool XVirentolService::XreadMiniPanelConfigFromDevice (XDeviceID* device, unsigned char* data, unsigned int length)
{
    return xrunWrapper<XVirentolCPUPanelMiniLoadMessage> (*this, device, XVirentolCommandSequenceRead, XVirentolCPUPanelMiniReadBegin,
                                                          XVirentolCPUPanelMiniReadData, XVirentolCPUPanelMiniReadEnd, XVirentolDataLoadPanelMini,
                                                          1024, 0, data, length, false, C_labelReadingMiniPanel);
}

bool XVirentolService::XreadPresetDataFromDevice (XDeviceID* device, unsigned short preset, unsigned char* data, unsigned int length)
{
    return xrunWrapper<XVirentolCPUPresetLoadMessage> (*this, device, XVirentolCommandSequenceRead, XVirentolCPUPresetReadBegin,
                                                       XVirentolCPUPresetReadData, XVirentolCPUPresetReadEnd, XVirentolDataLoadPreset,
                                                       512, preset, data, length, false, C_labelReadingPreset);
}

bool XVirentolService::XloadFirmwareToDevice (XDeviceID* device, unsigned char* data, unsigned int length, bool zipped)
{
    if (zipped)
        return xrunWrapper<XVirentolCPUZipFirmwareLoadMessage> (*this, device, XVirentolCommandSequenceLoad, XVirentolCPUFirmwareLoadBegin,
                                                                XVirentolCPUFirmwareLoadData, XVirentolCPUFirmwareEnd, XVirentolDataLoadFirmware,
                                                                4096, 0, data, length, false, C_labelFirmware);

    return xrunWrapper<XVirentolCPUFirmwareLoadMessage> (*this, device, XVirentolCommandSequenceLoad, XVirentolCPUFirmwareLoadBegin,
                                                         XVirentolCPUFirmwareLoadData, XVirentolCPUFirmwareEnd, XVirentolDataLoadFirmware,
                                                         512, 0, data, length, false, C_labelFirmware);
}

bool XVirentolService::XreadFirmwareFromDevice (XDeviceID* device, unsigned char* data, unsigned int length, unsigned int segmentSize)
{
    return xrunWrapper<XVirentolCPUFirmwareLoadMessage> (*this, device, XVirentolCommandSequenceRead, XVirentolCPUFirmwareReadBegin,
                                                         XVirentolCPUFirmwareReadData, XVirentolCPUFirmwareEnd, XVirentolDataLoadFirmware,
                                                         segmentSize, 0, data, length, false, C_labelFirmware);
}

bool XVirentolService::XreadZipFirmwareFromDevice (XDeviceID* device, unsigned char* data, unsigned int length, unsigned int segmentSize)
{
    return xrunWrapper<XVirentolCPUZipFirmwareLoadMessage> (*this, device, XVirentolCommandSequenceRead, XVirentolCPUFirmwareReadBegin,
                                                            XVirentolCPUFirmwareReadData, XVirentolCPUFirmwareEnd, XVirentolDataLoadFirmware,
                                                            segmentSize, 0, data, length, true, C_labelFirmware);
}

//==============================================================================
bool XVirentolService::XloadFileToDevice (XDeviceID* device, juce::String& fileName, juce::String& hash, unsigned char* data, unsigned int length)
{
    static const char* const operation = "xtcpSendFileLoadCommandSequenceAndGetReply";
    XVirentolCPUFileLoadMessage message;
    XVirentolCPUFileLoadBeginMessage begin;
    if (! message.XinitializeMessage (nullptr, nullptr, 0) || ! begin.XinitializeMessage (nullptr, nullptr, 0))
        return false;
    message.XloadCommand (XVirentolCPUFileLoadData, 0, 0);
    begin.XloadCommand (XVirentolCPUFileLoadBegin, 0, 0);
    auto* body = begin.XgetCPUPayload();
    body->XwriteText (XVirentolCPUFileLoadBeginPayload::C_FileNameOffset, XVirentolCPUFileLoadBeginPayload::C_FileNameWidth, fileName);
    body->XwriteText (XVirentolCPUFileLoadBeginPayload::C_HashOffset, XVirentolCPUFileLoadBeginPayload::C_HashWidth, hash);
    body->XwriteU32 (XVirentolCPUFileLoadBeginPayload::C_SizeOffset, length);

    if (tcpClient.load() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xtcpSendFileLoadCommandSequenceAndGetReply: cannot obtain TCP client! Message sending abort");
        return false;
    }
    if (device == nullptr || (data == nullptr && length > 0))
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xtcpSendFileLoadCommandSequenceAndGetReply: Null device or data. Abort!");
        return false;
    }
    if (! xclaimTransfer (operation, device))
        return false;
    const bool done = xrunSequence (operation, device, XVirentolCommandSequenceLoad, begin, XVirentolCPUFileLoadEnd,
                                    (unsigned short) C_fileSegmentSize, &message, data, length, false, C_labelLoadingFile);
    xreleaseTransfer (device);
    return done;
}
