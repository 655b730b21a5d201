#pragma once

#include "model/physical/XPhysicalDevice.h"

/**
    The physical device of a Dante device of another maker: a Dante proxy the registry does not
    pair with one of the maker's devices. It answers the Dante questions from its own proxy (the
    base answers them from a paired auxiliary proxy). No Dante data source exists yet, so its
    Dante requests log that they are not available.

    Threads: message thread.
*/
class XDantePhysicalDevice : public XPhysicalDevice
{
public:
    explicit XDantePhysicalDevice (XDeviceProxy* proxy);
    ~XDantePhysicalDevice() override;

    bool XisDantePhysicalDevice() const override    { return true; }
    int XgetNetworkViewGUIObjectID() const override { return 410007; }

    void XconfigSetDeviceTransmitChannelLabel (int channel, const juce::String& label) override;
    void XconfigSetDeviceReceiveChannelName (int channel, const juce::String& text) override;
    void XconfigConnectDeviceReceiveChannel (int channel, const juce::String& device, const juce::String& label) override;
    void XconfigClearDeviceReceiveChannel (int channel) override;
    void XconfigSetDeviceTransmitChannelMute (int channel, bool mute) override;

protected:
    XDanteDeviceProxy* xgetDanteProxy() const override;

private:
    void xnotAvailable (const char* request) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDantePhysicalDevice)
};
