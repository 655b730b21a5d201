#pragma once

#include "model/physical/XPhysicalDevice.h"

/**
    The physical device of a Dante device of another maker: a Dante proxy the registry does not
    pair with one of the maker's devices. It answers the Dante questions from its own proxy and
    that proxy's Dante identity (the base answers them from a paired auxiliary proxy), its vendor
    and version from the Dante identity, and its image from the vendor logo its Dante
    manufacturer ID names.

    Interface numbers other than 0 and 1 are logged as "XDanteDevice->..." (the two clock-state
    getters as "XPhysicalDevice->..."), and only when the device has a Dante proxy; without one
    every getter answers its default silently.

    Device commands and Dante configuration requests go to the Dante control of its proxy
    (XDanteControl) as queued requests; the answer is the device's next report. Without a
    control each logs that it is not available and changes nothing.

    Threads: message thread.

    @see XDanteDeviceProxy, XPhysicalDeviceManager
*/
struct XDanteRequest;

class XDantePhysicalDevice : public XPhysicalDevice
{
public:
    explicit XDantePhysicalDevice (XDeviceProxy* proxy);
    ~XDantePhysicalDevice() override;

    bool XisDantePhysicalDevice() const override    { return true; }

    //==============================================================================
    int XgetNetworkViewGUIObjectID() const override { return 410007; }

    /** The Dante vendor name; "Unknown" without a Dante proxy, empty without a Dante identity. */
    juce::String XgetDeviceVendor() const override;

    /** The vendor logo of the Dante manufacturer ID when one is known, else the proxy's image. */
    const juce::String& XgetDeviceImageName() const override;

    /** Both are the Dante product version. */
    juce::String XgetDeviceVersionString() const override;
    juce::String XgetDeviceFullVersionString() const override;

    /** The name of the proxy's identity, whatever kind of identity it is. */
    juce::String XgetDanteDeviceName() const override;

    /** True when its proxy has a Dante control. */
    bool XcanSendDanteRequests() const override;

    //==============================================================================
    void XcleanupAndDisconnectDevice() override;
    void XsendDeviceSoftReset() override;
    void XsendDeviceIdentify() override;
    void XsendDeviceIfstatQuery() override;
    void XsendDeviceIfstatClearError() override;
    void XconfigDeviceClockingPerferredMaster (bool) override;
    void XconfigDeviceClockingSlaveOnly (bool) override;
    void XconfigDeviceSamplingRate (juce::uint64) override;
    void XconfigDeviceEncodingFormat (juce::uint64) override;
    void XconfigDeviceInterfaceDynamic (int) override;
    void XconfigDeviceInterfaceStatic (int, int, int, int, int) override;
    void XconfigDeviceUnicastPerformance (juce::uint64, juce::uint64) override;
    void XconfigConnectDeviceReceiveChannel (int channel, const juce::String& device, const juce::String& label) override;
    void XconfigClearDeviceReceiveChannel (int channel) override;
    void XconfigSetDeviceReceiveChannelName (int channel, const juce::String& text) override;
    void XconfigSetDeviceTransmitChannelLabel (int channel, const juce::String& label) override;
    void XconfigSetDeviceReceiveChannelMute (int channel, bool mute) override;
    void XconfigSetDeviceTransmitChannelMute (int channel, bool mute) override;
    void XconfigSetDeviceTransmitChannelEnable (int channel, bool enable) override;
    void XconfigSetDeviceName (const juce::String& name) override;

    /** The image name of a known Dante manufacturer ID; null for 0 and unknown IDs. */
    static const juce::String* XfindVendorLogoName (juce::uint64 manufacturerID);

protected:
    XDanteDeviceProxy* xgetDanteProxy() const override;
    bool xcheckDanteInterface (int index, const char* getter, bool clockGetter) const override;

private:
    /** Hands a request to the proxy's control; false (logged) when it did not go. */
    bool xsend (const XDanteRequest& request) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDantePhysicalDevice)
};
