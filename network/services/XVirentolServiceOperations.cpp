// XVirentolService: one operation per thing the console asks of a Virentol device, each built on
// the single exchanges (request, checked reply, busy retry) and the UDP senders.

#include "network/services/XVirentolService.h"

#include "foundation/XLogger.h"
#include "model/identities/XQueltaNetworkConfig.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/transport/XUDPClient.h"
#include "network/virentol/XVirentolCPUDeviceDNSSetupMessage.h"
#include "network/virentol/XVirentolCPUDeviceHubraInfoMessage.h"
#include "network/virentol/XVirentolCPUDeviceNameMessage.h"
#include "network/virentol/XVirentolCPUDeviceTimeZoneSetupMessage.h"
#include "network/virentol/XVirentolCPUEthernetInfoMessage.h"
#include "network/virentol/XVirentolCPUFileInfoMessage.h"
#include "network/virentol/XVirentolCPUFileInfoReadMessage.h"
#include "network/virentol/XVirentolCPUNetlistInfoMessage.h"
#include "network/virentol/XVirentolCPUPCDataLoadMessage.h"
#include "network/virentol/XVirentolCPUPasswordMessage.h"
#include "network/virentol/XVirentolCPUPresetEnableMaskMessage.h"
#include "network/virentol/XVirentolCPUPresetInfoMultiRequestMessage.h"
#include "network/virentol/XVirentolCPUPresetInfoMultiResponseMessage.h"
#include "network/virentol/XVirentolCPURTCMessage.h"
#include "network/virentol/XVirentolCPUSchematicInfoMessage.h"
#include "network/virentol/XVirentolDSPReadMessage.h"
#include "network/virentol/XVirentolDSPWriteMessage.h"

namespace
{
    void xfail (const char* text)
    {
        XLogger::Xlog (XLogLevelError, text);
    }

    /** A device may answer "Ok" with fewer bytes than the reply it was asked for: its fields
        would then be read from an empty buffer, so such a reply counts as a failure. */
    bool xcarriesBody (const XVirentolMessage& reply)
    {
        const auto* frame = reply.XgetBuffer();
        const auto length = ((juce::uint32) frame[1] << 8) | frame[2];
        if (length >= reply.XcalculateMessageLength())
            return true;
        XLogger::Xlog (XLogLevelError, "XVirentolService: reply of " + juce::String (length) + " bytes where "
                                           + juce::String (reply.XcalculateMessageLength()) + " were expected");
        return false;
    }

    void xwriteIP (XVirentolPayload* body, juce::uint32 at, const juce::uint8* ip)
    {
        body->XwriteBytes (at, 4, ip);
    }
}

//==============================================================================
bool XVirentolService::xrequest (XDeviceID* device, XVirentolCPUMessage& request, juce::uint16 command, juce::uint16 number,
                                 XVirentolMessage* reply, const char* failure)
{
    XVirentolCPUCommandMessage bare;
    if (reply == nullptr)
    {
        bare.XinitializeMessage (nullptr, nullptr, 0);
        reply = &bare;
    }
    else if (reply->XgetBuffer() == nullptr)
        reply->XinitializeMessage (nullptr, nullptr, 0);
    request.XloadCommand (command, number, 0);
    if (tcpClient.load() == nullptr || ! xtcpSendCommandAndGetReply (device, &request, reply)
        || (reply != &bare && ! xcarriesBody (*reply)))
    {
        xfail (failure);
        return false;
    }
    return true;
}

//==============================================================================
// Information reads

bool XVirentolService::XsendNetlistInfoRequest (XDeviceID* device, unsigned int* size, juce::String& hash)
{
    XVirentolCPUCommandMessage request;
    XVirentolCPUNetlistInfoMessage reply;
    request.XinitializeMessage (nullptr, nullptr, 0);
    if (! xrequest (device, request, XVirentolCPUReadNetlistInfo, 0, &reply,
                    "XVirentolService->XsendNetlistInfoRequest: Error sending Netlist Info Request to device!"))
        return false;
    if (size != nullptr)
        *size = reply.XgetBody()->XreadU32 (XVirentolCPUNetlistInfoPayload::C_SizeOffset);
    hash = reply.XgetBody()->XreadText (XVirentolCPUNetlistInfoPayload::C_HashOffset, XVirentolCPUNetlistInfoPayload::C_HashWidth);
    return true;
}

