#include "network/services/XVirentolTCPDeviceMode.h"

#include "foundation/XDeviceText.h"
#include "foundation/XLogger.h"
#include "foundation/XSystemSetting.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/services/XVirentolService.h"
#include "network/virentol/XVirentolCPUCommandMessage.h"
#include "network/virentol/XVirentolDSPMultiWriteMessage.h"
#include "network/virentol/XVirentolDSPReadMessage.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"

namespace
{
    struct BulkCommands
    {
        juce::uint16 begin, data, end;
    };

    const BulkCommands C_bulk[XVirentolTCPDeviceMode::C_numBulkKinds] = {
        { 0x0014, 0x0016, 0x0018 }, { 0x001C, 0x001E, 0x0020 }, { 0x0022, 0x0024, 0x0026 },
        { 0x002C, 0x002E, 0x0030 }, { 0x003D, 0x003F, 0x0041 }, { 0x0039, 0x0033, 0x003B },
    };

    juce::uint16 xword (const juce::uint8* frame, juce::uint32 at)
    {
        return (juce::uint16) ((frame[at] << 8) | frame[at + 1]);
    }

    juce::String xhex (juce::uint16 command)
    {
        return juce::String::formatted ("0x%4x", (unsigned int) command);
    }

    /** A name read from a frame: up to the first 0x00 or 0xFF byte. */
    juce::String xname (const juce::uint8* bytes, int width)
    {
        int n = 0;
        while (n < width && bytes[n] != 0x00 && bytes[n] != 0xFF)
            ++n;
        return XDeviceText::XfromBytes (bytes, (size_t) n);
    }

    /** A peer's file name as a plain name: the part after the last separator, made legal; empty
        when nothing usable is left. */
    juce::String xplainName (const juce::String& received)
    {
        auto name = juce::File::createLegalFileName (received.fromLastOccurrenceOf ("/", false, false)
                                                             .fromLastOccurrenceOf ("\\", false, false)).trim();
        return name == "." || name == ".." || name.startsWith (".") ? juce::String() : name;
    }

    bool xreplaceWith (const juce::File& file, const void* data, size_t size)
    {
        if (file.exists() && ! file.isDirectory() && ! file.deleteFile())
            return false;
        juce::FileOutputStream stream (file, 0x8000);
        if (stream.openedOk())
        {
            stream.write (data, size);
            stream.flush();
        }
        return true;
    }
}

XVirentolTCPDeviceMode::XVirentolTCPDeviceMode (const juce::File& dataFolder) : folder (dataFolder)
{
}

XVirentolTCPDeviceMode::~XVirentolTCPDeviceMode() = default;

juce::File XVirentolTCPDeviceMode::XgetBulkFile (int kind) const
{
    return folder.getChildFile (XVirentolService::C_receivingBulkLoadFileName[juce::jlimit (0, C_numBulkKinds - 1, kind)]);
}

juce::File XVirentolTCPDeviceMode::XgetImageFolder() const
{
    return folder.getChildFile ("ReceivedImages");
}

