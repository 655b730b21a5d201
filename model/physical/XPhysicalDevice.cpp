#include "model/physical/XPhysicalDevice.h"
#include "model/physical/XPhysicalDeviceManager.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
#include "network/dante/XDanteControl.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XDeviceID.h"
#include "network/proxy/XDanteDeviceProxy.h"
#include "network/proxy/XDeviceProxy.h"

const juce::String XPhysicalDevice::C_deviceDefaultImageName ("device_default_png");
const juce::String XPhysicalDevice::C_3rdPartyVendorName ("Unknown");

namespace
{
    const juce::String& xaction (int index)     { return XBaseProxy::C_actionText[index]; }
}

XPhysicalDevice::XPhysicalDevice() : XPhysicalDevice (nullptr)
{
}

XPhysicalDevice::XPhysicalDevice (XDeviceProxy* proxy) : deviceProxy (proxy)
{
    width = 200;
    height = 300;

    if (proxy == nullptr)
        return;

    proxy->addChangeListener (this);
    proxy->addActionListener (this);
    proxyIdentity = proxy->XgetDeviceID();
    proxyOnline = onlineAtCreation = proxy->XisProxyOnline();
    status = proxy->XgetReadyStatus();
}

XPhysicalDevice::~XPhysicalDevice()
{
    // Listeners may still read the device while they are told; they unmap themselves meanwhile.
    xcallStatusListeners ([this] (XPhysicalDeviceStatusListener& l) { l.XdeviceDestroyedHandler (this); });

    xdetachFrom (deviceProxy);
    deviceProxy = nullptr;
    xdetachFrom (danteAuxProxy);
    danteAuxProxy = nullptr;

    statusListeners.clear();
    danteIdentityListeners.clear();
    danteDetailListeners.clear();
}

void XPhysicalDevice::xdetachFrom (XDeviceProxy* proxy)
{
    if (proxy == nullptr)
        return;

    proxy->removeChangeListener (this);
    proxy->removeActionListener (this);
}

void XPhysicalDevice::XobjectInitialize()
{
    XNamedComponent::XobjectInitialize();
    width = tileWidth;
    height = tileHeight;

    if (deviceProxy != nullptr && proxyIdentity != nullptr)
    {
        const juce::ScopedLock scope (deviceProxy->XgetIdentityLock());
        name = proxyIdentity->name;
    }
}

void XPhysicalDevice::XobjectClone (XBaseObject*, bool)
{
    XLogger::Xlog (XLogLevelError, "XPhysicalDevice::XobjectClone: Does NOT support object clone for Physical Device!");
}

juce::int64 XPhysicalDevice::XgetProxyDeviceID() const noexcept
{
    return proxyIdentity != nullptr ? (juce::int64) proxyIdentity->deviceID : 0;
}

void XPhysicalDevice::XsetDanteAuxDeviceProxy (XDanteDeviceProxy* proxy)
{
    xdetachFrom (danteAuxProxy);
    danteAuxProxy = proxy;

    if (proxy != nullptr)
    {
        proxy->addChangeListener (this);
        proxy->addActionListener (this);
    }

    xcallStatusListeners ([this] (XPhysicalDeviceStatusListener& l) { l.XdeviceDanteComponentAddedHandler (this); });
}