bool XVirentolService::XsendSchematicInfoRequest (XDeviceID* device, unsigned int* size, juce::String& hash)
{
    XVirentolCPUCommandMessage request;
    XVirentolCPUSchematicInfoMessage reply;
    request.XinitializeMessage (nullptr, nullptr, 0);
    if (! xrequest (device, request, XVirentolCPUReadSchematicInfo, 0, &reply,
                    "XVirentolService->XsendSchematicInfoRequest: Error sending Schematic Info Request to device!"))
        return false;
    if (size != nullptr)
        *size = reply.XgetBody()->XreadU32 (XVirentolCPUSchematicInfoPayload::C_SizeOffset);
    hash = reply.XgetBody()->XreadText (XVirentolCPUSchematicInfoPayload::C_HashOffset, XVirentolCPUSchematicInfoPayload::C_HashWidth);
    return true;
}

bool XVirentolService::XreadFileInfoFromDevice (XDeviceID* device, juce::String& name, juce::String& hash, unsigned int* size)
{
    XVirentolCPUFileInfoReadMessage request;
    XVirentolCPUFileInfoMessage reply;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XgetCPUPayload()->XwriteText (XVirentolCPUFileInfoReadPayload::C_FileNameOffset, XVirentolCPUFileInfoReadPayload::C_FileNameWidth, name);
    if (! xrequest (device, request, XVirentolCPUReadFileInfo, 0, &reply,
                    "XVirentolService->XreadFileInfoFromDevice: Error sending File Info Request to device!"))
        return false;
    hash = reply.XgetBody()->XreadText (XVirentolCPUFileInfoPayload::C_HashOffset, XVirentolCPUFileInfoPayload::C_HashWidth);
    if (size != nullptr)
        *size = reply.XgetBody()->XreadU32 (XVirentolCPUFileInfoPayload::C_SizeOffset);
    return true;
}

bool XVirentolService::XreadDeviceRTClock (XDeviceID* device, juce::String& time)
{
    XVirentolCPUCommandMessage request;
    XVirentolCPURTCMessage reply;
    request.XinitializeMessage (nullptr, nullptr, 0);
    if (! xrequest (device, request, XVirentolCPUReadRTC, 0, &reply,
                    "XVirentolService->XreadDeviceRTClock: Error sending read RTC Request to device!"))
        return false;
    time = reply.XgetCPUPayload()->XreadText (XVirentolCPURTCPayload::C_TimeOffset, XVirentolCPURTCPayload::C_TimeWidth);
    return true;
}

bool XVirentolService::XreadDeviceHubraInfo (XDeviceID* device, bool& ntp, juce::String& timeZone, juce::uint8* dns)
{
    XVirentolCPUCommandMessage request;
    XVirentolCPUDeviceHubraInfoMessage reply;
    request.XinitializeMessage (nullptr, nullptr, 0);
    if (! xrequest (device, request, XVirentolCPUReadHubraInfo, 0, &reply,
                    "XVirentolService->XreadDeviceHubraInfo: Error sending read Hubra Request to device!"))
        return false;
    auto* body = reply.XgetCPUPayload();
    ntp = body->XreadU8 (XVirentolCPUDeviceHubraInfoPayload::C_NTPOffset) == 1;  // 1 on, any other value off
    timeZone = body->XreadText (XVirentolCPUDeviceHubraInfoPayload::C_TimeZoneOffset, XVirentolCPUDeviceHubraInfoPayload::C_TimeZoneWidth);
    if (dns != nullptr)
        body->XreadBytes (XVirentolCPUDeviceHubraInfoPayload::C_DNSOffset, XVirentolCPUDeviceHubraInfoPayload::C_DNSWidth, dns);
    return true;
}

bool XVirentolService::XsendPresetInfoRequest (XDeviceID* device, unsigned char* states, juce::String* names, juce::String* hashes)
{
    static const char* const failure = "XVirentolService->XsendPresetInfoRequest: Error sending Preset Info Request to device!";
    XVirentolCPUPresetInfoMultiRequestMessage request;
    XVirentolCPUPresetInfoMultiResponseMessage reply;
    if (! request.XinitializeMessage (nullptr, nullptr, 0) || ! reply.XinitializeMessage (nullptr, nullptr, 0))
        return false;
    for (juce::uint16 base = 0; base < XVirentolCPUPresetInfoMultiRequestMessage::C_numPresets; base += 10)
    {
        request.XloadMultiCommand (XVirentolCPUPresetInfo, base);
        if (tcpClient.load() == nullptr || ! xtcpSendCommandAndGetReply (device, &request, &reply) || ! xcarriesBody (reply))
        {
            xfail (failure);
            return false;
        }
        reply.XreadPresetInfo (base, states, names, hashes);
    }
    return true;
}