void XVirentolTCPDeviceMode::XtcpMessageHandler (int, juce::MemoryBlock& request, unsigned int requestLength,
                                                 juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* result)
{
    unsigned char ignored = 0;
    if (result == nullptr)
        result = &ignored;

    const auto frameSize = (juce::uint32) juce::jmin ((juce::uint64) request.getSize(), (juce::uint64) requestLength + 2);
    const auto* frame = static_cast<const juce::uint8*> (request.getData());

    if (frame == nullptr || frameSize < 26)
    {
        *result = C_badLength;
        return;
    }

    const auto type = frame[17];
    juce::uint16 replyCommand = 0;
    bool dspReply = false;
    XDSPQueltaParameterID lastParameter;
    unsigned char code = C_handled;

    switch (type)
    {
        case 1:
            code = xhandleCPU (frame, frameSize, replyCommand);
            break;

        case 3:
            code = xhandlePCData (frame, frameSize, replyCommand);
            break;

        case 0:
        {
            XVirentolDSPWriteMessage write;
            int value = 0;
            const auto source = XVirentolMessage::XgetDeviceID (frame, frameSize);
            if (write.XinitializeMessage (nullptr, request.getData(), frameSize) && write.XreadDSPParameter (&lastParameter, &value))
                dspListeners.call ([&] (XVirentolDSPServiceListener& l) { l.XDSPVirentolDataUpdated (source, &lastParameter, value); });
            dspReply = true;
            break;
        }

        case 2:
        {
            const auto source = XVirentolMessage::XgetDeviceID (frame, frameSize);
            bool interested = false;
            dspListeners.call ([&] (XVirentolDSPServiceListener& l) { l.XDSPQueryInterestedInDevice (source, interested); });
            const auto count = juce::jmin (70, (int) xword (frame, 19));
            XVirentolDSPMultiWriteMessage write;
            if (interested && count > 0 && write.XinitializeMessage (nullptr, request.getData(), frameSize))
            {
                for (int k = 0; k < count; ++k)
                {
                    int value = 0;
                    if (! write.XreadDSPParameter ((juce::uint16) k, &lastParameter, &value))
                        break;
                    dspListeners.call ([&] (XVirentolDSPServiceListener& l) { l.XDSPVirentolDataUpdated (source, &lastParameter, value); });
                }
            }
            dspReply = true;
            break;
        }

        default:
            XLogger::Xlog (XLogLevelError, "XVirentolService->XtcpMessageHandler: Unexpected Payload :" + juce::String ((int) type));
            *result = C_badPayload;
            return;
    }

    *result = code;

    if (! dspReply && replyCommand == 0)
        return;     // refused: no reply frame

    const auto capacity = (juce::uint32) juce::jmin ((juce::uint64) reply.getSize(), (juce::uint64) (replyLength != nullptr ? *replyLength : 0));
    XVirentolCPUCommandMessage cpuReply;
    XVirentolDSPReadMessage readReply;
    XVirentolMessage* message = dspReply ? static_cast<XVirentolMessage*> (&readReply) : &cpuReply;

    if (capacity < 34 || ! message->XinitializeMessage (nullptr, reply.getData(), capacity))
        return;

    if (dspReply)
        readReply.XgetAddress()->XloadDSPParameter (&lastParameter);
    else
        cpuReply.XloadCommand (replyCommand, type == 3 ? 0 : xword (frame, 21), type == 3 ? 0 : xword (frame, 23));

    static const juce::uint8 noSource[6] = {};
    const auto* system = XVirentolMessage::C_systemDevice.load();
    message->XsetResultCode (code);
    message->XsetDestinationID (frame + 5);
    message->XsetSourceID (system != nullptr ? system->mac : noSource);
    message->XsetTransport (XVirentolMessage::C_transportTCP);
    message->XupdateMessageLengthAndCRC();

    if (replyLength != nullptr)
        *replyLength = message->XgetFrameSize();
}

unsigned char XVirentolTCPDeviceMode::xhandleCPU (const juce::uint8* frame, juce::uint32 frameSize, juce::uint16& replyCommand)
{
    const auto command = xword (frame, 19);

    switch (command)
    {
        case 0x0001:
        case 0x0036:
            replyCommand = 0x8001;
            return C_handled;

        case 0x000B:
        {
            if (frameSize < 25 + 32 + 1)
                return C_badLength;
            const auto name = xname (frame + 25, 32);
            XSystemSetting::XensureInitialized();
            if (auto* system = XSystemSetting::C_Singleton.systemDevice.get())
            {
                system->name = name;
                XSystemSetting::XsaveSystemDeviceXML();
            }
            replyCommand = 0x800B;
            return C_handled;
        }

        case 0x000D:
        {
            const bool on = frame[25] == 1;
            deviceListeners.call ([on] (XVirentolDeviceServiceListener& l) { l.XDeviceFlashActionReceived (on); });
            replyCommand = 0x800D;
            return C_handled;
        }

        default:
            break;
    }

    for (int kind = 0; kind < C_numBulkKinds; ++kind)
    {
        const int action = command == C_bulk[kind].begin ? 0 : command == C_bulk[kind].data ? 1 : command == C_bulk[kind].end ? 2 : -1;
        if (action >= 0)
        {
            replyCommand = (juce::uint16) (command | 0x8000);
            return xhandleBulk (kind, action, frame, frameSize);
        }
    }

    XLogger::Xlog (XLogLevelError, "XVirentolService->xhandleTCPCPUMessage: Unexpected CPU command received :" + xhex (command));
    return C_unknownCommand;
}

void XVirentolTCPDeviceMode::xabort (Slot& slot, int kind)
{
    slot.file.reset();
    slot.active = false;
    slot.expectedSequence = 0;
    slot.received = 0;
    XgetBulkFile (kind).deleteFile();
}

