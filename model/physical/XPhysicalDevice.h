#pragma once

#include "model/core/components/XNamedComponent.h"
#include "model/core/connectivity/QueltaIOType.h"
#include "model/physical/XPhysicalDanteDeviceStatusListener.h"
#include "model/physical/XPhysicalDeviceStatusListener.h"

class XDeviceID;
class XDeviceProxy;
class XDanteDeviceProxy;
struct XDanteRequest;

/**
    A device found on the network, as the rest of the program sees it: it wraps the device's
    proxy (not owned), mirrors the proxy's online state and ready status, turns the action texts
    the proxy posts into listener calls and change messages on the message thread, and answers
    identity, version and Dante questions for the tiles, setup screens and project devices that
    hold it. A device of the maker that carries a Dante module also answers the Dante questions,
    and takes the Dante requests of the setup screens and pushes, through a second, auxiliary
    Dante proxy paired by the registry.

    The registry creates one per proxy through the object factory (the proxy is the creation
    data) and deletes it when the proxy goes. A physical device without proxy (tests, views of
    devices seen only in projects) answers every getter with its default and ignores every text.

    Deleting a physical device first tells every status listener (XdeviceDestroyedHandler), then
    stops listening to its proxies; it never deletes a proxy.

    Threads: message thread only, or a thread that holds the message-thread lock (the registry's
    handlers); the listener lists need no lock.

    @see XPhysicalDeviceManager, XDeviceProxy, XBaseDevice
*/
class XPhysicalDevice : public XNamedComponent
{
public:
    static constexpr int C_numDanteChannels = 128;

    /** A device without proxy. */
    XPhysicalDevice();

    /** Wraps a proxy (may be null): listens to its change and action messages and takes its
        online state and ready status. */
    explicit XPhysicalDevice (XDeviceProxy* proxy);

    /** Tells every status listener that the device goes, then stops listening to its proxies. */
    ~XPhysicalDevice() override;

    /** The inherited initialisation, then the component name from the proxy's identity. */
    void XobjectInitialize() override;

    /** Physical devices are never cloned: logged, nothing copied. */
    void XobjectClone (XBaseObject* target, bool flag) override;

    /** The action texts of the proxies (message thread). */
    void actionListenerCallback (const juce::String& text) override;

    //==============================================================================
    /** The wrapped proxy (not owned); null without one. */
    XDeviceProxy* XgetDeviceProxy() const noexcept      { return deviceProxy; }

    /** True when the device has a proxy identity. */
    bool XhasProxy() const noexcept                     { return proxyIdentity != nullptr; }

    /** The 64-bit ID of the proxy's identity record; 0 without a proxy. */
    juce::int64 XgetProxyDeviceID() const noexcept;

    /** A device seen only through Dante. */
    virtual bool XisDantePhysicalDevice() const         { return false; }

    /** A Dante physical device, or one that carries an auxiliary Dante proxy. */
    bool XisDanteCapable() const                        { return XisDantePhysicalDevice() || hasDanteAuxiliaryProxy || danteAuxProxy != nullptr; }

    /** Pairs a Dante proxy with the device (null clears the pairing) and tells the status
        listeners (XdeviceDanteComponentAddedHandler), also when clearing. */
    void XsetDanteAuxDeviceProxy (XDanteDeviceProxy* proxy);
    XDanteDeviceProxy* XgetDanteAuxDeviceProxy() const noexcept  { return danteAuxProxy; }

