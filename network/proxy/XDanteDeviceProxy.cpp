#include "network/proxy/XDanteDeviceProxy.h"
#include "foundation/XLogger.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "network/dante/XDanteControl.h"

const juce::String XDanteDeviceProxy::C_defaultDanteDeviceImageName ("device_dante_png");
const juce::Array<juce::uint64> XDanteDeviceProxy::C_emptyAvailableList;

namespace
{
    constexpr int C_actionDanteOnline = 16;

    void xlogBadIndex (const char* getter, const char* what, int index)
    {
        XLogger::Xlog (XLogLevelError, juce::String ("XDanteDeviceProxy->") + getter + ": Invalid " + what + " Number "
                                           + juce::String (index));
    }
}

XDanteDeviceProxy::XDanteDeviceProxy (XDeviceID* newIdentity) : XDeviceProxy (newIdentity)
{
    std::fill (std::begin (transmitChannelMuted), std::end (transmitChannelMuted), true);
    std::fill (std::begin (receiveChannelMuted), std::end (receiveChannelMuted), true);
}

XDanteDeviceProxy::~XDanteDeviceProxy() = default;

bool XDanteDeviceProxy::XsetProxyOnlineStatus (bool online)
{
    if (! XBaseProxy::XsetProxyOnlineStatus (online))
        return false;

    XpostActionText (C_actionDanteOnline);
    return true;
}

bool XDanteDeviceProxy::XsendDanteRequest (const XDanteRequest& request)
{
    auto* target = control.load();
    return target != nullptr && target->XsubmitRequest (XgetDeviceIDValue(), request);
}

void XDanteDeviceProxy::XpostDanteChannelText (int index, int channel)
{
    if (index >= 21 && index <= 39)
        sendActionMessage (C_actionText[index] + "@" + juce::String (channel));
}

const XDanteDeviceID* XDanteDeviceProxy::XgetDanteIdentity() const
{
    return dynamic_cast<const XDanteDeviceID*> (identity.get());
}

const juce::uint8* XDanteDeviceProxy::XgetDeviceMacAddress() const
{
    auto* dante = XgetDanteIdentity();
    return dante != nullptr ? dante->interfaceMAC[0] : nullptr;
}

const juce::uint8* XDanteDeviceProxy::XgetDeviceIPAddress() const
{
    auto* dante = XgetDanteIdentity();
    return dante != nullptr ? dante->interfaceIP[0] : nullptr;
}

bool XDanteDeviceProxy::XgetDeviceDHCPEnableFlag() const
{
    auto* dante = XgetDanteIdentity();
    return dante != nullptr && dante->interfaceDHCP[0];
}

int XDanteDeviceProxy::XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour) const
{
    auto* dante = XgetDanteIdentity();

    if (dante == nullptr || (int) type != 2)
        return 0;

    if ((int) behaviour == 0)
        return dante->XgetNumInputs();

    return (int) behaviour == 1 ? dante->XgetNumOutputs() : 0;
}

int XDanteDeviceProxy::XgetDanteNumOfInterface() const
{
    auto* dante = XgetDanteIdentity();
    return dante != nullptr ? dante->XgetNumInterfaces() : 0;
}

int XDanteDeviceProxy::XgetDanteNumOfInput() const
{
    auto* dante = XgetDanteIdentity();
    return dante != nullptr ? dante->XgetNumInputs() : 0;
}

int XDanteDeviceProxy::XgetDanteNumOfOutput() const
{
    auto* dante = XgetDanteIdentity();
    return dante != nullptr ? dante->XgetNumOutputs() : 0;
}

//==============================================================================
bool XDanteDeviceProxy::xvalidInterface (int index, const char* getter) const
{
    if (juce::isPositiveAndBelow (index, C_numInterfaces))
        return true;

    xlogBadIndex (getter, "interface", index);
    return false;
}

// The tables hold 128 channels while the valid range comes from the identity: an index must lie
// below both, and without a Dante identity no channel is valid.
bool XDanteDeviceProxy::xvalidTransmit (int channel, const char* getter) const
{
    if (juce::isPositiveAndBelow (channel, juce::jmin (C_numChannels, XgetDanteNumOfOutput())))
        return true;

    xlogBadIndex (getter, "Output Channel", channel);
    return false;
}

bool XDanteDeviceProxy::xvalidReceive (int channel, const char* getter) const
{
    if (juce::isPositiveAndBelow (channel, juce::jmin (C_numChannels, XgetDanteNumOfInput())))
        return true;

    xlogBadIndex (getter, "Input Channel", channel);
    return false;
}

int XDanteDeviceProxy::XgetDanteInterfaceSpeed (int i) const
{
    return xvalidInterface (i, "XgetDanteInterfaceSpeed") ? interfaceLinkSpeed[i] : 0;
}

const juce::uint8* XDanteDeviceProxy::XgetDanteDeviceIp (int i) const
{
    auto* dante = XgetDanteIdentity();
    return xvalidInterface (i, "XgetDanteDeviceIp") && dante != nullptr ? dante->interfaceIP[i] : nullptr;
}