//==============================================================================
// Settings and commands

bool XVirentolService::XloadNetlistInfoToDevice (XDeviceID* device, unsigned int size, const juce::String& hash)
{
    XVirentolCPUNetlistInfoMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XgetBody()->XwriteU32 (XVirentolCPUNetlistInfoPayload::C_SizeOffset, size);
    request.XgetBody()->XwriteText (XVirentolCPUNetlistInfoPayload::C_HashOffset, XVirentolCPUNetlistInfoPayload::C_HashWidth, hash);
    return xrequest (device, request, XVirentolCPULoadNetlistInfo, 0, nullptr,
                     "XVirentolService->XloadNetlistInfoToDevice: Error sending Netlist Info Load Request to device!");
}

bool XVirentolService::XloadSchematicInfoToDevice (XDeviceID* device, unsigned int size, const juce::String& hash)
{
    XVirentolCPUSchematicInfoMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XgetBody()->XwriteU32 (XVirentolCPUSchematicInfoPayload::C_SizeOffset, size);
    request.XgetBody()->XwriteText (XVirentolCPUSchematicInfoPayload::C_HashOffset, XVirentolCPUSchematicInfoPayload::C_HashWidth, hash);
    return xrequest (device, request, XVirentolCPULoadSchematicInfo, 0, nullptr,
                     "XVirentolService->XloadSchematicInfoToDevice: Error sending Schematic Info Load Request to device!");
}

bool XVirentolService::XsendDeviceNameChangeRequest (XDeviceID* device, const juce::String& name)
{
    XVirentolCPUDeviceNameMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XgetCPUPayload()->XwriteText (XVirentolCPUDeviceNamePayload::C_NameOffset, XVirentolCPUDeviceNamePayload::C_NameWidth, name);
    return xrequest (device, request, XVirentolCPUSetDeviceName, 0, nullptr,
                     "XVirentolService->XsendDeviceNameChangeRequest: Error sending TCP name change message to device!");
}

bool XVirentolService::XsendDeviceNetlistRunRequest (XDeviceID* device)
{
    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    return xrequest (device, request, XVirentolCPURunNetlist, 0, nullptr,
                     "XVirentolService->XsendDeviceNetlistRunRequest: Error sending netlist run command to device");
}

bool XVirentolService::XsendDevicePasswordChangeRequest (XDeviceID* device, const juce::String& password)
{
    XVirentolCPUPasswordMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XgetCPUPayload()->XwriteText (XVirentolCPUPasswordPayload::C_PasswordOffset, XVirentolCPUPasswordPayload::C_PasswordWidth, password);
    return xrequest (device, request, XVirentolCPUSetPassword, 0, nullptr,
                     "XVirentolService->XsendDevicePasswordChangeRequest: Error sending TCP password change message to device!");
}

bool XVirentolService::XsendDeviceEthernetSetupRequest (XDeviceID* device, const XDeviceID& settings)
{
    XVirentolCPUEthernetInfoMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    auto* body = request.XgetCPUPayload();
    xwriteIP (body, XVirentolCPUEthernetInfoPayload::C_IPOffset, settings.ip);
    xwriteIP (body, XVirentolCPUEthernetInfoPayload::C_GatewayOffset, settings.gateway);
    xwriteIP (body, XVirentolCPUEthernetInfoPayload::C_SubnetOffset, settings.subnetMask);
    body->XwriteU8 (XVirentolCPUEthernetInfoPayload::C_DHCPOffset, settings.dhcp ? 1 : 0);
    return xrequest (device, request, XVirentolCPUSetEthernet, 0, nullptr,
                     "XVirentolService->XsendDeviceEthernetSetupRequest: Error sending IP setup message to device!");
}

