// XDevoziService: the requests to one device over its control connection.

#include "network/services/XDevoziService.h"

#include "foundation/XDeviceText.h"
#include "foundation/XLogger.h"
#include "network/transport/XTransportFailure.h"
#include "foundation/XUtility.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/transport/XTCPDevoziClient.h"

namespace
{
    constexpr size_t C_replySize = 1024;

    /** A failed request passed on to the caller, who reports it (with the connection's cause). */
    void xerror (const juce::String& text)
    {
        XLogger::Xlog (XTransportFailure::XlevelOfPassedOnFailure(), text);
    }

    /** A value's text: its bytes up to its length or its first zero. */
    juce::String xvalueText (const juce::uint8* value, juce::uint32 length)
    {
        return XDeviceText::XfromBytes (value, length);
    }

    /** A size the device reports: decimal text read in 64 bits, so 0xFFFFFFFF (unknown) and
        sizes above 2 GiB keep their value; anything beyond 32 bits counts as unknown. */
    juce::uint32 xparseSize (const juce::String& text)
    {
        const auto value = text.trim().getLargeIntValue();
        return value < 0 || value > (juce::int64) 0xFFFFFFFFu ? 0xFFFFFFFFu : (juce::uint32) value;
    }

    juce::String xtargetText (const juce::uint8* target, juce::uint32 length)
    {
        return XDeviceText::XfromBytes (target, length);
    }
}

XDevoziDeviceID* XDevoziService::xdevozi (XDeviceID* device)
{
    return dynamic_cast<XDevoziDeviceID*> (device);
}

int XDevoziService::xcontrolPortFor (const XDevoziDeviceID& device, const char* operation)
{
    if (device.controlPort > 0 && device.controlPort <= 65535)
        return (int) device.controlPort;
    xerror (juce::String ("XDevoziService::") + operation + ": control port of device " + juce::String::toHexString ((juce::int64) device.deviceID)
            + " not known yet (its information has not arrived). Operation aborted!");
    return 0;
}

XTCPDevoziClient* XDevoziService::xcontrolClient()
{
    auto* service = XgetExistingInstance();
    return service != nullptr ? service->controlClient.load() : nullptr;
}

//==============================================================================
bool XDevoziService::xexchange (const char* operation, XDeviceID* device, XDevoziMessage& message, juce::MemoryBlock& reply,
                                juce::uint32& replyLength)
{
    auto* devozi = xdevozi (device);
    if (devozi == nullptr)
    {
        xerror (juce::String ("XDevoziService::") + operation + ": Null device to send to! Operation aborted!");
        return false;
    }
    replyLength = 0;
    if (reply.getSize() < C_replySize)
        reply.setSize (C_replySize, true);
    const int port = xcontrolPortFor (*devozi, operation);
    auto* client = xcontrolClient();
    const int got = client != nullptr && port != 0 ? client->XsendMessageAndGetReply (devozi->deviceID, devozi->ipText, port, false,
                                                                         message.XgetMessageBuffer(), message.XgetMessageLength(), reply, replyLength)
                                      : -1;
    if (got <= 0 || replyLength == 0
        || XDevoziMessage::XobtainValidateCommandID (static_cast<const juce::uint8*> (reply.getData()), replyLength) != QueltaDevoziCommandOk)
    {
        xerror (juce::String ("XDevoziService->") + operation + ": Error writing TCP message to remote. Checking whether need to retry...");
        return false;
    }
    replyLength = (juce::uint32) got;
    return true;
}

bool XDevoziService::xtcpSendControlCommandAndGetReply (XDeviceID* device, XDevoziMessage* message, juce::MemoryBlock& reply, juce::uint32& replyLength)
{
    if (message == nullptr)
        return false;
    return xexchange ("xtcpSendControlCommandAndGetReply", device, *message, reply, replyLength);
}

bool XDevoziService::xtcpSendControlCommandNoReply (XDeviceID* device, XDevoziMessage* message)
{
    auto* devozi = xdevozi (device);
    if (devozi == nullptr || message == nullptr)
    {
        xerror ("XDevoziService::xtcpSendControlCommandNoReply: Null device to send to! Operation aborted!");
        return false;
    }
    const int port = xcontrolPortFor (*devozi, "xtcpSendControlCommandNoReply");
    auto* client = xcontrolClient();
    if (client == nullptr || port == 0 || ! client->XsendMessage (devozi->deviceID, devozi->ipText, port, false,
                                                     message->XgetMessageBuffer(), message->XgetMessageLength()))
    {
        xerror ("XDevoziService->xtcpSendControlCommandNoReply: Error writing TCP message to remote. Checking whether need to retry...");
        return false;
    }
    return true;
}

bool XDevoziService::xsendBuiltAndWait (XDeviceID* device, XDevoziMessage& message, bool built, const juce::String& failure)
{
    juce::MemoryBlock reply;
    juce::uint32 replyLength = 0;
    const bool done = built && xtcpSendControlCommandAndGetReply (device, &message, reply, replyLength);
    if (! done)
        xerror (failure);
    return done;
}

