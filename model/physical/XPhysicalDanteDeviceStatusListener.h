#pragma once

#include <juce_core/juce_core.h>

class XComponent;

/**
    Implemented by whatever follows the Dante state of a physical device (the project devices).
    The physical device keeps two lists of them (Dante status and Dante detail) and calls them on
    the message thread when its Dante proxy reports changes; the bool of the channel handlers
    tells which of the two report forms the change came from. Every handler does nothing by
    default.

    @see XPhysicalDevice
*/
class XPhysicalDanteDeviceStatusListener
{
public:
    virtual ~XPhysicalDanteDeviceStatusListener() = default;

    virtual void XdeviceDanteIdentityChangedHandler (const juce::String&, const juce::String&, const juce::String&) {}
    virtual void XdeviceDanteInterfaceChangedHandler (int, int, const juce::uint8*, const juce::uint8*) {}
    virtual void XdeviceDanteDeviceOnlineStatusChangedHandler (XComponent*, bool) {}
    virtual void XdeviceDanteInterfaceOnlineStatusChangedHandler (int, bool, int) {}
    virtual void XdeviceDanteDeviceDetailChangedHandler() {}
    virtual void XdeviceDanteNumberIOChangedHandler (int, int) {}
    virtual void XdeviceDanteTransmitNameChanged (bool, int, const juce::String&) {}
    virtual void XdeviceDanteTransmitLabelChanged (bool, int, const juce::String&) {}
    virtual void XdeviceDanteTransmitEnabledChanged (bool, int, bool) {}
    virtual void XdeviceDanteTransmitMuteChanged (bool, int, bool) {}
    virtual void XdeviceDanteTransmitSamplingChanged (int, int) {}
    virtual void XdeviceDanteReceiveNameChanged (bool, int, const juce::String&) {}
    virtual void XdeviceDanteReceiveMuteChanged (bool, int, bool) {}
    virtual void XdeviceDanteReceiveConnectionChanged (bool, int, const juce::String&) {}
    virtual void XdeviceDanteReceiveSamplingChanged (int, int) {}
    virtual void XdeviceDanteUnicastLatencyChanged() {}
    virtual void XdeviceDanteClockingStatusChanged() {}
    virtual void XdeviceDanteIfstatChanged (int) {}
};