//==============================================================================
void XPhysicalDevice::actionListenerCallback (const juce::String& text)
{
    if (deviceProxy == nullptr)
        return;

    if (text == xaction (0))
    {
        sendChangeMessage();
    }
    else if (text == xaction (1))
    {
        const int ready = deviceProxy->XgetReadyStatus();

        if (ready != status)
        {
            status = ready;
            xcallStatusListeners ([this, ready] (XPhysicalDeviceStatusListener& l)
                                  { l.XdeviceReadyStatusChangedHandler (this, (QueltaDeviceReadyStatus) ready); });
        }
    }
    else if (text == xaction (2) || text == xaction (40))
    {
        const bool online = deviceProxy->XisProxyOnline();

        if (online != proxyOnline)
        {
            proxyOnline = online;
            xcallStatusListeners ([this, online] (XPhysicalDeviceStatusListener& l)
                                  { l.XdeviceOnlineStatusChangedHandler (this, online); });
        }
    }
    else if (text == xaction (3))
    {
        juce::String newName;

        if (proxyIdentity != nullptr)
        {
            const juce::ScopedLock scope (deviceProxy->XgetIdentityLock());
            newName = proxyIdentity->name;
        }

        if (newName != name)
            XsetName (newName);

        sendChangeMessage();
    }
    else if (text == xaction (4))
    {
        xcallStatusListeners ([this] (XPhysicalDeviceStatusListener& l) { l.XdeviceStatusFlagChangedHandler (this); });
    }
    else if (text == xaction (5))
    {
        xcallStatusListeners ([this] (XPhysicalDeviceStatusListener& l) { l.XdeviceLocalStatusFlagChangedHandler (this); });
    }
    else if (text == xaction (6) || text == xaction (7))
    {
        xcallStatusListeners ([this] (XPhysicalDeviceStatusListener& l) { l.XdeviceNetworkTestResultChangedHandler (this); });
    }
    else if (text == xaction (8))
    {
        // Device data were read back or loaded: the hashes in the identity changed, and the
        // device list keeps them for the next start.
        XPhysicalDeviceManager::XgetInstance().XrequestDeviceListRewrite();
    }
    else if (text == xaction (9) || text == xaction (10))
    {
        sendChangeMessage();
    }
    else if (! xhandleDanteText (text))
    {
        XComponent::actionListenerCallback (text);
    }
}