    //==============================================================================
    // Identity
    virtual int XgetNetworkViewGUIObjectID() const;
    virtual juce::String XgetDeviceVendor() const       { return C_3rdPartyVendorName; }
    virtual const juce::String& XgetDeviceImageName() const;
    virtual juce::String XgetDeviceSerialNumber() const;
    virtual juce::String XgetDeviceVersionString() const;
    virtual juce::String XgetDeviceFullVersionString() const;
    virtual int XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour) const;

    //==============================================================================
    // Dante: answered from the Dante proxy (the auxiliary one here, the device's own in the
    // Dante physical device) and its identity; defaults without one. Interface getters take
    // interface 0 or 1; any other number is logged and answered with the default.
    virtual juce::String XgetDanteDeviceName() const;
    virtual juce::String XgetDanteDeviceVendor() const;
    virtual juce::String XgetDanteDeviceProductType() const;
    virtual juce::String XgetDanteDeviceProductVersion() const;
    virtual juce::String XgetDanteDeviceModelName() const;
    virtual juce::String XgetDanteDeviceSWVersion() const;
    virtual juce::String XgetDanteDeviceFWVersion() const;
    virtual juce::uint64 XgetDanteDeviceSRate() const;
    virtual juce::Array<juce::uint64> XgetDanteDeviceAvailableSRate() const;
    virtual juce::uint64 XgetDanteDeviceEnc() const;
    virtual juce::Array<juce::uint64> XgetDanteDeviceAvailabeEnc() const;
    virtual juce::uint64 XgetDanteDeviceUnicastLatency() const;
    virtual juce::uint64 XgetDanteDeviceLatencyFPP() const;
    virtual juce::uint64 XgetDanteDeviceLatencyMin() const;
    virtual juce::uint32 XgetDanteDeviceCapability() const;
    virtual int XgetDanteDeviceClockState (int interfaceIndex) const;
    virtual int XgetDanteDeviceClockServoState() const;
    virtual juce::String XgetDanteDeviceClockStateName (int interfaceIndex) const;
    virtual juce::String XgetDanteDeviceClockServoStateName() const;
    virtual bool XgetDanteDeviceClockPreferredMaster() const;
    virtual int XgetDanteDeviceClockDrift() const;
    virtual int XgetDanteDeviceClockMaxDrift() const;
    virtual juce::uint16 XgetDanteDeviceClockCapabilityFlag() const;
    virtual int XgetDanteNumOfInterface() const;
    virtual bool XgetDanteInterfaceOnline (int interfaceIndex) const;
    virtual const juce::uint8* XgetDanteDeviceIp (int interfaceIndex) const;
    virtual const juce::uint8* XgetDanteDeviceSubnetMask (int interfaceIndex) const;
    virtual const juce::uint8* XgetDanteDeviceGateway (int interfaceIndex) const;
    virtual const juce::uint8* XgetDanteDeviceDNS (int interfaceIndex) const;
    virtual bool XgetDanteDeviceDHCP (int interfaceIndex) const;
    virtual const juce::uint8* XgetDanteDeviceMac (int interfaceIndex) const;
    virtual int XgetDanteInterfaceSpeed (int interfaceIndex) const;
    virtual juce::uint32 XgetDanteInterfaceTxUtil (int interfaceIndex) const;
    virtual juce::uint32 XgetDanteInterfaceTxError (int interfaceIndex) const;
    virtual juce::uint32 XgetDanteInterfaceRxUtil (int interfaceIndex) const;
    virtual juce::uint32 XgetDanteInterfaceRxError (int interfaceIndex) const;
    virtual juce::uint16 XgetDanteInterfaceFlags (int interfaceIndex) const;
    virtual int XgetDanteNumOfInput() const;
    virtual int XgetDanteNumOfOutput() const;

    /** Tables of C_numDanteChannels entries indexed by channel, pointing into the proxy (valid
        while it lives); null without Dante data. */
    virtual const juce::String* XgetDanteTransmitChannelNames() const;
    virtual const juce::String* XgetDanteTransmitChannelLabels() const;
    virtual const bool* XgetDanteTransmitChannelMuteStates() const;
    virtual const bool* XgetDanteTransmitChannelEnableStates() const;
    virtual const int* XgetDanteTransmitChannelSamplingRates() const;
    virtual const juce::String* XgetDanteReceiveChannelNames() const;
    virtual const juce::String* XgetDanteReceiveConnectionNames() const;
    virtual const bool* XgetDanteReceiveChannelMuteStates() const;
    virtual const int* XgetDanteReceiveChannelSamplingRates() const;

    virtual juce::String XgetDanteTransmitChannelName (int channel) const;
    virtual juce::String XgetDanteTransmitChannelLabel (int channel) const;
    virtual bool XgetDanteTransmitChannelMuteState (int channel) const;
    virtual bool XgetDanteTransmitChannelEnableState (int channel) const;
    virtual int XgetDanteTransmitChannelSamplingRate (int channel) const;
    virtual juce::String XgetDanteReceiveChannelName (int channel) const;
    virtual juce::String XgetDanteReceiveConnectionName (int channel) const;
    virtual bool XgetDanteReceiveChannelMuteState (int channel) const;
    virtual int XgetDanteReceiveChannelSamplingRate (int channel) const;

    //==============================================================================
    /** True when the Dante requests below reach the device: its Dante proxy (its own, or the
        auxiliary one paired with a device of the maker) has a Dante control. Otherwise false,
        so a push asks first and reports what it could not do instead of claiming success. */
    virtual bool XcanSendDanteRequests() const;

    // Dante requests: queued with the Dante control of the Dante proxy (no result; the answer is
    // the device's next report). Without a control each logs that it is not available; a device
    // of the maker without a Dante proxy does nothing.
    virtual void XenableDanteIfstatPeriodicQuery (bool enable);
    virtual void XcleanupAndDisconnectDevice();
    virtual void XsendDeviceSoftReset();
    virtual void XsendDeviceIdentify();
    virtual void XsendDeviceIfstatQuery();
    virtual void XsendDeviceIfstatClearError();
    virtual void XconfigDeviceClockingPerferredMaster (bool preferred);
    virtual void XconfigDeviceClockingSlaveOnly (bool slaveOnly);
    virtual void XconfigDeviceSamplingRate (juce::uint64 rate);
    virtual void XconfigDeviceEncodingFormat (juce::uint64 encoding);
    virtual void XconfigDeviceInterfaceDynamic (int interfaceIndex);
    virtual void XconfigDeviceInterfaceStatic (int interfaceIndex, int address, int mask, int dns, int gateway);
    virtual void XconfigDeviceUnicastPerformance (juce::uint64 latency, juce::uint64 framesPerPacket);
    virtual void XconfigConnectDeviceReceiveChannel (int channel, const juce::String& device, const juce::String& transmitChannel);
    virtual void XconfigClearDeviceReceiveChannel (int channel);
    virtual void XconfigSetDeviceReceiveChannelName (int channel, const juce::String& name);
    virtual void XconfigSetDeviceTransmitChannelLabel (int channel, const juce::String& label);
    virtual void XconfigSetDeviceReceiveChannelMute (int channel, bool mute);
    virtual void XconfigSetDeviceTransmitChannelMute (int channel, bool mute);
    virtual void XconfigSetDeviceTransmitChannelEnable (int channel, bool enable);
    virtual void XconfigSetDeviceName (const juce::String& name);

    //==============================================================================
    /** Listener lists; each listener is added once. */
    void XaddStatusListener (XPhysicalDeviceStatusListener* listener);
    void XremoveStatusListener (XPhysicalDeviceStatusListener* listener);
    void XaddDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener);
    void XremoveDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener);

    //==============================================================================
    /** The identity record of the proxy (not owned); null: the device has no proxy. */
    XDeviceID* proxyIdentity = nullptr;

    /** The online state last passed on to the status listeners. */
    bool proxyOnline = false;

    /** The online state recorded when the device was created. */
    bool onlineAtCreation = false;

    /** The ready status last passed on (QueltaDeviceReadyStatus); a push sets 3. */
    int status = 0;

    // Stand-ins for a device without proxy (tests and devices seen only in projects).
    bool hasDanteAuxiliaryProxy = false;
    juce::String imageName { C_deviceDefaultImageName };
    juce::String danteDeviceName;
    int danteNumInputs = 0;
    int danteNumOutputs = 0;
    bool hasDanteData = false;

    /** The channel names a device without proxy stands in with (128 each). */
    struct DanteStandInNames
    {
        juce::String transmitNames[C_numDanteChannels];
        juce::String transmitLabels[C_numDanteChannels];
        juce::String receiveNames[C_numDanteChannels];
    };

    /** The stand-in names, made on first use: a device with a proxy (every listed device) never
        needs them, and 3 KB each would be most of a long device list's registry. Until they are
        made, the table getters answer with 128 empty names. */
    DanteStandInNames& XgetDanteStandInNames();

    juce::ListenerList<XPhysicalDeviceStatusListener> statusListeners;
    juce::ListenerList<XPhysicalDanteDeviceStatusListener> danteIdentityListeners;
    juce::ListenerList<XPhysicalDanteDeviceStatusListener> danteDetailListeners;

    static const juce::String C_deviceDefaultImageName;     // "device_default_png"
    static const juce::String C_3rdPartyVendorName;         // "Unknown"

