// XDevoziService: images and files moved over the control connection as binary frames.

#include "network/services/XDevoziService.h"

#include "foundation/XDeviceText.h"
#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "foundation/XUtility.h"
#include "foundation/text/XLabelText.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/devozi/XDevoziBinaryMessage.h"
#include "network/devozi/XDevoziSystemTarget.h"
#include "network/transport/XTCPDevoziClient.h"

namespace
{
    // Progress labels of the label table.
    constexpr int C_labelCurrentValue = 256;
    constexpr int C_labelLoadingNetlist = 257;
    constexpr int C_labelReadingNetlist = 258;
    constexpr int C_labelLoadingSchematic = 259;
    constexpr int C_labelReadingSchematic = 260;
    constexpr int C_labelReadingPreset = 262;
    constexpr int C_labelLoadingFile = 281;
    constexpr int C_labelReadingFile = 282;
    constexpr int C_labelReading3rdParty = 488;
    constexpr int C_labelSlotInfo = 832;

    constexpr juce::uint32 C_chunk = XDevoziSystemTarget::C_maxFileChunk;
    constexpr int C_numPresets = 200;
    constexpr juce::uint32 C_presetRecord = 80;

    /** A failed request passed on to the caller, who reports it (with the connection's cause). */
    void xerror (const juce::String& text)   { XLogger::Xlog (XTransportFailure::XlevelOfPassedOnFailure(), text); }

    juce::String xchunkTarget (const juce::String& path, juce::uint32 start, juce::uint32 end, juce::uint32 total)
    {
        return path + "[" + juce::String (start) + " " + juce::String (end) + " " + juce::String (total) + "]";
    }

    juce::String xtext (const juce::uint8* bytes, juce::uint32 length)
    {
        return XDeviceText::XfromBytes (bytes, length);
    }

    /** The first segment of a parsed reply. */
    bool xfirstSegment (XDevoziMessage& reply, const juce::uint8*& target, juce::uint32& targetLength,
                        const juce::uint8*& value, juce::uint32& valueLength)
    {
        return reply.XinterpretNextSegment (target, targetLength, value, valueLength);
    }

    juce::int64 xhash (const juce::String& target)
    {
        juce::int64 hash = 0;
        XDevoziMessage::XdetermineTargetID ((const juce::uint8*) target.toRawUTF8(), (juce::uint32) target.getNumBytesAsUTF8(), hash);
        return hash;
    }
}

void XDevoziService::xreportProgress (XDeviceID* device, bool start, bool done, int label, double fraction)
{
    auto* service = XgetExistingInstance();
    if (service == nullptr || device == nullptr)
        return;
    const auto& text = XLabelText::XgetText (label);
    const auto id = device->deviceID;
    service->deviceListeners.call ([&] (XDevoziDeviceServiceListener& l) { l.XDeviceLocalProgressUpdate (id, start, done, text, fraction); });
}

bool XDevoziService::xclaimFileTransfer (XDeviceID* device)
{
    auto* service = XgetExistingInstance();
    if (service == nullptr)
        return false;
    const std::lock_guard<std::mutex> guard (service->transferLock);
    if (service->devicesTransferring.insert (device->deviceID).second)
        return true;
    xerror ("XDevoziService: another file transfer to device " + juce::String::toHexString ((juce::int64) device->deviceID) + " is running. Abort!");
    return false;
}

void XDevoziService::xreleaseFileTransfer (XDeviceID* device)
{
    if (auto* service = XgetExistingInstance())
    {
        const std::lock_guard<std::mutex> guard (service->transferLock);
        service->devicesTransferring.erase (device->deviceID);
    }
}

//==============================================================================
bool XDevoziService::XsendTCPBinaryCommand (XDeviceID* device, QueltaDevoziCommandID command, const juce::String& target,
                                            const juce::uint8* data, juce::uint32 length)
{
    XDevoziBinaryMessage message;
    const bool built = message.XinitializeMessage (command, 0)
                       && message.XaddSegment (command, (const juce::uint8*) target.toRawUTF8(), (juce::uint32) target.getNumBytesAsUTF8(),
                                               data, length) > 0;
    return xsendBuiltAndWait (device, message, built, "XDevoziService->XsendTCPBinaryCommand: Error sending message");
}

bool XDevoziService::xloadImage (const char*, XDeviceID* device, const juce::String& target, const juce::uint8* image,
                                 juce::uint32 length, int label)
{
    xreportProgress (device, true, false, label, 0.0);
    if (! XsendTCPBinaryCommand (device, QueltaDevoziCommandUpload, target, image, length))
        return false;
    xreportProgress (device, false, true, label, 1.0);
    return true;
}