bool XPhysicalDevice::xhandleDanteText (const juce::String& text)
{
    auto* dante = xgetDanteProxy();

    if (dante == nullptr)
        return true;        // a Dante text without a Dante proxy is ignored

    juce::String letter;
    int index = 0;
    XUtility::XbreakActionEventString (text, letter, index);
    const auto* identity = dante->XgetDanteIdentity();

    auto is = [&text] (int k) { return text == xaction (k); };
    auto letterIs = [&letter] (int k) { return letter == xaction (k); };
    auto& statusList = danteIdentityListeners;
    using L = XPhysicalDanteDeviceStatusListener;

    if (is (15))
    {
        const auto nameText = dante->XgetDeviceID() != nullptr ? dante->XgetDeviceID()->name : juce::String();
        const auto vendor = identity != nullptr ? identity->vendorName : juce::String();
        const auto model = identity != nullptr ? identity->danteModelName : juce::String();
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteIdentityChangedHandler (nameText, vendor, model); });
    }
    else if (is (16))
    {
        const bool online = dante->XisProxyOnline();
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteDeviceOnlineStatusChangedHandler (this, online); });

        // A Dante device of its own is online as its Dante proxy is (a project's device mapped
        // to it is pushed only then); a host keeps the state of its own proxy.
        if (static_cast<XDeviceProxy*> (dante) == deviceProxy && online != proxyOnline)
        {
            proxyOnline = online;
            xcallStatusListeners ([this, online] (XPhysicalDeviceStatusListener& l) { l.XdeviceOnlineStatusChangedHandler (this, online); });
        }

        sendChangeMessage();
    }
    else if (is (17))
    {
        const int count = dante->XgetDanteNumOfInterface();

        for (int i = 0; i < count && identity != nullptr; ++i)
            xcallDanteListeners (statusList, [&] (L& l)
                                 { l.XdeviceDanteInterfaceChangedHandler (count, i, identity->interfaceMAC[i], identity->interfaceIP[i]); });
    }
    else if (is (18))
    {
        const int count = dante->XgetDanteNumOfInterface();

        for (int i = 0; i < count; ++i)
            xcallDanteListeners (statusList, [&] (L& l)
                                 { l.XdeviceDanteInterfaceOnlineStatusChangedHandler (i, dante->interfaceOnline[i],
                                                                                      dante->interfaceLinkSpeed[i]); });
        sendChangeMessage();
    }
    else if (is (19) || is (37) || is (38) || letterIs (39))
    {
        xcallDanteListeners (danteDetailListeners, [] (L& l) { l.XdeviceDanteDeviceDetailChangedHandler(); });
    }
    else if (is (20))
    {
        const int inputs = dante->XgetDanteNumOfInput(), outputs = dante->XgetDanteNumOfOutput();
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteNumberIOChangedHandler (inputs, outputs); });
    }
    else if (letterIs (21) || letterIs (30))
    {
        const bool second = letterIs (30);
        const auto value = dante->XgetDanteTransmitChannelName (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteTransmitNameChanged (second, index, value); });
    }
    else if (letterIs (22) || letterIs (31))
    {
        const bool second = letterIs (31);
        const auto value = dante->XgetDanteTransmitChannelLabel (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteTransmitLabelChanged (second, index, value); });
    }
    else if (letterIs (23))
    {
        const int rate = dante->XgetDanteTransmitChannelSamplingRate (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteTransmitSamplingChanged (index, rate); });
    }
    else if (letterIs (24) || letterIs (32))
    {
        const bool second = letterIs (32);
        const bool mute = dante->XgetDanteTransmitChannelMuteState (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteTransmitMuteChanged (second, index, mute); });
    }
    else if (letterIs (25) || letterIs (33))
    {
        const bool second = letterIs (33);
        const bool enabled = dante->XgetDanteTransmitChannelEnableState (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteTransmitEnabledChanged (second, index, enabled); });
    }
    else if (letterIs (26) || letterIs (34))
    {
        const bool second = letterIs (34);
        const auto value = dante->XgetDanteReceiveChannelName (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteReceiveNameChanged (second, index, value); });
    }
    else if (letterIs (27))
    {
        const int rate = dante->XgetDanteReceiveChannelSamplingRate (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteReceiveSamplingChanged (index, rate); });
    }
    else if (letterIs (28) || letterIs (35))
    {
        const bool second = letterIs (35);
        const bool mute = dante->XgetDanteReceiveChannelMuteState (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteReceiveMuteChanged (second, index, mute); });
    }
    else if (letterIs (29) || letterIs (36))
    {
        const bool second = letterIs (36);
        const auto value = dante->XgetDanteReceiveConnectionName (index);
        xcallDanteListeners (statusList, [&] (L& l) { l.XdeviceDanteReceiveConnectionChanged (second, index, value); });
    }
    else
    {
        return false;
    }

    return true;
}

//==============================================================================
int XPhysicalDevice::XgetNetworkViewGUIObjectID() const
{
    return deviceProxy != nullptr ? deviceProxy->XgetNetworkViewGUIObjectID() : 410000;
}

const juce::String& XPhysicalDevice::XgetDeviceImageName() const
{
    return deviceProxy != nullptr ? deviceProxy->XgetDeviceImageName() : imageName;
}

juce::String XPhysicalDevice::XgetDeviceSerialNumber() const
{
    return deviceProxy != nullptr ? deviceProxy->XgetDeviceSerialNumber() : juce::String();
}

juce::String XPhysicalDevice::XgetDeviceVersionString() const
{
    return deviceProxy != nullptr ? deviceProxy->XgetDeviceVersionString() : juce::String();
}

juce::String XPhysicalDevice::XgetDeviceFullVersionString() const
{
    return deviceProxy != nullptr ? deviceProxy->XgetDeviceFullVersionString() : juce::String();
}

int XPhysicalDevice::XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour) const
{
    return deviceProxy != nullptr ? deviceProxy->XgetNumIOPoints (type, behaviour) : 0;
}

