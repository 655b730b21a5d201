#include "network/services/XVirentolService.h"

#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "foundation/XSystemSetting.h"
#include "network/services/XVirentolTCPDeviceMode.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "network/transport/XTCPClient.h"
#include "network/transport/XNetworkStop.h"
#include "network/transport/XTCPClientConnection.h"
#include "network/virentol/XVirentolCPUActionMessage.h"

const char* const XVirentolService::C_receivingBulkLoadFileName[C_numBulkLoadKinds] = {
    "TempNetlistReceiveBuffer", "TempSchematicReceiveBuffer", "TempDigitalUpgradeReceiveBuffer",
    "TempPresetReceiveBuffer",  "TempFileReceiveBuffer",      "TempPanelMiniReceiveBuffer"
};

namespace
{
    juce::String xcommandHex (juce::uint16 command)
    {
        return juce::String::formatted ("0x%4x", (unsigned int) command);
    }

    juce::uint32 xlengthField (const juce::uint8* frame)
    {
        return ((juce::uint32) frame[1] << 8) | frame[2];
    }
}

XVirentolService::XVirentolService()
    : XNetworkService ("Virentol Network Service")
{
    cpuCommandMessage.XinitializeMessage (nullptr, nullptr, 0);
    deviceInfoMessage.XinitializeMessage (nullptr, nullptr, 0);
}

XVirentolService::~XVirentolService()
{
    XstopService();

    // The frames' source names the device this service was prepared with: once the service
    // goes, nothing may read that device through the shared pointer (its owner may delete it).
    auto* prepared = systemDevice.load();
    if (prepared != nullptr)
        XVirentolMessage::C_systemDevice.compare_exchange_strong (prepared, nullptr);
}


//==============================================================================
void XVirentolService::xaddress (XDeviceID* device, XVirentolMessage* request)
{
    static const juce::uint8 noSource[6] = {};
    const auto* system = XVirentolMessage::C_systemDevice.load();
    request->XsetDestinationID (device->mac);
    request->XsetSourceID (system != nullptr ? system->mac : noSource);
    request->XsetTransport (XVirentolMessage::C_transportTCP);
}

bool XVirentolService::xcheckReply (const char* operation, const XVirentolMessage* reply, int received, bool checkBufferSize) const
{
    const auto size = reply->XgetBufferSize();
    const auto* frame = reply->XgetBuffer();
    const auto length = received >= 18 ? xlengthField (frame) : 0u;
    // The frame must lie inside what was read, or the checksum would run over the bytes of an
    // earlier reply left in the buffer.
    const bool fits = received >= 18 && (! checkBufferSize || size >= 20) && length + 2 <= size
                      && length + 2 <= (juce::uint32) received;
    if (fits && reply->XvalidateMessageCRC())
        return true;
    XLogger::Xlog (XLogLevelError, juce::String ("XVirentolService->") + operation + ": Error in message length:" + juce::String (length)
                                       + " Larger than available buffer:" + juce::String (size) + " Or wrong CRC code");
    return false;
}