protected:
    /** The proxy that answers the Dante questions: the auxiliary Dante proxy here. */
    virtual XDanteDeviceProxy* xgetDanteProxy() const   { return danteAuxProxy; }

    /** Logs a bad interface number of a getter; true for 0 and 1. */
    static bool xvalidInterface (int index, const char* getter);

    /** The interface check of the Dante getters: true for 0 and 1, otherwise a log line naming
        the getter and false. The clock-state getters pass clockGetter = true, since the Dante
        physical device names them differently from its other interface getters. */
    virtual bool xcheckDanteInterface (int index, const char* getter, bool clockGetter) const;

    /** Calls every status listener, the last added first; a listener may leave meanwhile. */
    template <typename Call>
    void xcallStatusListeners (Call&& call)
    {
        statusListeners.call (call);
    }

    template <typename Call>
    static void xcallDanteListeners (juce::ListenerList<XPhysicalDanteDeviceStatusListener>& list, Call&& call)
    {
        list.call (call);
    }

    /** The Dante texts ("p" to "N"); false when the text is none of them. */
    bool xhandleDanteText (const juce::String& text);

    XDeviceProxy* deviceProxy = nullptr;
    XDanteDeviceProxy* danteAuxProxy = nullptr;

    /** The component size of the device's tile, applied by construction and initialisation. */
    int tileWidth = 200;
    int tileHeight = 300;

private:
    void xdetachFrom (XDeviceProxy* proxy);

    /** Hands a request to the Dante proxy's control; false (logged) when it did not go. */
    bool xsendDanteRequest (const XDanteRequest& request) const;

    /** One of the stand-in tables for the getters: null without Dante data, the 128 empty names
        while nothing has been stood in. */
    const juce::String* xstandInTable (const juce::String (DanteStandInNames::*table)[C_numDanteChannels]) const;

    std::unique_ptr<DanteStandInNames> danteStandInNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XPhysicalDevice)
};