//==============================================================================
bool XPhysicalDevice::xvalidInterface (int index, const char* getter)
{
    if (juce::isPositiveAndBelow (index, 2))
        return true;

    XLogger::Xlog (XLogLevelError, juce::String ("XPhysicalDevice->") + getter + ": Invalid interface Number "
                                       + juce::String (index));
    return false;
}

bool XPhysicalDevice::xcheckDanteInterface (int index, const char* getter, bool) const
{
    return xvalidInterface (index, getter);
}

juce::String XPhysicalDevice::XgetDanteDeviceName() const
{
    auto* dante = xgetDanteProxy();

    if (dante == nullptr)
        return danteDeviceName;

    return dante->XgetDeviceID() != nullptr ? dante->XgetDeviceID()->name : juce::String();
}

// The identity values: the Dante proxy's XDanteDeviceID, the default without one.
#define HV_DANTE_IDENTITY_VALUE(type, getter, member, fallback) \
    type XPhysicalDevice::getter() const \
    { \
        auto* dante = xgetDanteProxy(); \
        auto* identity = dante != nullptr ? dante->XgetDanteIdentity() : nullptr; \
        return identity != nullptr ? identity->member : fallback; \
    }

HV_DANTE_IDENTITY_VALUE (juce::String, XgetDanteDeviceVendor, vendorName, juce::String())
HV_DANTE_IDENTITY_VALUE (juce::String, XgetDanteDeviceProductType, productType, juce::String())
HV_DANTE_IDENTITY_VALUE (juce::String, XgetDanteDeviceProductVersion, productVersion, juce::String())
HV_DANTE_IDENTITY_VALUE (juce::String, XgetDanteDeviceModelName, danteModelName, juce::String())
HV_DANTE_IDENTITY_VALUE (juce::String, XgetDanteDeviceSWVersion, softwareVersion, juce::String())
HV_DANTE_IDENTITY_VALUE (juce::String, XgetDanteDeviceFWVersion, firmwareVersion, juce::String())
HV_DANTE_IDENTITY_VALUE (juce::uint64, XgetDanteDeviceSRate, samplingRate, 0)
HV_DANTE_IDENTITY_VALUE (juce::Array<juce::uint64>, XgetDanteDeviceAvailableSRate, availableSamplingRates, XDanteDeviceProxy::C_emptyAvailableList)
HV_DANTE_IDENTITY_VALUE (juce::uint64, XgetDanteDeviceEnc, encoding, 0)
HV_DANTE_IDENTITY_VALUE (juce::Array<juce::uint64>, XgetDanteDeviceAvailabeEnc, availableEncodings, XDanteDeviceProxy::C_emptyAvailableList)
HV_DANTE_IDENTITY_VALUE (juce::uint32, XgetDanteDeviceCapability, capabilityMask, 0)
HV_DANTE_IDENTITY_VALUE (bool, XgetDanteDeviceClockPreferredMaster, clockPreferredMaster, false)
#undef HV_DANTE_IDENTITY_VALUE

// The live state of the Dante proxy, the default without one.
#define HV_DANTE_LIVE_VALUE(type, getter, fallback) \
    type XPhysicalDevice::getter() const \
    { \
        auto* dante = xgetDanteProxy(); \
        return dante != nullptr ? dante->getter() : fallback; \
    }

HV_DANTE_LIVE_VALUE (juce::uint64, XgetDanteDeviceUnicastLatency, 0)
HV_DANTE_LIVE_VALUE (juce::uint64, XgetDanteDeviceLatencyFPP, 0)
HV_DANTE_LIVE_VALUE (juce::uint64, XgetDanteDeviceLatencyMin, 0)
HV_DANTE_LIVE_VALUE (int, XgetDanteDeviceClockServoState, 6)
HV_DANTE_LIVE_VALUE (juce::String, XgetDanteDeviceClockServoStateName, juce::String())
HV_DANTE_LIVE_VALUE (int, XgetDanteDeviceClockDrift, 0)
HV_DANTE_LIVE_VALUE (int, XgetDanteDeviceClockMaxDrift, 0)
HV_DANTE_LIVE_VALUE (juce::uint16, XgetDanteDeviceClockCapabilityFlag, 0)
HV_DANTE_LIVE_VALUE (int, XgetDanteNumOfInterface, 0)
HV_DANTE_LIVE_VALUE (int, XgetDanteNumOfInput, danteNumInputs)
HV_DANTE_LIVE_VALUE (int, XgetDanteNumOfOutput, danteNumOutputs)
#undef HV_DANTE_LIVE_VALUE