bool XDevoziService::XloadDeviceNetlist (XDeviceID* device, const juce::uint8* image, juce::uint32 length)
{
    return xloadImage ("XloadDeviceNetlist", device, "/Dev/Netlist", image, length, C_labelLoadingNetlist);
}

bool XDevoziService::XloadDeviceSchematic (XDeviceID* device, const juce::uint8* image, juce::uint32 length)
{
    return xloadImage ("XloadDeviceSchematic", device, "/Dev/Schematic", image, length, C_labelLoadingSchematic);
}

bool XDevoziService::XloadDeviceCardConfigInfo (XDeviceID* device, const juce::uint8* image, juce::uint32 length)
{
    return xloadImage ("XloadDeviceCardConfigInfo", device, "/Dev/SlotInfo", image, length, C_labelSlotInfo);
}

//==============================================================================
bool XDevoziService::XloadDeviceFile (XDeviceID* device, const juce::String& path, const juce::uint8* data, juce::uint32 length)
{
    if (xdevozi (device) == nullptr || (data == nullptr && length > 0))
    {
        xerror ("XDevoziService::XloadDeviceFile: Null device to send to! Operation aborted!");
        return false;
    }
    if (! xclaimFileTransfer (device))
        return false;
    XDevoziBinaryMessage message;
    bool done = message.XinitializeMessage (QueltaDevoziCommandUploadFile, 0);
    xreportProgress (device, true, false, C_labelLoadingFile, 0.0);
    const juce::uint32 chunks = (length + C_chunk - 1) / C_chunk;
    for (juce::uint32 i = 0; done && i < chunks; ++i)
    {
        // A processor asked to stop (the program is closing) ends the upload between chunks.
        if (juce::Thread::currentThreadShouldExit())
        {
            xerror ("XDevoziService->XloadDeviceFile: stopped before chunk " + juce::String (i));
            done = false;
            break;
        }

        const auto start = i * C_chunk;
        const auto end = juce::jmin (length, start + C_chunk);
        const auto target = xchunkTarget (path, start, end, length);
        message.XresetMessage (QueltaDevoziCommandUploadFile);
        juce::MemoryBlock reply;
        juce::uint32 replyLength = 0;
        done = message.XaddSegment (QueltaDevoziCommandUploadFile, (const juce::uint8*) target.toRawUTF8(),
                                    (juce::uint32) target.getNumBytesAsUTF8(), data + start, end - start) > 0
               && xtcpSendControlCommandAndGetReply (device, &message, reply, replyLength);
        if (! done)
            xerror ("XDevoziService->XloadDeviceFile: Error sending message");
        else
            xreportProgress (device, false, false, C_labelLoadingFile, (double) (i + 1) / (double) chunks);
    }
    if (done)
        xreportProgress (device, false, true, C_labelLoadingFile, 1.0);
    xreleaseFileTransfer (device);
    return done;
}

bool XDevoziService::XdeleteDeviceFile (XDeviceID* device, const juce::String& path)
{
    XDevoziStringMessage message;
    const bool built = message.XinitializeMessage (QueltaDevoziCommandDeleteFile, 0)
                       && message.XaddSegment (QueltaDevoziCommandDeleteFile, path, "0") > 0;
    return xsendBuiltAndWait (device, message, built, "XDevoziService->XdeleteDeviceFile: Error sending file delete message");
}

bool XDevoziService::XreadDeviceFileInfo (XDeviceID* device, const juce::String& path, juce::uint32& size, juce::String& hash)
{
    size = 0;
    hash = {};
    XDevoziStringMessage message;
    message.XinitializeMessage (QueltaDevoziCommandGetFileInfo, 0);
    message.XaddSegment (QueltaDevoziCommandGetFileInfo, path, "0");
    juce::MemoryBlock reply;
    juce::uint32 length = 0;
    if (! xexchange ("XreadDeviceFileInfo", device, message, reply, length))
        return false;
    XDevoziStringMessage answer;
    if (! answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), length))
        return false;
    bool sizeSeen = false, hashSeen = false;
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    while (answer.XinterpretNextSegment (target, targetLength, value, valueLength))
    {
        if (targetLength == 0 || valueLength == 0)
            continue;
        const auto name = XDeviceText::XfromBytes (target, targetLength);
        if (name == "/CPU/File/Info/size")       { size = (juce::uint32) XUtility::XparseInt (xtext (value, valueLength)); sizeSeen = true; }
        else if (name == "/CPU/File/Info/hash")  { hash = xtext (value, valueLength); hashSeen = true; }
    }
    return sizeSeen && hashSeen;
}