bool XVirentolService::XsendDeviceEthernetSetupRequest (XDeviceID* device, const XQueltaNetworkConfig& settings)
{
    using Payload = XVirentolCPUEthernetInfoPayload;
    XVirentolCPUEthernetInfoMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    auto* body = request.XgetCPUPayload();
    xwriteIP (body, Payload::C_IPOffset, settings.ip);
    xwriteIP (body, Payload::C_GatewayOffset, settings.gateway);
    xwriteIP (body, Payload::C_SubnetOffset, settings.subnetMask);
    body->XwriteU8 (Payload::C_DHCPOffset, settings.dhcp ? 1 : 0);
    xwriteIP (body, Payload::C_Dante1IPOffset, settings.danteIP[0]);
    xwriteIP (body, Payload::C_Dante1GatewayOffset, settings.danteGateway[0]);
    xwriteIP (body, Payload::C_Dante1SubnetOffset, settings.danteSubnetMask[0]);
    body->XwriteU8 (Payload::C_Dante1DHCPOffset, settings.danteDHCP[0] ? 1 : 0);
    xwriteIP (body, Payload::C_Dante2IPOffset, settings.danteIP[1]);
    xwriteIP (body, Payload::C_Dante2GatewayOffset, settings.danteGateway[1]);
    xwriteIP (body, Payload::C_Dante2SubnetOffset, settings.danteSubnetMask[1]);
    body->XwriteU8 (Payload::C_Dante2DHCPOffset, settings.danteDHCP[1] ? 1 : 0);
    return xrequest (device, request, XVirentolCPUSetEthernet, 0, nullptr,
                     "XVirentolService->XsendDeviceEthernetSetupRequest: Error sending IP setup message to device!");
}

bool XVirentolService::XloadDNSIPToDevice (XDeviceID* device, const juce::uint8* dns)
{
    static const juce::uint8 none[4] = {};
    XVirentolCPUDeviceDNSSetupMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    xwriteIP (request.XgetCPUPayload(), XVirentolCPUDeviceDNSSetupPayload::C_DNSOffset, dns != nullptr ? dns : none);
    return xrequest (device, request, XVirentolCPUSetDNS, 0, nullptr, "XVirentolService->XloadDNSIPToDevice: Error sending DNS ip to device!");
}

bool XVirentolService::XloadTimeZoneToDevice (XDeviceID* device, bool ntp, const juce::String& zoneName)
{
    XVirentolCPUDeviceTimeZoneSetupMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    auto* body = request.XgetCPUPayload();
    body->XwriteU8 (XVirentolCPUDeviceTimeZoneSetupPayload::C_NTPOffset, ntp ? 1 : 0);
    body->XwriteText (XVirentolCPUDeviceTimeZoneSetupPayload::C_ZoneNameOffset, XVirentolCPUDeviceTimeZoneSetupPayload::C_ZoneNameWidth, zoneName);
    return xrequest (device, request, XVirentolCPUSetTimeZone, 0, nullptr, "XVirentolService->XloadTimeZoneToDevice: Error sending timeZone to device!");
}

bool XVirentolService::XloadRTClockToDevice (XDeviceID* device, const juce::String& time)
{
    XVirentolCPURTCMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XgetCPUPayload()->XwriteText (XVirentolCPURTCPayload::C_TimeOffset, XVirentolCPURTCPayload::C_TimeWidth, time);
    return xrequest (device, request, XVirentolCPUSetRTC, 0, nullptr, "XVirentolService->XloadRTClockToDevice: Error sending Read Time Clock to device!");
}

bool XVirentolService::XsendDevicePresetRecallRequest (XDeviceID* device, juce::uint16 preset)
{
    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    return xrequest (device, request, XVirentolCPURecallPreset, preset, nullptr,
                     "XVirentolService->XsendDevicePresetRecallRequest: Error sending TCP preset recall message to device!");
}

bool XVirentolService::XloadPresetMaskToDevice (XDeviceID* device, const juce::uint8* mask)
{
    XVirentolCPUPresetEnableMaskMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    if (mask != nullptr)
        request.XgetCPUPayload()->XwriteBytes (XVirentolCPUPresetEnableMaskPayload::C_MaskOffset, XVirentolCPUPresetEnableMaskPayload::C_MaskWidth, mask);
    return xrequest (device, request, XVirentolCPUPresetEnableMask, 0, nullptr,
                     "XVirentolService->XloadPresetMaskToDevice: Error writing Preset mask to device!");
}

bool XVirentolService::XsendDeviceSiteManagerClearConfigRequest (XDeviceID* device)
{
    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    return xrequest (device, request, XVirentolCPUSiteClearConfig, 0, nullptr,
                     "XVirentolService->XsendDeviceSiteManagerClearConfigRequest: Error sending Site Manager Config clear command to device");
}

