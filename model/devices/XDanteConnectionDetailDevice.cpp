#include "model/devices/XDanteConnectionDetailDevice.h"
#include "foundation/XLogger.h"
#include "model/physical/XPhysicalDevice.h"

XDanteConnectionDetailDevice::XDanteConnectionDetailDevice (XPhysicalDevice* physicalDevice)
    : XDanteDevice (physicalDevice)
{
}

void XDanteConnectionDetailDevice::XobjectInitialize()
{
    XDanteDevice::XobjectInitialize();
    displayName.clear();
    nonEditable = true;
}

void XDanteConnectionDetailDevice::XobjectClone (XBaseObject* target, bool flag)
{
    XDevoziBaseDevice::XobjectClone (target, flag);

    if (auto* detail = dynamic_cast<XDanteConnectionDetailDevice*> (target))
        detail->displayName = displayName;
    else
        XLogger::Xlog (XLogLevelError, "XDanteConnectionDetailDevice::XobjectClone: Invalid object type!");
}

void XDanteConnectionDetailDevice::xfillDanteCounts (int, int inputCount, int outputCount, int* inputs, int* outputs) const
{
    inputs[QueltaIOCardDanteDetail] = inputCount;
    outputs[QueltaIOCardDanteDetail] = outputCount;
}

//==============================================================================
// Physical device events

void XDanteConnectionDetailDevice::xinput (QueltaDanteConnectionChangeType change, int channel)
{
    connectionListeners.call ([&] (XDanteConnectionListener& l) { l.XdanteConnectionInputModifiedHandler (change, this, channel); });
}

void XDanteConnectionDetailDevice::xoutput (QueltaDanteConnectionChangeType change, int channel)
{
    connectionListeners.call ([&] (XDanteConnectionListener& l) { l.XdanteConnectionOutputModifiedHandler (change, this, channel); });
}

void XDanteConnectionDetailDevice::XdeviceDanteIdentityChangedHandler (const juce::String& newName, const juce::String&, const juce::String&)
{
    name = newName;
    sendChangeMessage();
}

void XDanteConnectionDetailDevice::XdeviceDanteDeviceDetailChangedHandler()
{
    detailListeners.call ([] (XDanteDetailListener& l) { l.XdanteDeviceDetailUpdatedHandler(); });
}

void XDanteConnectionDetailDevice::XdeviceDanteTransmitNameChanged (bool alt, int channel, const juce::String&)
{
    xoutput (alt ? QueltaDanteTransmitNameAlt : QueltaDanteTransmitName, channel);
    sendChangeMessage();
}

void XDanteConnectionDetailDevice::XdeviceDanteTransmitLabelChanged (bool alt, int channel, const juce::String&)
{
    xoutput (alt ? QueltaDanteTransmitLabelAlt : QueltaDanteTransmitLabel, channel);
    sendChangeMessage();
}

void XDanteConnectionDetailDevice::XdeviceDanteTransmitEnabledChanged (bool alt, int channel, bool)
{
    xoutput (alt ? QueltaDanteTransmitEnableAlt : QueltaDanteTransmitEnable, channel);
}

void XDanteConnectionDetailDevice::XdeviceDanteTransmitMuteChanged (bool alt, int channel, bool)
{
    xoutput (alt ? QueltaDanteTransmitMuteAlt : QueltaDanteTransmitMute, channel);
    sendChangeMessage();
}

void XDanteConnectionDetailDevice::XdeviceDanteTransmitSamplingChanged (int channel, int)
{
    xoutput (QueltaDanteTransmitSampling, channel);
}

void XDanteConnectionDetailDevice::XdeviceDanteReceiveNameChanged (bool alt, int channel, const juce::String&)
{
    xinput (alt ? QueltaDanteReceiveNameAlt : QueltaDanteReceiveName, channel);
    sendChangeMessage();
}

void XDanteConnectionDetailDevice::XdeviceDanteReceiveMuteChanged (bool alt, int channel, bool)
{
    xinput (alt ? QueltaDanteReceiveMuteAlt : QueltaDanteReceiveMute, channel);
}

void XDanteConnectionDetailDevice::XdeviceDanteReceiveConnectionChanged (bool alt, int channel, const juce::String&)
{
    xinput (alt ? QueltaDanteReceiveConnectionAlt : QueltaDanteReceiveConnection, channel);
}

void XDanteConnectionDetailDevice::XdeviceDanteReceiveSamplingChanged (int channel, int)
{
    xinput (QueltaDanteReceiveSampling, channel);
}

//==============================================================================
// Forwarders

void XDanteConnectionDetailDevice::XconfigDeviceUnicastPerformance (juce::uint64 first, juce::uint64 second)
{
    if (XhasDanteCapableMapping())
        mappedPhysicalDevice->XconfigDeviceUnicastPerformance (first, second);
}

void XDanteConnectionDetailDevice::XconfigConnectDeviceReceiveChannel (unsigned int channel, const juce::String& sourceChannel,
                                                                       const juce::String& sourceDevice)
{
    if (XhasDanteCapableMapping())
        mappedPhysicalDevice->XconfigConnectDeviceReceiveChannel ((int) channel, sourceChannel, sourceDevice);
}
