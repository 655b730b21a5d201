#pragma once

#include "model/core/components/XNamedComponent.h"
#include "model/core/connectivity/QueltaIOType.h"
#include "model/physical/XPhysicalDanteDeviceStatusListener.h"
#include "model/physical/XPhysicalDeviceStatusListener.h"

class XDeviceID;

/**
    A device found on the network, as the project's device models see it: the identity record
    its proxy keeps, whether that proxy is online, its status, its image and point counts, its
    Dante channel tables, and the Dante requests a device model sends it. Device models follow
    it through the status and Dante listener lists.

    This is the part of the physical device that the device models rely on; the family classes
    (Devozi DSP, Dante, control and wall-panel devices) and the proxies behind them fill it
    from the network. The identity record belongs to the proxy; a device without a proxy has
    none. The Dante requests go to the device through its proxies and have no result; here they
    only log that they are not available (XcanSendDanteRequests is false).

    Deleting a physical device first tells every status listener (XdeviceDestroyedHandler).

    Message thread only (the registry's lock guards only its map).

    @see XPhysicalDeviceManager, XBaseDevice
*/
class XPhysicalDevice : public XNamedComponent
{
public:
    static constexpr int C_numDanteChannels = 128;

    XPhysicalDevice() = default;

    /** Tells every status listener that the device goes, then the members go. */
    ~XPhysicalDevice() override;

    //==============================================================================
    /** True when the device proxy exists (its identity record is known). */
    bool XhasProxy() const noexcept                 { return proxyIdentity != nullptr; }

    /** The 64-bit ID of the proxy's identity record; 0 without a proxy. */
    juce::int64 XgetProxyDeviceID() const noexcept;

    /** A device seen only through Dante. */
    virtual bool XisDantePhysicalDevice() const     { return false; }

    /** A Dante physical device, or one that carries a Dante auxiliary proxy. */
    bool XisDanteCapable() const                    { return XisDantePhysicalDevice() || hasDanteAuxiliaryProxy; }

    //==============================================================================
    virtual const juce::String& XgetDeviceImageName() const    { return imageName; }
    virtual int XgetNumIOPoints (QueltaIOType type, QueltaIOBehavior behaviour) const;

    virtual const juce::String& XgetDanteDeviceName() const    { return danteDeviceName; }
    virtual int XgetDanteNumOfInput() const                    { return danteNumInputs; }
    virtual int XgetDanteNumOfOutput() const                   { return danteNumOutputs; }

    /** Arrays of C_numDanteChannels texts indexed by channel; null when the device has no Dante data. */
    virtual const juce::String* XgetDanteTransmitChannelNames() const;
    virtual const juce::String* XgetDanteTransmitChannelLabels() const;
    virtual const juce::String* XgetDanteReceiveChannelNames() const;

    virtual int XgetDanteNumOfInterface() const                { return 0; }

    /** Interface 0 or 1: the four address bytes (null when unknown). */
    virtual const juce::uint8* XgetDanteDeviceIp (int) const          { return nullptr; }
    virtual const juce::uint8* XgetDanteDeviceSubnetMask (int) const  { return nullptr; }
    virtual const juce::uint8* XgetDanteDeviceGateway (int) const     { return nullptr; }
    virtual bool XgetDanteDeviceDHCP (int) const                      { return false; }

    //==============================================================================
    // Dante requests (sent through the proxies; no result)

    /** True when the Dante requests below reach the device: the family classes whose proxies
        carry them say so. Here false, and each request only logs that it is not available, so
        a push asks first and reports what it could not do instead of claiming success. */
    virtual bool XcanSendDanteRequests() const      { return false; }

    virtual void XconfigSetDeviceTransmitChannelLabel (int, const juce::String&);
    virtual void XconfigSetDeviceReceiveChannelName (int, const juce::String&);
    virtual void XconfigConnectDeviceReceiveChannel (int, const juce::String&, const juce::String&);
    virtual void XconfigClearDeviceReceiveChannel (int);
    virtual void XconfigSetDeviceTransmitChannelMute (int, bool);

    //==============================================================================
    /** Listener lists; each listener is added once. */
    void XaddStatusListener (XPhysicalDeviceStatusListener* listener);
    void XremoveStatusListener (XPhysicalDeviceStatusListener* listener);
    void XaddDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener);
    void XremoveDanteStatusListener (XPhysicalDanteDeviceStatusListener* listener);

    //==============================================================================
    /** The identity record of the proxy (not owned); null: the device has no proxy. */
    XDeviceID* proxyIdentity = nullptr;

    /** The proxy's online flag. */
    bool proxyOnline = false;

    /** The online state recorded when the device was created (used without a proxy). */
    bool onlineAtCreation = false;

    /** Ready status; a push sets 3. */
    int status = 0;

    bool hasDanteAuxiliaryProxy = false;
    juce::String imageName { "device_default_png" };
    juce::String danteDeviceName;
    int danteNumInputs = 0;
    int danteNumOutputs = 0;
    bool hasDanteData = false;
    juce::String danteTransmitNames[C_numDanteChannels];
    juce::String danteTransmitLabels[C_numDanteChannels];
    juce::String danteReceiveNames[C_numDanteChannels];

    juce::Array<XPhysicalDeviceStatusListener*> statusListeners;
    juce::Array<XPhysicalDanteDeviceStatusListener*> danteIdentityListeners;
    juce::Array<XPhysicalDanteDeviceStatusListener*> danteDetailListeners;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XPhysicalDevice)
};