bool XDevoziService::XreadDeviceFile (XDeviceID* device, const juce::String& path, juce::uint8* buffer, juce::uint32 length)
{
    auto* devozi = xdevozi (device);
    if (devozi == nullptr || (buffer == nullptr && length > 0))
    {
        xerror ("XDevoziService::XreadDeviceFile: Null device to send to! Operation aborted!");
        return false;
    }
    if (! xclaimFileTransfer (device))
        return false;
    juce::MemoryBlock reply (C_chunk, false);
    XDevoziBinaryMessage message;
    message.XinitializeMessage (QueltaDevoziCommandDownloadFile, 0);
    xreportProgress (device, true, false, C_labelReadingFile, 0.0);
    const juce::uint32 chunks = (length + C_chunk - 1) / C_chunk;
    bool done = true;
    for (juce::uint32 i = 0; done && i < chunks; ++i)
    {
        const auto start = i * C_chunk;
        const auto end = juce::jmin (length, start + C_chunk);
        message.XresetMessage (QueltaDevoziCommandDownloadFile);
        message.XaddSegment (QueltaDevoziCommandDownloadFile, xchunkTarget (path, start, end, length), juce::String());
        juce::uint32 replyLength = 0;
        if (! xexchange ("XreadDeviceFile", device, message, reply, replyLength))
        {
            done = false;
            break;
        }
        XDevoziBinaryMessage answer;
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        done = answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), replyLength)
               && xfirstSegment (answer, target, targetLength, value, valueLength) && value != nullptr && valueLength == end - start;
        if (! done)
        {
            xerror ("XDevoziService->XreadDeviceFile: Error reading back firmware data");
            break;
        }
        std::memcpy (buffer + start, value, valueLength);
        xreportProgress (device, false, false, C_labelReadingFile, (double) (i + 1) / (double) chunks);
    }
    if (done)
        xreportProgress (device, false, true, C_labelReadingFile, 1.0);
    xreleaseFileTransfer (device);
    return done;
}

//==============================================================================
bool XDevoziService::xreadImage (const char* operation, const char* readBackFailure, XDeviceID* device, const juce::String& target,
                                 juce::uint8* buffer, juce::uint32 capacity, bool growToCapacity, bool needsData, int label,
                                 juce::uint32* lengthRead)
{
    if (lengthRead != nullptr)
        *lengthRead = 0;
    if (xdevozi (device) == nullptr || (buffer == nullptr && capacity > 0))
    {
        xerror (juce::String ("XDevoziService::") + operation + ": Null device to send to! Operation aborted!");
        return false;
    }
    juce::MemoryBlock reply (growToCapacity ? juce::jmax ((size_t) 1024, (size_t) capacity) : (size_t) 1024, false);
    XDevoziBinaryMessage message;
    message.XinitializeMessage (QueltaDevoziCommandDownload, 0);
    message.XaddSegment (QueltaDevoziCommandDownload, target, juce::String());
    xreportProgress (device, true, false, label, 0.0);
    juce::uint32 replyLength = 0;
    if (! xexchange (operation, device, message, reply, replyLength))
        return false;

    XDevoziBinaryMessage answer;
    const juce::uint8* answered = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 answeredLength = 0, valueLength = 0;
    const bool fits = answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), replyLength)
                      && xfirstSegment (answer, answered, answeredLength, value, valueLength)
                      && [&] { juce::int64 h = 0; XDevoziMessage::XdetermineTargetID (answered, answeredLength, h); return h == xhash (target); }()
                      && valueLength <= capacity && (! needsData || valueLength > 0);
    if (! fits)
    {
        xerror (readBackFailure);
        return false;
    }
    if (valueLength > 0)
        std::memcpy (buffer, value, valueLength);
    if (lengthRead != nullptr)
        *lengthRead = valueLength;
    xreportProgress (device, false, true, label, 1.0);
    return true;
}

bool XDevoziService::XreadDeviceNetlist (XDeviceID* device, juce::uint8* buffer, juce::uint32 capacity)
{
    return xreadImage ("XreadDeviceNetlist", "XDevoziService->XreadDeviceNetlist: Error reading back Netlist data", device, "/Dev/Netlist",
                       buffer, capacity, true, false, C_labelReadingNetlist, nullptr);
}