// Interface getters: the number is checked here (with this device's log line) before the proxy
// is asked, so the proxy's own check never logs a second line.
#define HV_DANTE_INTERFACE_VALUE(type, getter, fallback, clockGetter) \
    type XPhysicalDevice::getter (int i) const \
    { \
        if (! xcheckDanteInterface (i, #getter, clockGetter)) \
            return fallback; \
        auto* dante = xgetDanteProxy(); \
        return dante != nullptr ? dante->getter (i) : fallback; \
    }

HV_DANTE_INTERFACE_VALUE (int, XgetDanteDeviceClockState, 0, true)
HV_DANTE_INTERFACE_VALUE (juce::String, XgetDanteDeviceClockStateName, juce::String(), true)
HV_DANTE_INTERFACE_VALUE (bool, XgetDanteInterfaceOnline, false, false)
HV_DANTE_INTERFACE_VALUE (const juce::uint8*, XgetDanteDeviceIp, nullptr, false)
HV_DANTE_INTERFACE_VALUE (const juce::uint8*, XgetDanteDeviceSubnetMask, nullptr, false)
HV_DANTE_INTERFACE_VALUE (const juce::uint8*, XgetDanteDeviceGateway, nullptr, false)
HV_DANTE_INTERFACE_VALUE (const juce::uint8*, XgetDanteDeviceDNS, nullptr, false)
HV_DANTE_INTERFACE_VALUE (bool, XgetDanteDeviceDHCP, false, false)
HV_DANTE_INTERFACE_VALUE (const juce::uint8*, XgetDanteDeviceMac, nullptr, false)
HV_DANTE_INTERFACE_VALUE (int, XgetDanteInterfaceSpeed, 0, false)
HV_DANTE_INTERFACE_VALUE (juce::uint32, XgetDanteInterfaceTxUtil, 0, false)
HV_DANTE_INTERFACE_VALUE (juce::uint32, XgetDanteInterfaceTxError, 0, false)
HV_DANTE_INTERFACE_VALUE (juce::uint32, XgetDanteInterfaceRxUtil, 0, false)
HV_DANTE_INTERFACE_VALUE (juce::uint32, XgetDanteInterfaceRxError, 0, false)
HV_DANTE_INTERFACE_VALUE (juce::uint16, XgetDanteInterfaceFlags, 0, false)
#undef HV_DANTE_INTERFACE_VALUE

XPhysicalDevice::DanteStandInNames& XPhysicalDevice::XgetDanteStandInNames()
{
    if (danteStandInNames == nullptr)
        danteStandInNames = std::make_unique<DanteStandInNames>();

    return *danteStandInNames;
}

const juce::String* XPhysicalDevice::xstandInTable (const juce::String (DanteStandInNames::*table)[C_numDanteChannels]) const
{
    if (! hasDanteData)
        return nullptr;

    if (danteStandInNames != nullptr)
        return (*danteStandInNames).*table;

    static const DanteStandInNames C_noNames;
    return C_noNames.*table;
}

// The tables: the proxy's, else the stand-ins of a device without proxy where it has them.
#define HV_DANTE_TABLE(type, getter, standIn) \
    const type* XPhysicalDevice::getter() const \
    { \
        if (auto* dante = xgetDanteProxy()) \
            return dante->getter(); \
        return standIn; \
    }

HV_DANTE_TABLE (juce::String, XgetDanteTransmitChannelNames, xstandInTable (&DanteStandInNames::transmitNames))
HV_DANTE_TABLE (juce::String, XgetDanteTransmitChannelLabels, xstandInTable (&DanteStandInNames::transmitLabels))
HV_DANTE_TABLE (bool, XgetDanteTransmitChannelMuteStates, nullptr)
HV_DANTE_TABLE (bool, XgetDanteTransmitChannelEnableStates, nullptr)
HV_DANTE_TABLE (int, XgetDanteTransmitChannelSamplingRates, nullptr)
HV_DANTE_TABLE (juce::String, XgetDanteReceiveChannelNames, xstandInTable (&DanteStandInNames::receiveNames))
HV_DANTE_TABLE (juce::String, XgetDanteReceiveConnectionNames, nullptr)
HV_DANTE_TABLE (bool, XgetDanteReceiveChannelMuteStates, nullptr)
HV_DANTE_TABLE (int, XgetDanteReceiveChannelSamplingRates, nullptr)
#undef HV_DANTE_TABLE

// Channel getters: the proxy checks the channel against its counts.
#define HV_DANTE_CHANNEL_VALUE(type, getter, fallback) \
    type XPhysicalDevice::getter (int c) const \
    { \
        auto* dante = xgetDanteProxy(); \
        return dante != nullptr ? dante->getter (c) : fallback; \
    }

HV_DANTE_CHANNEL_VALUE (juce::String, XgetDanteTransmitChannelName, juce::String())
HV_DANTE_CHANNEL_VALUE (juce::String, XgetDanteTransmitChannelLabel, juce::String())
HV_DANTE_CHANNEL_VALUE (bool, XgetDanteTransmitChannelMuteState, true)
HV_DANTE_CHANNEL_VALUE (bool, XgetDanteTransmitChannelEnableState, false)
HV_DANTE_CHANNEL_VALUE (int, XgetDanteTransmitChannelSamplingRate, 0)
HV_DANTE_CHANNEL_VALUE (juce::String, XgetDanteReceiveChannelName, juce::String())
HV_DANTE_CHANNEL_VALUE (juce::String, XgetDanteReceiveConnectionName, juce::String())
HV_DANTE_CHANNEL_VALUE (bool, XgetDanteReceiveChannelMuteState, true)
HV_DANTE_CHANNEL_VALUE (int, XgetDanteReceiveChannelSamplingRate, 0)
#undef HV_DANTE_CHANNEL_VALUE

void XPhysicalDevice::XenableDanteIfstatPeriodicQuery (bool enable)
{
    if (auto* dante = xgetDanteProxy())
        dante->XenableDanteIfstatPeriodicQuery (enable);
}

//==============================================================================
bool XPhysicalDevice::XcanSendDanteRequests() const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr && dante->XhasDanteControl();
}

bool XPhysicalDevice::xsendDanteRequest (const XDanteRequest& request) const
{
    auto* dante = xgetDanteProxy();

    // A device of the maker without a paired Dante module has nobody to ask.
    if (dante == nullptr && ! XisDantePhysicalDevice())
        return false;

    const auto prefix = juce::String (XisDantePhysicalDevice() ? "XDantePhysicalDevice::" : "XPhysicalDevice::")
                      + XDanteRequest::XgetName (request.kind);

    if (dante == nullptr || ! dante->XhasDanteControl())
    {
        XLogger::Xlog (XLogLevelError, prefix + ": Dante device control is not available; request not sent");
        return false;
    }

    if (dante->XsendDanteRequest (request))
        return true;

    XLogger::Xlog (XLogLevelError, prefix + ": request refused by the Dante control");
    return false;
}

namespace
{
    XDanteRequest xdanteRequestOf (QueltaDanteRequest kind, int channel = 0)
    {
        XDanteRequest request;
        request.kind = kind;
        request.channel = channel;
        return request;
    }
}

void XPhysicalDevice::XcleanupAndDisconnectDevice()   { xsendDanteRequest (xdanteRequestOf (QueltaDanteRequest::cleanupAndDisconnect)); }
void XPhysicalDevice::XsendDeviceSoftReset()          { xsendDanteRequest (xdanteRequestOf (QueltaDanteRequest::softReset)); }
void XPhysicalDevice::XsendDeviceIdentify()           { xsendDanteRequest (xdanteRequestOf (QueltaDanteRequest::identify)); }
void XPhysicalDevice::XsendDeviceIfstatQuery()        { xsendDanteRequest (xdanteRequestOf (QueltaDanteRequest::ifstatQuery)); }
void XPhysicalDevice::XsendDeviceIfstatClearError()   { xsendDanteRequest (xdanteRequestOf (QueltaDanteRequest::ifstatClearError)); }

void XPhysicalDevice::XconfigDeviceClockingPerferredMaster (bool preferred)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::clockPreferredMaster);
    request.flag = preferred;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigDeviceClockingSlaveOnly (bool slaveOnly)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::clockSlaveOnly);
    request.flag = slaveOnly;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigDeviceSamplingRate (juce::uint64 rate)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::samplingRate);
    request.value = rate;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigDeviceEncodingFormat (juce::uint64 encoding)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::encoding);
    request.value = encoding;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigDeviceInterfaceDynamic (int interfaceIndex)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::interfaceDynamic);
    request.interfaceIndex = interfaceIndex;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigDeviceInterfaceStatic (int interfaceIndex, int address, int mask, int dns, int gateway)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::interfaceStatic);
    request.interfaceIndex = interfaceIndex;
    request.address = (juce::uint32) address;
    request.mask = (juce::uint32) mask;
    request.dns = (juce::uint32) dns;
    request.gateway = (juce::uint32) gateway;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigDeviceUnicastPerformance (juce::uint64 latency, juce::uint64 framesPerPacket)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::unicastPerformance);
    request.value = latency;
    request.value2 = framesPerPacket;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigConnectDeviceReceiveChannel (int channel, const juce::String& device, const juce::String& transmitChannel)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::connectReceive, channel);
    request.text = device;
    request.text2 = transmitChannel;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigClearDeviceReceiveChannel (int channel)
{
    xsendDanteRequest (xdanteRequestOf (QueltaDanteRequest::clearReceive, channel));
}