bool XDevoziService::xsendOneSegment (const char* operation, XDeviceID* device, XDevoziMessage& message, QueltaDevoziCommandID command,
                                      const juce::String& target, const juce::String& value, bool waitForReply)
{
    const bool built = message.XinitializeMessage (command, 0) && message.XaddSegment (command, target, value) > 0;
    const auto failure = juce::String ("XDevoziService->") + operation + ": Error sending message";
    if (waitForReply)
        return xsendBuiltAndWait (device, message, built, failure);
    const bool done = built && xtcpSendControlCommandNoReply (device, &message);
    if (! done)
        xerror (failure);
    return done;
}

//==============================================================================
bool XDevoziService::XsendTCPCommand (XDeviceID* device, QueltaDevoziCommandID command, const juce::String& target, const juce::String& value)
{
    XDevoziNumericMessage message;
    return xsendOneSegment ("XsendTCPCommand", device, message, command, target, value, true);
}

bool XDevoziService::XsendTCPStringCommand (XDeviceID* device, QueltaDevoziCommandID command, const juce::String& target, const juce::String& value)
{
    XDevoziStringMessage message;
    return xsendOneSegment ("XsendTCPStringCommand", device, message, command, target, value, true);
}

bool XDevoziService::XsendSimpleTCPStringCommand (XDeviceID* device, QueltaDevoziCommandID command)
{
    XDevoziStringMessage message;
    juce::MemoryBlock reply;
    juce::uint32 replyLength = 0;
    const bool done = message.XinitializeMessage (command, 0) && xtcpSendControlCommandAndGetReply (device, &message, reply, replyLength);
    if (! done)
        xerror ("XDevoziService->XsendSimpleTCPStringCommand: Error sending message");
    return done;
}

bool XDevoziService::XsendTCPStringCommandNoReply (XDeviceID* device, QueltaDevoziCommandID command, const juce::String& target, const juce::String& value)
{
    XDevoziStringMessage message;
    return xsendOneSegment ("XsendTCPStringCommandNoReply", device, message, command, target, value, false);
}

bool XDevoziService::XsendDevicePowerOnPresetRequest (XDeviceID* device, juce::uint16 preset)
{
    return XsendTCPCommand (device, QueltaDevoziCommandSet, "/Dev/PowerOnPreset", juce::String ((int) preset));
}

bool XDevoziService::XsendDeviceFirmwareUpgradeSetRequest (XDeviceID* device, int type)
{
    if (type < 0 || type > 8)
    {
        xerror ("XDevoziService->XsendDeviceFirmwareUpgradeSetRequest: Error invalid Devozi FW upgrade type");
        return false;
    }
    return XsendTCPStringCommandNoReply (device, QueltaDevoziCommandSetStr, "/Dev/FirmwareRun", juce::String (type));
}

bool XDevoziService::XsendDeviceFirmwareUpgradeRunRequest (XDeviceID* device)
{
    return XsendTCPStringCommandNoReply (device, QueltaDevoziCommandRun, "/Dev/FirmwareRun", "/root/tmp/Firmware.zip");
}

//==============================================================================
bool XDevoziService::XsetDeviceConfigInfo (XDeviceID* device, const juce::String& projectID, const juce::String& netlistHash,
                                           juce::uint32 netlistSize, const juce::String& schematicHash, juce::uint32 schematicSize)
{
    XDevoziStringMessage message;
    const auto command = QueltaDevoziCommandSetStr;
    const bool built = message.XinitializeMessage (command, 0)
                       && message.XaddSegment (command, "/Dev/ProjectID", projectID) > 0
                       && message.XaddSegment (command, "/Dev/Netlist/Hash", netlistHash) > 0
                       && message.XaddSegment (command, "/Dev/Netlist/Size", juce::String (netlistSize)) > 0
                       && message.XaddSegment (command, "/Dev/Schematic/Hash", schematicHash) > 0
                       && message.XaddSegment (command, "/Dev/Schematic/Size", juce::String (schematicSize)) > 0;
    return xsendBuiltAndWait (device, message, built, "XDevoziService->XsendTCPMultiSegmentStringCommand: Error sending message");
}

bool XDevoziService::XreadDeviceConfigInfo (XDeviceID* device, juce::String& projectID, juce::String& netlistHash,
                                            juce::uint32& netlistSize, juce::String& schematicHash, juce::uint32& schematicSize)
{
    projectID = netlistHash = schematicHash = {};
    netlistSize = schematicSize = 0;
    XDevoziStringMessage message;
    const auto command = QueltaDevoziCommandGetStr;
    message.XinitializeMessage (command, 0);
    for (auto* target : { "/Dev/ProjectID", "/Dev/Netlist/Hash", "/Dev/Netlist/Size", "/Dev/Schematic/Hash", "/Dev/Schematic/Size" })
        message.XaddSegment (command, target, "0");
    juce::MemoryBlock reply;
    juce::uint32 length = 0;
    if (! xexchange ("XreadDeviceConfigInfo", device, message, reply, length))
        return false;

    XDevoziStringMessage answer;
    if (! answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), length))
    {
        // An "Ok" that cannot be read tells nothing about the device: a failure, not empty values.
        xerror ("XDevoziService->XreadDeviceConfigInfo: Unreadable reply from device");
        return false;
    }
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    while (answer.XinterpretNextSegment (target, targetLength, value, valueLength))
    {
        const auto name = xtargetText (target, targetLength);
        const auto text = xvalueText (value, valueLength);
        if (name == "/Dev/ProjectID")             projectID = text;
        else if (name == "/Dev/Netlist/Hash")     netlistHash = text;
        else if (name == "/Dev/Netlist/Size")     netlistSize = xparseSize (text);
        else if (name == "/Dev/Schematic/Hash")   schematicHash = text;
        else if (name == "/Dev/Schematic/Size")   schematicSize = xparseSize (text);
    }
    return true;
}

