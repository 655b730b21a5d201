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

    Device commands and Dante configuration requests go, as the base sends them, to the Dante
    control of its own proxy (XDanteControl) as queued requests; the answer is the device's next
    report. Without a control each logs that it is not available and changes nothing.

    Threads: message thread.

    @see XDanteDeviceProxy, XPhysicalDeviceManager
*/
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

    /** The image name of a known Dante manufacturer ID; null for 0 and unknown IDs. */
    static const juce::String* XfindVendorLogoName (juce::uint64 manufacturerID);

protected:
    XDanteDeviceProxy* xgetDanteProxy() const override;
    bool xcheckDanteInterface (int index, const char* getter, bool clockGetter) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDantePhysicalDevice)
};