void XPhysicalDevice::XconfigSetDeviceReceiveChannelName (int channel, const juce::String& name)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::receiveName, channel);
    request.text = name;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigSetDeviceTransmitChannelLabel (int channel, const juce::String& label)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::transmitLabel, channel);
    request.text = label;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigSetDeviceReceiveChannelMute (int channel, bool mute)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::receiveMute, channel);
    request.flag = mute;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigSetDeviceTransmitChannelMute (int channel, bool mute)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::transmitMute, channel);
    request.flag = mute;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigSetDeviceTransmitChannelEnable (int channel, bool enable)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::transmitEnable, channel);
    request.flag = enable;
    xsendDanteRequest (request);
}

void XPhysicalDevice::XconfigSetDeviceName (const juce::String& name)
{
    auto request = xdanteRequestOf (QueltaDanteRequest::deviceName);
    request.text = name;
    xsendDanteRequest (request);
}

//==============================================================================
void XPhysicalDevice::XaddStatusListener (XPhysicalDeviceStatusListener* listener)
{
    if (listener != nullptr)
        statusListeners.add (listener);
}

void XPhysicalDevice::XremoveStatusListener (XPhysicalDeviceStatusListener* listener)
{
    if (listener != nullptr)
        statusListeners.remove (listener);
}

void XPhysicalDevice::XaddDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener)
{
    if (listener == nullptr)
        return;

    danteIdentityListeners.add (listener);
    danteDetailListeners.add (listener);
}

void XPhysicalDevice::XremoveDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener)
{
    if (listener == nullptr)
        return;

    danteIdentityListeners.remove (listener);
    danteDetailListeners.remove (listener);
}