bool XDevoziService::XremoveDevicePreset (XDeviceID* device, const juce::Array<juce::uint16>& presets)
{
    XDevoziNumericMessage message;
    const auto command = QueltaDevoziCommandSet;
    bool built = message.XinitializeMessage (command, 0);
    for (auto preset : presets)
        built = built && message.XaddSegment (command, "/Dev/PresetDelete", juce::String ((int) preset)) > 0;
    return xsendBuiltAndWait (device, message, built, "XDevoziService->XremoveDevicePreset: Error sending message");
}

bool XDevoziService::XreadDeviceRTClock (XDeviceID* device, juce::String& clock)
{
    XDevoziStringMessage message;
    message.XinitializeMessage (QueltaDevoziCommandGetStr, 0);
    message.XaddSegment (QueltaDevoziCommandGetStr, "/Sys/Clock", "0");
    juce::MemoryBlock reply;
    juce::uint32 length = 0;
    if (! xexchange ("XreadDeviceRTClock", device, message, reply, length))
        return false;
    XDevoziStringMessage answer;
    if (! answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), length))
        return false;
    const juce::uint8* target = nullptr;
    const juce::uint8* value = nullptr;
    juce::uint32 targetLength = 0, valueLength = 0;
    while (answer.XinterpretNextSegment (target, targetLength, value, valueLength))
    {
        if (targetLength == 0 || valueLength == 0)
            continue;
        if (xtargetText (target, targetLength) == "/Sys/Clock")
        {
            clock = xvalueText (value, valueLength);
            return true;
        }
    }
    return false;
}

//==============================================================================
bool XDevoziService::XsendDSPWrite (XDeviceID* device, const juce::String& target, juce::int32 value)
{
    return XsendTCPCommand (device, QueltaDevoziCommandSet, target, juce::String (value));
}

bool XDevoziService::XsendDSPBinaryWrite (XDeviceID* device, const juce::String& target, const juce::MemoryBlock& data)
{
    return XsendTCPStringCommand (device, QueltaDevoziCommandSetStr, target, XUtility::XconvertMemoryBlockToDisplayString (data));
}

namespace
{
    /** The first segment of a read's reply, when it names the target asked for. */
    bool xfirstSegmentFor (XDevoziMessage& answer, const juce::MemoryBlock& reply, juce::uint32 length, juce::int64 targetHash,
                           juce::String& valueText)
    {
        if (! answer.XinterpretMessageBuffer (static_cast<const juce::uint8*> (reply.getData()), length))
            return false;
        const juce::uint8* target = nullptr;
        const juce::uint8* value = nullptr;
        juce::uint32 targetLength = 0, valueLength = 0;
        if (! answer.XinterpretNextSegment (target, targetLength, value, valueLength))
            return false;
        juce::int64 hash = 0;
        XDevoziMessage::XdetermineTargetID (target, targetLength, hash);
        if (hash != targetHash)
            return false;
        valueText = xvalueText (value, valueLength);
        return true;
    }
}

bool XDevoziService::XsendDSPRead (XDeviceID* device, const juce::String& target, juce::int64 targetHash, juce::int32& value)
{
    XDevoziNumericMessage message;
    message.XinitializeMessage (QueltaDevoziCommandGet, 0);
    message.XaddSegment (QueltaDevoziCommandGet, target, juce::String());
    juce::MemoryBlock reply;
    juce::uint32 length = 0;
    if (! xexchange ("XsendDSPRead", device, message, reply, length))
    {
        xerror ("XDevoziService->XsendDSPRead: Error sending message");
        return false;
    }
    XDevoziNumericMessage answer;
    juce::String text;
    if (! xfirstSegmentFor (answer, reply, length, targetHash, text))
        return false;
    value = (juce::int32) XUtility::XparseInt (text);
    return true;
}

bool XDevoziService::XsendCTLRead (XDeviceID* device, const juce::String& target, juce::int64 targetHash, juce::String& value)
{
    XDevoziStringMessage message;
    message.XinitializeMessage (QueltaDevoziCommandGetStr, 0);
    message.XaddSegment (QueltaDevoziCommandGetStr, target, juce::String());
    juce::MemoryBlock reply;
    juce::uint32 length = 0;
    if (! xexchange ("XsendCTLRead", device, message, reply, length))
        return false;
    XDevoziStringMessage answer;
    juce::String text;
    if (! xfirstSegmentFor (answer, reply, length, targetHash, text))
        return false;
    value = text;
    return true;
}