bool XDevoziService::XreadDeviceSchematic (XDeviceID* device, juce::uint8* buffer, juce::uint32 size, juce::uint32& got)
{
    const char* const failure = "XDevoziService->XreadDeviceSchematic: Error reading back Schematic data";
    if (! xreadImage ("XreadDeviceSchematic", failure, device, "/Dev/Schematic", buffer, size, true, true, C_labelReadingSchematic, &got))
        return false;
    if (got != size)
    {
        xerror (juce::String (failure) + ": " + juce::String (got) + " of " + juce::String (size) + " bytes");
        got = 0;
        return false;
    }
    return true;
}

bool XDevoziService::XreadDevicePresetData (XDeviceID* device, juce::uint16 index, juce::uint8* buffer, juce::uint32 capacity)
{
    if (index >= C_numPresets)
    {
        xerror ("XDevoziService->XreadDevicePresetData: preset " + juce::String ((int) index) + " does not exist");
        return false;
    }
    return xreadImage ("XreadDevicePresetData", "XDevoziService->XreadDevicePresetData: Error reading back preset data", device,
                       "/Dev/Preset/" + juce::String ((int) index + 1), buffer, capacity, true, false, C_labelReadingPreset, nullptr);
}

bool XDevoziService::XreadDevice3rdPartyConfig (XDeviceID* device, juce::uint8* buffer, juce::uint32 capacity)
{
    return xreadImage ("XreadDevice3rdPartyConfig", "XDevoziService->XreadDevice3rdPartyConfig: Error reading back 3rd party config data", device,
                       "/Dev/3rdPartyConfig", buffer, capacity, true, false, C_labelReading3rdParty, nullptr);
}

bool XDevoziService::XreadDeviceCurrentDSPValue (XDeviceID* device, juce::uint8* buffer, juce::uint32& length)
{
    const auto capacity = length;
    return xreadImage ("XreadDeviceCurrentDSPValue", "XDevoziService->XreadDeviceCurrentDSPValue: Error reading back current value data", device,
                       "/Dev/CurrentValue", buffer, capacity, false, true, C_labelCurrentValue, &length);
}

bool XDevoziService::XreadDevicePresetInfo (XDeviceID* device, juce::uint8* present, juce::int32* sizes, juce::String* names, juce::String* hashes)
{
    for (int i = 0; i < C_numPresets; ++i)
    {
        if (present != nullptr) present[i] = 255;
        if (sizes != nullptr)   sizes[i] = 0;
        if (names != nullptr)   names[i] = {};
        if (hashes != nullptr)  hashes[i] = {};
    }
    XDevoziBinaryMessage message;
    message.XinitializeMessage (QueltaDevoziCommandDownload, 0);
    message.XaddSegment (QueltaDevoziCommandDownload, "/Dev/PresetInfo", juce::String());
    juce::MemoryBlock reply;
    juce::uint32 replyLength = 0;
    if (! xexchange ("XreadDevicePresetInfo", device, message, reply, replyLength))
        return false;
    XDevoziBinaryMessage answer;
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    if (! answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), replyLength))
    {
        xerror ("XDevoziService->XreadDevicePresetInfo: Unreadable reply from device");
        return false;
    }
    if (! xfirstSegment (answer, target, targetLength, value, valueLength) || value == nullptr
        || XDeviceText::XfromBytes (target, targetLength) != "/Dev/PresetInfo")
        return true;
    XparsePresetInfo (value, valueLength, present, sizes, names, hashes);
    return true;
}

void XDevoziService::XparsePresetInfo (const juce::uint8* records, juce::uint32 length, juce::uint8* present, juce::int32* sizes,
                                       juce::String* names, juce::String* hashes)
{
    if (records == nullptr)
        return;
    for (juce::uint32 at = 0; at + C_presetRecord <= length; at += C_presetRecord)
    {
        const auto* record = records + at;
        const int number = (record[0] << 8) | record[1];
        const auto size = (juce::int32) (((juce::uint32) record[2] << 24) | ((juce::uint32) record[3] << 16) | ((juce::uint32) record[4] << 8) | record[5]);
        if (number >= C_numPresets || size == 0)
            continue;
        if (present != nullptr) present[number] = 0;
        if (sizes != nullptr)   sizes[number] = size;
        if (names != nullptr)   names[number] = xtext (record + 7, 32);
        if (hashes != nullptr)  hashes[number] = xtext (record + 39, 32);
    }
}