bool XVirentolService::XsendDeviceSiteManagerConfigReloadRequest (XDeviceID* device)
{
    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    return xrequest (device, request, XVirentolCPUSiteReloadConfig, 0, nullptr,
                     "XVirentolService->XsendDeviceSiteManagerConfigReloadRequest: Error sending Site Manager Config Reload command to device");
}

//==============================================================================
// DSP parameters

namespace
{
    // The one place that lays out a DSP write or read request, for sending and for showing.
    bool xbuildDSPWrite (XVirentolDSPWriteMessage& request, XDSPQueltaParameterID* parameter, int value)
    {
        if (parameter == nullptr || ! request.XinitializeMessage (nullptr, nullptr, 0))
            return false;
        request.XgetEntry()->XloadDSPParameter (parameter);
        request.XgetEntry()->XsetValue (value);
        return true;
    }

    bool xbuildDSPRead (XVirentolDSPReadMessage& request, XDSPQueltaParameterID* parameter)
    {
        if (parameter == nullptr || ! request.XinitializeMessage (nullptr, nullptr, 0))
            return false;
        request.XgetAddress()->XloadDSPParameter (parameter);
        return true;
    }
}

bool XVirentolService::XsendDSPWriteCommand (XDeviceID* device, XDSPQueltaParameterID* parameter, int value)
{
    XVirentolDSPWriteMessage request;
    XVirentolDSPMessage reply;
    bool done = xbuildDSPWrite (request, parameter, value) && reply.XinitializeMessage (nullptr, nullptr, 0);
    if (done)
        done = tcpClient.load() != nullptr && xtcpSendCommandAndGetReply (device, &request, &reply);
    if (! done)
        xfail ("XVirentolService->XsendDSPWriteCommand: Error sending DSP write command. Send Aborted!");
    return done;
}

bool XVirentolService::XsendDSPReadCommand (XDeviceID* device, XDSPQueltaParameterID* parameter, int* value)
{
    XVirentolDSPReadMessage request;
    XVirentolDSPWriteMessage reply;
    bool done = xbuildDSPRead (request, parameter) && reply.XinitializeMessage (nullptr, nullptr, 0);
    if (done)
        done = tcpClient.load() != nullptr && xtcpSendCommandAndGetReply (device, &request, &reply) && xcarriesBody (reply);
    int read = 0;
    if (done)
        done = reply.XreadDSPParameter (parameter, &read);
    if (! done)
    {
        xfail ("XVirentolService->XsendDSPReadCommand: Error sending DSP read command. Send Aborted!");
        return false;
    }
    if (value != nullptr)
        *value = read;
    return true;
}

juce::String XVirentolService::xframeText (XDeviceID* device, XVirentolMessage& request)
{
    // Addressed and stamped exactly as the TCP path sends it.
    xaddress (device, &request);
    request.XupdateMessageLengthAndCRC();
    return juce::String::toHexString (request.XgetBuffer(), (int) request.XgetFrameSize(), 0);
}

juce::String XVirentolService::XgetDSPWriteFrameText (XDeviceID* device, XDSPQueltaParameterID* parameter, int value)
{
    XVirentolDSPWriteMessage request;
    return device != nullptr && xbuildDSPWrite (request, parameter, value) ? xframeText (device, request) : juce::String();
}

juce::String XVirentolService::XgetDSPReadFrameText (XDeviceID* device, XDSPQueltaParameterID* parameter)
{
    XVirentolDSPReadMessage request;
    return device != nullptr && xbuildDSPRead (request, parameter) ? xframeText (device, request) : juce::String();
}

//==============================================================================
// Extended frames

bool XVirentolService::xloadPCData (XDeviceID* device, juce::uint16 command, const juce::String& name,
                                    const unsigned char* data, unsigned int size, const char* failure)
{
    XVirentolCPUPCDataLoadMessage request;
    XVirentolCPUCommandMessage reply;
    juce::HeapBlock<juce::uint8> buffer;
    const auto bufferSize = XVirentolCPUPCDataLoadMessage::XgetBufferSizeFor (size);
    buffer.allocate (bufferSize, true);
    bool done = (data != nullptr || size == 0) && request.XinitializeMessage (nullptr, buffer.get(), bufferSize) && reply.XinitializeMessage (nullptr, nullptr, 0);
    if (done)
    {
        request.XloadCommand (command, 0, 0);
        done = request.XloadData (name, size, data) && tcpClient.load() != nullptr
               && xtcpSendExtendedMessageCommandAndGetReply (device, &request, &reply);
    }
    if (! done)
        xfail (failure);
    return done;
}

