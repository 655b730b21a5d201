#pragma once

#include "model/devices/XDanteConnectionListener.h"
#include "model/devices/XDanteDevice.h"

/**
    The working model the Dante setup dialogs build around one physical device: its points are
    "Dante Detail" channels, and every per-channel change the physical device reports becomes a
    call to the connection listeners (and, for some, a change message). Listeners are not owned.

    Message thread only.

    @see XDanteDevice, XDanteConnectionListener, XDanteDetailListener
*/
class XDanteConnectionDetailDevice : public XDanteDevice
{
public:
    explicit XDanteConnectionDetailDevice (XPhysicalDevice* physicalDevice = nullptr);
    ~XDanteConnectionDetailDevice() override = default;

    void XobjectInitialize() override;
    void XobjectClone (XBaseObject* target, bool flag) override;

    void XaddConnectionListener (XDanteConnectionListener* l)     { connectionListeners.add (l); }
    void XremoveConnectionListener (XDanteConnectionListener* l)  { connectionListeners.remove (l); }
    void XaddDetailListener (XDanteDetailListener* l)             { detailListeners.add (l); }
    void XremoveDetailListener (XDanteDetailListener* l)          { detailListeners.remove (l); }

    /** The name becomes the first text, unchanged and unchecked. */
    void XdeviceDanteIdentityChangedHandler (const juce::String& name, const juce::String&, const juce::String&) override;
    void XdeviceDanteDeviceDetailChangedHandler() override;
    void XdeviceDanteTransmitNameChanged (bool alt, int channel, const juce::String&) override;
    void XdeviceDanteTransmitLabelChanged (bool alt, int channel, const juce::String&) override;
    void XdeviceDanteTransmitEnabledChanged (bool alt, int channel, bool) override;
    void XdeviceDanteTransmitMuteChanged (bool alt, int channel, bool) override;
    void XdeviceDanteTransmitSamplingChanged (int channel, int) override;
    void XdeviceDanteReceiveNameChanged (bool alt, int channel, const juce::String&) override;
    void XdeviceDanteReceiveMuteChanged (bool alt, int channel, bool) override;
    void XdeviceDanteReceiveConnectionChanged (bool alt, int channel, const juce::String&) override;
    void XdeviceDanteReceiveSamplingChanged (int channel, int) override;

    /** Forwarded to a Dante-capable mapped device; nothing otherwise. */
    void XconfigDeviceUnicastPerformance (juce::uint64 first, juce::uint64 second);
    void XconfigConnectDeviceReceiveChannel (unsigned int channel, const juce::String& sourceChannel,
                                             const juce::String& sourceDevice);

    juce::String displayName;

protected:
    void xfillDanteCounts (int interfaceCount, int inputCount, int outputCount,
                           int* inputs, int* outputs) const override;

private:
    void xinput (QueltaDanteConnectionChangeType change, int channel);
    void xoutput (QueltaDanteConnectionChangeType change, int channel);

    juce::ListenerList<XDanteConnectionListener> connectionListeners;
    juce::ListenerList<XDanteDetailListener> detailListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XDanteConnectionDetailDevice)
};