bool XVirentolService::xexchange (const char* operation, XReplyKind kind, XDeviceID* device,
                                  XVirentolMessage* request, XVirentolMessage* reply)
{
    const juce::String prefix = juce::String ("XVirentolService->") + operation + ": ";
    const juce::String writeError = prefix + (kind == XReplyKind::bareOnly ? "Error writing TCP message to remote"
                                                                           : "Error writing TCP message to remote. Checking whether need to retry...");
    if (device == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Null device to send to! Operation aborted!");
        return false;
    }
    if (request == nullptr || request->XgetBuffer() == nullptr || reply == nullptr || reply->XgetBuffer() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, prefix + "Message without buffer. Operation aborted!");
        return false;
    }

    xaddress (device, request);
    juce::uint32 frameSize = 0;
    if (kind == XReplyKind::extended)
    {
        request->XupdateExtendedMessageLengthAndCRC();
        const auto* bytes = request->XgetBuffer();
        const auto extended = ((juce::uint32) bytes[21] << 24) | ((juce::uint32) bytes[22] << 16) | ((juce::uint32) bytes[23] << 8) | bytes[24];
        frameSize = extended + 2;
    }
    else
    {
        // A frame that does not fit its buffer cannot be stamped: its length field would still
        // say whatever the buffer held before. Refused here, before anything is written.
        if (kind != XReplyKind::bareOnly && request->XcalculateMessageLength() + 2 > request->XgetBufferSize())
        {
            XLogger::Xlog (XLogLevelError, prefix + "Outgoing message length too large");
            return false;
        }
        request->XupdateMessageLengthAndCRC();
        frameSize = xlengthField (request->XgetBuffer()) + 2;
    }
    if (kind == XReplyKind::bareOnly)
        frameSize = juce::jmin (frameSize, request->XgetBufferSize());
    else if (frameSize > request->XgetBufferSize())
    {
        XLogger::Xlog (XLogLevelError, prefix + "Outgoing message length too large");
        return false;
    }

    const juce::String host = device->ipText;
    auto send = [&]() -> int
    {
        auto* client = tcpClient.load();
        if (client == nullptr)
            return -1;
        return client->XsendMessageAndGetReply (host, tcpPort.load(), true, request->XgetBuffer(), frameSize,
                                                reply->XgetBuffer(), reply->XgetBufferSize(), false, false, 0);
    };

    const int tries = 2;     // the first ask and one more after a busy answer
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        if (attempt > 0 && ! XNetworkStop::XpauseUnlessStopping (busyRetryDelayMs.load()))
            return false;
        const int received = send();
        if (received <= 0)
        {
            XLogger::Xlog (XTransportFailure::XlevelOfPassedOnFailure(), writeError);
            return false;
        }
        if (! xcheckReply (operation, reply, received, attempt == 0 && kind != XReplyKind::bareOnly))
            return false;
        const auto code = XVirentolMessage::XgetResultCode (reply->XgetBuffer(), (juce::uint32) received);
        if (code == 0)
            return true;
        if (code != XVirentolMessage::C_resultBusy)
        {
            XLogger::Xlog (XLogLevelError, prefix + "Error in reply result code :" + juce::String ((unsigned int) code));
            return false;
        }
        XLogger::Xlog (XLogLevelWarning, prefix + "Device Busy waiting to retry");
    }
    XNetworkStop::XpauseUnlessStopping (busyRetryDelayMs.load());
    XLogger::Xlog (XLogLevelWarning, prefix + "Failed after all retry");
    return false;
}

bool XVirentolService::xtcpSendCommandAndGetReply (XDeviceID* device, XVirentolMessage* request, XVirentolMessage* reply)
{
    return xexchange ("xtcpSendCommandAndGetReply", XReplyKind::ordinary, device, request, reply);
}

bool XVirentolService::xtcpSendCommand (XDeviceID* device, XVirentolMessage* request)
{
    XVirentolCPUCommandMessage reply;
    if (! reply.XinitializeMessage (nullptr, nullptr, 0))
        return false;
    return xexchange ("xtcpSendCommand", XReplyKind::bareOnly, device, request, &reply);
}

bool XVirentolService::xtcpSendExtendedMessageCommandAndGetReply (XDeviceID* device, XVirentolMessage* request, XVirentolMessage* reply)
{
    return xexchange ("xtcpSendExtendedMessageCommandAndGetReply", XReplyKind::extended, device, request, reply);
}

bool XVirentolService::xtcpSendCommandNoReply (XDeviceID* device, XVirentolMessage* request)
{
    static const char* const failure = "XVirentolService->xtcpSendCommand: Error writing TCP message with NO reply to remote";
    if (device == nullptr || request == nullptr || request->XgetBuffer() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XVirentolService->xtcpSendCommand: Null device to send to! Operation aborted!");
        return false;
    }
    xaddress (device, request);
    request->XupdateMessageLengthAndCRC();
    auto* client = tcpClient.load();
    auto* connection = client != nullptr ? client->xgetConnection (device->ipText, tcpPort.load(), true) : nullptr;
    if (connection == nullptr)
    {
        XLogger::Xlog (XLogLevelError, failure);
        return false;
    }
    const bool sent = connection->XsendMessage (request->XgetBuffer(), request->XgetFrameSize());
    client->xreleaseConnection (connection);
    if (! sent)
        XLogger::Xlog (XLogLevelError, failure);
    return sent;
}