bool XVirentolService::XloadPCPanelConfigToDevice (XDeviceID* device, const juce::String& name, unsigned char* data, unsigned int size)
{
    return xloadPCData (device, 0x8200, name, data, size, "XVirentolService->XloadPCPanelConfigToDevice: Error sending Panel Config Load Request to device!");
}

bool XVirentolService::XloadPCImageFileToDevice (XDeviceID* device, const juce::String& name, unsigned char* data, unsigned int size)
{
    return xloadPCData (device, 0x8202, name, data, size, "XVirentolService->XloadPCImageFileToDevice: Error sending Image Load Request to device!");
}

bool XVirentolService::XloadAndroidFirmwareToDevice (XDeviceID* device, const juce::String& name, unsigned char* data, unsigned int size)
{
    static const char* const failure = "XVirentolService->XloadAndroidFirmwareToDevice: Error sending Android Firmware upgrade Request to device!";
    if (device == nullptr || ! xclaimTransfer ("XloadAndroidFirmwareToDevice", device))
    {
        xfail (failure);
        return false;
    }
    const bool done = xloadPCData (device, 0x8204, name, data, size, failure);
    xreleaseTransfer (device);
    return done;
}

//==============================================================================
// Resets, firmware run and the UDP requests

bool XVirentolService::XsendRemoteResetRequest (XDeviceID* device, bool alsoOverUDP, bool)
{
    XVirentolCPUCommandMessage request, reply;
    request.XinitializeMessage (nullptr, nullptr, 0);
    reply.XinitializeMessage (nullptr, nullptr, 0);
    request.XloadCommand (XVirentolCPURemoteReset, 0, 0);
    bool done = tcpClient.load() != nullptr && xtcpSendCommandAndGetReply (device, &request, &reply);
    if (! done)
        xfail ("XVirentolService->XsendRemoteResetRequest: Error sending TCP remote reset message to device!");
    if (alsoOverUDP && (device == nullptr || ! xudpSendCommandToAllInterfaces (device, &request)))
    {
        xfail ("XVirentolService->XsendRemoteResetRequest: Error sending UDP remote reset message to device!");
        done = false;
    }
    return done;
}

bool XVirentolService::XsendDeviceFirmwareUpgradeRunRequest (XDeviceID* device)
{
    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XloadCommand (XVirentolCPURunFirmware, 0, 0);
    if (xtcpSendCommandNoReply (device, &request))
        return true;
    xfail ("XVirentolService->XsendDeviceFirmwareUpgradeRunRequest: Error sending firmware upgrade run command to device");
    return false;
}

bool XVirentolService::XsendDeviceInfoRequest()
{
    if (udpClient.load() == nullptr)
    {
        xfail ("XVirentolService->XsendDeviceInfoRequest: UDP Client not available. Send Aborted!");
        return false;
    }
    // Each heartbeat of a device not known yet asks; with many devices starting together that
    // would be one broadcast, answered by every device, per heartbeat.
    const auto now = (juce::int64) juce::Time::getMillisecondCounterHiRes();
    auto last = lastInfoRequestMs.load();
    do
    {
        if (now - last < infoRequestIntervalMs.load())
            return true;
    }
    while (! lastInfoRequestMs.compare_exchange_weak (last, now));

    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XloadCommand (XVirentolCPUDeviceInfoRequest, 0, 0);
    if (xudpSendCommandToAllInterfaces (nullptr, &request))
        return true;
    xfail ("XVirentolService->XsendDeviceInfoRequest: Error writing UDP message to remote");
    return false;
}

bool XVirentolService::XperformUdpTest (XDeviceID* device)
{
    if (udpClient.load() == nullptr)
    {
        xfail ("XVirentolService->XperformUdpTest: UDP Client not available. Send Aborted!");
        return false;
    }
    XVirentolCPUCommandMessage request;
    request.XinitializeMessage (nullptr, nullptr, 0);
    request.XloadCommand (XVirentolCPUUDPTest, 0, 0);
    if (device != nullptr && xudpSendCommandToAllInterfaces (device, &request))
        return true;
    xfail ("XVirentolService->XperformUdpTest: Error writing UDP message to remote");
    return false;
}
