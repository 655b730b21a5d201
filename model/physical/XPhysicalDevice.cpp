#include "model/physical/XPhysicalDevice.h"
#include "foundation/XLogger.h"
#include "foundation/XUtility.h"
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
        // Device data were read back; the registry rewrites the device list.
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

juce::String XPhysicalDevice::XgetDanteDeviceName() const
{
    auto* dante = xgetDanteProxy();

    if (dante == nullptr)
        return danteDeviceName;

    return dante->XgetDeviceID() != nullptr ? dante->XgetDeviceID()->name : juce::String();
}

#define HV_DANTE_IDENTITY_TEXT(getter, member) \
    juce::String XPhysicalDevice::getter() const \
    { \
        auto* dante = xgetDanteProxy(); \
        auto* identity = dante != nullptr ? dante->XgetDanteIdentity() : nullptr; \
        return identity != nullptr ? identity->member : juce::String(); \
    }

HV_DANTE_IDENTITY_TEXT (XgetDanteDeviceVendor, vendorName)
HV_DANTE_IDENTITY_TEXT (XgetDanteDeviceProductType, productType)
HV_DANTE_IDENTITY_TEXT (XgetDanteDeviceModelName, danteModelName)
#undef HV_DANTE_IDENTITY_TEXT

juce::uint64 XPhysicalDevice::XgetDanteDeviceSRate() const
{
    auto* dante = xgetDanteProxy();
    auto* identity = dante != nullptr ? dante->XgetDanteIdentity() : nullptr;
    return identity != nullptr ? identity->samplingRate : 0;
}

juce::Array<juce::uint64> XPhysicalDevice::XgetDanteDeviceAvailableSRate() const
{
    auto* dante = xgetDanteProxy();
    auto* identity = dante != nullptr ? dante->XgetDanteIdentity() : nullptr;
    return identity != nullptr ? identity->availableSamplingRates : juce::Array<juce::uint64>();
}

juce::uint64 XPhysicalDevice::XgetDanteDeviceUnicastLatency() const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->unicastLatency : 0;
}

int XPhysicalDevice::XgetDanteDeviceClockServoState() const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->clockServoState : 6;
}

int XPhysicalDevice::XgetDanteNumOfInterface() const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteNumOfInterface() : 0;
}

int XPhysicalDevice::XgetDanteNumOfInput() const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteNumOfInput() : danteNumInputs;
}

int XPhysicalDevice::XgetDanteNumOfOutput() const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteNumOfOutput() : danteNumOutputs;
}

bool XPhysicalDevice::XgetDanteInterfaceOnline (int i) const
{
    auto* dante = xgetDanteProxy();
    return xvalidInterface (i, "XgetDanteInterfaceOnline") && dante != nullptr && dante->interfaceOnline[i];
}

const juce::uint8* XPhysicalDevice::XgetDanteDeviceIp (int i) const
{
    auto* dante = xgetDanteProxy();
    return xvalidInterface (i, "XgetDanteDeviceIp") && dante != nullptr ? dante->XgetDanteDeviceIp (i) : nullptr;
}

const juce::uint8* XPhysicalDevice::XgetDanteDeviceSubnetMask (int i) const
{
    auto* dante = xgetDanteProxy();
    return xvalidInterface (i, "XgetDanteDeviceSubnetMask") && dante != nullptr ? dante->XgetDanteDeviceSubnetMask (i) : nullptr;
}

const juce::uint8* XPhysicalDevice::XgetDanteDeviceGateway (int i) const
{
    auto* dante = xgetDanteProxy();
    return xvalidInterface (i, "XgetDanteDeviceGateway") && dante != nullptr ? dante->XgetDanteDeviceGateway (i) : nullptr;
}

bool XPhysicalDevice::XgetDanteDeviceDHCP (int i) const
{
    auto* dante = xgetDanteProxy();
    return xvalidInterface (i, "XgetDanteDeviceDHCP") && dante != nullptr && dante->XgetDanteDeviceDHCP (i);
}

const juce::uint8* XPhysicalDevice::XgetDanteDeviceMac (int i) const
{
    auto* dante = xgetDanteProxy();
    return xvalidInterface (i, "XgetDanteDeviceMac") && dante != nullptr ? dante->XgetDanteDeviceMac (i) : nullptr;
}

int XPhysicalDevice::XgetDanteInterfaceSpeed (int i) const
{
    auto* dante = xgetDanteProxy();
    return xvalidInterface (i, "XgetDanteInterfaceSpeed") && dante != nullptr ? dante->XgetDanteInterfaceSpeed (i) : 0;
}

const juce::String* XPhysicalDevice::XgetDanteTransmitChannelNames() const
{
    if (auto* dante = xgetDanteProxy())
        return dante->transmitChannelName;

    return hasDanteData ? danteTransmitNames : nullptr;
}

const juce::String* XPhysicalDevice::XgetDanteTransmitChannelLabels() const
{
    if (auto* dante = xgetDanteProxy())
        return dante->transmitChannelLabel;

    return hasDanteData ? danteTransmitLabels : nullptr;
}

const juce::String* XPhysicalDevice::XgetDanteReceiveChannelNames() const
{
    if (auto* dante = xgetDanteProxy())
        return dante->receiveChannelName;

    return hasDanteData ? danteReceiveNames : nullptr;
}

juce::String XPhysicalDevice::XgetDanteTransmitChannelName (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteTransmitChannelName (c) : juce::String();
}

juce::String XPhysicalDevice::XgetDanteTransmitChannelLabel (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteTransmitChannelLabel (c) : juce::String();
}

bool XPhysicalDevice::XgetDanteTransmitChannelMuteState (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante == nullptr || dante->XgetDanteTransmitChannelMuteState (c);
}

bool XPhysicalDevice::XgetDanteTransmitChannelEnableState (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr && dante->XgetDanteTransmitChannelEnableState (c);
}

int XPhysicalDevice::XgetDanteTransmitChannelSamplingRate (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteTransmitChannelSamplingRate (c) : 0;
}

juce::String XPhysicalDevice::XgetDanteReceiveChannelName (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteReceiveChannelName (c) : juce::String();
}

juce::String XPhysicalDevice::XgetDanteReceiveConnectionName (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteReceiveConnectionName (c) : juce::String();
}

bool XPhysicalDevice::XgetDanteReceiveChannelMuteState (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante == nullptr || dante->XgetDanteReceiveChannelMuteState (c);
}

int XPhysicalDevice::XgetDanteReceiveChannelSamplingRate (int c) const
{
    auto* dante = xgetDanteProxy();
    return dante != nullptr ? dante->XgetDanteReceiveChannelSamplingRate (c) : 0;
}

void XPhysicalDevice::XenableDanteIfstatPeriodicQuery (bool enable)
{
    if (auto* dante = xgetDanteProxy())
        dante->periodicIfstatQuery = enable;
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