bool XVirentolService::xtcpSendSimpleCPUCommandMessage (XDeviceID* device, XVirentolCPUCommand command)
{
    XVirentolCPUCommandMessage request, reply;
    bool done = request.XinitializeMessage (nullptr, nullptr, 0) && reply.XinitializeMessage (nullptr, nullptr, 0);
    if (done)
    {
        request.XloadCommand ((juce::uint16) command, 0, 0);
        done = xtcpSendCommandAndGetReply (device, &request, &reply);
    }
    if (! done)
        XLogger::Xlog (XLogLevelError, "XVirentolService->xtcpSendSimpleCPUCommandMessage: Error sending simple command request to device! Command:"
                                           + xcommandHex ((juce::uint16) command));
    return done;
}

bool XVirentolService::xtcpSendSimpleCPUActionCommandMessage (XDeviceID* device, XVirentolCPUCommand command, unsigned char argument)
{
    XVirentolCPUActionMessage request;
    XVirentolCPUCommandMessage reply;
    bool done = request.XinitializeMessage (nullptr, nullptr, 0) && reply.XinitializeMessage (nullptr, nullptr, 0);
    if (done)
    {
        request.XloadCommand ((juce::uint16) command, 0, 0);
        request.XgetBody()->XwriteU8 (XVirentolCPUActionPayload::C_ArgumentOffset, argument);
        done = xtcpSendCommandAndGetReply (device, &request, &reply);
    }
    if (! done)
        XLogger::Xlog (XLogLevelError, "XVirentolService->xtcpSendSimpleCPUActionCommandMessage: Error sending TCP action message to device! Command:"
                                           + xcommandHex ((juce::uint16) command));
    return done;
}

//==============================================================================
void XVirentolService::XaddInterestedDSPBroadcastDeviceID (juce::uint64 deviceID)
{
    const std::lock_guard<std::mutex> guard (interestedLock);
    interestedDSPBroadcastIDs.insert (deviceID);
}

void XVirentolService::XremoveInterestedDSPBroadcastDeviceID (juce::uint64 deviceID)
{
    const std::lock_guard<std::mutex> guard (interestedLock);
    interestedDSPBroadcastIDs.erase (deviceID);
}

void XVirentolService::XcheckMessageFilter (XNetworkProtocol protocol, void* frame, unsigned int length, bool* drop)
{
    if (drop == nullptr)
        return;
    if (protocol != XNetworkProtocolVirentol || frame == nullptr)
    {
        *drop = true;
        return;
    }
    const auto source = XVirentolMessage::XgetDeviceID (static_cast<const juce::uint8*> (frame), length);
    const std::lock_guard<std::mutex> guard (interestedLock);
    *drop = interestedDSPBroadcastIDs.count (source) == 0;
}

//==============================================================================
void XVirentolService::XtcpMessageHandler (int connectionID, juce::MemoryBlock& request, unsigned int requestLength,
                                           juce::MemoryBlock& reply, unsigned int* replyLength, unsigned char* result)
{
    if (deviceMode.load())
    {
        XVirentolTCPDeviceMode* handler = nullptr;
        {
            const std::lock_guard<std::mutex> guard (deviceModeLock);
            if (deviceModeHandler == nullptr)
                deviceModeHandler = std::make_unique<XVirentolTCPDeviceMode> (XSystemSetting::XgetApplicationDataFolder());
            handler = deviceModeHandler.get();
        }
        handler->XtcpMessageHandler (connectionID, request, requestLength, reply, replyLength, result);
        return;
    }

    // The computer does not act as a Virentol device: a peer's command gets no answer.
    if (replyLength != nullptr)
        *replyLength = 0;
    XnotAvailable ("XVirentolService", "XtcpMessageHandler");
}