const juce::uint8* XDanteDeviceProxy::XgetDanteDeviceSubnetMask (int i) const
{
    auto* dante = XgetDanteIdentity();
    return xvalidInterface (i, "XgetDanteDeviceSubnetMask") && dante != nullptr ? dante->interfaceSubnet[i] : nullptr;
}

const juce::uint8* XDanteDeviceProxy::XgetDanteDeviceGateway (int i) const
{
    auto* dante = XgetDanteIdentity();
    return xvalidInterface (i, "XgetDanteDeviceGateway") && dante != nullptr ? dante->interfaceGateway[i] : nullptr;
}

bool XDanteDeviceProxy::XgetDanteDeviceDHCP (int i) const
{
    auto* dante = XgetDanteIdentity();
    return xvalidInterface (i, "XgetDanteDeviceDHCP") && dante != nullptr && dante->interfaceDHCP[i];
}

const juce::uint8* XDanteDeviceProxy::XgetDanteDeviceMac (int i) const
{
    auto* dante = XgetDanteIdentity();
    return xvalidInterface (i, "XgetDanteDeviceMac") && dante != nullptr ? dante->interfaceMAC[i] : nullptr;
}

juce::String XDanteDeviceProxy::XgetDanteTransmitChannelName (int c) const
{
    return xvalidTransmit (c, "XgetDanteTransmitChannelName") ? transmitChannelName[c] : juce::String();
}

juce::String XDanteDeviceProxy::XgetDanteTransmitChannelLabel (int c) const
{
    return xvalidTransmit (c, "XgetDanteTransmitChannelLabel") ? transmitChannelLabel[c] : juce::String();
}

int XDanteDeviceProxy::XgetDanteTransmitChannelSamplingRate (int c) const
{
    return xvalidTransmit (c, "XgetDanteTransmitChannelSamplingRate") ? transmitChannelSamplingRate[c] : 0;
}

bool XDanteDeviceProxy::XgetDanteTransmitChannelMuteState (int c) const
{
    return xvalidTransmit (c, "XgetDanteTransmitChannelMuteState") && transmitChannelMuted[c];
}

bool XDanteDeviceProxy::XgetDanteTransmitChannelEnableState (int c) const
{
    return xvalidTransmit (c, "XgetDanteTransmitChannelEnableState") && transmitChannelEnabled[c];
}

juce::String XDanteDeviceProxy::XgetDanteReceiveChannelName (int c) const
{
    return xvalidReceive (c, "XgetDanteReceiveChannelName") ? receiveChannelName[c] : juce::String();
}

juce::String XDanteDeviceProxy::XgetDanteReceiveConnectionName (int c) const
{
    return xvalidReceive (c, "XgetDanteReceiveConnectionName") ? receiveConnectionName[c] : juce::String();
}

int XDanteDeviceProxy::XgetDanteReceiveChannelSamplingRate (int c) const
{
    return xvalidReceive (c, "XgetDanteReceiveChannelSamplingRate") ? receiveChannelSamplingRate[c] : 0;
}

bool XDanteDeviceProxy::XgetDanteReceiveChannelMuteState (int c) const
{
    return xvalidReceive (c, "XgetDanteReceiveChannelMuteState") && receiveChannelMuted[c];
}

//==============================================================================
int XDanteDeviceProxy::XgetDanteDeviceClockState (int i) const
{
    return xvalidInterface (i, "XgetDanteDeviceClockState") ? clockState[i] : 0;
}

juce::String XDanteDeviceProxy::XgetDanteDeviceClockStateName (int i) const
{
    return xvalidInterface (i, "XgetDanteDeviceClockStateName") ? clockStateName[i] : juce::String();
}

bool XDanteDeviceProxy::XgetDanteInterfaceOnline (int i) const
{
    return xvalidInterface (i, "XgetDanteInterfaceOnline") && interfaceOnline[i];
}

juce::uint32 XDanteDeviceProxy::XgetDanteInterfaceTxUtil (int i) const
{
    return xvalidInterface (i, "XgetDanteInterfaceTxUtil") ? interfaceTxUtil[i] : 0;
}

juce::uint32 XDanteDeviceProxy::XgetDanteInterfaceTxError (int i) const
{
    return xvalidInterface (i, "XgetDanteInterfaceTxError") ? interfaceTxError[i] : 0;
}

juce::uint32 XDanteDeviceProxy::XgetDanteInterfaceRxUtil (int i) const
{
    return xvalidInterface (i, "XgetDanteInterfaceRxUtil") ? interfaceRxUtil[i] : 0;
}

juce::uint32 XDanteDeviceProxy::XgetDanteInterfaceRxError (int i) const
{
    return xvalidInterface (i, "XgetDanteInterfaceRxError") ? interfaceRxError[i] : 0;
}

juce::uint16 XDanteDeviceProxy::XgetDanteInterfaceFlags (int i) const
{
    return xvalidInterface (i, "XgetDanteInterfaceFlags") ? interfaceFlags[i] : (juce::uint16) 0;
}

const juce::uint8* XDanteDeviceProxy::XgetDanteDeviceDNS (int i) const
{
    auto* dante = XgetDanteIdentity();
    return xvalidInterface (i, "XgetDanteDeviceDNS") && dante != nullptr ? dante->interfaceDNS[i] : nullptr;
}