unsigned char XVirentolTCPDeviceMode::xhandleBulk (int kind, int action, const juce::uint8* frame, juce::uint32 frameSize)
{
    const juce::ScopedLock scope (slotLock);
    auto& slot = slots[kind];
    const auto path = XgetBulkFile (kind);

    if (action == 0)
    {
        if (slot.active)
            return C_alreadyActive;

        slot.active = true;
        slot.expectedSequence = 0;
        slot.received = 0;

        if (path.exists() && ! path.isDirectory() && ! path.deleteFile())
        {
            XLogger::Xlog (XLogLevelError, "XVirentolService->xhandleBulkDataLoadMessage: Error deleting old temp file :" + path.getFullPathName());
            slot.active = false;
            return C_fileError;
        }

        auto stream = std::make_unique<juce::FileOutputStream> (path, 0x8000);
        if (! stream->openedOk())
        {
            XLogger::Xlog (XLogLevelError, "XVirentolService->xhandleBulkDataLoadMessage: Error opening temp file :" + path.getFullPathName());
            slot.active = false;
            return C_fileError;
        }
        slot.file = std::move (stream);
        return C_handled;
    }

    if (! slot.active)
        return C_notActive;

    if (action == 2)
    {
        slot.file.reset();
        slot.active = false;
        slot.expectedSequence = 0;
        slot.received = 0;
        return C_handled;
    }

    if (slot.file == nullptr)
    {
        slot.active = false;
        slot.expectedSequence = 0;
        return C_fileError;
    }

    const auto sequence = xword (frame, 23);
    const auto segment = frameSize - 26;     // bytes 25 to L

    if (sequence != slot.expectedSequence || segment == 0 || slot.received + segment > C_maxTransferBytes)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xhandleBulkDataLoadMessage: Invalid sequence with size:" + juce::String (segment)
                                           + " Expecting sequence:" + juce::String (slot.expectedSequence)
                                           + " Got sequence:" + juce::String (sequence) + "; transfer aborted");
        xabort (slot, kind);
        return C_badSequence;
    }

    slot.file->write (frame + 25, segment);
    slot.received += segment;
    ++slot.expectedSequence;
    return C_handled;
}

unsigned char XVirentolTCPDeviceMode::xhandlePCData (const juce::uint8* frame, juce::uint32 frameSize, juce::uint16& replyCommand)
{
    const auto command = xword (frame, 19);

    if (command != 0x8200 && command != 0x8202 && command != 0x8204)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService::xhandleTCPPCConfigMessage: Unexpected CPU command received :" + xhex (command));
        return C_unknownCommand;
    }

    replyCommand = (juce::uint16) (command + 1);

    if (frameSize < 62)
        return C_badLength;

    const auto size = ((juce::uint32) xword (frame, 57) << 16) | xword (frame, 59);

    // The data must lie inside the frame (before its end byte) and within the bound.
    if ((juce::uint64) size + 61 + 1 > frameSize || size > C_maxTransferBytes)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService::xhandleTCPPCConfigMessage: data size " + juce::String (size)
                                           + " does not fit the frame of " + juce::String (frameSize) + " bytes; refused");
        return C_badLength;
    }

    juce::File target;
    const char* oldFileText = nullptr;

    if (command == 0x8200)
    {
        target = folder.getChildFile ("ControlPanelConfig.xml");
        oldFileText = "XVirentolService::xhandleTCPPCConfigMessage: error removing old config File:";
    }
    else if (command == 0x8204)
    {
        target = folder.getChildFile ("DevoziControlFW.zip");
        oldFileText = "XVirentolService::xhandleTCPPCConfigMessage: error removing old firmware File:";
    }
    else
    {
        const auto name = xplainName (xname (frame + 25, 32));
        if (name.isEmpty())
        {
            XLogger::Xlog (XLogLevelError, "XVirentolService::xhandleTCPPCConfigMessage: image without a usable file name refused");
            return C_oldFileError;
        }
        XgetImageFolder().createDirectory();
        target = XgetImageFolder().getChildFile (name);
        oldFileText = "XVirentolService::xhandleTCPPCConfigMessage: error removing old iamge File:";
    }

    if (! xreplaceWith (target, frame + 61, size))
    {
        XLogger::Xlog (XLogLevelError, oldFileText + target.getFileName());
        return C_oldFileError;
    }

    if (command == 0x8204)
        deviceListeners.call ([] (XVirentolDeviceServiceListener& l) { l.XAndroidFirmwareLoadReceived(); });
    else
        deviceListeners.call ([] (XVirentolDeviceServiceListener& l) { l.XConfigReLoadReceived(); });

    return C_handled;
}
